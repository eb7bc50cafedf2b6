#!/bin/sh
# Plays "tiny" to the end headless and presses the completion popup's save button twice, with the
# pictures folder named by XDG_PICTURES_DIR, then checks the folder: two PNG files under the game's
# title, the second beside the first rather than over it, each 1080 pixels square (4 x 4 cells of
# 270 pixels), and the shared image in the data folder.
# Usage: saves_to_pictures.sh GAME ASSETS SCRIPT OUT
set -u
. "$(dirname "$0")/play_tiny.sh"
out=$4
play_tiny "$1" "$2" "$3" "$out"
count=$(ls "$out/pictures/Hueset" 2>/dev/null | grep -c '^Hueset picture .*\.png$')
if [ "$count" -ne 2 ]; then
    echo "expected two saved pictures in $out/pictures/Hueset, found:"
    ls -l "$out/pictures/Hueset" 2>&1
    exit 1
fi
for picture in "$out/pictures/Hueset"/*.png; do
    # The PNG header's width and height, big-endian, after the signature and the chunk's head.
    size=$(od -An -tu1 -j16 -N8 "$picture" | tr -s ' ' | sed 's/^ //')
    if [ "$size" != "0 0 4 56 0 0 4 56" ]; then
        echo "$picture is not 1080 x 1080 (header bytes: $size)"
        exit 1
    fi
done
if [ ! -f "$out/data/images/share_image.png" ]; then
    echo "no shared image in the data folder"
    exit 1
fi
echo "saved twice to the pictures folder"
