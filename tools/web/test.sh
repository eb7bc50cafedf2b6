#!/usr/bin/env bash
# Runs the browser page's checks (tests/web/progress-kept.mjs, media.mjs, touch.mjs, sharing.mjs,
# then desktop.mjs) in one step: builds the page when build/web has none (tools/web/build.sh),
# installs Chromium and npm when missing (tools/setup-deps.sh --web-test), installs the checks' npm
# packages from the committed lock file and runs them. Their screenshots go to build/web-shots.
#
#   tools/web/test.sh [-jN]
set -euo pipefail

jobs="${1:--j4}"
case "$jobs" in -j[1-9]*) ;; *) echo "usage: $0 [-jN]" >&2; exit 2 ;; esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
page="$root/build/web"
if [ ! -f "$page/hueset.html" ]; then
    "$root/tools/web/build.sh" "$jobs"
fi
"$root/tools/setup-deps.sh" --web-test
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
node progress-kept.mjs "$page" "$root/build/web-shots"
node media.mjs "$page" "$root/build/web-shots"
node touch.mjs "$page" "$root/build/web-shots"
node sharing.mjs "$page" "$root/build/web-shots"
node desktop.mjs "$page" "$root/build/web-shots"
