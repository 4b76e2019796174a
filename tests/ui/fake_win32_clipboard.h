// An in-memory stand-in for the Win32 calls of ui/win32_clipboard.h, linked in
// their place, so that the window's Windows clipboard adapter can be tested on
// any platform. The real calls are tested on Wine's clipboard
// (win32_clipboard_test).
#pragma once

#include <optional>
#include <string>

namespace quiztidy::testing {

struct FakeWin32Clipboard {
  // What the clipboard holds; no value: it cannot be opened.
  std::optional<std::u16string> held = std::u16string();
  bool refuseWrites = false;
  int reads = 0;
  int writes = 0;
};

// The one clipboard that the stand-in calls use.
FakeWin32Clipboard& fakeWin32Clipboard();

}  // namespace quiztidy::testing
