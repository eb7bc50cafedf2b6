#!/usr/bin/env bash
# Fuzzes one target for a while: tools/fuzz.sh TARGET [SECONDS] [WORKERS]
#   TARGET   picture_file, save_file, png_decode, jpeg_decode, script or catalogue_manifest
#   SECONDS  how long (default 600); WORKERS how many processes at once (default 4)
# Builds the clang `fuzz` preset first. The corpus grows in build/fuzz/corpus/TARGET, starting from
# the committed seeds in fuzz/corpus/TARGET (which it never writes); crashing inputs land in
# build/fuzz/artifacts/TARGET. A crash does not end the run: every one found is kept, and the
# closing lines give the runs, the coverage and the number of crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET [SECONDS] [WORKERS]}
seconds=${2:-600}
workers=${3:-4}
[ -d "fuzz/corpus/$target" ] || { echo "no such fuzz target: $target" >&2; exit 2; }
tools/setup-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${HUESET_BUILD_JOBS:-3}" >/dev/null
corpus="build/fuzz/corpus/$target"
artifacts="build/fuzz/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
options=()
[ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")
exec "build/fuzz/fuzz/hueset_fuzz_$target" -fork="$workers" -ignore_crashes=1 -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" "${options[@]}" \
    "$corpus" "fuzz/corpus/$target"
