#!/usr/bin/env bash
# Starts the program on an X server of its own, presses "Calcola" from the
# keyboard with the sample values and saves a picture of the window:
# tools/screenshot.sh [out.png] [scale].
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
scale=${2:-1}
binary=${VULTERO2:-build/default/ui/vultero2}
tools/install-deps.sh xvfb xdotool imagemagick

. tools/xvfb.sh
start_xvfb 2400x1800x24
runtime=$(mktemp -d /tmp/vultero-screenshot-XXXXXX)
app=
trap 'kill $app $XVFB_PID 2>/dev/null || true; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$binary" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vultero2$' | head -n 1)
# The focus starts in the first field; "Calcola" is the fifth Tab away.
xdotool windowfocus --sync "$window" key --delay 50 Tab Tab Tab Tab Tab space
sleep 0.5  # the boxes repaint within a frame of the key
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "saved $out"
