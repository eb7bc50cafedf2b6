#!/bin/sh
# Runs the game headless against the loopback stand-in for the ads servers, answering the region
# check as REGION says, and keeps the game's output beside its data for the checks that follow.
# Usage: ads_run.sh GAME SERVER ASSETS DATA REGION SCRIPT SHOTS [GAME OPTION...]
set -u
game=$1
server=$2
assets=$3
data=$4
region=$5
script=$6
shots=$7
shift 7
mkdir -p "$data"
"$server" --http --region "$region" >"$data/server.out" 2>"$data/server.log" &
server_pid=$!
url=""
for _ in $(seq 200); do
    url=$(head -n 1 "$data/server.out" 2>/dev/null)
    [ -n "$url" ] && break
    sleep 0.05
done
if [ -z "$url" ]; then
    echo "the ads server did not start"
    kill "$server_pid" 2>/dev/null
    exit 1
fi
"$game" --headless --debug --size 720x1280 --assets "$assets" --data-dir "$data" --ads-server "$url" \
    --script "$script" --screenshot-dir "$shots" "$@" >"$data/game.log" 2>&1
status=$?
kill "$server_pid"
wait "$server_pid" 2>/dev/null
cat "$data/game.log"
exit $status
