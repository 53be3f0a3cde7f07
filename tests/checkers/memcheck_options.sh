#!/bin/sh
# memcheck_options.sh CTEST BUILD STANDIN: ctest -T memcheck, configured as
# in BUILD (its DartConfiguration.tcl: valgrind, MEMORYCHECK_COMMAND_OPTIONS
# and the suppressions), run in a scratch tree on the stand-in, must report
# the defect of a branch on a value never set, and none without a fault.
set -u
ctest=$1 build=$2 standin=$3
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
tree="$tmp/memcheck tree"
mkdir "$tree" || exit 2
sed "s|^BuildDirectory: .*|BuildDirectory: $tree|; s|^SourceDirectory: .*|SourceDirectory: $tree|" \
  "$build/DartConfiguration.tcl" >"$tree/DartConfiguration.tcl" || exit 2
cat >"$tree/CTestTestfile.cmake" <<TESTS
add_test(undefined [==[$standin]==])
set_tests_properties(undefined PROPERTIES ENVIRONMENT STANDIN_FAULT=undefined)
add_test(none [==[$standin]==])
TESTS
(cd "$tree" && "$ctest" -T memcheck) >"$tmp/log" 2>&1
status=$?
fail() {
  cat "$tmp/log"
  echo "FAIL: $*"
  exit 1
}
[ "$status" -eq 0 ] || fail "ctest -T memcheck exited $status"
grep -q 'MemCheck: #[0-9]*: undefined .*Defects: [1-9]' "$tmp/log" ||
  fail "no defect reported for a branch on a value never set"
grep -q '^Uninitialized Memory Conditional - [1-9]' "$tmp/log" ||
  fail "no uninitialised value among the defects"
if grep -q 'MemCheck: #[0-9]*: none .*Defects:' "$tmp/log"; then
  fail "a defect reported for the stand-in without a fault"
fi
echo "ok: ctest -T memcheck reports the value never set, and nothing else"
