#!/usr/bin/env bash
# Starts the program under Xvfb, presses "Calcola" with the sample values
# and saves a picture of the window: tools/screenshot.sh [out.png] [scale].
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
scale=${2:-1}
binary=${VULTERO2:-build/default/ui/vultero2}
display=:${DISPLAY_NUMBER:-97}
tools/install-deps.sh xvfb xdotool imagemagick

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$binary" &
app=$!
sleep 2
window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Vultero2$' | head -n 1)
# "Calcola" sits 16 px from the left and top edges; click its middle.
x=$(awk -v s="$scale" 'BEGIN { print int(56 * s) }')
y=$(awk -v s="$scale" 'BEGIN { print int(32 * s) }')
DISPLAY=$display xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 1
mkdir -p "$(dirname "$out")"
DISPLAY=$display import -window "$window" "$out"
echo "saved $out"
