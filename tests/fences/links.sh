#!/usr/bin/env bash
# What a target links, read from the command the build runs to link it (the
# Makefiles' link.txt, or Ninja's own list of commands): a program that
# links a library gets what that library links, however deep, so the
# library's link interface shows on the line, which `ldd` would hide behind
# --as-needed.
#   links.sh GENERATOR BUILD_DIR MAKE_PROGRAM [none|some]:TARGET:TARGET_DIR ...
# none: the line names no graphics or windowing library; some: it names one,
# so that the words looked for are known to match this platform's libraries.
set -u
generator="$1" build="$2" make="$3"
shift 3
fail() { echo "FAIL: $*" >&2; exit 1; }

# The libraries a picture on the screen needs, as a word of the line: OpenGL
# and its loaders, GLEW and GLFW, under their Linux and MinGW names.
names='(GL|GLX|EGL|OpenGL|GLEW|glew32|opengl32|glfw|glfw3)'
graphics="(^|/)lib$names(\\.so(\\.[0-9]+)*|\\.a|\\.dll\\.a)\$|^-l$names\$"

link_line() {
  local target="$1" dir="$2"
  case "$generator" in
    Ninja*) "$make" -C "$build" -t commands "$target" | tail -n 1 ;;
    *) cat "$dir/CMakeFiles/$target.dir/link.txt" ;;
  esac
}

for spec in "$@"; do
  expect="${spec%%:*}"
  rest="${spec#*:}"
  target="${rest%%:*}"
  dir="${rest#*:}"
  line="$(link_line "$target" "$dir")" || fail "no link command for $target"
  [ -n "$line" ] || fail "no link command for $target"
  found="$(tr ' ' '\n' <<<"$line" | grep -E "$graphics" | tr '\n' ' ')"
  case "$expect" in
    none) [ -z "$found" ] || fail "$target links $found" ;;
    some) [ -n "$found" ] || fail "$target links no graphics library that this check knows: $line" ;;
  esac
  echo "ok: $target links ${found:-no graphics library}"
done
