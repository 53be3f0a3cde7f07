#!/usr/bin/env bash
# .ci/prerequisites.sh --print|--install [COMMAND]...
# The Debian packages of prerequisites.txt that each COMMAND needs, "make
# test" say: those whose "needed by" names it, with nothing after it but
# what of it needs them in brackets, and those of the build itself (named
# "make"); every listed package when no COMMAND is given.
#   --print    prints the apt-get commands that install them all;
#   --install  installs those whose probe fails (as root), saying which.
set -uo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
shift
case $mode in --print | --install) ;; *)
  echo "usage: $0 --print|--install [COMMAND]..." >&2
  exit 2
  ;;
esac

# needs NEEDED_BY COMMAND...: whether NEEDED_BY, a comma-separated list of
# commands each with what of it needs the package in brackets after it,
# names "make" or a COMMAND; true of every package when no COMMAND is given.
needs() {
  local item command
  [ $# -gt 1 ] || return 0
  IFS=, read -ra items <<<"$1"
  shift
  for item in "${items[@]}"; do
    item=${item#"${item%%[! ]*}"}
    for command in make "$@"; do
      case $item in "$command" | "$command ("*) return 0 ;; esac
    done
  done
  return 1
}

packages=() missing=()
while IFS='|' read -r package probe needed_by; do
  case $package in '' | '#'*) continue ;; esac
  package=${package%%(*} # the oldest version that works is the build's to check
  package=${package// /}
  needs "$needed_by" "$@" || continue
  packages+=("$package")
  sh -c "$probe" >/dev/null 2>&1 || missing+=("$package")
done <prerequisites.txt

if [ "$mode" = --print ]; then
  echo "apt-get update && apt-get install --no-install-recommends ${packages[*]}"
  exit 0
fi
[ ${#missing[@]} -gt 0 ] || exit 0
echo "installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "installing needs root; install them, or run this as root"
  exit 1
fi
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
