#!/usr/bin/env bash
# Follows the README on a Debian release as a newcomer would:
#   tools/debian-check.sh [trixie|bookworm]
# a fresh minimal root of Debian 13 (trixie, the default) or 12 (bookworm)
# holding only apt, where the README's first command installs make and git,
# the project is cloned from a bundle of this checkout (HEAD) and `make test`,
# `make paste-check` (with the release's own LibreOffice) and `make package`
# run. The package it builds then goes through the package check on the same
# release: installed into a second fresh root by piuparts, opened, and purged.
# The root's base is kept in build/debian-base/ and apt's downloads in
# build/debian-check/RELEASE/, so later runs skip most downloads. Needs root (chroot, mounts); the package
# check needs an X server in DISPLAY (make debian13-check gives it one).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian-release.sh

fail() { echo "debian-check: $*" >&2; exit 1; }
release=${1:-trixie}
debian=$(debian_name "$release") || exit 1
[ "$(id -u)" -eq 0 ] || fail "making and entering a Debian root needs root"
[ -n "${DISPLAY:-}" ] || fail "no X server: run it with 'make debian13-check'"
work=$PWD/build/debian-check/$release
mkdir -p "$work/apt-archives/partial"

base=$(minimal_base "$release")

root=$work/root
# Everything mounted under the root, a run killed half-way included, is
# unmounted before the root is removed, and rm never leaves its file system.
unmount_all() {
  awk -v root="$root/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r | xargs -r -n 1 umount -l
}
cleanup() {
  unmount_all
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
cleanup
mkdir "$root"
tar -xzf "$base" -C "$root"
mount_in() {  # mount_in TARGET MOUNT-ARGUMENT...
  mkdir -p "$root/$1"
  mount "${@:2}" "$root/$1"
}
mount_in proc -t proc proc
mount_in sys --rbind /sys
mount_in dev --rbind /dev
mount_in tmp -t tmpfs tmpfs
mount_in var/cache/apt/archives --bind "$work/apt-archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# apt keeps what it downloads, for the next run.
echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' > "$root/etc/apt/apt.conf.d/90keep"
git bundle create --quiet "$root/root/vultero2.bundle" --all

# The README's commands, as root in the fresh root, with nothing else set.
in_root() {
  chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb bash -euo pipefail -c "$1"
}
echo "$debian: apt-get update && apt-get install make git"
in_root 'apt-get update -q >/tmp/apt.log 2>&1 && apt-get install -y -q make git >>/tmp/apt.log 2>&1 ||
         { tail -n 40 /tmp/apt.log; exit 1; }'
echo "$debian: git clone vultero2.bundle vultero2 && cd vultero2 && make test"
in_root 'cd /root && git clone --quiet vultero2.bundle vultero2 && cd vultero2 && make test'
echo "$debian: make paste-check"
in_root 'cd /root/vultero2 && make paste-check'
echo "$debian: make package"
in_root 'cd /root/vultero2 && make package'

deb=$(ls -t "$root"/root/vultero2/build/default/vultero2_*.deb | head -n 1)
mkdir -p "$work/package"
rm -f "$work/package"/*.deb
cp "$deb" "$work/package/"
tools/check-package.sh "$release" "$work/package/$(basename "$deb")"
echo "$debian check passed"
