#!/bin/sh
# Plays "tiny" to the end headless and presses the completion popup's share, save, save-replay and
# print-sheet buttons, with the pictures folder named by XDG_PICTURES_DIR, then checks the folder:
# the PNGs of share and save, a replay GIF of more than one frame, and a PDF sheet whose text holds
# every number of the picture (1, 2 and 3).
# Usage: popup_files.sh GAME ASSETS SCRIPT OUT
set -u
. "$(dirname "$0")/play_tiny.sh"
out=$4
play_tiny "$1" "$2" "$3" "$out"
folder="$out/pictures/Hueset"
fail() {
    echo "$1; the folder holds:"
    ls -l "$folder" 2>&1
    exit 1
}
pngs=$(ls "$folder" 2>/dev/null | grep -c '^Hueset picture .*\.png$')
[ "$pngs" -eq 2 ] || fail "expected two PNG files (share and save), found $pngs"
gif=$(ls "$folder"/*.gif 2>/dev/null | head -n 1)
[ -n "$gif" ] || fail "no replay GIF"
frames=$(python3 - "$gif" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
assert data[:6] in (b"GIF87a", b"GIF89a"), "no GIF signature"
flags = data[10]
i = 13 + (3 * 2 ** ((flags & 7) + 1) if flags & 0x80 else 0)
frames = 0
while data[i] != 0x3B:
    if data[i] == 0x21:
        i += 2
    else:
        frames += 1
        local = data[i + 9]
        i += 10 + (3 * 2 ** ((local & 7) + 1) if local & 0x80 else 0) + 1
    while data[i] != 0:
        i += data[i] + 1
    i += 1
print(frames)
PY
) || fail "the replay GIF cannot be read"
[ "$frames" -gt 1 ] || fail "the replay GIF has $frames frame(s)"
pdf=$(ls "$folder"/*.pdf 2>/dev/null | head -n 1)
[ -n "$pdf" ] || fail "no print sheet"
text=$(pdftotext "$pdf" - 2>&1) || fail "pdftotext cannot read the sheet: $text"
for number in 1 2 3; do
    echo "$text" | grep -qw "$number" || fail "the sheet's text lacks the number $number"
done
echo "share, save, replay ($frames frames) and print sheet in the pictures folder"
