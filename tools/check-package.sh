#!/usr/bin/env bash
# Checks the built Debian package as Debian and a new user meet it: lintian,
# AppStream's validator and the package's own files first, then piuparts,
# which installs it into a fresh, minimal Debian root, purges it and fails
# on anything left behind:
#   tools/check-package.sh [RELEASE [PACKAGE]]
# RELEASE is bookworm (Debian 12, the default) or trixie (Debian 13); PACKAGE
# is the newest build/default/vultero2_*.deb unless named. While the package
# is installed there, the desktop entry's command must be on PATH and open its
# window on the X server in DISPLAY (make package-check gives it an Xvfb of
# its own), and the split window's text must be drawn in a proportional font
# with only the package's dependencies installed (tools/font-check.py).
# Only the checking tools are installed on this machine, never the package.
# Needs root: piuparts builds and enters the root with chroot.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian-release.sh

fail() { echo "package check: $*" >&2; exit 1; }
release=${1:-bookworm}
debian=$(debian_name "$release") || exit 1
deb=${2:-$(ls -t build/default/vultero2_*.deb 2>/dev/null | head -n 1)}  # the newest
[ -n "$deb" ] && [ -f "$deb" ] || fail "no package: run 'make package' first"
[ "$(id -u)" -eq 0 ] || fail "piuparts needs root"
[ -n "${DISPLAY:-}" ] || fail "no X server: run it with 'make package-check'"
work=$PWD/build/package-check
mkdir -p "$work"

# The package is named for its release: vultero2_1.3.0~deb12_amd64.deb,
# its version saying the same.
number=$(debian_number "$release")
version=$(dpkg-deb -f "$deb" Version)
[[ $version == *"~deb$number" ]] || fail "version $version is not one for $debian (~deb$number)"
name=$(dpkg-deb -f "$deb" Package)_${version}_$(dpkg-deb -f "$deb" Architecture).deb
[ "$(basename "$deb")" = "$name" ] || fail "$(basename "$deb") should be named $name"

# lintian's own failure is not a clean report: --fail-on none makes its
# status tell only that, and the tags are judged here.
echo "lintian $deb"
lint_status=0
lint=$(lintian --fail-on none "$deb" 2>&1) || lint_status=$?
lint=$(grep -v '^running with root privileges' <<<"$lint" || true)
if [ "$lint_status" -ne 0 ]; then echo "$lint" >&2; fail "lintian itself failed (status $lint_status)"; fi
if grep -qE '^[EW]: ' <<<"$lint"; then echo "$lint" >&2; fail "lintian reports errors or warnings"; fi

contents=$(mktemp -d "$work/contents.XXXXXX")
shared=$(mktemp -d "$work/shared.XXXXXX")  # seen from inside piuparts' root at the same path
waiter=
cleanup() {
  [ -z "$waiter" ] || kill "$waiter" 2>/dev/null || true
  rm -rf "$contents" "$contents.window" "$contents.font" "$shared"
}
trap cleanup EXIT

# The files as dpkg will install them.
dpkg-deb -x "$deb" "$contents"
appstreamcli validate --no-net "$contents/usr/share/metainfo/org.example.vultero2.metainfo.xml" ||
  fail "invalid AppStream metadata"
entry=$contents/usr/share/applications/vultero2.desktop
desktop-file-validate "$entry" || fail "invalid desktop entry"
# The entry's command, without the file it is given (%f).
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 32 48 64 128 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  file "$contents/$icon" | grep -q "PNG image data, $size x $size" || fail "missing or wrong /$icon"
done
icon=usr/share/icons/hicolor/scalable/apps/$icon_name.svg
file "$contents/$icon" | grep -q "SVG Scalable Vector Graphics image" || fail "missing or wrong /$icon"
# The manual pages as man shows them at 80 columns: without warnings, in
# the package's version, describing every entry of the menus and the split
# window's keys; the Italian one, set ragged, without wide gaps.
upstream=${version%~deb*}
for page in usr/share/man/man1/vultero2.1.gz usr/share/man/it/man1/vultero2.1.gz; do
  gzip -t "$contents/$page" 2>/dev/null || fail "missing manual page /$page"
  man --warnings -l "$contents/$page" 2>&1 >/dev/null | grep . && fail "warnings in /$page"
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$contents/$page" 2>/dev/null)
  flat=$(sed -z 's/‐\n *//g; s/\n/ /g' <<<"$shown" | tr -s ' ')
  for words in "vultero2 $upstream" "Copia tutti i risultati" "Stampa…" "Esporta come PDF…" \
               "Ripartisci tra gli utenti…" "Ctrl+R" "Ctrl+Shift+C|Ctrl+Maiusc+C" "F10" \
               "Ripartizione tra gli utenti" "Ctrl+V" "Backspace" "Ctrl+-" "Ctrl+Z" "Ctrl+Y" "Ctrl+F" \
               "Ctrl+P" "Copia tutto" "Totale utenti" "header|intestazione"; do
    # Either of the words between "|", as they stand on the page, lines joined.
    grep -qF -- "$(tr '|' '\n' <<<"$words")" <<<"$flat" || fail "/$page says nothing of $words"
  done
  # Columns are characters, not bytes: "…" and "à" take one each.
  long=$(perl -CS -lne 'print if length > 80' <<<"$shown")
  [ -z "$long" ] || fail "/$page has lines over 80 columns: $long"
done
gaps=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$contents/usr/share/man/it/man1/vultero2.1.gz" 2>/dev/null |
       grep -E '[^ ]   +[^ ]' | grep -v '^VULTERO2(1) \|^vultero2 ' || true)
[ -z "$gaps" ] || fail "wide gaps in the Italian manual page: $gaps"
for file in usr/share/doc/vultero2/copyright usr/share/doc/vultero2/changelog.gz; do
  [ -s "$contents/$file" ] || fail "missing /$file"
done

# A minimal Debian with apt, downloaded once and kept for later runs.
base=$(minimal_base "$release")

# Runs in piuparts' root once the package is installed: the entry's command
# must be on PATH, Qt's Italian texts must have come with the dependencies,
# and the command must open its window, which the waiter below looks at from
# outside; its note $shared/seen ends the wait. The script leaves nothing in
# the shared folder, where piuparts would count it as left behind.
scripts=$shared/scripts
mkdir "$scripts"
# What this side knows goes in as assignments; the rest is quoted as it runs.
{
  printf '#!/bin/sh\nset -e\n'
  printf "exec_name='%s'\nshared='%s'\ndisplay='%s'\n" "$exec_name" "$shared" "$DISPLAY"
  cat <<'SCRIPT'
command -v "$exec_name" >/dev/null || { echo "Exec=$exec_name is not on PATH"; exit 1; }
[ -s /usr/share/qt6/translations/qtbase_it.qm ] || { echo "no Italian Qt texts"; exit 1; }
home=$(mktemp -d)
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" LANG=C.UTF-8 DISPLAY="$display" \
  "$exec_name" > "$home/program.log" 2>&1 &
program=$!
tries=0
while [ ! -e "$shared/seen" ] && [ $tries -lt 900 ]; do sleep 0.1; tries=$((tries + 1)); done
kill $program 2>/dev/null || true
wait $program || true
seen=no
if [ -e "$shared/seen" ]; then seen=yes; rm "$shared/seen"; fi
[ $seen = yes ] || { echo "the installed program showed no window:"; cat "$home/program.log"; }
rm -rf "$home"
[ $seen = yes ]
SCRIPT
} > "$scripts/post_install_window"
chmod +x "$scripts/post_install_window"

# The program opens its fixed window, of the size the desktop tests know
# (CLIENT in tests/desktop/sample.py), titled "Vultero2", and draws the split
# window's text in a proportional font; the pictures of that check stay in
# build/package-check/.
window_size=$contents.window
font_said=$contents.font
{
  window=$(tools/find-window.sh Vultero2 3600)
  xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }' > "$window_size"
  python3 tools/font-check.py "$window" "$work/font-$release" > "$font_said" 2>&1 || echo failed >> "$font_said"
  touch "$shared/seen"
} &
waiter=$!

echo "piuparts: installing the package into a fresh $debian root, then purging it"
log=$work/piuparts-$release.log
if ! piuparts --basetgz="$base" --distribution="$release" --mirror=http://deb.debian.org/debian \
       --extra-repo="deb http://deb.debian.org/debian $release-updates main" \
       --extra-repo="deb http://deb.debian.org/debian-security $release-security main" \
       --no-upgrade-test --scriptsdir="$scripts" --bindmount=/tmp/.X11-unix --bindmount="$shared" \
       --tmpdir="$work" \
       --log-file="$log" "$deb" >/dev/null 2>&1; then
  grep -E ' ERROR: |^  ' "$log" | tail -n 40 >&2
  fail "piuparts failed; its whole log is $log"
fi
size=$(cat "$window_size")
client=$(PYTHONPATH=tests/desktop python3 -c 'from sample import CLIENT; print("%dx%d" % CLIENT)')
[ "$size" = "$client" ] || fail "the window is $size, not $client"
cat "$font_said"
grep -q '^failed$' "$font_said" && fail "the installed program's split window is not in a proportional font"
echo "the installed program opened its ${size} window; piuparts found nothing left after the purge"

echo "package check on $debian passed: $(du -k "$deb" | cut -f1) KiB, depends on: $(dpkg-deb -f "$deb" Depends)"
