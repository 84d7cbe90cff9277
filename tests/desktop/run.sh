#!/usr/bin/env bash
# Runs desktop checks against a built program in a private D-Bus session, whose
# accessibility bus the checks read: run.sh SCRIPT PROGRAM [GROUP ...], SCRIPT
# being one of the check files beside this one. The session ends, and the bus
# services with it, when the checks do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/$(basename "$1")
VULTERO2_PROGRAM=$(realpath "$2")
export VULTERO2_PROGRAM
shift 2

# The accessibility bus keeps its socket in the runtime folder: a private one
# lets several runs share the machine.
XDG_RUNTIME_DIR=$(mktemp -d /tmp/vultero-desktop-XXXXXX)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# pyatspi still calls the older names of its own interfaces: not our warnings.
dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning "$script" "$@" \
    2> >(grep -v 'Failed to set fd limit' >&2)
