#!/bin/sh
# check_install.sh BUILD EXPECTED
# The install and the Debian package of the configured build BUILD hold
# what CMake says they should, and every program in them works:
#   - the executables that CMake installs, read from its file API, are
#     exactly the programs with an expected output (NAME.expected) in the
#     folder EXPECTED, and there is at least one;
#   - the package (target package) and `cmake --install` each put them in
#     bin, nothing else there, and each, run from there, passes
#     check_program.sh's output check (exit status, empty standard error,
#     the bytes expected); the README and the copyright file are in the
#     package's documentation folder.
set -eu
build=$(cd "$1" && pwd)
expected=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# What CMake installs: the executables with an install rule, by name.
api=$build/.cmake/api/v1
mkdir -p "$api/query"
: >"$api/query/codemodel-v2"
cmake "$build" >/dev/null
reply=$api/reply
codemodel=$reply/$(jq -r '.reply["codemodel-v2"].jsonFile' "$reply"/index-*.json)
jq -r '.configurations[0].targets[].jsonFile' "$codemodel" | while read -r target; do
  jq -r 'select(.type == "EXECUTABLE" and .install != null) | .name' "$reply/$target"
done | sort >"$tmp/installed"
(cd "$expected" && ls -- *.expected | sed 's/\.expected$//' | sort) >"$tmp/programs"
[ -s "$tmp/installed" ] || fail "CMake installs no program"
cmp -s "$tmp/installed" "$tmp/programs" ||
  fail "CMake installs $(tr '\n' ' ' <"$tmp/installed")but the programs are $(tr '\n' ' ' <"$tmp/programs")"

# check_tree ROOT PACKAGE: ROOT/bin holds the programs alone, each working,
# and the documentation is in ROOT/share/doc/PACKAGE.
check_tree() {
  (cd "$1/bin" && ls) | cmp -s - "$tmp/programs" ||
    fail "$1/bin holds $(ls "$1/bin" | tr '\n' ' ')"
  while read -r program; do
    sh "$here/check_program.sh" output "$1/bin/$program" \
      "$expected/$program.expected" || fail "$1/bin/$program does not work"
    echo "ok: $1/bin/$program"
  done <"$tmp/programs"
  for doc in README.md copyright; do
    [ -s "$1/share/doc/$2/$doc" ] || fail "no $doc in $1/share/doc/$2"
  done
}

cmake --build "$build" --target package >/dev/null
deb=$(ls "$build"/package/*.deb)
dpkg-deb -f "$deb" Package Version Description
package=$(dpkg-deb -f "$deb" Package)
dpkg-deb -x "$deb" "$tmp/deb"
check_tree "$tmp/deb/usr" "$package"
echo "ok: $deb"

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "$tmp/prefix" "$package"
