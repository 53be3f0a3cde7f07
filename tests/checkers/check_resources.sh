#!/bin/sh
# Runs a demonstration program under a checker and compares what it used.
# Each check has a self-test that feeds it its fault (CMakeLists.txt beside
# it).
#   check_resources.sh memcheck PROGRAM BYTES BLOCKS VALGRIND
#       no memory error under valgrind memcheck, and exactly BYTES bytes in
#       BLOCKS blocks still allocated at exit (what the program keeps until
#       exit by design; 0 0 for a program that frees everything).
#   check_resources.sh lsan PROGRAM BYTES BLOCKS
#       the same for a sanitizer build, under LeakSanitizer. Stacks and
#       registers are not taken as roots, so that every block the program
#       no longer reaches from a global counts, wherever a stale copy of its
#       address lies.
#   check_resources.sh budget PROGRAM BASELINE RATIO VALGRIND
#       the whole run takes at most RATIO times the instructions of the run
#       of BASELINE, both counted under callgrind here and now, in an empty
#       environment so that neither the caller's variables (their size,
#       LD_BIND_NOW) nor its locale change the counts; each run exits 0.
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
  # The sanitizers split their options at spaces: the path is quoted for them.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:log_path='$tmp/report'" \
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
  baseline=$3 ratio=$4 valgrind=$5
  # Prints the instructions of one run of $1.
  count() {
    env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null \
      "$1" 2>"$tmp/log" >/dev/null || { cat "$tmp/log"; return 1; }
    sed -n 's/.*Collected : //p' "$tmp/log"
  }
  ours=$(count "$program") || { echo "FAIL: $program did not exit 0"; exit 1; }
  theirs=$(count "$baseline") || { echo "FAIL: $baseline did not exit 0"; exit 1; }
  verdict=$(awk -v a="$ours" -v b="$theirs" -v r="$ratio" \
    'BEGIN { printf "%.4f %s", a / b, (a <= r * b ? "ok" : "over") }')
  echo "$ours instructions against the baseline's $theirs: ${verdict% *} x (at most $ratio)"
  [ "${verdict#* }" = ok ] || { echo "FAIL: over $ratio times the baseline"; exit 1; }
  ;;
*)
  echo "unknown mode: $mode"
  exit 2
  ;;
esac
