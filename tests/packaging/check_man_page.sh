#!/bin/sh
# Fails unless the manual page MANPAGE describes every option (and, for a program with commands,
# every command) that "PROGRAM --help" lists, and renders without a warning.
# Usage: check_man_page.sh PROGRAM MANPAGE
set -eu
program="$1"
page="$2"

warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
if [ -n "$warnings" ]; then
    echo "$page does not render cleanly:" >&2
    echo "$warnings" >&2
    exit 1
fi

help="$("$program" --help)"
# The page's text as a reader sees it: roff's escaped hyphens as hyphens, font changes dropped.
text="$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")"
status=0
for option in $(printf '%s\n' "$help" | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
    if ! printf '%s\n' "$text" | grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)"; then
        echo "$page does not describe $option, which --help lists" >&2
        status=1
    fi
done
# Commands are listed two spaces in, after a "Commands:" line.
for command in $(printf '%s\n' "$help" | sed -n '/^Commands:/,$p' | grep -oE '^  [a-z][a-z-]*' || true); do
    if ! printf '%s\n' "$text" | grep -qE "^\.BI? $command( |\$)"; then
        echo "$page has no entry for the command $command, which --help lists" >&2
        status=1
    fi
done
exit $status
