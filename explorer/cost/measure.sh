#!/bin/sh
# measure.sh RATE MODULE
# LCS's speed in the explorer's WebAssembly module under node, beside the
# native build's, in calls per second, one pair of strings a line, in one
# run on this machine: RATE is the native rate program, MODULE the worker's
# lcs_module.js.
set -eu
rate=$1 module=$2
printf '%-34s %14s %14s %12s\n' "strings" "native calls/s" "wasm calls/s" "native/wasm"
measure() {
  native=$("$rate" "$1" "$2")
  wasm=$(node "$(dirname "$0")/rate.js" "$module" "$1" "$2")
  printf '%-34s %14s %14s %12s\n' "\"$1\" \"$2\"" "$native" "$wasm" \
    "$(awk -v n="$native" -v w="$wasm" 'BEGIN { printf "%.2f", n / w }')"
}
measure "GOOD MORNING." "GUTEN MORGEN."
measure "AAAAAAAAAAAAA" "BBBBBBBBBBBBB"
measure "ABCBDABCABDCABD" "BDCABACDBACBDAC"
