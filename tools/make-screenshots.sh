#!/usr/bin/env bash
# Makes the store listing's screenshots with the game's headless mode: the categories, a library
# and a picture opened for colouring, at 1280 x 720 from a first run on the shipped assets.
# Usage: tools/make-screenshots.sh [GAME_BINARY] [OUTDIR]
# (defaults: build/release/hueset, packaging/screenshots). The metainfo file names these files.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/hueset}"
out="${2:-$root/packaging/screenshots}"
if [ ! -x "$game" ]; then
    echo "make-screenshots: no game binary at $game (build it first, or name it)" >&2
    exit 1
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Places are pixels of the 1280 x 720 window: the second category card (Animals), then the
# library's first picture.
cat >"$work/listing.script" <<'SCRIPT'
frames 5
wait 0.5
screenshot categories.png
tap 950 220
wait 0.8
screenshot library.png
tap 210 270
wait 1
screenshot colouring.png
quit
SCRIPT

SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" "$game" --headless --size 1280x720 \
    --assets "$root/assets" --data-dir "$work/data" --script "$work/listing.script" --screenshot-dir "$out"
echo "make-screenshots: wrote categories.png, library.png and colouring.png in $out"
