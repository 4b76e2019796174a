// The system clipboard as the window uses it: plain text only. The actions go
// through this interface, so a test can put a clipboard of its own in place of
// the system's one.
#pragma once

#include <memory>
#include <optional>

#include <QString>

namespace quiztidy::ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's plain text; the empty text when it holds none (nothing, or
  // only a picture or other data). No value when it cannot be read at all.
  [[nodiscard]] virtual std::optional<QString> readText() = 0;

  // Clears the clipboard, then puts `text` on it as its only content, plain
  // text. False when the clipboard did not take it; what it held before may
  // then still be there.
  [[nodiscard]] virtual bool clearAndWriteText(const QString& text) = 0;

 protected:
  Clipboard() = default;
  Clipboard(const Clipboard&) = default;
  Clipboard& operator=(const Clipboard&) = default;
};

// `text` with each CRLF, lone CR and lone LF written as the platform's own line
// end: CRLF on Windows, LF elsewhere (X11, Wayland). Every other character,
// U+2028 and U+2029 among them, stays as it is. Whatever the program puts on
// the clipboard goes through here, so that other programs paste it as lines.
[[nodiscard]] QString withNativeLineEnds(const QString& text);

// The platform's clipboard, through QGuiApplication::clipboard().
class SystemClipboard final : public Clipboard {
 public:
  [[nodiscard]] std::optional<QString> readText() override;
  [[nodiscard]] bool clearAndWriteText(const QString& text) override;
};

// The platform's primary selection (X11): the text selected last anywhere,
// which a middle click pastes.
class PrimarySelection final : public Clipboard {
 public:
  [[nodiscard]] std::optional<QString> readText() override;
  [[nodiscard]] bool clearAndWriteText(const QString& text) override;
};

// The primary selection where the platform has one, else none.
[[nodiscard]] std::unique_ptr<Clipboard> makePrimarySelection();

// The clipboard the program uses: on Windows CF_UNICODETEXT directly
// (WindowsClipboard, which keeps the line breaks as copied), elsewhere Qt's
// (SystemClipboard).
[[nodiscard]] std::unique_ptr<Clipboard> makeProgramClipboard();

}  // namespace quiztidy::ui
