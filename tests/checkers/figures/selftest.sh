#!/bin/sh
# selftest.sh FIGURES: the self-test of figures/check_data.sh (the test
# checkers.figures). A stand-in for the data tool writes FIGURES' committed
# data as it is, when the checker must pass, and with each fault the
# checker looks for, when it must fail for that reason: a change in each
# file it compares (in the table's data, counts too few to move a pixel),
# the tool failing, and a figure or a data file gone from a copy of
# FIGURES.
set -u
figures=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../../figures/check_data.sh
expect=$here/../expect_failure.sh
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0

# case NAME REASON DIR FAULT: REASON is "passes" or what a FAIL line names.
case_() {
  name=$1 reason=$2 dir=$3 fault=$4
  if [ "$reason" = passes ]; then
    sh "$check" "$dir" sh "$here/standin_tool.sh" "$figures" "$fault" \
      >"$tmp/log" 2>&1
  else
    sh "$expect" "$reason" sh "$check" "$dir" \
      sh "$here/standin_tool.sh" "$figures" "$fault" >"$tmp/log" 2>&1
  fi
  if [ $? -eq 0 ]; then
    echo "ok: $name"
  else
    cat "$tmp/log"
    echo "SELF-TEST FAILED: $name"
    status=1
  fi
}

case_ "unchanged data passes" passes "$figures" none
case_ "50 counts moved between two cells" "data/lcs_table.dat differs" "$figures" moved
case_ "one count of the growth one higher" "data/lcs_growth.dat differs" "$figures" growth
case_ "one character of the strings changed" "data/lcs_strings.gp differs" "$figures" strings
case_ "the data tool failing" "the data tool exited" "$figures" fails
for gone in lcs_growth.svg data/lcs_growth.dat; do
  rm -rf "$tmp/figures"
  cp -r "$figures" "$tmp/figures"
  rm "$tmp/figures/$gone"
  case_ "$gone gone" "$gone is missing" "$tmp/figures" none
done
exit $status
