# shellcheck shell=bash
# A private X server for tests that open real windows: it picks a free
# display itself, and only the server started here is stopped again.

XVFB_PID=""

# start_xvfb [WxH]: starts Xvfb on a free display with a screen of WxH
# (1920x1080 by default), and exports DISPLAY.
start_xvfb() {
  local size="${1:-1920x1080}"
  local numberFile
  numberFile="$(mktemp)"
  # -noreset: without it the server resets whenever its last client leaves,
  # and a test connecting at that moment is refused.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    if [ -s "$numberFile" ]; then
      DISPLAY=":$(head -n 1 "$numberFile")"
      export DISPLAY
      rm -f "$numberFile"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numberFile"
  log "Could not start Xvfb."
  return 1
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
