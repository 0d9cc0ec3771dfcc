// snowcaster-message-text: prints the text of the message box titled
// "Snowcaster", as UTF-8, and exits 0; exits 1 where there is no such box.
// A message box shows its text in the static control it numbers 0xFFFF.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  constexpr int MessageTextControl = 0xFFFF;
  const HWND box = FindWindowW(nullptr, L"Snowcaster");
  const HWND text = box != nullptr ? GetDlgItem(box, MessageTextControl) : nullptr;
  if (text == nullptr) {
    std::fprintf(stderr, "no message box titled \"Snowcaster\"\n");
    return 1;
  }
  std::wstring wide(static_cast<size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
  wide.resize(static_cast<size_t>(GetWindowTextW(text, wide.data(), static_cast<int>(wide.size()))));
  std::string bytes(
      static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                              0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                      static_cast<int>(bytes.size()), nullptr, nullptr);
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return 0;
}
