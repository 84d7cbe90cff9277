# Sourced by the scripts that need an X server of their own. start_xvfb
# [SCREEN] starts Xvfb on a display it picks itself, exports DISPLAY and sets
# XVFB_PID; the caller stops it with kill "$XVFB_PID".
start_xvfb() {
  local screen=${1:-1280x1024x24} fd number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 10 -u "$fd" number || { echo "Xvfb did not start" >&2; return 1; }
  exec {fd}>&-
  export DISPLAY=:$number
}
