#!/usr/bin/env bash
# Installs the built Debian package, checks that the program starts and that
# its desktop entry and icons are where the entry says, then removes it.
# Needs root: it changes the system's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(ls build/default/vultero2_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package: run 'make package' first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "installing the package needs root" >&2; exit 1; }
tools/install-deps.sh desktop-file-utils file

fail() { echo "package check: $*" >&2; exit 1; }
entry=/usr/share/applications/vultero2.desktop

echo "installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb" >/dev/null

desktop-file-validate "$entry" || fail "invalid desktop entry"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
command -v "$exec_name" >/dev/null || fail "Exec=$exec_name is not on PATH"
for size in 16 32; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "missing or wrong $icon"
done

# The program has no way to quit by itself: still running after three
# seconds (timeout's 124) means it started and shows its window.
runtime=$(mktemp -d)
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime timeout 3 "$exec_name" || status=$?
rm -rf "$runtime"
[ "$status" -eq 124 ] || fail "the installed program exited with status $status"

DEBIAN_FRONTEND=noninteractive apt-get remove -y vultero2 >/dev/null
[ ! -e "$(command -v vultero2 || echo /usr/bin/vultero2)" ] || fail "the program is still installed"
[ ! -e "$entry" ] || fail "the desktop entry is still installed"
echo "package check passed: $(du -k "$deb" | cut -f1) KiB, depends on: $(dpkg-deb -f "$deb" Depends)"
