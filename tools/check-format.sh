#!/usr/bin/env bash
# Fails, naming each place, when a C++ source of the tree is not as .clang-format lays it out.
set -euo pipefail
cd "$(dirname "$0")/.."
find . \( -path ./build -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
