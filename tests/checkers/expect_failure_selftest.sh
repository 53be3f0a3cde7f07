#!/bin/sh
# expect_failure_selftest.sh: the self-test of expect_failure.sh (the test
# checkers.expect_failure). Stand-in checkers, each a line of sh, are judged
# against the reason "the reason": expect_failure.sh must pass those that
# exit 1 with a FAIL line naming it, and reject every other, exiting 1 with
# a SELF-TEST FAILED line.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0

# case VERDICT CHECKER: VERDICT is passes or rejects.
case_() {
  verdict=$1 checker=$2
  sh "$here/expect_failure.sh" "the reason" sh -c "$checker" >"$tmp/log" 2>&1
  got=$?
  if [ "$verdict" = passes ]; then
    [ "$got" -eq 0 ]
  else
    [ "$got" -eq 1 ] && grep -q '^SELF-TEST FAILED: ' "$tmp/log"
  fi
  if [ $? -eq 0 ]; then
    echo "ok: $verdict: $checker"
  else
    cat "$tmp/log"
    echo "SELF-TEST FAILED: expect_failure.sh exited $got, expected it to" \
      "$verdict: $checker"
    status=1
  fi
}

case_ passes 'echo "FAIL: the reason"; exit 1'
case_ passes 'echo "a note"; echo "FAIL: for the reason, at k = 3" >&2; exit 1'
case_ rejects 'echo "FAIL: the reason"; exit 0'
case_ rejects 'echo "FAIL: the reason"; exit 2'
case_ rejects 'echo "FAIL: the reason"; kill -SEGV $$'
case_ rejects 'echo "FAIL: another reason"; exit 1'
case_ rejects 'echo "FAIL: another reason"; echo "the reason"; exit 1'
case_ rejects 'echo "not a FAIL: the reason"; exit 1'
case_ rejects 'exit 1'
exit $status
