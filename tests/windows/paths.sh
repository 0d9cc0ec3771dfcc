#!/usr/bin/env bash
# paths.sh RUNNER EVENTS: the Windows runner (RUNNER starts it under wine)
# opens a path with letters of any script, such as C:\users\Юля\run.events,
# as it opens any other: the same report as from a plain path, and an error
# line that names the path in the same bytes (UTF-8) as the native runner's.
# Run by wine.sh, in a prefix of its own.
set -u
SIM="$1"
EVENTS="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
# Wine hands the command line to a Windows program in the locale's
# encoding: UTF-8, whatever the test was started with.
export LC_ALL=C.UTF-8

# A folder in the prefix's C: drive, and a name beyond the first 65,536
# characters too (one letter of two UTF-16 units).
folder="$WINEPREFIX/drive_c/users/Юля"
file="χιόνι 雪 𝒮.events"
mkdir -p "$folder" || fail "cannot make $folder"
cp "$EVENTS" "$folder/$file"
cp "$EVENTS" "$WINEPREFIX/drive_c/plain.events"
windows='C:\users\Юля'

"$SIM" --events 'C:\plain.events' --frames 100 >"$folder/plain.txt" 2>&1 || fail "the plain path: $(cat "$folder/plain.txt")"
"$SIM" --events "$windows\\$file" --frames 100 >"$folder/letters.txt" 2>&1 ||
  fail "$windows\\$file: $(cat "$folder/letters.txt")"
cmp -s "$folder/plain.txt" "$folder/letters.txt" ||
  fail "the report from $windows\\$file differs from the plain path's: $(head -n 3 "$folder/letters.txt")"

# What cannot be read is named as it was given.
"$SIM" --events "$windows\\missing.events" >/dev/null 2>"$folder/missing.err"
[ "$(cat "$folder/missing.err")" = "$windows\\missing.events: cannot open: No such file or directory" ] ||
  fail "a missing file with letters in its path: $(cat "$folder/missing.err")"
"$SIM" --events "$windows" >/dev/null 2>"$folder/folder.err"
[ "$(cat "$folder/folder.err")" = "$windows: cannot read: it is a folder" ] ||
  fail "a folder with letters in its name: $(cat "$folder/folder.err")"
echo "ok: paths with letters of any script, read and named as given"
