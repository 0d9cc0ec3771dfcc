#!/usr/bin/env bash
# complete-run.sh COMMAND...: runs a GoogleTest program (COMMAND is the
# program and its arguments, or wine and the program) and passes only when
# the program ran to its own end. A program can end part way with exit code
# 0 (a handler or a library ending the process, wine ending it), and its exit
# code alone would then pass every test it never ran. Its own end is
# GoogleTest's XML report, written once the last test is done: it must count
# the tests the program lists for the same arguments, none of them failed.
# A listing (--gtest_list_tests, as test discovery asks) runs as it is.
set -u
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The report goes into the working folder by a relative name, which the
# program puts there under wine too (a Unix path would not mean that
# folder to a Windows program).
dir="$(mktemp -d complete-run.XXXXXX)" || fail "cannot make a folder for the test report in $(pwd)"
trap 'rm -rf "$dir"' EXIT
listing="$("$@" --gtest_list_tests)" || fail "'$*' cannot list its tests"
listed="$(grep -c '^  ' <<<"$listing")"

GTEST_OUTPUT="xml:$dir/report.xml" "$@" 2>&1 | tee "$dir/output"
status="${PIPESTATUS[0]}"
[ "$status" -eq 0 ] || exit "$status"

# The test that was started last and never ended, if any.
unfinished() {
  tr -d '\r' <"$dir/output" | awk '
    /^\[ RUN      \] / { name = $4 }
    /^\[       OK \] / || /^\[  FAILED  \] / || /^\[  SKIPPED \] / { if ($4 == name) name = "" }
    END { if (name != "") print name }'
}
if [ ! -s "$dir/report.xml" ]; then
  last="$(unfinished)"
  fail "the test program ended with exit code 0 before its end: no report of its tests (it lists $listed)${last:+;
the last test started, $last, never finished}"
fi
# The totals of <testsuites ...>.
total() { tr -d '\r' <"$dir/report.xml" | grep -m 1 '<testsuites ' | sed -n "s/.* $1=\"\([0-9]*\)\".*/\1/p"; }
tests="$(total tests)"
failures="$(total failures)"
errors="$(total errors)"
[ "$tests" = "$listed" ] || fail "the test program reports ${tests:-no} tests run of the $listed it lists"
[ "$failures" = 0 ] && [ "$errors" = 0 ] ||
  fail "the test program ended with exit code 0, but its report counts $failures failures and $errors errors"
