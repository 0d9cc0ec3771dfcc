#!/usr/bin/env bash
# scripts/web refuses a bad command line before it installs or builds,
# says so when the build left no page, and with --serve serves the site's
# own files on 127.0.0.1 at the port asked for.
set -u
SCRIPTS="$1"
WORK="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the scripts in a tree of their own, so that the site they find
# is the test's; stand-ins note each call, the package tools say everything
# is installed and cmake builds nothing.
ROOT="$WORK/root"
mkdir -p "$ROOT/scripts" "$WORK/bin"
cp -r "$SCRIPTS/web" "$SCRIPTS/lib" "$ROOT/scripts/"
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho %s >>"%s/calls"\nexit 3\n' "$tool" "$WORK" >"$WORK/bin/$tool"
done
printf '#!/bin/sh\necho cmake >>"%s/calls"\nexit 0\n' "$WORK" >"$WORK/bin/cmake"
printf '#!/bin/sh\necho dpkg-query >>"%s/calls"\necho "install ok installed"\n' "$WORK" >"$WORK/bin/dpkg-query"
chmod +x "$WORK/bin/"*

run_web() {
  : >"$WORK/calls"
  PATH="$WORK/bin:$PATH" timeout 60 bash "$ROOT/scripts/web" "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
}

for args in "--port" "--port 0" "--port 65536" "--port 8o" "--port -1" "--serve --bogus" "extra"; do
  # shellcheck disable=SC2086 # each case is a list of words
  run_web $args
  [ "$STATUS" -eq 2 ] || fail "'$args' exits $STATUS, not 2"
  grep -q '^usage: scripts/web' "$WORK/err" || fail "'$args' shows no usage: $(cat "$WORK/err")"
  [ ! -s "$WORK/calls" ] || fail "'$args' ran $(tr '\n' ' ' <"$WORK/calls")before refusing"
done

run_web
[ "$STATUS" -eq 1 ] || fail "with no page built it exits $STATUS, not 1"
grep -q 'No page was built' "$WORK/err" || fail "with no page built it said: $(cat "$WORK/err")"
grep -qx cmake "$WORK/calls" || fail "it did not build: $(cat "$WORK/err")"

SITE="$ROOT/build-web/site"
mkdir -p "$SITE"
printf '<!doctype html><title>Winter is coming.</title>\n' >"$SITE/index.html"
printf 'var Module;\n' >"$SITE/index.js"
printf '\0asm\1\0\0\0' >"$SITE/index.wasm"

port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
PYTHONUNBUFFERED=1 PATH="$WORK/bin:$PATH" bash "$ROOT/scripts/web" --serve --port "$port" >"$WORK/out" 2>"$WORK/err" &
server=$!
/usr/bin/python3 - "$port" "$SITE" <<'EOF' || fail "the site was not served: $(cat "$WORK/err")"
import sys, time, urllib.request
port, site = sys.argv[1], sys.argv[2]
deadline = time.monotonic() + 30
while True:
    try:
        for name, path in [("index.html", "/"), ("index.js", "/index.js"), ("index.wasm", "/index.wasm")]:
            with urllib.request.urlopen("http://127.0.0.1:%s%s" % (port, path), timeout=5) as r:
                if r.read() != open("%s/%s" % (site, name), "rb").read():
                    sys.exit("%s is not served as it is" % path)
        break
    except OSError:
        if time.monotonic() > deadline:
            raise
        time.sleep(0.1)
EOF
grep -q "Serving it at http://127.0.0.1:$port/" "$WORK/err" || fail "it did not say where: $(cat "$WORK/err")"
grep -q "Serving HTTP on 127.0.0.1 port $port" "$WORK/out" "$WORK/err" ||
  fail "the server does not listen on 127.0.0.1 alone: $(cat "$WORK/out" "$WORK/err")"
echo "ok: a bad command line refused before any build, no page told, the site served on 127.0.0.1:$port"
