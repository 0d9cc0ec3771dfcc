// snowcaster-end-session: asks the game's window what Windows asks every
// window at log-off, whether the session may end and then that it ends,
// and exits 0 when the window let it. The game should then end by itself.
#include <windows.h>

#include <cstdio>

int main() {
  const HWND window = FindWindowW(nullptr, L"Winter is coming.");
  if (window == nullptr) {
    std::fprintf(stderr, "no window titled \"Winter is coming.\"\n");
    return 1;
  }
  // A window that does not answer within this is taken as refusing.
  constexpr UINT AnswerTimeoutMillis = 5000;
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                          AnswerTimeoutMillis, &answer) == 0 ||
      answer == FALSE) {
    std::fprintf(stderr, "the window did not let the session end\n");
    return 1;
  }
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, AnswerTimeoutMillis,
                      &answer);
  return 0;
}
