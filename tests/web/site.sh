#!/usr/bin/env bash
# The site folder holds what a static host serves and nothing more: the
# page, its script and its wasm, which together, compressed as hosts send
# them, stay within the budget of a page that loads at once.
set -u
SITE="$1"
# 200 KB with gzip at its best, as a host compresses a static file.
BUDGET_BYTES=200000
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected="index.html index.js index.wasm"
found="$(cd "$SITE" && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ' | sed 's/ $//')"
[ "$found" = "$expected" ] || note_failure "the site holds '$found', not '$expected'"

total=0
for name in $expected; do
  [ -s "$SITE/$name" ] || { note_failure "$name is missing or empty"; continue; }
  size="$(gzip -9 -n -c "$SITE/$name" | wc -c)"
  echo "$name: $(wc -c <"$SITE/$name") bytes, $size compressed"
  total=$((total + size))
done
echo "together $total bytes compressed, budget $BUDGET_BYTES"
[ "$total" -le "$BUDGET_BYTES" ] || note_failure "the site is $total bytes compressed, over the budget of $BUDGET_BYTES"

grep -q '<title>Winter is coming\.</title>' "$SITE/index.html" || note_failure "the page's title is not the game's window title"

[ "$failures" -eq 0 ] && echo "the site is complete and within its budget"
exit "$((failures > 0))"
