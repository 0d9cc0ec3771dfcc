#!/usr/bin/env bash
# One fence between libraries: a header of a library that LIBRARY must not
# reach does not compile with LIBRARY's include directories, and fails with
# that header not found; the library that owns the header finds it (so the
# fence is not passing for a header that is gone), and an include LIBRARY
# may make compiles (so the directories read are the library's own).
#   includes.sh COMPILER STANDARD LIBRARY_DIRS FORBIDDEN OWNER_DIRS ALLOWED
# *_DIRS are files with one include directory a line, written by CMake from
# the targets' own INCLUDE_DIRECTORIES.
set -u
compiler="$1" standard="$2" library_dirs="$3" forbidden="$4" owner_dirs="$5" allowed="$6"
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Compiles a file that includes $3 alone, with the directories listed in
# $2, as far as $1 says (-E: whether the header is found at all; or
# -fsyntax-only); leaves the compiler's words in $scratch/said.
compiles() {
  local dirs=() dir
  while IFS= read -r dir; do
    [ -n "$dir" ] && dirs+=("-I$dir")
  done <"$2"
  printf '#include "%s"\n' "$3" >"$scratch/probe.cpp"
  (cd "$scratch" && "$compiler" "$standard" "$1" "${dirs[@]}" probe.cpp) >/dev/null 2>"$scratch/said"
}

library="$(basename "$library_dirs" .dirs)"
owner="$(basename "$owner_dirs" .dirs)"
compiles -E "$owner_dirs" "$forbidden" ||
  fail "$forbidden does not compile from $owner, which owns it:"$'\n'"$(cat "$scratch/said")"
compiles -fsyntax-only "$library_dirs" "$allowed" ||
  fail "$library cannot include $allowed, which it may:"$'\n'"$(cat "$scratch/said")"
if compiles -E "$library_dirs" "$forbidden"; then
  fail "$library includes $forbidden of $owner and compiles: the fence is down"
fi
# GCC says "probe.cpp:1:10: fatal error: X: No such file or directory",
# clang "probe.cpp:1:10: fatal error: 'X' file not found".
grep -Eq "^probe\.cpp:1:[0-9]+: fatal error: ('$forbidden' file not found|$forbidden: No such file or directory)" \
  "$scratch/said" ||
  fail "$library including $forbidden failed, but not because the header is out of its reach:"$'\n'"$(cat "$scratch/said")"
echo "ok: $library cannot see $forbidden of $owner, and includes $allowed"
