/*
 * Carries text between QString and the UTF-16 strings of the Win32 calls, with their default retry
 * both ways.
 */
#include "ui/windows_clipboard.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/win32_clipboard.h"

namespace quiztidy::ui {

std::optional<QString> WindowsClipboard::readText() {
  const std::optional<std::u16string> text = win32::readClipboardText();
  // A clipboard without text gives an empty QString instead.
  if (!text) return std::nullopt;
  return QString::fromStdU16String(*text);
}

bool WindowsClipboard::clearAndWriteText(const QString& text) {
  // The QString's own code units, unconverted.
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
  // False for a text holding a NUL, before the clipboard is even opened.
  return win32::writeClipboardText(units);
}

}  // namespace quiztidy::ui
