#!/bin/sh
# Runs a demonstration program under a checker and compares what it used.
#   check_resources.sh memcheck PROGRAM BYTES BLOCKS VALGRIND
#       no memory error under valgrind memcheck, and exactly BYTES bytes in
#       BLOCKS blocks still allocated at exit (what the program keeps until
#       exit by design; 0 0 for a program that frees everything).
#   check_resources.sh lsan PROGRAM BYTES BLOCKS
#       the same for a sanitizer build, under LeakSanitizer. Stacks and
#       registers are not taken as roots, so that every block the program
#       no longer reaches from a global counts, wherever a stale copy of its
#       address lies.
#   check_resources.sh budget PROGRAM BUDGET VALGRIND
#       the whole run takes at most BUDGET instructions under callgrind, in
#       an empty environment so that neither the caller's variables (their
#       size, LD_BIND_NOW) nor its locale change the count.
set -u
mode=$1 program=$2
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT

case $mode in
memcheck)
  bytes=$3 blocks=$4 valgrind=$5
  "$valgrind" --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=none --log-file="$tmp/log" "$program" >/dev/null
  status=$?
  want="in use at exit: $bytes bytes in $blocks blocks"
  if [ "$status" -ne 0 ] || ! grep -q "$want\$" "$tmp/log"; then
    cat "$tmp/log"
    echo "FAIL: exit status $status, expected 0 and $want"
    exit 1
  fi
  ;;
lsan)
  bytes=$3 blocks=$4
  ASAN_OPTIONS=detect_leaks=1:log_path="$tmp/report" \
    LSAN_OPTIONS=use_stacks=0:use_registers=0:exitcode=0 \
    "$program" >/dev/null
  status=$?
  got=$(sed -n 's/^SUMMARY: AddressSanitizer: \(.*\) leaked in \(.*\) allocation(s)\.$/\1 \2/p' \
    "$tmp"/report.* 2>/dev/null)
  if [ "$status" -ne 0 ] || [ "${got:-0 byte(s) 0}" != "$bytes byte(s) $blocks" ]; then
    cat "$tmp"/report.* 2>/dev/null
    echo "FAIL: exit status $status, expected 0 and $bytes bytes in $blocks blocks left"
    exit 1
  fi
  ;;
budget)
  budget=$3 valgrind=$4
  env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null \
    "$program" 2>"$tmp/log" >/dev/null || { cat "$tmp/log"; exit 1; }
  count=$(sed -n 's/.*Collected : //p' "$tmp/log")
  if [ "$count" -le "$budget" ]; then
    echo "ok: $count instructions (budget $budget)"
  else
    echo "FAIL: $count instructions, over the budget $budget"
    exit 1
  fi
  ;;
*)
  echo "unknown mode: $mode"
  exit 2
  ;;
esac
