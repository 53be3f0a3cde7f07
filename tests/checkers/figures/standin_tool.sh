#!/bin/sh
# standin_tool.sh SOURCE FAULT OUT: a stand-in for the figures' data tool,
# for check_data.sh's self-test. It writes SOURCE/data's files into OUT,
# with FAULT put in: none; moved (50 counts moved from one cell of the
# table's data to another, their sum unchanged); growth (one count of the
# growth data one higher); strings (one character of the strings changed);
# or fails (writes nothing and exits 1).
set -eu
source=$1 fault=$2 out=$3
[ "$fault" = fails ] && exit 1
cp "$source"/data/* "$out"/
case $fault in
moved)
  awk 'BEGIN { moved = 0 }
       !/^#/ && $3 == 1 && $5 > 100 && moved < 2 { $5 += moved ? 50 : -50; moved++ }
       { print }' "$source/data/lcs_table.dat" >"$out/lcs_table.dat"
  ;;
growth)
  awk '!/^#/ && !done { $3++; done = 1 } { print }' \
    "$source/data/lcs_growth.dat" >"$out/lcs_growth.dat"
  ;;
strings)
  sed '1s/O/0/' "$source/data/lcs_strings.gp" >"$out/lcs_strings.gp"
  ;;
esac
