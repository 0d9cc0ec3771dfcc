#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/Desktop.h"
#include "app/Signals.h"

namespace {

// The sleep granularity asked for while the game runs, in milliseconds.
constexpr UINT FineSleepPeriodMillis = 1;

// What a player can do where the graphics driver gives no OpenGL 3.3.
constexpr const char* UpdateTheDriver =
    "Snowcaster draws with OpenGL 3.3, which the graphics driver provides. Update the graphics driver (from "
    "the maker of the graphics card or of the computer, or through Windows Update), then start the game "
    "again.";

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

// The line on the error stream; where that reaches no one, the box's text
// in a message box that waits for the player.
void reportWithBox(const char* line, const std::string& boxText) {
  std::cerr << line << std::endl;
  if (!errorOutputAttached()) MessageBoxA(nullptr, boxText.c_str(), "Snowcaster", MB_OK | MB_ICONERROR);
}

}  // namespace

void attachErrorOutput() {
  if (errorOutputAttached()) return;  // redirected by whoever started the game
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // The C streams were set up before there was a console: stderr now writes
  // to it, and std::cerr through stderr. The process's handle follows, so
  // that a failure later knows the line reached the console.
  if (std::freopen("CONOUT$", "w", stderr) != nullptr)
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
}

void reportStartFailure(const char* line) { reportWithBox(line, line); }

void reportGraphicsFailure(const char* line) {
  std::string text = std::string(line) + "\n\n" + UpdateTheDriver;
  const char* detail = nullptr;
  if (glfwGetError(&detail) != GLFW_NO_ERROR && detail != nullptr) text += std::string("\n\n") + detail;
  reportWithBox(line, text);
}

void keepControllerLibraryLoaded() {
  // One more reference, never given back: the windowing library's own
  // FreeLibrary at its end then leaves the library where it is.
  LoadLibraryW(L"xinput1_4.dll");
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

// Not owned, only held: the name is there while any handle to it is.
RunningMark::RunningMark() : handle(CreateMutexW(nullptr, FALSE, L"" SNOWCASTER_RUNNING_MUTEX)) {}
RunningMark::~RunningMark() {
  if (handle != nullptr) CloseHandle(handle);
}
