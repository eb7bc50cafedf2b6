#!/usr/bin/env bash
# Builds the browser page of Hueset in one step: the C libraries (build-deps.sh, which does nothing
# when they are built), then the `web` preset. The page is build/web/hueset.html, with hueset.js,
# hueset.wasm and hueset.data beside it; serve that folder over HTTP to play it, for instance with
# `python3 -m http.server --bind 127.0.0.1 --directory build/web`.
#
#   tools/web/build.sh [-jN]
#
# Installs what is missing first (tools/setup-deps.sh --web: Debian's emscripten, node-acorn,
# dpkg-dev and the fonts the game draws with, through apt-get, with sudo when not root). The page's
# check is tools/web/test.sh.
set -euo pipefail

jobs="${1:--j4}"
case "$jobs" in -j[1-9]*) ;; *) echo "usage: $0 [-jN]" >&2; exit 2 ;; esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

"$root/tools/setup-deps.sh" --web
"$root/tools/web/build-deps.sh" "$jobs"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web "$jobs"

page="$root/build/web"
for file in hueset.html hueset.js hueset.wasm hueset.data; do
    [ -f "$page/$file" ] || { echo "build: $page/$file was not made" >&2; exit 1; }
done
wasm_bytes=$(stat -c %s "$page/hueset.wasm")
wasm_gzipped=$(gzip -9 -c "$page/hueset.wasm" | wc -c)
data_bytes=$(stat -c %s "$page/hueset.data")
echo "build: $page/hueset.html (wasm $wasm_bytes bytes, $wasm_gzipped gzipped; data $data_bytes bytes)"
