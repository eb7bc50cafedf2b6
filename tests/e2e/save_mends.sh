#!/bin/sh
# Runs the real game headless on hand-made save folders and checks what it leaves on disk:
#   corrupt  a game.json that does not parse, next to a good backup: the game starts on the
#            backup's coins, sets the bad file aside and never rotates it into the backup;
#   shape    the same with a game.json that is JSON of the wrong shape ([]);
#   leftover the temporary file of a save killed before its rename: removed at the start, the
#            save itself read as it is;
#   nopics   an empty assets folder: the run fails, and the game save and its backup stay
#            untouched.
# Usage: save_mends.sh GAME ASSETS WORK CASE
set -u
game=$1
assets=$2
work=$3
case=$4
data="$work/$case"
rm -rf "$data"
mkdir -p "$data/SaveFiles"
saves="$data/SaveFiles"
good='{"picture_infos":[{"has_progress":false,"id":"tiny","completed":true,"unlocked":true}],"currency_amount":55}'
printf '%s' "$good" > "$saves/game.json.bak"
printf 'frames 3\nquit\n' > "$work/$case.script"

fail() {
    echo "$case: $1"
    ls -la "$saves"
    exit 1
}

case "$case" in
corrupt | shape)
    if [ "$case" = corrupt ]; then bad='{"picture_infos":[{"id":"ti'; else bad='[]'; fi
    printf '%s' "$bad" > "$saves/game.json"
    "$game" --headless --size 360x640 --assets "$assets" --data-dir "$data" \
        --script "$work/$case.script" || fail "the game exited with $?"
    grep -q '"currency_amount":55' "$saves/game.json" || fail "the backup's coins are not in the new save"
    grep -q '"id":"tiny","completed":true' "$saves/game.json" || fail "the backup's picture is not in the new save"
    [ "$(cat "$saves/game.json.bak")" = "$good" ] || fail "the backup was replaced"
    aside=$(ls "$saves" | grep '^game\.json\.corrupt-' | head -n 1)
    [ -n "$aside" ] || fail "the bad file was not set aside"
    [ "$(cat "$saves/$aside")" = "$bad" ] || fail "the file set aside is not the bad file"
    ;;
leftover)
    printf '%s' "$good" > "$saves/game.json"
    printf '%s' '{"picture_infos":[{"has_pro' > "$saves/.game.json.tmp-Ab12Cd"
    "$game" --headless --size 360x640 --assets "$assets" --data-dir "$data" \
        --script "$work/$case.script" || fail "the game exited with $?"
    [ ! -e "$saves/.game.json.tmp-Ab12Cd" ] || fail "the temporary file is still there"
    grep -q '"currency_amount":55' "$saves/game.json" || fail "the save's coins are gone"
    ;;
nopics)
    printf '%s' "$good" > "$saves/game.json"
    mkdir -p "$work/empty-assets"
    "$game" --headless --size 360x640 --assets "$work/empty-assets" --data-dir "$data" \
        --script "$work/$case.script"
    status=$?
    [ "$status" -ne 0 ] || fail "the game exited with 0 without pictures"
    [ "$(cat "$saves/game.json")" = "$good" ] || fail "the save was rewritten"
    [ "$(cat "$saves/game.json.bak")" = "$good" ] || fail "the backup was rewritten"
    [ "$(ls -a "$saves" | grep -c '^\.*game\.json')" -eq 2 ] || fail "files of the game save were added"
    # Without a script too, at once.
    "$game" --headless --assets "$work/empty-assets" --data-dir "$data" && fail "exited with 0 without a script"
    ;;
*)
    echo "unknown case $case"
    exit 2
    ;;
esac
echo "$case: the save is as it should be"
