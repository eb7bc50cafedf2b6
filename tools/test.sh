#!/usr/bin/env bash
# Sets up what is missing, checks the formatting, builds the debug tree, runs clang-tidy over the
# game's code, runs every test (unit and headless end-to-end, the fuzz corpora's replays
# included), runs them again in the tree built with the address and undefined-behaviour
# sanitizers, and last builds the release tree the play command builds, whose optimiser finds
# warnings the debug build does not.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
tools/check-format.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
tools/tidy.sh
ctest --preset debug
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
cmake --preset release >/dev/null
cmake --build --preset release
