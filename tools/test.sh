#!/usr/bin/env bash
# Sets up what is missing, checks the formatting, builds the debug tree, runs clang-tidy over the
# game's code, runs every test (unit and headless end-to-end), and last builds the release tree the
# play command builds, whose optimiser finds warnings the debug build does not.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
tools/check-format.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
tools/tidy.sh
ctest --preset debug
cmake --preset release >/dev/null
cmake --build --preset release
