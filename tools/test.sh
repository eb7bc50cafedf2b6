#!/usr/bin/env bash
# Sets up what is missing, checks the formatting, builds the debug tree, runs clang-tidy over the
# game's code and runs every test (unit and headless end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
tools/check-format.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
tools/tidy.sh
ctest --preset debug
