#!/bin/sh
# page_build.sh SOURCE SCRATCH GENERATOR
# The explorer's tree as the native tree's target explorer_page builds it
# (cmake/ExplorerTree.cmake), from a copy of SOURCE under SCRATCH, in the
# copy's build-explorer/, where `make explorer` builds too, driven by a
# tree of GENERATOR (page_build/). In turn: with emcc off the PATH, the
# build fails saying so once; emcc back, the same build builds the page;
# `make explorer` then configures and writes nothing; a page module
# touched is bundled again; the tree deleted, stamps and all, is
# built afresh; and a tree that `make explorer` made with the other
# generator is kept as made.
set -u
source=$1 scratch=$2 generator=$3
copy="$scratch/source copy"
tree="$copy/build-explorer"
driver="$scratch/driver tree"
out="$scratch/output"
rm -rf "$scratch"
mkdir -p "$copy" "$scratch/no emcc"
fail() {
  cat "$out"
  echo "FAIL: $*"
  exit 1
}
# The tracked sources, not the build trees beside them.
(cd "$source" && tar -cf - --exclude='./build*' --exclude=./.git .) |
  (cd "$copy" && tar -xf -) || fail "the sources could not be copied"
# Every command on the PATH but emcc, as a machine without Emscripten has.
old_ifs=$IFS IFS=:
for dir in $PATH; do
  for command in "$dir"/*; do
    name=${command##*/}
    [ "$name" = emcc ] || [ -e "$scratch/no emcc/$name" ] ||
      ln -s "$command" "$scratch/no emcc/$name"
  done
done
IFS=$old_ifs
cmake=$(command -v cmake)
configure() {
  "$cmake" -S "$copy/explorer/tests/page_build" -B "$driver" -G "$generator" \
    -DPageTree="$tree" >"$out" 2>&1 || fail "the driver did not configure"
}
build() {
  "$cmake" --build "$driver" --target page >"$out" 2>&1
}
configured_since() {
  [ -n "$(find "$tree/CMakeFiles/cmake.check_cache" -newer "$scratch/mark")" ]
}
configure

if PATH="$scratch/no emcc" build; then
  fail "the page built without emcc"
fi
said=$(grep -c "The explorer's page needs the Debian packages\{0,1\} [^:]*emscripten" "$out")
[ "$said" -eq 1 ] || fail "the missing Emscripten said $said times, not once"
! grep -q 'Call Stack' "$out" || fail "the failure shows CMake's call stack"

build || fail "the page did not build once emcc was back"
for file in page/index.html explorer/lcs_module.js; do
  [ -f "$tree/$file" ] || fail "the build made no $file"
done

touch "$scratch/mark"
make -C "$copy" explorer >"$out" 2>&1 || fail "make explorer failed on a built tree"
! configured_since || fail "make explorer configured a configured tree again"
# Nothing made again: every file the build makes as it was, only the
# build tool's own records written.
again=$(find "$tree" -type f -newer "$scratch/mark" ! -path '*/CMakeFiles/*' \
  ! -name '.ninja_*' | head -n 1)
[ -z "$again" ] || fail "make explorer with nothing changed wrote $again again"
grep -q "^The explorer: file://" "$out" || fail "make explorer did not say where the page is"

touch "$scratch/mark"
touch "$copy/explorer/page/main.js"
build || fail "the build failed after a page module changed"
[ -n "$(find "$tree/page/explorer.js" -newer "$scratch/mark")" ] ||
  fail "a page module changed, and the page's script was not bundled again"

rm -rf "$tree"
build || fail "the build failed after the page's tree was deleted"
[ -f "$tree/page/index.html" ] || fail "the page's tree deleted was not built again"

# The other generator than the driver's, for the tree that make explorer makes.
other=Ninja
[ "$generator" != Ninja ] || other="Unix Makefiles"
rm -rf "$tree"
CMAKE_GENERATOR=$other make -C "$copy" explorer >"$out" 2>&1 ||
  fail "make explorer failed on a new tree with $other"
configure
build || fail "the build failed on a tree that make explorer made with $other"
made=build.ninja
[ "$other" = Ninja ] || made=Makefile
[ -f "$tree/$made" ] || fail "the tree that make explorer made with $other lost its $made"
echo "ok: the page's tree recovers from a configuration without Emscripten, a deleted tree, and another generator; rebuilds on a page module changed; make explorer configures nothing when built"
