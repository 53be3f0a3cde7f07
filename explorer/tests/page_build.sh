#!/bin/sh
# page_build.sh SOURCE SCRATCH GENERATOR
# The page's build as the targets explorer_page and explorer_cost run it
# (cmake/BuildExplorerPage.cmake), in a new tree under SCRATCH: given an
# Emscripten toolchain that isn't there, it fails saying so once, leaving a
# cache without the project's name; then, Emscripten found, the same tree
# is configured afresh and the page built; then a build once more, as
# explorer_cost's, configures nothing and finds the module it measures.
set -u
source=$1 scratch=$2 generator=$3
tree="$scratch/page tree"
out="$scratch/output"
rm -rf "$tree"
mkdir -p "$scratch"
build() {
  cmake -DSource="$source" -DTree="$tree" -DGenerator="$generator" "$@" \
    -P "$source/cmake/BuildExplorerPage.cmake" >"$out" 2>&1
}
fail() {
  cat "$out"
  echo "FAIL: $*"
  exit 1
}

if build "-DOptions=-DEMSCRIPTEN_TOOLCHAIN=$scratch/nowhere/Emscripten.cmake"; then
  fail "the page built with Emscripten's toolchain pointing nowhere"
fi
said=$(tr -s ' \n' '  ' <"$out" | grep -o -F "The explorer's page needs the Debian package emscripten (its CMake toolchain, not beside" | wc -l)
[ "$said" -eq 1 ] || fail "the missing toolchain said $said times, not once"
! grep -q -e 'execute_process' -e 'Call Stack' "$out" ||
  fail "the failure shows more than the configuration's own message"
[ -f "$tree/CMakeCache.txt" ] || fail "the failed configuration left no cache"
! grep -q '^CMAKE_PROJECT_NAME:' "$tree/CMakeCache.txt" ||
  fail "the failed configuration's cache names the project"

build || fail "the page did not build once Emscripten was found"
for file in page/index.html explorer/lcs_module.js; do
  [ -f "$tree/$file" ] || fail "the build made no $file"
done

# Each configuration writes the tree's CMakeFiles/cmake.check_cache anew.
touch "$scratch/built"
build || fail "the page's build failed, built once already"
[ -z "$(find "$tree/CMakeFiles/cmake.check_cache" -newer "$scratch/built")" ] ||
  fail "a build of a configured tree configured it again"
[ -f "$tree/explorer/lcs_module.js" ] || fail "explorer_cost's module is gone"
echo "ok: the page's tree recovers from a configuration without Emscripten"
