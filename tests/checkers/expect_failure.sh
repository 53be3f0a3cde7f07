#!/bin/sh
# expect_failure.sh REASON CHECKER [ARGUMENT...]
# Runs a checker on a stand-in given a fault, and passes when the checker
# fails for that fault: exit status 1, and REASON in its FAIL line.
set -u
reason=$1
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
  echo "SELF-TEST FAILED: the checker exited $status, expected 1"
  exit 1
fi
if ! printf '%s\n' "$output" | grep '^FAIL: ' | grep -qF -- "$reason"; then
  echo "SELF-TEST FAILED: no FAIL line names \"$reason\""
  exit 1
fi
