// The Windows clipboard's plain text, on CF_UNICODETEXT through the Win32 calls
// themselves. Qt's own Windows clipboard turns CRLF into LF when it reads, so the
// engine would see other line breaks than the user copied; here every code unit
// comes through as it was put there. Standard C++ only in this header (no
// <windows.h>, no Qt), so the window's adapter builds on any platform.
// Call these from one thread, the window's: the first call makes the hidden
// window that opens the clipboard and owns what this program puts there.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quiztidy::win32 {

// How long to wait for a clipboard that another program holds open: at most
// `attempts` tries to open it, `pause` apart. Sent messages (another program
// emptying the clipboard this one owns) are handled during the pauses.
struct ClipboardRetry {
  int attempts = 10;
  std::chrono::milliseconds pause{30};
};

// The clipboard's text, unit for unit; the empty text when it holds no text
// (nothing, or only other formats). No value when it could not be opened within
// `retry` or its text could not be fetched. The text ends at its first NUL, as
// every Windows program reads it, or at the end of its memory block.
[[nodiscard]] std::optional<std::u16string> readClipboardText(ClipboardRetry retry = {});

// Empties the clipboard and puts `text` on it as its only content. False when
// `text` holds a NUL (every reader would cut it there) or the clipboard could not
// be opened within `retry`: the clipboard then keeps what it held. False too when
// the emptied clipboard did not take the text. Never throws.
[[nodiscard]] bool writeClipboardText(std::u16string_view text, ClipboardRetry retry = {});

}  // namespace quiztidy::win32
