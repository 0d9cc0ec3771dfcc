#!/usr/bin/env bash
# The links of the README and docs/: the checker names every broken file
# link, broken anchor and page left unlinked in a small tree, with its file
# and line, passes what GitHub would find (ids of headings with code and
# punctuation, repeated headings, folders, links back up), and then passes the
# repository's own pages.
set -u
PYTHON="$1"
CHECK="$2"
ROOT="$3"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$WORK/tree/docs/pictures"
: >"$WORK/tree/docs/pictures/level.png"
cat >"$WORK/tree/README.md" <<'EOF'
# A game

## Quick start, in `two` commands

[A page](docs/page.md), [its heading](docs/page.md#the-runners-report-line-by-line),
[the second of two](docs/page.md#same-1), [a folder](docs/pictures/),
![a picture](docs/pictures/level.png) and [this page](#quick-start-in-two-commands).
[Away](https://example.org/missing.md) and `[code](docs/code.md)` are not checked.

```sh
[in a fence](docs/fenced.md)
```

[A page that is not there](docs/gone.md) and
[a heading that is not there](docs/page.md#quick-start).
EOF
cat >"$WORK/tree/docs/page.md" <<'EOF'
# The runner's report, line by line

## Same

## Same

Back to [the start](../README.md#quick-start-in-two-commands).
EOF
cat >"$WORK/tree/docs/unlinked.md" <<'EOF'
# Nobody links here
EOF

"$PYTHON" "$CHECK" "$WORK/tree" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "a tree with broken links exits $status, not 1: $(cat "$WORK/err")"
expected="README.md:14: docs/gone.md: no such file or folder: docs/gone.md
README.md:15: docs/page.md#quick-start: no heading of docs/page.md has the id 'quick-start'
docs/unlinked.md: no link of README.md leads to this page"
[ "$(cat "$WORK/err")" = "$expected" ] ||
  fail "the broken links were told as
$(cat "$WORK/err")
and not as
$expected"

rm "$WORK/tree/docs/unlinked.md"
sed -i '/gone.md/,$d' "$WORK/tree/README.md"
"$PYTHON" "$CHECK" "$WORK/tree" >"$WORK/out" 2>"$WORK/err" ||
  fail "a tree whose links all hold fails: $(cat "$WORK/err")"

"$PYTHON" "$CHECK" "$ROOT" || fail "the README or a page of docs/ has a broken link (above)"
