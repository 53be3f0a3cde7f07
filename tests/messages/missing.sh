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
#               configuration of the browser tests each say what to install
#               and that running the same command again is enough, and the
#               browser tests are left out, not failed;
#   npm         the registry unreachable: the target that installs
#               playwright-core and the rest (explorer_npm) shows npm's own
#               error,
#               whichever npm's words, with its cause, the refused
#               connection;
#   old-tools   npm, once found, gone and found elsewhere: the next
#               configuration takes the new one; then node and npm, once
#               found, older than prerequisites.txt allows: make
#               explorer-cost's target names each, with its minimum and the
#               version found;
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
# said_missing SUBJECT COMMAND PACKAGE...: the output says once "SUBJECT the
# Debian package(s) LIST: install it (them), then run COMMAND again.", LIST
# holding each PACKAGE, those this case hid, and nothing else but packages
# the machine lacks besides: each one's probe in prerequisites.txt fails on
# this case's PATH. One package is "package ...: install it".
said_missing() {
  subject=$1 command=$2
  shift 2
  said=$(tr -s ' \n' '  ' <"$out" | grep -o -E -- \
    "$subject the Debian packages? [^:]*: install (it|them), then run $command again[.]")
  [ "$(printf '%s\n' "$said" | grep -c .)" -eq 1 ] ||
    fail "said not once: $subject the Debian package ...: install ..., then run $command again."
  list=$(printf '%s\n' "$said" | sed 's/^.* the Debian packages\{0,1\} //; s/: install .*//; s/ ([^)]*)//g')
  count=$(printf '%s\n' $list | grep -c .)
  case $count:$said in
  1:*" package "*": install it,"* | [2-9]:*" packages "*": install them,"*) ;;
  *) fail "the number of packages and the words disagree: $said" ;;
  esac
  for package in "$@"; do
    case " $list " in *" $package "*) ;; *) fail "does not name $package: $said" ;; esac
  done
  for package in $list; do
    case " $* " in *" $package "*) continue ;; esac
    probe=$(sed -n "s/^$package *\(([^)]*)\)\{0,1\} *| *\([^|]*\)|.*/\2/p" "$source/prerequisites.txt")
    [ -n "$probe" ] || fail "names $package, which prerequisites.txt does not list"
    if PATH=${bin:-$PATH} sh -c "$probe" >/dev/null 2>&1; then
      fail "names $package, which this machine has ($probe works)"
    fi
  done
}

case $case in
cost-tools)
  bin=$(hide node npm chromium chromium-browser)
  PATH=$bin configure -DBUILD_TESTING=ON -DDEMOS_BROWSER_TESTS=ON \
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF || fail "configuring failed"
  said_missing "Left out: The browser tests need" "make test" nodejs npm chromium
  if PATH=$bin "$cmake" --build "$tree" --target explorer_cost >"$out" 2>&1; then
    fail "explorer_cost built without node, npm and chromium"
  fi
  said_missing "make explorer-cost needs" "make explorer-cost" nodejs npm chromium
  never "configure again"
  PATH=$bin "$ctest" --test-dir "$tree" -R '^browser[.]missing$' >"$out" 2>&1 ||
    fail "the browser tests failed, not left out, without node, npm and chromium"
  grep -q 'browser[.]missing [.]*[*]*Skipped' "$out" ||
    fail "the browser tests are not shown as left out"
  ;;
npm)
  configure -DBUILD_TESTING=OFF || fail "configuring failed"
  # A port on this machine where nothing listens, and an empty cache.
  if npm_config_registry=http://127.0.0.1:9/ npm_config_fetch_retries=0 \
      npm_config_cache="$scratch/$case npm cache" \
      "$cmake" --build "$tree" --target explorer_npm >"$out" 2>&1; then
    fail "npm installed from a registry that isn't there"
  fi
  # npm 9 begins its lines "npm ERR!", npm 10 and 11 "npm error"; npm 10
  # on node 18 names the cause only in its log, which npm_ci.sh reads.
  grep -q -E '^npm (ERR!|error) ' "$out" || fail "npm's own output is not shown"
  grep -q -E 'ECONNREFUSED' "$out" || fail "the cause, the refused connection, is not shown"
  ;;
old-tools)
  bin=$(hide node npm)
  old="$scratch/$case old" new="$scratch/$case new"
  rm -rf "$old" "$new"
  mkdir -p "$old" "$new"
  # tool FOLDER NAME COMMAND: FOLDER/NAME, a script that runs COMMAND.
  tool() {
    rm -f "$1/$2"
    printf '#!/bin/sh\n%s\n' "$3" >"$1/$2"
    chmod +x "$1/$2"
  }
  tool "$old" node "exec '$(command -v node)' \"\$@\""
  tool "$old" npm "exec '$(command -v npm)' \"\$@\""
  PATH=$old:$new:$bin configure -DBUILD_TESTING=OFF \
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF || fail "configuring failed"
  grep -q -x -F "NPM:FILEPATH=$old/npm" "$tree/CMakeCache.txt" ||
    fail "npm is not taken where it is: $(grep '^NPM:' "$tree/CMakeCache.txt")"
  mv "$old/npm" "$new/npm"
  PATH=$old:$new:$bin configure || fail "configuring again failed"
  grep -q -x -F "NPM:FILEPATH=$new/npm" "$tree/CMakeCache.txt" ||
    fail "npm, gone and found elsewhere, is not taken: $(grep '^NPM:' "$tree/CMakeCache.txt")"
  tool "$old" node "echo v16.20.2"
  tool "$new" npm "echo 8.19.4"
  PATH=$old:$new:$bin configure || fail "configuring once more failed"
  if PATH=$old:$new:$bin "$cmake" --build "$tree" --target explorer_cost >"$out" 2>&1; then
    fail "explorer_cost built with node 16 and npm 8"
  fi
  said_missing "make explorer-cost needs" "make explorer-cost" nodejs npm
  for tool in "nodejs node 16.20.2" "npm npm 8.19.4"; do
    set -- $tool
    least=$(sed -n "s/^$1 *(>= \([0-9.]*\)).*/\1/p" "$source/prerequisites.txt")
    [ -n "$least" ] || fail "prerequisites.txt names no minimum for $1"
    once "$1 ($least or newer, $2 is $3)"
  done
  ;;
package)
  bin=$(hide file)
  # A preset that doesn't exist: the check must come before any of make
  # package's cmake commands, which would fail on it.
  if env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS PATH="$bin" \
      make -C "$source" package PRESET=missing-file-check >"$out" 2>&1; then
    fail "make package succeeded without file"
  fi
  said_missing "make package needs" "make package" file
  never "CPack"
  never "missing-file-check"
  ;;
figures)
  if configure -DBUILD_TESTING=OFF -DDEMOS_BENCHMARKS=ON -DDEMOS_FIGURES=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON; then
    fail "the figures' build configured without Google Benchmark"
  fi
  said_missing "make figures, for its timings, and make bench need" \
    "the same command" libbenchmark-dev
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
  said_missing "make figures needs" "make figures" gnuplot-nox jq
  ;;
*)
  echo "no such case: $case"
  exit 2
  ;;
esac
echo "ok: $case"
