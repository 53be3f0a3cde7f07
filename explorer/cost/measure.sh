#!/bin/sh
# measure.sh RATE MODULE EXPECTED
# LCS's speed in the explorer's WebAssembly module in headless Chromium,
# beside the native build's, in calls per second, one pair of strings a
# line, timed in turn in rounds on this machine (rate.mjs, with PLAYWRIGHT
# and CHROMIUM set): RATE is the native rate program, MODULE the worker's
# lcs_module.js, EXPECTED LCSDemo's expected printout, off which LCSDemo's
# strings are read: its header holds Y's characters after four spaces, one
# every two columns, and each row after row 0 starts with its character of X.
set -eu
rate=$1 module=$2 expected=$3
# Odd, so that each median is one round's.
rounds=7
demo_x=$(awk 'NR > 2 && $0 != "" { x = x substr($0, 1, 1) } END { print x }' "$expected")
demo_y=$(awk 'NR == 1 { for (k = 5; k <= length($0); k += 2) y = y substr($0, k, 1); print y }' "$expected")
exec node "$(dirname "$0")/rate.mjs" "$rounds" "$rate" "$module" \
  "$demo_x" "$demo_y" \
  "AAAAAAAAAAAAA" "BBBBBBBBBBBBB" \
  "ABCBDABCABDCABD" "BDCABACDBACBDAC"
