#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "app/Desktop.h"
#include "app/Signals.h"

namespace {

// The sleep granularity asked for while the game runs, in milliseconds.
constexpr UINT FineSleepPeriodMillis = 1;

// The window property that keeps the windowing library's own procedure, to
// which every message but the session's end is handed on.
const wchar_t* const LibraryProcedureProperty = L"snowcaster.libraryProcedure";

bool leadsSomewhere(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// True once the error lines are known to reach a console, a file or a pipe.
bool errorOutputAttached() { return leadsSomewhere(STD_ERROR_HANDLE); }

LRESULT CALLBACK sessionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto library = reinterpret_cast<WNDPROC>(GetPropW(window, LibraryProcedureProperty));
  switch (message) {
    case WM_QUERYENDSESSION:
      // The session may end: the frame loop ends after this frame, and the
      // answer lets the session go on ending.
      requestStop();
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) requestStop();
      return 0;
    default:
      return CallWindowProcW(library, window, message, wParam, lParam);
  }
}

}  // namespace

void attachErrorOutput() {
  if (errorOutputAttached()) return;  // redirected by whoever started the game
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // The C streams were set up before there was a console; they now write
  // to it. std::cerr writes through stderr, so it follows.
  // The process's own handle too, so that the check above sees it.
  if (std::freopen("CONOUT$", "w", stderr) != nullptr)
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
}

void reportStartFailure(const char* line) {
  std::cerr << line << std::endl;
  if (!errorOutputAttached()) MessageBoxA(nullptr, line, "Snowcaster", MB_OK | MB_ICONERROR);
}

FineSleep::FineSleep() { timeBeginPeriod(FineSleepPeriodMillis); }
FineSleep::~FineSleep() { timeEndPeriod(FineSleepPeriodMillis); }

void endWithSession(GLFWwindow* window) {
  const HWND handle = glfwGetWin32Window(window);
  if (handle == nullptr) return;
  const LONG_PTR library = GetWindowLongPtrW(handle, GWLP_WNDPROC);
  if (library == 0 || !SetPropW(handle, LibraryProcedureProperty, reinterpret_cast<HANDLE>(library))) return;
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sessionProcedure));
}
