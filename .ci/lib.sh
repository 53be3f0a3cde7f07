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
# The folder of this file, for the scripts beside it.
ci_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The tree's JavaScript: the page, its build's tools, its tests, its cost
# measurement and CI's scripts.
javascript_files() { git ls-files -z '*.js' '*.mjs'; }
# What clang-format formats (.clang-format): the C, the C++ and the
# JavaScript.
formatted_files() {
  git ls-files -z '*.c' '*.cpp' '*.h'
  javascript_files
}
# formatting: clang-format finds nothing to change in those files.
formatting() {
  formatted_files | xargs -0 clang-format --dry-run --Werror
}
# format: those files formatted in place (make format).
format() {
  if ! command -v clang-format >/dev/null; then
    echo "make format needs the Debian package clang-format: install it, then run make format again."
    return 1
  fi
  formatted_files | xargs -0 clang-format -i
}

# page_lint: ESLint, as page-lint/package-lock.json beside this file pins
# it, installed from the npm registry into a scratch folder, finds nothing
# in the tree's JavaScript (page-lint/config.mjs says by which rules).
page_lint() {
  local modules status=0
  modules=$(mktemp -d "${TMPDIR:-/tmp}/page lint.XXXXXX") || return 2
  cp "$ci_folder/page-lint/package.json" "$ci_folder/page-lint/package-lock.json" "$modules"
  (cd "$modules" && sh "$ci_folder/../cmake/npm_ci.sh" npm) &&
    javascript_files | xargs -0 node "$ci_folder/page-lint/lint.mjs" "$modules/node_modules" ||
    status=$?
  rm -rf "$modules"
  return "$status"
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
