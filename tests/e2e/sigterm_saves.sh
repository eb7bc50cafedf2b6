#!/bin/sh
# Starts the game headless on "tiny", asks it to end with SIGTERM as a desktop session or a
# service manager would, and checks that it left cleanly and saved the picture it had opened.
# Usage: sigterm_saves.sh GAME ASSETS DATA
set -u
game=$1
assets=$2
data=$3
rm -rf "$data"
"$game" --headless --size 720x1280 --assets "$assets" --data-dir "$data" --picture tiny &
pid=$!
# Long enough to open the picture (its first frame) even on a loaded machine.
sleep 2
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the game exited with $status after SIGTERM"
    exit 1
fi
if ! grep -q '"id":"tiny"' "$data/SaveFiles/game.json" 2>/dev/null; then
    echo "no save of the opened picture after SIGTERM"
    exit 1
fi
echo "saved on SIGTERM"
