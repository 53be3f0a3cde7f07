#!/bin/sh
# missing.sh CASE SOURCE SCRATCH GENERATOR BUILDTOOL CMAKE CTEST CC CXX
# What a command says when a tool it needs is missing, or a download fails:
# the one message naming the cause and the cure, and none of the noise that
# would say something else broke. Each CASE configures the project anew in
# SCRATCH, with CMAKE and CTEST, GENERATOR and its BUILDTOOL (this build's
# own) and the compilers CC and CXX; a tool is hidden by a PATH of links to
# every command but it, CMake's own search of the system's folders turned
# off.
#   cost-tools  no node, npm or chromium: make explorer-cost's target and the
#               browser tests each say what to install and that running the
#               same command again is enough;
#   npm         the registry unreachable: the target that installs
#               playwright-core for explorer-cost shows npm's own error;
#   package     no file: make package says what to install, before CPack;
#   figures     no Google Benchmark: make figures' configuration says it
#               needs it for its timings;
#   figures-tools  no gnuplot or jq, Google Benchmark found in the folder
#               that $BENCHMARK_DIR names: make figures' target says what to
#               install and to run it again.
set -u
case=$1 source=$2 scratch=$3 generator=$4 buildtool=$5 cmake=$6 ctest=$7
cc=$8 cxx=$9
tree="$scratch/$case tree"
out="$scratch/$case output"
rm -rf "$tree" "$scratch/$case bin"
mkdir -p "$tree"
fail() {
  cat "$out"
  echo "FAIL: $case: $*"
  exit 1
}
# hide TOOL...: a folder of links to the commands on PATH but TOOL..., the
# first of each name as PATH finds it; prints its path.
hide() {
  bin="$scratch/$case bin"
  mkdir -p "$bin"
  IFS=:
  for folder in $PATH; do
    for command in "$folder"/*; do
      name=${command##*/}
      [ -x "$command" ] && [ ! -e "$bin/$name" ] && [ ! -L "$bin/$name" ] || continue
      for tool in "$@"; do [ "$name" = "$tool" ] && continue 2; done
      ln -s "$command" "$bin/$name"
    done
  done
  unset IFS
  printf '%s\n' "$bin"
}
# The build tool is named, not found on PATH: there it would be the link in
# the folder of links, whose path has spaces, and make runs its own path
# ($(MAKE), in the Makefiles CMake writes) unquoted, split at each space.
configure() {
  "$cmake" -S "$source" -B "$tree" -G "$generator" \
    -DCMAKE_MAKE_PROGRAM="$buildtool" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" "$@" >"$out" 2>&1
}
# once TEXT: the output says TEXT exactly once, its lines as CMake wraps
# them joined.
once() {
  said=$(tr -s ' \n' '  ' <"$out" | grep -o -F -- "$1" | wc -l)
  [ "$said" -eq 1 ] || fail "said $said times, not once: $1"
}
never() {
  ! grep -q -F -- "$1" "$out" || fail "says $1"
}

case $case in
cost-tools)
  bin=$(hide node npm chromium chromium-browser)
  PATH=$bin configure -DBUILD_TESTING=ON -DDEMOS_BROWSER_TESTS=ON \
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF || fail "configuring failed"
  if PATH=$bin "$cmake" --build "$tree" --target explorer_cost >"$out" 2>&1; then
    fail "explorer_cost built without node, npm and chromium"
  fi
  once "make explorer-cost needs the Debian packages nodejs npm chromium: install them, then run make explorer-cost again."
  never "configure again"
  if PATH=$bin "$ctest" --test-dir "$tree" -R '^browser[.]missing$' \
      --output-on-failure >"$out" 2>&1; then
    fail "the browser tests passed without node, npm and chromium"
  fi
  once "The browser tests need the Debian packages nodejs npm chromium: install them, then run make test again."
  never "configure again"
  ;;
npm)
  configure -DBUILD_TESTING=OFF || fail "configuring failed"
  # A port on this machine where nothing listens, and an empty cache.
  if npm_config_registry=http://127.0.0.1:9/ npm_config_fetch_retries=0 \
      npm_config_cache="$scratch/$case npm cache" \
      "$cmake" --build "$tree" --target explorer_cost_npm >"$out" 2>&1; then
    fail "npm installed from a registry that isn't there"
  fi
  grep -q '^npm error .*ECONNREFUSED' "$out" || fail "npm's own error is not shown"
  ;;
package)
  bin=$(hide file)
  # A preset that doesn't exist: the check must come before any of make
  # package's cmake commands, which would fail on it.
  if env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS PATH="$bin" \
      make -C "$source" package PRESET=missing-file-check >"$out" 2>&1; then
    fail "make package succeeded without file"
  fi
  once "make package needs the Debian packages file: install them, then run make package again."
  never "CPack"
  never "missing-file-check"
  ;;
figures)
  if configure -DBUILD_TESTING=OFF -DDEMOS_BENCHMARKS=ON -DDEMOS_FIGURES=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON; then
    fail "the figures' build configured without Google Benchmark"
  fi
  once "make figures needs Google Benchmark for its timings"
  once "(Debian: libbenchmark-dev)"
  never "The benchmarks"
  ;;
figures-tools)
  bin=$(hide gnuplot jq)
  PATH=$bin configure -DBUILD_TESTING=OFF -DDEMOS_BENCHMARKS=ON \
    -DDEMOS_FIGURES=ON -Dbenchmark_DIR="$BENCHMARK_DIR" \
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF || fail "configuring failed"
  if PATH=$bin "$cmake" --build "$tree" --target figures >"$out" 2>&1; then
    fail "the figures were drawn without gnuplot and jq"
  fi
  once "make figures needs the Debian packages gnuplot-nox jq: install them, then run make figures again."
  ;;
*)
  echo "no such case: $case"
  exit 2
  ;;
esac
echo "ok: $case"
