#!/usr/bin/env bash
# The Windows program carries the icon drawn at build time and its version:
# seven icon pictures, each the bytes of the matching picture of the .ico,
# grouped under the name GLFW_ICON (which the windowing library gives its
# window, and which, as the file's first icon, Explorer shows), and a version
# resource. And it is a program of the Windows subsystem, for which Windows
# opens no console window when a player starts it.
# Usage: resources.sh PROGRAM.exe ICON.ico OBJDUMP
set -u
PROGRAM="$1"
ICO="$2"
OBJDUMP="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/resource-tree.sh"

dump="$("$OBJDUMP" -p "$PROGRAM")" || fail "$OBJDUMP cannot read $PROGRAM"
subsystem="$(awk '$1 == "Subsystem" { print $2 }' <<<"$dump")"
[ "$subsystem" = 00000002 ] || fail "the subsystem is '$subsystem', not 00000002 (Windows GUI)"
tree="$(resource_tree <<<"$dump")"
[ -n "$tree" ] || fail "no resources in $PROGRAM"

count="$(od -An -tu2 -j 4 -N 2 "$ICO" | tr -d ' ')"
expected=""
for i in $(seq 0 $((count - 1))); do
  size="$(od -An -tu4 -j $((6 + 16 * i + 8)) -N 4 "$ICO" | tr -d ' ')"
  expected+="0x000003 0x$(printf '%06x 0x%06x' $((i + 1)) "$size")"$'\n'
done
icons="$(grep '^0x000003 ' <<<"$tree")"
[ "$icons"$'\n' = "$expected" ] || fail "the icon pictures are
$icons
where the icon file has
$expected"
grep -q '^0x00000e GLFW_ICON ' <<<"$tree" || fail "no icon group named GLFW_ICON: $tree"
grep -q '^0x000010 ' <<<"$tree" || fail "no version resource: $tree"
echo "ok: the Windows subsystem, $count icon pictures under GLFW_ICON, and the version"
