#!/bin/sh
# measure.sh RATE MODULE DERIVED
# LCS's speed in the explorer's WebAssembly module in headless Chromium,
# beside the native build's, in calls per second, one pair of strings a
# line, timed in turn in rounds on this machine (rate.mjs, with PLAYWRIGHT
# and CHROMIUM set): RATE is the native rate program, MODULE the worker's
# lcs_module.js, DERIVED the page's build's derived.json, which holds
# LCSDemo's strings as the build read them off its main.
set -eu
rate=$1 module=$2 derived=$3
# Odd, so that each median is one round's.
rounds=7
demo() { node -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(process.argv[1])).lcsDemo[process.argv[2]])' "$derived" "$1"; }
demo_x=$(demo x)
demo_y=$(demo y)
exec node "$(dirname "$0")/rate.mjs" "$rounds" "$rate" "$module" \
  "$demo_x" "$demo_y" \
  "AAAAAAAAAAAAA" "BBBBBBBBBBBBB" \
  "ABCBDABCABDCABD" "BDCABACDBACBDAC"
