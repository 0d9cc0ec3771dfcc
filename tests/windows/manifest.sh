#!/usr/bin/env bash
# manifest.sh OBJDUMP MANIFEST PROGRAM...: each Windows program carries the
# application manifest where Windows looks for it, as the manifest resource
# number 1, byte for byte the project's file: the versions of Windows it is
# made for, the DPI awareness and UTF-8 as its code page.
set -u
OBJDUMP="$1"
MANIFEST="$2"
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/resource-tree.sh"

size="$(stat -c %s "$MANIFEST")"
for program in "$@"; do
  name="$(basename "$program")"
  dump="$("$OBJDUMP" -p "$program")" || fail "$OBJDUMP cannot read $program"
  # RT_MANIFEST is type 24; a program's own manifest is number 1.
  grep -qx "0x000018 0x000001 $(printf '0x%06x' "$size")" < <(resource_tree <<<"$dump") ||
    fail "$name has no manifest resource 1 of $size bytes: $(resource_tree <<<"$dump" | grep '^0x000018 ')"
  offset="$(grep -obUaF -m 1 "$(head -n 1 "$MANIFEST")" "$program" | head -n 1 | cut -d: -f1)"
  [ -n "$offset" ] && tail -c +$((offset + 1)) "$program" | head -c "$size" | cmp -s - "$MANIFEST" ||
    fail "$name carries another manifest than $MANIFEST"
done
echo "ok: $# programs carry the manifest"
