#!/usr/bin/env bash
# Runs desktop checks against a built program in a private D-Bus session, whose
# accessibility bus the checks read: run.sh SCRIPT PROGRAM [ARGUMENT ...],
# SCRIPT being one of the check files beside this one (then the arguments name
# groups) or a path to another script built on desktop.py. The session ends,
# and the bus services with it, when the script does.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case $1 in
  */*) script=$(realpath "$1") ;;
  *) script=$here/$1 ;;
esac
export PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH}
VULTERO2_PROGRAM=$(realpath "$2")
export VULTERO2_PROGRAM
shift 2

# The accessibility bus keeps its socket in the runtime folder: a private one
# lets several runs share the machine.
XDG_RUNTIME_DIR=$(mktemp -d /tmp/vultero-desktop-XXXXXX)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Each check starts X servers of its own. The session's services must not see
# the display of whoever ran this: the accessibility bus would publish its
# address on that display's root window, where runs side by side overwrite
# each other's, and a check could read another run's bus.
unset DISPLAY
# pyatspi still calls the older names of its own interfaces: not our warnings.
dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning "$script" "$@" \
    2> >(grep -v 'Failed to set fd limit' >&2)
