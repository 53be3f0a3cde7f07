#!/bin/sh
# missing_tools.sh CMAKE CTEST SOURCE SCRATCH GENERATOR CC CXX: the tree
# configured in SCRATCH with each tool a kind of test needs hidden (its
# find_program variable set empty, GoogleTest's search turned away); then
# each NAME.missing test must fail, its output naming what to install.
set -u
cmake=$1 ctest=$2 source=$3 scratch=$4 generator=$5 cc=$6 cxx=$7
rm -rf "$scratch"
"$cmake" -S "$source" -B "$scratch" -G "$generator" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DDEMOS_SANITIZE=OFF \
  -DDEMOS_BROWSER_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DVALGRIND= -DPRLIMIT= -DNODE= >"$scratch.log" 2>&1 || {
  cat "$scratch.log"
  echo "FAIL: configuring with the tools hidden failed"
  exit 1
}
status=0
# NAME|WHAT: the test NAME.missing must fail, saying to install WHAT.
while IFS='|' read -r name what; do
  (cd "$scratch" && "$ctest" -R "^$name\\.missing\$" --output-on-failure) \
    >"$scratch.test" 2>&1
  got=$?
  if [ "$got" -eq 0 ]; then
    cat "$scratch.test"
    echo "FAIL: $name.missing passed, or is not there, with its tool hidden"
    status=1
  elif ! grep -q -F -- "$what" "$scratch.test"; then
    cat "$scratch.test"
    echo "FAIL: $name.missing failed without saying: $what"
    status=1
  else
    echo "ok: $name.missing fails, saying: $what"
  fi
done <<'TOOLS'
valgrind|install valgrind
prlimit|install util-linux
GoogleTest|install libgtest-dev
page|nodejs
browser|nodejs
TOOLS
exit $status
