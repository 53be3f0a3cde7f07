#!/bin/sh
# check_data.sh FIGURES TOOL [ARGUMENT...]
# The data behind the figures that depend on no timing, computed afresh by
# TOOL (LCSDC_figures; run with its arguments and a folder to write in),
# equals the data committed in FIGURES/data; and every figure and data file
# is there. Its self-test is tests/checkers/figures/selftest.sh.
set -u
figures=$1
shift
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT

"$@" "$tmp" || { echo "FAIL: the data tool exited $?"; exit 1; }
status=0
for figure in lcs_table.svg lcs_growth.svg cost.svg; do
  [ -s "$figures/$figure" ] || { echo "FAIL: $figures/$figure is missing"; status=1; }
done
for file in lcs_strings.gp lcs_table.dat lcs_growth.dat; do
  if [ ! -f "$figures/data/$file" ]; then
    echo "FAIL: $figures/data/$file is missing"
    status=1
  elif ! diff -u "$figures/data/$file" "$tmp/$file"; then
    echo "FAIL: data/$file differs from what the code computes (- committed, + computed)"
    status=1
  fi
done
exit $status
