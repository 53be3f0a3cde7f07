#!/bin/sh
# Runs a demonstration program one way and checks what it did. Each check
# has a self-test that feeds it its fault (CMakeLists.txt beside it).
#   check_program.sh output PROGRAM EXPECTED
#       standard output equals the file EXPECTED byte for byte, standard
#       error is empty, and the exit status is 0.
#   check_program.sh full PROGRAM NAME
#       with standard output on /dev/full: exit status 1 and the single line
#       "NAME: write error: No space left on device" on standard error.
#   check_program.sh linebuffered PROGRAM NAME
#       the same, line-buffered (as on a terminal): every line's write fails
#       but the final flush has nothing left to write, so only the stream's
#       error indicator tells, and the reason is unknown: exit status 1 and
#       the single line "NAME: write error".
#   check_program.sh closed PROGRAM NAME
#       with standard output closed: exit status 1 and the single line
#       "NAME: write error: Bad file descriptor" on standard error.
#   check_program.sh links PROGRAM
#       the program needs no shared library but the C library: no C++
#       runtime is loaded at start-up.
set -u
mode=$1 program=$2 arg=${3-}
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  echo "--- standard error:"
  cat "$tmp/err"
  exit 1
}

case $mode in
output)
  "$program" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
  [ -s "$tmp/err" ] && fail "unexpected output on standard error"
  if ! cmp -s "$tmp/out" "$arg"; then
    echo "FAIL: output differs from $arg (- expected, + actual):"
    diff -u "$arg" "$tmp/out" | cat -A
    exit 1
  fi
  ;;
full | linebuffered | closed)
  case $mode in
  full)
    "$program" >/dev/full 2>"$tmp/err"
    status=$?
    want="$arg: write error: No space left on device"
    ;;
  linebuffered)
    stdbuf -oL "$program" >/dev/full 2>"$tmp/err"
    status=$?
    want="$arg: write error"
    ;;
  closed)
    "$program" >&- 2>"$tmp/err"
    status=$?
    want="$arg: write error: Bad file descriptor"
    ;;
  esac
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  printf '%s\n' "$want" >"$tmp/want"
  cmp -s "$tmp/err" "$tmp/want" || fail "expected: $want"
  ;;
links)
  LC_ALL=C readelf -d "$program" >"$tmp/dynamic" 2>"$tmp/err" ||
    fail "readelf could not read $program"
  needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' "$tmp/dynamic" | tr '\n' ' ')
  [ "$needed" = "libc.so.6 " ] || fail "needs $needed, expected libc.so.6 alone"
  ;;
*)
  echo "unknown mode: $mode"
  exit 2
  ;;
esac
