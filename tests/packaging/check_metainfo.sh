#!/bin/sh
# Fails unless the store listing METAINFO validates, names the launcher entry DESKTOP by its own
# file name, and every screenshot it lists is a file of the repository at the address given.
# Usage: check_metainfo.sh METAINFO DESKTOP SOURCE_DIR
set -eu
metainfo="$1"
desktop="$2"
source_dir="$3"

appstreamcli validate --no-net "$metainfo"

id="$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")"
if [ "$(basename "$metainfo")" != "$id.metainfo.xml" ] || [ "$(basename "$desktop")" != "$id.desktop" ]; then
    echo "the listing, its file and the launcher entry must share the id $id" >&2
    exit 1
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"

raw="https://raw.githubusercontent.com/hueset/hueset/main/"
count=0
for url in $(sed -n 's:.*<image[^>]*>\(.*\)</image>.*:\1:p' "$metainfo"); do
    file="${url#"$raw"}"
    if [ "$file" = "$url" ] || [ ! -f "$source_dir/$file" ]; then
        echo "the screenshot $url is not a file of the repository under $raw" >&2
        exit 1
    fi
    count=$((count + 1))
done
[ "$count" -gt 0 ]
