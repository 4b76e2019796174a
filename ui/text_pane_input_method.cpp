// The pane and the input method: what it commits replaces the range it names,
// what it composes is drawn at the caret, and it is told the text around the
// caret and where the caret stands.
#include <algorithm>
#include <cmath>

#include <QInputMethodEvent>
#include <QTextCharFormat>

#include "ui/text_pane.h"

namespace quiztidy::ui {

// What the input method commits goes into the text, in place of the range it
// names around the caret (or of the selection); what it is still composing is
// only drawn, at the caret, with the formats it asks for (underlined when it
// asks for none).
void TextPane::inputMethodEvent(QInputMethodEvent* event) {
  preedit_.clear();
  preeditFormats_.clear();
  preeditCursor_ = 0;
  preeditWidth_ = 0;
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    auto [from, to] = std::minmax({anchor_, cursor_});
    if (event->replacementStart() != 0 || event->replacementLength() > 0) {
      // The part of the named range that lies in the text.
      const qsizetype start = cursor_ + event->replacementStart();
      from = std::clamp<qsizetype>(start, 0, model_.size());
      to = std::clamp<qsizetype>(start + event->replacementLength(), from, model_.size());
    }
    replaceRange(from, to, event->commitString(), EditHistory::Kind::Committing);
  }
  preedit_ = event->preeditString();
  preeditCursor_ = preedit_.size();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = std::clamp<qsizetype>(attribute.start, 0, preedit_.size());
    } else if (attribute.type == QInputMethodEvent::TextFormat && !preedit_.isEmpty()) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      select(attribute.start, attribute.start + attribute.length);
    }
  }
  if (!preedit_.isEmpty()) {
    if (preeditFormats_.isEmpty()) {
      QTextCharFormat underlined;
      underlined.setFontUnderline(true);
      preeditFormats_.append({0, static_cast<int>(preedit_.size()), underlined});
    }
    const TextModel::Piece piece = model_.pieceAt(model_.lineOf(cursor_), cursor_);
    preeditWidth_ = model_.layOut(piece, preedit_, cursor_)->lineAt(0).horizontalAdvance() -
                    model_.layOut(piece)->lineAt(0).horizontalAdvance();
  }
  ensureCaretVisible();
  restartBlinking();
  viewport()->update();
  event->accept();
}

std::pair<qsizetype, qsizetype> TextPane::surrounding() const {
  const qsizetype line = model_.lineOf(cursor_);
  qsizetype from = std::max(model_.lineStart(line), cursor_ - kSurroundingUnits);
  qsizetype to = std::min(model_.lineEnd(line), cursor_ + kSurroundingUnits);
  // Never half a surrogate pair at either end.
  if (from > model_.lineStart(line) && QChar::isLowSurrogate(model_.unitAt(from))) ++from;
  if (to < model_.lineEnd(line) && QChar::isHighSurrogate(model_.unitAt(to - 1))) --to;
  return {from, to};
}

QVariant TextPane::inputMethodQuery(Qt::InputMethodQuery query) const {
  const auto [from, to] = surrounding();
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return caretRect().translated(viewport()->pos());
    case Qt::ImAnchorRectangle: {
        const int left = static_cast<int>(std::floor(model_.xOf(anchor_) - textLeft()));
      return QRect(left, lineTop(model_.lineOf(anchor_)), 1, lineHeight()).translated(viewport()->pos());
    }
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return static_cast<int>(cursor_ - from);
    case Qt::ImAnchorPosition: return static_cast<int>(std::clamp(anchor_, from, to) - from);
    case Qt::ImSurroundingText: return model_.mid(from, to - from);
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImTextBeforeCursor: return model_.mid(from, cursor_ - from);
    case Qt::ImTextAfterCursor: return model_.mid(cursor_, to - cursor_);
    case Qt::ImAbsolutePosition: return static_cast<qlonglong>(cursor_);
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImReadOnly: return false;
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace quiztidy::ui
