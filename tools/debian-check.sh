#!/usr/bin/env bash
# Follows the README on a Debian release as a newcomer would:
#   tools/debian-check.sh [trixie|bookworm]
# a fresh minimal root of Debian 13 (trixie, the default) or 12 (bookworm)
# holding only apt, where the README's first command installs make and git,
# the project is cloned from a bundle of this checkout (HEAD) and `make run`
# (until its window shows), `make test`, `make paste-check` (with the
# release's own LibreOffice) and `make package` run, as root with nothing
# set but PATH and HOME, as on a bare system: neither `make run` nor
# `make test` may print Qt's warnings of a "C" locale or of no runtime
# folder. The times of `make run` and `make test` are printed and kept in
# build/debian-check/RELEASE/times. The package it builds then goes through the package check on the same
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
# The host's X sockets, for make run's window only: make test's own X
# servers get a folder of the root's own (below).
mount_in tmp/.X11-unix --bind /tmp/.X11-unix
mount_in var/cache/apt/archives --bind "$work/apt-archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# apt keeps what it downloads, for the next run.
echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' > "$root/etc/apt/apt.conf.d/90keep"
git bundle create --quiet "$root/root/vultero2.bundle" --all

# The README's commands, as root in the fresh root, with nothing else set:
# no language, no runtime folder.
in_root() {
  chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM=dumb "${@:2}" bash -euo pipefail -c "$1"
}
# Fails if a command's output holds a line Qt prints on a bare system.
quiet_qt() {  # quiet_qt COMMAND LOG
  if grep -E 'XDG_RUNTIME_DIR|Detected locale|not a Unicode locale' "$2" >&2; then
    fail "$1 printed Qt's warnings of a bare system (above)"
  fi
}
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
# Passes its input on, and writes it to LOG with each line's time.
stamped() {  # stamped LOG
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line"
    printf '%s %s\n' "$EPOCHREALTIME" "$line" >> "$1"
  done
}
# Fails if, while tools/install-deps.sh installs packages, more than 8 s
# pass without a line: its counts must come as apt goes, not at the end.
steady_progress() {  # steady_progress COMMAND LOG
  awk -v what="$1" '
    / packages to download and set up$/ { on = 1; last = $1; next }
    on && /^[0-9.]+   (downloaded|unpacked|set up|apt still working)/ {
      if ($1 - last > gap) gap = $1 - last
      last = $1
    }
    on && !/^[0-9.]+   / { on = 0 }
    END {
      printf "%s: at most %.1f s between the lines of the package installation\n", what, gap
      exit gap > 8
    }' "$2" || fail "$1: the package installation was silent for too long"
}
times=$work/times
: > "$times"
echo "$debian: apt-get update && apt-get install make git"
in_root 'apt-get update -q >/tmp/apt.log 2>&1 && apt-get install -y -q make git >>/tmp/apt.log 2>&1 ||
         { tail -n 40 /tmp/apt.log; exit 1; }'
in_root 'cd /root && git clone --quiet vultero2.bundle vultero2'

# make run, from nothing to the window, which is then closed.
echo "$debian: git clone vultero2.bundle vultero2 && cd vultero2 && make run"
log=$work/make-run.log
start=$SECONDS
rm -f "$log"
in_root 'cd /root/vultero2 && make run' DISPLAY="$DISPLAY" > >(stamped "$log") 2>&1 &
run=$!
window=$(tools/find-window.sh Vultero2 3600) ||
  { kill "$run" 2>/dev/null; fail "make run opened no window"; }
took=$((SECONDS - start))
sleep 3  # what the program prints once its window shows
kill "$(xdotool getwindowpid "$window")"
wait "$run" || true
sleep 1
echo "make run: $(minutes $took) to the window" | tee -a "$times"
quiet_qt "make run" "$log"
steady_progress "make run" "$log"

# From here on the root has its own X socket folder: an X server started
# inside replaces the socket of its display in that folder, which must not
# be the host's. The bind comes off (not lazily: nothing may keep it), and
# the host's sockets are checked untouched after the tests.
umount "$root/tmp/.X11-unix" || fail "the host's X sockets stay bound in the root"
mount_in tmp/.X11-unix -t tmpfs -o mode=1777 tmpfs
[ "$(stat -c %d:%i "$root/tmp/.X11-unix")" != "$(stat -c %d:%i /tmp/.X11-unix)" ] ||
  fail "the root's X socket folder is the host's"
host_sockets() { find /tmp/.X11-unix -mindepth 1 -printf '%f %i %s\n' 2>/dev/null | sort; }
host_before=$(host_sockets)

echo "$debian: make test"
log=$work/make-test.log
start=$SECONDS
rm -f "$log"
in_root 'cd /root/vultero2 && make test' > >(stamped "$log") 2>&1
took=$((SECONDS - start))
sleep 1
echo "make test: $(minutes $took)" | tee -a "$times"
[ "$(host_sockets)" = "$host_before" ] || fail "make test changed the host's X sockets in /tmp/.X11-unix"
quiet_qt "make test" "$log"
steady_progress "make test" "$log"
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
