# The stage machinery of .ci/run, sourced by it and by .ci/selftest.sh, from
# the top of a git tree.

failed=()
# stage NAME COMMAND...: runs COMMAND in a subshell that stops at its first
# failing command, and notes NAME if it fails.
stage() {
  local name=$1
  shift
  printf '\n=== %s\n' "$name"
  (set -e; "$@")
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $name (exit status $status)"
    failed+=("$name")
  fi
}

# The files git sees as changed or new, each with its contents' hash.
snapshot() {
  git status --porcelain -z --untracked-files=all |
    while IFS= read -r -d '' entry; do
      case $entry in R* | C*) IFS= read -r -d '' _ ;; esac
      path=${entry:3} hash=deleted
      [ -f "$path" ] && hash=$(git hash-object -- "$path")
      printf '%s %s\n' "$hash" "$entry"
    done
}
# formatting: clang-format finds nothing to change in the tree's C and C++.
formatting() {
  git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

# nothing_changed: the tree's snapshot is still $before's.
nothing_changed() {
  local after
  after=$(snapshot)
  if [ "$after" != "$before" ]; then
    echo "the run changed these files (their hash and git status before and after it):"
    diff <(echo "$before") <(echo "$after") | sed -n 's/^< /  before: /p; s/^> /  after:  /p'
    return 1
  fi
}
