#!/bin/sh
# Checks a run's output: check_log.sh LOG [+PATTERN | -PATTERN]... Each +PATTERN must appear in it
# and each -PATTERN must not (fixed strings).
set -u
log=$1
shift
status=0
for check in "$@"; do
    pattern=${check#?}
    case "$check" in
    +*) grep -qF -- "$pattern" "$log" || { echo "missing from $log: $pattern"; status=1; } ;;
    -*) ! grep -qF -- "$pattern" "$log" || { echo "unexpected in $log: $pattern"; status=1; } ;;
    esac
done
exit $status
