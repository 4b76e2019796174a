// The Windows clipboard for the window: plain text on CF_UNICODETEXT through
// the Win32 calls of win32_clipboard.h, so that a copied text reaches the engine
// with its line breaks (CRLF, a lone CR, a lone LF) exactly as it was copied,
// and the result goes back the same way. Qt's own Windows clipboard would give
// LF for CRLF.
#pragma once

#include <optional>

#include <QString>

#include "ui/clipboard.h"

namespace quiztidy::ui {

class WindowsClipboard final : public Clipboard {
 public:
  [[nodiscard]] std::optional<QString> readText() override;
  [[nodiscard]] bool clearAndWriteText(const QString& text) override;
};

}  // namespace quiztidy::ui
