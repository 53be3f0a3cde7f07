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
#   check_program.sh cutoff PROGRAM NAME EXPECTED
#       with standard output a file that can't grow past k bytes (a file
#       size limit, with SIGXFSZ ignored so that the write past it fails),
#       for every k from 0 to the size of the file EXPECTED, fully and
#       line-buffered: the file holds EXPECTED's first k bytes; short of the
#       whole, exit status 1 and the single line "NAME: write error: File
#       too large" (fully buffered) or "NAME: write error" (line-buffered,
#       as above) on standard error; the whole, exit status 0 and nothing on
#       standard error. So an error is caught wherever it comes, not only
#       at the first write.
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
cutoff)
  expected=$4
  size=$(wc -c <"$expected")
  printf '%s\n' "$arg: write error: File too large" >"$tmp/want.fully"
  printf '%s\n' "$arg: write error" >"$tmp/want.line"
  # limited LIMIT COMMAND...: runs COMMAND with files limited to LIMIT
  # bytes; its standard output goes to $tmp/out, its standard error through
  # a pipe, which no file limit cuts, to $tmp/err; sets status.
  limited() {
    limit=$1
    shift
    (
      trap '' XFSZ
      prlimit --fsize="$limit" "$@" 2>&1 >"$tmp/out"
      echo $? >"$tmp/status"
    ) | cat >"$tmp/err"
    read -r status <"$tmp/status"
  }
  k=0
  while [ "$k" -le "$size" ]; do
    for buffering in fully line; do
      if [ "$buffering" = fully ]; then
        limited "$k" "$program"
      else
        limited "$k" stdbuf -oL "$program"
      fi
      at="limited to $k of $size bytes, $buffering buffered"
      # The limit keeps the file to k bytes at most.
      cmp -s -n "$k" "$expected" "$tmp/out" ||
        fail "$at: output differs from the first $k bytes of $expected"
      if [ "$k" -eq "$size" ]; then
        [ "$status" -eq 0 ] || fail "$at: exit status $status, expected 0"
        [ -s "$tmp/err" ] && fail "$at: unexpected output on standard error"
      else
        [ "$status" -eq 1 ] || fail "$at: exit status $status, expected 1"
        cmp -s "$tmp/err" "$tmp/want.$buffering" ||
          fail "$at: expected: $(cat "$tmp/want.$buffering")"
      fi
    done
    k=$((k + 1))
  done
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
