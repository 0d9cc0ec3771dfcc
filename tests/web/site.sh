#!/usr/bin/env bash
# The site folder holds what a static host serves and nothing more: the
# page, its script and its wasm, the web app manifest with its icons and the
# service worker, which together, compressed as hosts send them, stay within
# the budget of a page that loads at once. The zip beside it holds the same
# files, and both the zip and the worker's build name come out the same from
# the same files, whenever and wherever they are made.
#   site.sh SITE ZIP CMAKE PYTHON SOURCE_DIR
set -u
SITE="$1"
ZIP="$2"
CMAKE="$3"
PYTHON="$4"
SOURCE="$(cd "$5" && pwd)"
# 200 KB with gzip at its best, as a host compresses a static file.
BUDGET_BYTES=200000
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected="apple-touch-icon.png icon-192.png icon-512.png icon-maskable-512.png index.html index.js index.wasm"
expected+=" manifest.webmanifest worker.js"
found="$(cd "$SITE" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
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

# The same files elsewhere, with other times: the worker written again from
# them and the zip packed again must be the built ones, byte for byte.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/site"
cp "$SITE"/* "$scratch/site/"
touch -d '2001-02-03 04:05:06' "$scratch/site"/*
kept="$(sed -n "s/^  \['\([^']*\)', '[0-9a-f]\{64\}'\],\{0,1\}$/\1/p" "$SITE/worker.js" | tr '\n' ',' | sed 's/,$//')"
[ "$kept" = "index.html,index.js,index.wasm,manifest.webmanifest,icon-192.png,icon-512.png,icon-maskable-512.png,apple-touch-icon.png" ] ||
  note_failure "the worker keeps '$kept', not every file of the site but itself"
"$CMAKE" -DSITE="$scratch/site" -DFILES="$kept" -DTEMPLATE="$SOURCE/src/shell/web/worker.js" \
  -DOUTPUT="$scratch/worker.js" -P "$SOURCE/cmake/SiteWorker.cmake" || note_failure "the worker could not be written again"
cmp -s "$scratch/worker.js" "$SITE/worker.js" || note_failure "the worker written again from the same files differs"
# shellcheck disable=SC2086
(cd "$scratch/site" && "$PYTHON" "$SOURCE/cmake/SiteZip.py" "$scratch/again.zip" . ${kept//,/ } worker.js) ||
  note_failure "the zip could not be packed again"
cmp -s "$scratch/again.zip" "$ZIP" || note_failure "the zip packed again from the same files at other times differs"

# What a host of web games unpacks: every file of the site at the zip's
# root, index.html first, each as it is in the folder.
if ! "$PYTHON" - "$ZIP" "$SITE" <<'EOF'; then
import os, sys, zipfile
zip_path, site = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    problems = []
    if names[:1] != ["index.html"]:
        problems.append("the zip starts with %s, not index.html" % names[:1])
    if sorted(names) != sorted(os.listdir(site)):
        problems.append("the zip holds %s, the site %s" % (sorted(names), sorted(os.listdir(site))))
    for name in names:
        with open(os.path.join(site, name), "rb") as f:
            if archive.read(name) != f.read():
                problems.append("%s in the zip differs from the site's" % name)
    print("\n".join(problems))
    sys.exit(1 if problems else 0)
EOF
  note_failure "the zip is not the site"
fi
echo "$(basename "$ZIP"): $(wc -c <"$ZIP") bytes"

[ "$failures" -eq 0 ] && echo "the site is complete and within its budget, its zip and its worker the same when made again"
exit "$((failures > 0))"
