#!/usr/bin/env bash
# Sets up what is missing, builds the debug tree and runs every test (unit and headless end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
