#!/usr/bin/env bash
# Tries the Windows build under Wine on the X server in DISPLAY (make
# windows-check gives it an Xvfb of its own): the calculation, presentation and
# window tests first, then the installer in a fresh Wine prefix.
# It installs silently, the installed program opens at 100 % and at 150 %,
# a calculation typed with xdotool is copied with Ctrl+Shift+C and must equal
# what the Linux program copies for the same keys; at 100 % it is saved as a
# document through the save dialog, and at 150 % that document, opened
# through the open dialog, must copy the same calculation. The uninstaller
# must leave nothing behind. Screenshots go to build/windows/screenshot-*.png.
# Wine and every process started here end with the script, also on failure.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "windows check: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no X server: run it with 'make windows-check'"
VULTERO_QT_WINDOWS=$(tools/build-qt-windows.sh | tail -n 1)
export VULTERO_QT_WINDOWS WINEDEBUG=-all
installer=$(ls -t build/windows/vultero2-*-win64-setup.exe 2>/dev/null | head -n 1)  # the newest
[ -n "$installer" ] || fail "no installer: run 'make windows' first"
linux_program=build/default/ui/vultero2
[ -x "$linux_program" ] || fail "no Linux program to compare with: run 'make build' first"

work=$(mktemp -d /tmp/vultero-windows-XXXXXX)
test_prefix=$PWD/build/windows/wine-tests
install_prefix=$work/wine
cleanup() {
  for prefix in "$test_prefix" "$install_prefix"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# The tests, in a prefix of their own. Wine's virtual desktop keeps the
# window tests at seconds instead of minutes.
if [ ! -f "$test_prefix/system.reg" ]; then
  echo "making the Wine prefix for the tests"
  WINEPREFIX=$test_prefix wineboot -i >/dev/null 2>&1
  WINEPREFIX=$test_prefix wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  WINEPREFIX=$test_prefix wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f \
    >/dev/null 2>&1
  WINEPREFIX=$test_prefix wineserver -w
fi
# One Wine server for all the tests, which run side by side: otherwise each
# test's wine starts a server or finds the last one ending, and a test whose
# wine meets a server shutting down fails before it runs. Wine's services,
# which then live as long as the server, start here: started by a test, they
# would keep its output open and ctest would wait for it.
WINEPREFIX=$test_prefix wineserver -p
WINEPREFIX=$test_prefix wineboot </dev/null >/dev/null 2>&1
ctest --preset windows

# The installer, in a fresh prefix.
export WINEPREFIX=$install_prefix
echo "installing $installer in a fresh Wine prefix"
wineboot -i >/dev/null 2>&1
wine "$installer" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Vultero2"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vultero2.lnk"
for file in vultero2.exe Qt6Core.dll Qt6Widgets.dll plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
            translations/qtbase_it.qm "licenze/Qt - LGPL-3.0.txt" "Disinstalla Vultero2.exe"; do
  [ -f "$installed/$file" ] || fail "the installer did not install $file"
done
[ -f "$shortcut" ] || fail "the installer made no Start menu entry"

window_of() {  # the first visible window named Vultero2
  tools/find-window.sh Vultero2
}
size_of() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
# Runs a command until it succeeds, for at most 30 s.
wait_until() {
  local _
  for _ in $(seq 150); do "$@" && return 0; sleep 0.2; done
  return 1
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# How many Tab presses lead from one control to another, in the window's focus order.
tabs() {
  local count
  count=$(PYTHONPATH=tests/desktop python3 -c 'import sys; from sample import FOCUS_ORDER as f
print(f.index(sys.argv[2]) - f.index(sys.argv[1]))' "$1" "$2")
  printf 'Tab %.0s' $(seq "$count")
}
clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }
# Whether "Copia tutti i risultati" has put this calculation on the clipboard.
copied_now() {
  xdotool key ctrl+shift+c
  [ "$(clipboard | grep -c .)" -eq 28 ] && clipboard | grep -q $'^Acqua calda mc\t500$'
}
# Types new hot water and outlet temperatures, presses "Calcola" and copies
# the whole calculation; prints what reached the clipboard. The focus starts
# in the hot water field.
calculate_and_copy() {
  local window=$1
  xdotool windowfocus --sync "$window"
  wait_until has_focus "$window" || fail "the window $window does not get the keyboard"
  printf 'nothing yet' | xclip -selection clipboard
  xdotool key --delay 60 ctrl+a
  xdotool type --delay 60 500
  # shellcheck disable=SC2046
  xdotool key --delay 60 $(tabs Text3 Text5) ctrl+a
  xdotool type --delay 60 55
  # shellcheck disable=SC2046
  xdotool key --delay 60 $(tabs Text5 Command1) space
  wait_until copied_now || fail "no calculation reached the clipboard: $(clipboard)"
  clipboard
}

# The document saved at 100 % and opened at 150 %, as the dialogs are typed
# in and as the Linux side sees it.
document='C:/vultero2-prova.vultero2'
document_file=$install_prefix/drive_c/vultero2-prova.vultero2
# Gives the window $1 the keys $2, which open the dialog titled $3, and types
# the document's path there.
through_dialog() {
  local dialog
  xdotool windowfocus --sync "$1"
  xdotool key --delay 60 "$2"
  dialog=$(tools/find-window.sh "$3") || true
  [ -n "$dialog" ] || fail "no dialog \"$3\" after $2"
  xdotool windowfocus --sync "$dialog"
  xdotool key --delay 60 ctrl+a
  xdotool type --delay 60 "$document"
  xdotool key --delay 60 Return
}

# The window's client area at `scale` %, as the desktop tests know it.
client_size() {
  PYTHONPATH=tests/desktop python3 -c 'import sys; from sample import CLIENT
s = int(sys.argv[1]); print("%dx%d" % tuple(int(side * s / 100 + 0.5) for side in CLIENT))' "$1"
}

for scale in 100 150; do
  dpi=$((96 * scale / 100))
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine "C:\\Program Files\\Vultero2\\vultero2.exe" >/dev/null 2>&1 &
  window=$(window_of) || true
  [ -n "$window" ] || fail "the installed program shows no window at $scale %"
  size=$(size_of "$window")
  expected=$(client_size "$scale")
  if [ "$scale" = 100 ]; then
    windows_copy=$(calculate_and_copy "$window")
    copied=$windows_copy
    # Saved, the window then closes without asking.
    through_dialog "$window" ctrl+s "Salva con nome"
    wait_until test -s "$document_file" || fail "the document was not saved as $document"
  else
    printf 'nothing yet' | xclip -selection clipboard
    through_dialog "$window" ctrl+o "Apri"
    wait_until copied_now || fail "the opened document gives no calculation: $(clipboard)"
    copied=$(clipboard)
  fi
  [ "$copied" = "$windows_copy" ] || fail "at $scale % the program copies another calculation"
  import -window "$window" "build/windows/screenshot-$scale.png"
  xdotool key --window "$window" alt+F4
  wineserver -w
  # Within a pixel of the scaled size: Windows rounds each control on its own.
  awk -v a="$size" -v b="$expected" 'BEGIN { split(a, x, "x"); split(b, y, "x");
    exit !((x[1] - y[1])^2 <= 1 && (x[2] - y[2])^2 <= 1) }' || fail "the window is $size at $scale %, not $expected"
  echo "at $scale % the window is $size; screenshot build/windows/screenshot-$scale.png"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

# The same keys in the Linux program must copy the same calculation.
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb "$linux_program" >/dev/null 2>&1 &
linux=$!
linux_copy=$(calculate_and_copy "$(window_of)")
kill "$linux"
[ "$(grep -c . <<<"$windows_copy")" -eq 28 ] || fail "the Windows program copied: $windows_copy"
grep -q $'^litri gasolio cons. per acqua calda\t-' <<<"$windows_copy" && fail "wrong hot-water litres"
[ "$windows_copy" = "$linux_copy" ] || fail "the Windows and Linux programs copy different calculations:
$(diff <(echo "$windows_copy") <(echo "$linux_copy"))"
echo "the installed program copies the same calculation as the Linux one"

wine "C:\\Program Files\\Vultero2\\Disinstalla Vultero2.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself and may finish a moment later.
for _ in $(seq 20); do [ -e "$installed" ] || break; sleep 0.5; done
[ ! -e "$installed" ] || fail "the uninstaller left $(find "$installed" | head -n 5)"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start menu entry"
echo "windows check passed: installed, used at 100 % and 150 %, uninstalled without a trace"
