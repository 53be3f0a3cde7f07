#!/bin/sh
# measure.sh RATE MODULE EXPECTED
# LCS's speed in the explorer's WebAssembly module in headless Chromium
# (rate.mjs, with PLAYWRIGHT and CHROMIUM set), beside the native build's,
# in calls per second, one pair of strings a line, in one run on this
# machine: RATE is the native rate program, MODULE the worker's
# lcs_module.js, EXPECTED LCSDemo's expected printout, off which LCSDemo's
# strings are read: its header holds Y's characters after four spaces, one
# every two columns, and each row after row 0 starts with its character of X.
set -eu
rate=$1 module=$2 expected=$3
# The aim: at most this many times slower than native, about WebAssembly's
# published mean slowdown against native code in Chromium.
aim=1.5
demo_x=$(awk 'NR > 2 && $0 != "" { x = x substr($0, 1, 1) } END { print x }' "$expected")
demo_y=$(awk 'NR == 1 { for (k = 5; k <= length($0); k += 2) y = y substr($0, k, 1); print y }' "$expected")
printf '%-34s %14s %14s %12s %s\n' "strings" "native calls/s" "page calls/s" "native/page" "aim $aim"
measure() {
  native=$("$rate" "$1" "$2")
  wasm=$(node "$(dirname "$0")/rate.mjs" "$module" "$1" "$2")
  printf '%-34s %14s %14s %s\n' "\"$1\" \"$2\"" "$native" "$wasm" \
    "$(awk -v n="$native" -v w="$wasm" -v aim="$aim" \
      'BEGIN { printf "%12.2f %s", n / w, n / w <= aim ? "met" : "not met" }')"
}
measure "$demo_x" "$demo_y"
measure "AAAAAAAAAAAAA" "BBBBBBBBBBBBB"
measure "ABCBDABCABDCABD" "BDCABACDBACBDAC"
