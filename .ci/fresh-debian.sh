#!/usr/bin/env bash
# .ci/fresh-debian.sh [COMMIT]: the README followed on a fresh Debian
# bookworm machine, with Debian's own node and npm. A minimal root made by
# debootstrap (kept pristine in $DEMOS_FRESH_CACHE, /var/cache/demos-fresh
# unless set, and copied for each run) gets this machine's way out: its apt
# sources, resolver and certificate authorities, nothing of the project's.
# The project, cloned at COMMIT (HEAD unless given) at a path with a space,
# then goes through, as the README says:
#   the first install line, make run, make test;
#   the second install line, each npm lockfile installed, the page's lint
#   (ESLint on Debian's node), make test PRESET=ci-gcc, make explorer-cost,
#   make explorer-audit, make mutation.
# Each step runs whatever failed before it; the script fails at the end,
# naming those that failed. Exit status 3: it could not run here (not root,
# no debootstrap, no right to mount), as in a container on GitHub, where the
# workflow's own debian:bookworm container is the fresh machine.
set -uo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}") || exit 2

cannot() {
  echo "the fresh Debian machine could not be made here: $*"
  exit 3
}
[ "$(id -u)" -eq 0 ] || cannot "it needs root"
command -v debootstrap >/dev/null || cannot "it needs debootstrap (Debian package debootstrap)"

cache=${DEMOS_FRESH_CACHE:-/var/cache/demos-fresh}
pristine=$cache/bookworm-minbase
work=$(mktemp -d "${TMPDIR:-/tmp}/fresh debian.XXXXXX") || exit 2
root=$work/root
# The root's /proc is unmounted before the root is removed, and the
# removal never crosses into another file system.
cleanup() {
  ! mountpoint -q "$root/proc" || umount -l "$root/proc"
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

mkdir "$work/probe"
mount -t tmpfs probe "$work/probe" 2>/dev/null && umount "$work/probe" ||
  cannot "it has no right to mount (a container without CAP_SYS_ADMIN)"
mirror=http://deb.debian.org/debian
if [ ! -f "$pristine/etc/debian_version" ]; then
  echo "making a minimal Debian bookworm root in $pristine (debootstrap)"
  rm -rf --one-file-system "$pristine.new"
  mkdir -p "$cache"
  debootstrap --variant=minbase bookworm "$pristine.new" "$mirror" \
    >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; cannot "debootstrap failed"; }
  mv "$pristine.new" "$pristine"
fi
cp -a "$pristine" "$root" || exit 2
mount -t proc proc "$root/proc" 2>/dev/null || cannot "it can't mount /proc in the root"
# What a Debian installer writes and debootstrap doesn't: the loopback
# names.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"

# This machine's way out: apt's sources and proxies, the resolver, and the
# certificate authorities, which the root's ca-certificates adds to its own
# when npm's dependencies install it. Sources that give another node than
# Debian's are left out.
rm -f "$root/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  grep -q -i nodesource "$file" && continue
  cp "$file" "$root$file"
done
grep -l -i proxy /etc/apt/apt.conf.d/* 2>/dev/null | xargs -r cp -t "$root/etc/apt/apt.conf.d/"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/usr/local/share/ca-certificates"
cp /etc/ssl/certs/ca-certificates.crt "$root/usr/local/share/ca-certificates/this-machine.crt"

checkout="/root/the demos"
git clone -q --no-hardlinks . "$root$checkout" && git -C "$root$checkout" checkout -q "$commit" ||
  exit 2

# in_root COMMAND: COMMAND run by bash in the root, in the checkout, with
# the environment of a login on a new machine, none of this one's.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive \
    bash -c "cd '$checkout' && $1"
}
# install_line N: the README's Nth install line, apt-get not asking.
install_line() {
  grep '^apt-get ' README.md | sed -n "${1}p" | sed 's/apt-get install/apt-get install -y -q/'
}

failed=()
step() {
  local name=$1 start=$SECONDS status
  printf '\n--- fresh Debian: %s\n' "$name"
  in_root "$2" >"$work/step.log" 2>&1
  status=$?
  [ -z "${DEMOS_FRESH_LOGS:-}" ] || cp "$work/step.log" "$DEMOS_FRESH_LOGS/$name.log"
  if [ "$status" -ne 0 ]; then
    tail -150 "$work/step.log"
    echo "FAIL: fresh Debian: $name (exit status $status, $((SECONDS - start)) s)"
    failed+=("$name")
  else
    tail -3 "$work/step.log"
    echo "ok: fresh Debian: $name ($((SECONDS - start)) s)"
  fi
}

step "the README's first install line" "$(install_line 1)"
step "make run" "make run"
step "make test" "make test"
step "the README's second install line" "$(install_line 2)"
step "node and npm are Debian's own" \
  "dpkg-query -W nodejs npm && ! dpkg-query -W -f '\${Version}' nodejs | grep -q nodesource && node --version && npm --version"
step "each npm lockfile installs with this npm" \
  'git ls-files -z "*package-lock.json" | while IFS= read -r -d "" lock; do
     scratch=$(mktemp -d) && cp "$(dirname "$lock")/package.json" "$lock" "$scratch" &&
       (cd "$scratch" && sh "$OLDPWD/cmake/npm_ci.sh" npm) && rm -rf "$scratch" &&
       echo "ok: $lock" || exit 1
   done'
step "the page's lint runs on this node" ". .ci/lib.sh && page_lint"
step "make test PRESET=ci-gcc" "make test PRESET=ci-gcc"
step "make explorer-cost" "make explorer-cost"
step "make explorer-audit" "make explorer-audit"
step "make mutation" "make mutation"

if [ ${#failed[@]} -gt 0 ]; then
  printf 'fresh Debian: %d steps failed:\n' ${#failed[@]}
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "ok: the README works on a fresh Debian bookworm machine"
