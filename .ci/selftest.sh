#!/usr/bin/env bash
# The self-test of .ci/lib.sh, on a scratch git tree: each piece is fed the
# fault it looks for. A stage whose first, middle or last command fails is
# noted as failed, and the stages after it still run; a file the run adds,
# changes or removes shows in nothing_changed's report, and one already
# changed before it may stay so; misformatted code fails formatting.
set -uo pipefail
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
style=$(cd "$(dirname "$0")/.." && pwd)/.clang-format
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ci self test.XXXXXX") || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0
ok() { echo "ok: $*"; }
bad() {
  cat "$tmp/log"
  echo "SELF-TEST FAILED: $*"
  status=1
}

tree="$tmp/a tree"
mkdir "$tree" && cd "$tree" || exit 2
git init -q . && cp "$style" .clang-format || exit 2
printf 'int main() { return 0; }\n' >good.cpp
printf 'tracked\n' >"a file.txt"
printf 'changed before\n' >before.txt
git add . &&
  git -c user.name=ci -c user.email=ci@localhost commit -q -m start || exit 2
. "$lib"

# stages
first_fails() { false; echo "after the first" >>"$tmp/ran"; }
middle_fails() { true; false; echo "after the middle" >>"$tmp/ran"; }
last_fails() { true; true; false; }
passes() { true; echo "a later stage" >>"$tmp/ran"; }
: >"$tmp/ran"
stage "first" first_fails >"$tmp/log" 2>&1
stage "middle" middle_fails >>"$tmp/log" 2>&1
stage "last" last_fails >>"$tmp/log" 2>&1
stage "passing" passes >>"$tmp/log" 2>&1
if [ "${failed[*]}" = "first middle last" ]; then
  ok "the stages whose first, middle and last command fail are noted failed, the passing one not"
else
  bad "stages noted failed: '${failed[*]}', expected 'first middle last'"
fi
if [ "$(cat "$tmp/ran")" = "a later stage" ]; then
  ok "a stage stops at its first failing command, and a later stage runs"
else
  bad "ran after a failing command, or no later stage: $(cat "$tmp/ran")"
fi
failed=()

# snapshot
printf 'changed\n' >>before.txt
before=$(snapshot)
if nothing_changed >"$tmp/log" 2>&1; then
  ok "a file changed before the run and left so passes"
else
  bad "nothing_changed failed with no change since the snapshot"
fi
check_change() { # DESCRIPTION PATH COMMAND...: the change must be reported
  local description=$1 path=$2
  shift 2
  "$@"
  if nothing_changed >"$tmp/log" 2>&1; then
    bad "nothing_changed passed $description"
  elif ! grep -q -F -- "$path" "$tmp/log"; then
    bad "nothing_changed failed $description without naming $path"
  else
    ok "nothing_changed fails $description, naming $path"
  fi
  git reset -q --hard && git clean -q -fd
  printf 'changed before\nchanged\n' >before.txt
}
check_change "a new untracked file" "new/a new file.txt" \
  eval 'mkdir new && echo new >"new/a new file.txt"'
check_change "a tracked file changed" "a file.txt" eval 'echo more >>"a file.txt"'
check_change "a tracked file removed" "good.cpp" rm good.cpp
check_change "a file changed before the run, changed again" "before.txt" \
  eval 'echo again >>before.txt'

# formatting
if formatting >"$tmp/log" 2>&1; then
  ok "formatted code passes formatting"
else
  bad "formatting failed on formatted code"
fi
printf 'int  f( int x ){return x;}\n' >"bad code.cpp"
git add "bad code.cpp"
if formatting >"$tmp/log" 2>&1; then
  bad "formatting passed misformatted code"
elif ! grep -q -F "bad code.cpp" "$tmp/log"; then
  bad "formatting failed without naming bad code.cpp"
else
  ok "formatting fails misformatted code, naming it"
fi
exit $status
