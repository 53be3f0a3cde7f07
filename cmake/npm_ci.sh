#!/bin/sh
# npm_ci.sh NPM: installs the packages the package-lock.json of the current
# folder pins, with NPM, saying nothing unless it fails. Then it shows npm's
# own output and, since some npm and node pairs keep the cause to npm's log
# (npm 10 on node 18 says only "Exit handler never called!"), the first
# errors that log names: a refused connection, a certificate, a bad lockfile.
# The log of a failed install is kept where npm's output says it is.
logs=$(mktemp -d "${TMPDIR:-/tmp}/npm logs.XXXXXX") || exit 2
output=$("$1" ci --no-audit --no-fund --loglevel=error --logs-dir="$logs" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$logs"
  exit 0
fi
printf '%s\n' "$output" >&2
cause=$(cat "$logs"/*.log 2>/dev/null |
  grep -E 'failed with E[A-Z_]+|(error|verbose) (code|errno) E[A-Z_]+|verbose stack [A-Za-z]*Error' |
  sed 's/^[0-9]* //' | head -3)
[ -z "$cause" ] || printf "npm's log says:\n%s\n" "$cause" >&2
exit "$status"
