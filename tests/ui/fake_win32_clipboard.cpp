/*
 * Backs the Win32 clipboard calls with one static in-memory object, so its text, flags and counts
 * carry over between tests in a process.
 */
#include "fake_win32_clipboard.h"

#include "ui/win32_clipboard.h"

namespace quiztidy {

testing::FakeWin32Clipboard& testing::fakeWin32Clipboard() {
  static FakeWin32Clipboard clipboard;
  return clipboard;
}

std::optional<std::u16string> win32::readClipboardText(ClipboardRetry /*retry*/) {
  auto& clipboard = testing::fakeWin32Clipboard();
  ++clipboard.reads;
  return clipboard.held;
}

bool win32::writeClipboardText(std::u16string_view text, ClipboardRetry /*retry*/) {
  auto& clipboard = testing::fakeWin32Clipboard();
  ++clipboard.writes;
  // A clipboard without a value refuses writes too; the refused attempt is still counted.
  if (clipboard.refuseWrites || !clipboard.held) return false;
  clipboard.held = std::u16string(text);
  return true;
}

}  // namespace quiztidy
