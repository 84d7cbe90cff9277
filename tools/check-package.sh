#!/usr/bin/env bash
# Checks the built Debian package as Debian and a new user meet it: lintian
# and AppStream's validator first, then an install with apt-get into a fresh,
# minimal Debian 12 root, where every file must sit where it belongs and the
# program must open its window, then a purge that must leave nothing behind.
# Only the checking tools are installed on this machine, never the package.
# Needs root: the Debian root is built with mmdebstrap and entered with chroot.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(ls -t build/default/vultero2_*.deb 2>/dev/null | head -n 1)  # the newest
[ -n "$deb" ] || { echo "no package: run 'make package' first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "building a Debian root needs root" >&2; exit 1; }
tools/install-deps.sh mmdebstrap lintian appstream desktop-file-utils file xvfb xdotool x11-utils

fail() { echo "package check: $*" >&2; exit 1; }
work=$PWD/build/package-check
mkdir -p "$work"

echo "lintian $deb"
lint=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true)
if grep -qE '^[EW]: ' <<<"$lint"; then echo "$lint" >&2; fail "lintian reports errors or warnings"; fi

contents=$(mktemp -d "$work/contents.XXXXXX")
root=$(mktemp -d "$work/root.XXXXXX")
XVFB_PID=
cleanup() {
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  # The root's mounts live in the private namespace below and are gone by
  # now; should one still show, the root stays rather than reach into /dev.
  if awk -v r="$root" '$5 == r || index($5, r "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    echo "package check: $root is still mounted; left in place" >&2
  else
    rm -rf "$root"
  fi
  rm -rf "$contents"
}
trap cleanup EXIT

dpkg-deb -x "$deb" "$contents"
metainfo=usr/share/metainfo/org.example.vultero2.metainfo.xml
appstreamcli validate --no-net "$contents/$metainfo" || fail "invalid AppStream metadata"

# A minimal Debian 12 with apt, downloaded once and kept for later runs.
base=$work/bookworm-apt.tar
if [ ! -f "$base" ]; then
  echo "building a minimal Debian 12 root (kept as $base)"
  rm -rf "$base.part"
  mmdebstrap --quiet --variant=apt --mode=root --format=tar bookworm "$base.part" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
  mv "$base.part" "$base"
fi
tar -C "$root" -xf "$base"
cp "$deb" "$root/tmp/vultero2.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The X server runs here; the program inside the root reaches it through the
# shared socket folder.
. tools/xvfb.sh
start_xvfb || fail "Xvfb did not start"

unshare --mount --propagation private bash -s "$root" "$DISPLAY" <<'INSIDE' || fail "the install in a fresh Debian root failed"
set -euo pipefail
root=$1 display=$2
fail() { echo "package check: $*" >&2; exit 1; }
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

echo "installing the package into a fresh Debian 12 root"
in_root apt-get update -qq
in_root apt-get install -qq -y --no-install-recommends /tmp/vultero2.deb >/dev/null
in_root dpkg-query -L vultero2 > "$root/tmp/vultero2.files"

entry=$root/usr/share/applications/vultero2.desktop
desktop-file-validate "$entry" || fail "invalid desktop entry"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
in_root sh -c "command -v $exec_name" >/dev/null || fail "Exec=$exec_name is not on PATH"
for size in 16 32; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "missing or wrong $icon"
done
for page in usr/share/man/man1/vultero2.1.gz usr/share/man/it/man1/vultero2.1.gz; do
  gzip -t "$root/$page" 2>/dev/null || fail "missing manual page /$page"
  man --warnings -l "$root/$page" 2>&1 >/dev/null | grep . && fail "warnings in /$page"
done
for file in usr/share/metainfo/org.example.vultero2.metainfo.xml usr/share/doc/vultero2/copyright \
            usr/share/doc/vultero2/changelog.gz usr/share/qt6/translations/qtbase_it.qm; do
  [ -s "$root/$file" ] || fail "missing /$file"
done

# The program opens its fixed 765 by 527 window, titled "Vultero2".
in_root env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp "$exec_name" >/dev/null 2>&1 &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vultero2$' | head -n 1) || true
[ -n "$window" ] || { kill $program 2>/dev/null; fail "the installed program shows no window"; }
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
kill $program; wait $program 2>/dev/null || true
[ "$size" = 765x527 ] || fail "the window is $size, not 765x527"
echo "the installed program opened its ${size} window"

in_root apt-get purge -qq -y vultero2 >/dev/null
while read -r path; do
  # Folders the package shares with others stay; its own files must go.
  if [ -e "$root$path" ] && [ ! -d "$root$path" ]; then fail "$path is left after the purge"; fi
done < "$root/tmp/vultero2.files"
[ ! -e "$root/usr/share/doc/vultero2" ] || fail "/usr/share/doc/vultero2 is left after the purge"
INSIDE

echo "package check passed: $(du -k "$deb" | cut -f1) KiB, depends on: $(dpkg-deb -f "$deb" Depends)"
