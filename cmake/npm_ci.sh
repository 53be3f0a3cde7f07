#!/bin/sh
# npm_ci.sh NPM: installs the packages the package-lock.json of the current
# folder pins, with NPM, saying nothing unless it fails, when npm's own
# output says why.
output=$("$1" ci --no-audit --no-fund --loglevel=error 2>&1) && exit 0
status=$?
printf '%s\n' "$output" >&2
exit "$status"
