// Prints the clipboard's CF_UNICODETEXT as another Windows program reads it:
// every code unit up to the first NUL (or the end of its block), as UTF-8 on
// stdout with nothing added, so its CR and LF units stay as they are. The
// end-to-end test runs it under Wine to see the clipboard from the Windows
// side. Exit codes: 0 printed; 1 the clipboard holds no CF_UNICODETEXT;
// 2 the clipboard could not be opened; 3 the text is no valid UTF-16.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Another program may hold the clipboard open for a moment.
bool openClipboard() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(20);
  }
  return false;
}

}  // namespace

int main() {
  if (!openClipboard()) {
    std::fprintf(stderr, "clipboard_text: the clipboard could not be opened\n");
    return 2;
  }
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) {
    CloseClipboard();
    std::fprintf(stderr, "clipboard_text: no CF_UNICODETEXT on the clipboard\n");
    return 1;
  }
  std::wstring text;
  if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
    const SIZE_T capacity = GlobalSize(data) / sizeof(wchar_t);
    SIZE_T length = 0;
    while (length < capacity && units[length] != L'\0') ++length;
    text.assign(units, length);
    GlobalUnlock(data);
  }
  CloseClipboard();

  std::string bytes;
  if (!text.empty()) {
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
      std::fprintf(stderr, "clipboard_text: the text is no valid UTF-16\n");
      return 3;
    }
    bytes.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        bytes.data(), size, nullptr, nullptr);
  }
  // Straight to the handle: the C library's text mode would turn LF into CRLF.
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (!bytes.empty() &&
      (!WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
       written != bytes.size())) {
    return 2;
  }
  return 0;
}
