#include "ui/clipboard.h"

#include <memory>

#include <QStringView>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "ui/windows_clipboard.h"
#endif

namespace quiztidy::ui {

QString withNativeLineEnds(const QString& text) {
#ifdef Q_OS_WIN
  constexpr QStringView kLineEnd = u"\r\n";
#else
  constexpr QStringView kLineEnd = u"\n";
#endif
  QString native;
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    if (unit != u'\r' && unit != u'\n') continue;
    if (from == 0) native.reserve(text.size() + text.size() / 8);
    native.append(QStringView(text).sliced(from, i - from)).append(kLineEnd);
    if (unit == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    from = i + 1;
  }
  if (from == 0) return text;
  return native.append(QStringView(text).sliced(from));
}

std::optional<QString> SystemClipboard::readText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    return std::nullopt;
  }
  // Some platforms give no data at all for an empty clipboard. Plain text
  // only: QClipboard::text() would fall back to the HTML source of a
  // clipboard that holds rich text without a plain form.
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  return data != nullptr && data->hasText() ? data->text() : QString();
}

bool SystemClipboard::clearAndWriteText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    return false;
  }
  // Made before the clipboard is cleared, so that running out of memory here
  // leaves the clipboard with what it held.
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  clipboard->clear(QClipboard::Clipboard);
  clipboard->setMimeData(data.release(), QClipboard::Clipboard);  // takes ownership
  // Qt reports no failure of its own. Reading back tells whether the text is
  // what the clipboard now gives: while this process owns the clipboard the
  // reading is answered in process, without asking another program.
  return readText() == text;
}

std::optional<QString> PrimarySelection::readText() {
  return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

bool PrimarySelection::clearAndWriteText(const QString& text) {
  QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
  return true;
}

std::unique_ptr<Clipboard> makePrimarySelection() {
  if (!QGuiApplication::clipboard()->supportsSelection()) return nullptr;
  return std::make_unique<PrimarySelection>();
}

std::unique_ptr<Clipboard> makeProgramClipboard() {
#ifdef Q_OS_WIN
  return std::make_unique<WindowsClipboard>();
#else
  return std::make_unique<SystemClipboard>();
#endif
}

}  // namespace quiztidy::ui
