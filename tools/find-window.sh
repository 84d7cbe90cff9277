#!/usr/bin/env bash
# Prints the first visible window whose whole name is $1, waiting for it at
# most $2 seconds (30 when not given); fails when none shows.
# xdotool's own --sync wait is not used: a window that closes while xdotool
# reads it (Wine's start-up windows do) ends xdotool with an X error, so each
# try is a plain search, retried.
set -uo pipefail
name=$1
seconds=${2:-30}
deadline=$((SECONDS + seconds))
while :; do
  window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] && { echo "$window"; exit 0; }
  [ "$SECONDS" -lt "$deadline" ] || exit 1
  sleep 0.2
done
