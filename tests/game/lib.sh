# shellcheck shell=bash
# Helpers for the tests that run the real game under the X display of
# scripts/test: start it, find its window, send keys, look at the screen.

set -u
GAME="$1"
WORK="$(mktemp -d)"
GAME_PID=""
trap 'stop_game; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Without a display there is nothing to test: skip (77), unless the run
# promised one.
require_display() {
  if [ -z "${DISPLAY:-}" ]; then
    [ "${SNOWCASTER_REQUIRE_DISPLAY:-}" = 1 ] && fail "DISPLAY is not set"
    echo "no X display: skipped"
    exit 77
  fi
}

# start_game [ARGS...]: runs the game with ARGS in the background, stderr to
# $WORK/stderr, and waits for its window; WINDOW holds the window id.
start_game() {
  "$GAME" "$@" 2>"$WORK/stderr" &
  GAME_PID=$!
  WINDOW=""
  local i
  for i in $(seq 150); do
    WINDOW="$(xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1 || true)"
    [ -z "$WINDOW" ] && WINDOW="$(xdotool search --name '^Winter is coming\.$' 2>/dev/null | head -n 1 || true)"
    [ -n "$WINDOW" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared: $(cat "$WORK/stderr")"
    sleep 0.1
  done
  fail "no game window after 15 s"
}

# wait_game SECONDS: waits for the game to end; GAME_STATUS is its exit code.
wait_game() {
  local i
  for i in $(seq "$(( $1 * 10 ))"); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      GAME_STATUS=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not end within $1 s"
}

stop_game() {
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
  fi
}

key() { xdotool key --window "$WINDOW" "$@"; }

screenshot() { import -window root "$1"; }

# The colour of a screen pixel as "r,g,b".
pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# The game's view of a W x H screen, as awk's view(W, H), which sets sx, sy
# (normalised-device units per cell) and ox, oy (where world point (0, 0)
# lies): square cells, the grid filling the height and centred across on a
# screen at least as wide as 250 : 140, filling the width and centred up and
# down on a narrower one.
VIEW_AWK='function view(W, H) {
    aspect = W / H; sx = (1.7857143 / aspect) * (2 / 250); sy = 2 / 140
    m = sx * 125; oy = -1
    if (m > 1) { sx /= m; sy /= m; oy = -sy * 70 }
    ox = 1 - sx * 125; if (ox < 0) ox = 0; ox -= 1 }'

# cell_pixel W H X Y: the screen pixel (from the top-left) at the middle of
# world cell (X, Y).
cell_pixel() {
  awk -v W="$1" -v H="$2" -v x="$3" -v y="$4" "$VIEW_AWK"' BEGIN { view(W, H)
    nx = sx * (x + 0.5) + ox; ny = sy * (y + 0.5) + oy
    printf "%d %d\n", (nx + 1) / 2 * W, H - (ny + 1) / 2 * H }'
}

# world_point W H PX PY: the world point under screen pixel (PX, PY).
world_point() {
  awk -v W="$1" -v H="$2" -v px="$3" -v py="$4" "$VIEW_AWK"' BEGIN { view(W, H)
    printf "%.4f %.4f\n", (px / W * 2 - 1 - ox) / sx, ((H - py) / H * 2 - 1 - oy) / sy }'
}

screen_size() { xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2; exit }'; }
