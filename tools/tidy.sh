#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the game's own sources (not tests/ or bench/),
# in parallel, with the debug tree's compile commands; fails on any warning. Run it after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/debug
jobs=${HUESET_TIDY_JOBS:-$(nproc)}
root=$(pwd)

runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
# The compile commands carry GCC's warning flags, which clang does not all know. FontLibrary.cpp is
# left out because clang 14 cannot compile its lookup of a (string, int, int) key by a
# (string_view, int, int) tuple against GCC 12's library; the code is valid C++20 and GCC builds it.
# The count of warnings in headers outside the filter that clang-tidy prints per file is dropped.
"$runner" -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
    "^(?!.*/platform/text/FontLibrary\.cpp$)$root/(app|platform|picture|game|render|create|persistence|ui|screens|device|ads|debug|promo|tools)/" \
    2>&1 | sed -E '/^[0-9]+ warnings? generated\.$/d'
