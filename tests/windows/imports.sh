#!/usr/bin/env bash
# imports.sh PROGRAM...: every DLL a Windows program imports is one of
# Windows' own, so the program runs from a bare folder: no C++ runtime, no
# thread library, no GLFW or GLEW beside it.
set -u
OBJDUMP="${OBJDUMP:-x86_64-w64-mingw32-objdump}"
# The system libraries of every Windows since 7, as the linker names them
# (compared without case).
allowed=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll opengl32.dll shell32.dll user32.dll version.dll winmm.dll ws2_32.dll "
failures=0
for program in "$@"; do
  dlls="$("$OBJDUMP" -p "$program" | awk '$1 == "DLL" && $2 == "Name:" { print tolower($3) }')"
  [ -n "$dlls" ] || { echo "FAIL: $program: no imports found (not a Windows program?)"; failures=$((failures + 1)); }
  for dll in $dlls; do
    if [[ "$allowed" != *" $dll "* ]]; then
      echo "FAIL: $(basename "$program") imports $dll, which is not one of Windows' own"
      failures=$((failures + 1))
    fi
  done
  echo "$(basename "$program"): $(tr "\n" " " <<<"$dlls")"
done
exit "$((failures > 0))"
