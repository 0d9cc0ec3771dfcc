# shellcheck shell=bash
# Shared by the scripts: where the repository is, installing the Debian
# packages a step needs, and configuring and building a build folder.

SNOWCASTER_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What the game needs to build and run, and libpng for its desktop icon.
PLAY_PACKAGES=(cmake g++ make libglfw3-dev libglew-dev libgl-dev libpng-dev)
# What the tests need besides: GoogleTest, Google Benchmark, PNG writing for
# the screenshot tools, a private X server with software OpenGL, tools to
# drive and look at the real window, the desktop entry validator, and giflib
# for the animated pictures of a run.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb libgl1-mesa-dri xdotool x11-utils
  imagemagick desktop-file-utils dpkg-dev lintian appstream man-db libgif-dev)

log() { printf '%s\n' "$*" >&2; }

# Prints the packages of the list that are not installed.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$p"
  done
}

# Installs whatever of the list is missing: directly as root, through sudo
# otherwise. Where neither can work it prints the command to run and fails.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local line="apt-get install -y ${missing[*]}"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      log "Missing packages. As root, run:"
      log "  apt-get update && $line"
      return 1
    fi
    run=(sudo)
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    log "Missing packages (${missing[*]}), and this system has no apt-get. Install them, then run again."
    return 1
  fi
  log "Installing ${missing[*]}"
  if ! "${run[@]}" apt-get update -qq ||
    ! DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
    log "Could not install the packages. As root, run:"
    log "  apt-get update && $line"
    return 1
  fi
}

# SNOWCASTER_JOBS caps the parallel jobs on a machine shared with others.
jobs_count() { echo "${SNOWCASTER_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# configure DIR [cmake options...]: configures a Release build in DIR.
configure() {
  local dir="$1"
  shift
  cmake -S "$SNOWCASTER_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# build DIR [targets...]: builds the targets (all of them by default).
build() {
  local dir="$1"
  shift
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$(jobs_count)" "${targets[@]}"
}
