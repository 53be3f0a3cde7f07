#!/usr/bin/env bash
# The self-test of .ci/lib.sh, on a scratch git tree: each piece is fed the
# fault it looks for. A stage whose first, middle or last command fails is
# noted as failed, and the stages after it still run; a file the run adds,
# changes or removes shows in nothing_changed's report, and one already
# changed before it may stay so; misformatted C++ or JavaScript fails
# formatting; and page_lint fails each of its rules broken in a file of
# the page, its tools or its tests, naming the file and the rule.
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
mkdir -p explorer/page && printf 'export const twice = (x) => 2 * x;\n' >explorer/page/good.js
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
while IFS='|' read -r file code; do
  mkdir -p "$(dirname "$file")" && printf '%s\n' "$code" >"$file" && git add "$file"
  if formatting >"$tmp/log" 2>&1; then
    bad "formatting passed misformatted code in $file"
  elif ! grep -q -F "$file" "$tmp/log"; then
    bad "formatting failed without naming $file"
  else
    ok "formatting fails misformatted code, naming $file"
  fi
  git rm -q -f "$file"
done <<'FAULTS'
bad code.cpp|int  f( int x ){return x;}
explorer/page/bad module.js|export const  f=( x )=>{return x};
FAULTS

# page_lint
if page_lint >"$tmp/log" 2>&1; then
  ok "page_lint passes a clean page module"
else
  bad "page_lint failed on a clean page module"
fi
# The last fault's line is 101 characters long.
long=$(printf "export const long = '%078d';" 0)
faults="explorer/page/unused.js|no-unused-vars|const unused = 1;
explorer/page/a node global.js|no-undef|export const quit = () => process.exit(1);
explorer/page/worker.js|no-undef|export const title = () => document.title;
explorer/tools/a page global.js|no-undef|export const name = () => window.name;
explorer/tests/long.test.mjs|max-len|$long"
while IFS='|' read -r file rule code; do
  mkdir -p "$(dirname "$file")" && printf '%s\n' "$code" >"$file" && git add "$file"
done <<<"$faults"
page_lint >"$tmp/log" 2>&1
lint_status=$?
while IFS='|' read -r file rule code; do
  if [ "$lint_status" -eq 0 ]; then
    bad "page_lint passed $file, which breaks $rule"
  elif ! grep -F "$file:1:" "$tmp/log" | grep -q -F "[$rule]"; then
    bad "page_lint failed, but not naming $file and $rule"
  else
    ok "page_lint fails $file, naming $rule"
  fi
done <<<"$faults"
exit $status
