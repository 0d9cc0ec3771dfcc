#!/usr/bin/env bash
# The rules may take from the C math library only what IEEE 754 defines to
# the bit: square root, remainder, floor, ceil, trunc and absolute value.
# Any other math function rounds as each platform's library sees fit, and the
# same events would then make a different game on Windows or in a browser.
# Usage: math-imports.sh RULES_ARCHIVE CXX_COMPILER
set -u
ARCHIVE="$1"
CXX="$2"
LIBM="$("$CXX" -print-file-name=libm.so.6)"
if [ ! -f "$LIBM" ]; then
  echo "FAIL: no libm.so.6 beside $CXX (it answered '$LIBM')"
  exit 1
fi
allowed='^(sqrt|fmod|floor|ceil|trunc|fabs)[fl]?$'
# Versioned names (sinf@@GLIBC_2.2.5) are cut at the @.
exported="$(nm -D --defined-only "$LIBM" | awk '{print $NF}' | sed 's/@.*//' | sort -u)"
imported="$(nm -u "$ARCHIVE" | awk '$1 == "U" {print $2}' | sed 's/@.*//' | sort -u)"
if [ -z "$exported" ] || [ -z "$imported" ]; then
  echo "FAIL: nm read nothing from $LIBM or $ARCHIVE"
  exit 1
fi
bad="$(comm -12 <(echo "$exported") <(echo "$imported") | grep -Ev "$allowed")"
if [ -n "$bad" ]; then
  echo "FAIL: the rules call math functions that platforms round differently:"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
echo "the rules call only exactly rounded math functions:" $(comm -12 <(echo "$exported") <(echo "$imported"))
