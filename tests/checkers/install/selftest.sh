#!/bin/sh
# selftest.sh: the self-test of check_install.sh, which .ci/run runs before
# it checks the project's install. The stand-in project here is built once
# as it should be, when the checker must pass, and once with each fault the
# checker looks for, when it must fail for that reason.
set -u
here=$(cd "$(dirname "$0")" && pwd)
checkers=$(cd "$here/.." && pwd)
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT

# check NAME REASON [CMAKE-OPTION...]: REASON is "passes" or what the
# checker's FAIL line must name.
check() {
  name=$1 reason=$2
  shift 2
  dir=$tmp/$name
  if ! { cmake -S "$here" -B "$dir" "$@" >"$tmp/log" 2>&1 &&
    cmake --build "$dir" >>"$tmp/log" 2>&1; }; then
    cat "$tmp/log"
    echo "SELF-TEST FAILED: $name: the stand-in did not build"
    exit 1
  fi
  if [ "$reason" = passes ]; then
    sh "$checkers/check_install.sh" "$dir" "$checkers" >"$tmp/log" 2>&1 ||
      { cat "$tmp/log"; echo "SELF-TEST FAILED: $name: the checker failed"; exit 1; }
  else
    sh "$checkers/expect_failure.sh" "$reason" \
      sh "$checkers/check_install.sh" "$dir" "$checkers" >"$tmp/log" 2>&1 ||
      { cat "$tmp/log"; echo "SELF-TEST FAILED: $name"; exit 1; }
  fi
  echo "ok: check_install.sh $reason ($name)"
}

check none passes
check uninstalled "CMake installs no program" -DSTANDIN_INSTALL=OFF
check extra "but the programs are standin" -DSTANDIN_EXTRA=ON
check undocumented "no README.md" -DSTANDIN_DOCS=OFF
STANDIN_FAULT=stderr check failing "bin/standin does not work"
