#!/bin/sh
# missing_tools.sh CMAKE CTEST SOURCE SCRATCH GENERATOR CC CXX: the tree
# configured in SCRATCH with each tool a kind of test needs hidden (its
# find_program variable set empty, GoogleTest's search turned away): the
# configuration says, for each kind, what to install, and each NAME.missing
# test is left out (skipped), not failed; configured again with
# DEMOS_EVERY_TEST, as the CI presets are, each fails, saying the same.
set -u
cmake=$1 ctest=$2 source=$3 scratch=$4 generator=$5 cc=$6 cxx=$7
rm -rf "$scratch"
configure() {
  "$cmake" -S "$source" -B "$scratch" -G "$generator" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DDEMOS_SANITIZE=OFF \
    -DDEMOS_BROWSER_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DVALGRIND= -DPRLIMIT= -DNODE= "$@" >"$scratch.log" 2>&1 || {
    cat "$scratch.log"
    echo "FAIL: configuring with the tools hidden failed"
    exit 1
  }
}
# NAME|WHAT: the kind NAME.missing stands for is said to need WHAT.
kinds="valgrind|The memcheck tests need the Debian package valgrind: install it
prlimit|The cut-off checks need the Debian package util-linux: install it
GoogleTest|The unit tests need the Debian package libgtest-dev: install it
page|The page's unit tests need the Debian package nodejs: install it
browser|The browser tests need the Debian package"
status=0
# each CHECK: CHECK NAME WHAT for each kind, noting a failure.
each() {
  while IFS='|' read -r name what; do
    "$1" "$name" "$what" || status=1
  done <<EOF
$kinds
EOF
}
run() {
  (cd "$scratch" && "$ctest" -R "^$1\\.missing\$" --output-on-failure) \
    >"$scratch.test" 2>&1
}
left_out() {
  grep -F -- "-- Left out: " "$scratch.log" | grep -q -F -- "$2" || {
    cat "$scratch.log"
    echo "FAIL: configuring does not say: Left out: ... $2"
    return 1
  }
  if ! run "$1" || ! grep -q "$1[.]missing [.]*[*]*Skipped" "$scratch.test"; then
    cat "$scratch.test"
    echo "FAIL: $1.missing is not left out (skipped) with its tool hidden"
    return 1
  fi
  echo "ok: $1.missing is left out, configuring saying: $2"
}
fails() {
  if run "$1"; then
    cat "$scratch.test"
    echo "FAIL: $1.missing passed, or is not there, with DEMOS_EVERY_TEST"
    return 1
  elif ! grep -q -F -- "$2" "$scratch.test"; then
    cat "$scratch.test"
    echo "FAIL: $1.missing failed without saying: $2"
    return 1
  fi
  echo "ok: with DEMOS_EVERY_TEST, $1.missing fails, saying: $2"
}
configure
each left_out
configure -DDEMOS_EVERY_TEST=ON
each fails
exit $status
