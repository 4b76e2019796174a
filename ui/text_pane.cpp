/*
 * Keeps the pane's caret and anchor, changes its text, and turns places in the text into places in
 * the view and back. Inserts, deletes, cut and paste all come down to replaceRange, which records
 * the edit and hands it to apply; undo and redo go to apply directly. Caret moves that change no
 * text go through setCursorPosition. Either way the order is model first, then scroll bars, then
 * scrolling to the caret, then the announcement, since each step reads what the one before it
 * left. The vertical scroll bar counts lines, the horizontal one pixels.
 */
#include "ui/text_pane.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollBar>

#include "ui/clipboard.h"
#include "ui/text_pane_accessible.h"

namespace quiztidy::ui {
namespace {

constexpr int kMargin = 4;  // pixels between the frame and the text
// Also the room kept after the longest line and the least width of a grapheme's box.
constexpr int kCaretWidth = 1;

}  // namespace

// The pane owns this primary selection through systemSelection_, and selection_ only points at it.
// A null result leaves selection_ null, which offerSelection takes as having none.
TextPane::TextPane(Clipboard& clipboard, QWidget* parent) : TextPane(clipboard, nullptr, parent) {
  systemSelection_ = makePrimarySelection();
  selection_ = systemSelection_.get();
}

TextPane::TextPane(Clipboard& clipboard, Clipboard* selection, QWidget* parent)
    : QAbstractScrollArea(parent), clipboard_(clipboard), selection_(selection) {
  installPaneAccessible();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  // The model measures with this font, so it is set before updateScrollBars asks for the line
  // height and the widest line.
  model_.setFont(font());
  updateScrollBars();
}

// Defined here, where Clipboard is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
TextPane::~TextPane() = default;

void TextPane::setText(const QString& text) {
  // The composed text is dropped before the reset, so that anything the input method does in
  // answer finds nothing being composed.
  if (!preedit_.isEmpty()) {
    preedit_.clear();
    QGuiApplication::inputMethod()->reset();
  }
  // Only a screen reader is told the old text, and only while one listens.
  const QString old = accessibilityListens() ? model_.text() : QString();
  model_.setText(text);
  // Marks and undo steps hold places in the old text and mean nothing in the new one.
  marks_.clear();
  history_.clear();
  cursor_ = anchor_ = 0;
  goalX_.reset();
  updateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  restartBlinking();
  viewport()->update();
  announceTextReplaced(*this, old);
  announceCaret();
}

QString TextPane::selectedText() const {
  const auto [from, to] = std::minmax({anchor_, cursor_});
  return model_.mid(from, to - from);
}

// With `select` the anchor stays where it was; without it the anchor follows and the selection is
// gone. Ending the history's step keeps typing at the new place from joining what was typed before
// the move.
void TextPane::setCursorPosition(qsizetype position, bool select) {
  cursor_ = model_.validPosition(position);
  if (!select) anchor_ = cursor_;
  goalX_.reset();
  history_.endStep();
  ensureCaretVisible();
  restartBlinking();
  viewport()->update();
  announceCaret();
}

// The ends may come in either order: select(8, 3) puts the anchor at 8 and the caret at 3, and
// selectedText still gives [3, 8). The primary selection is not touched here, so callers that
// select for the user offer it themselves, as selectAll does.
void TextPane::select(qsizetype from, qsizetype to) {
  anchor_ = model_.validPosition(from);
  setCursorPosition(to, true);
}

void TextPane::selectAll() {
  select(0, model_.size());
  offerSelection();
}

bool TextPane::canPaste() const {
  const std::optional<QString> pasteable = clipboard_.readText();
  return pasteable && !pasteable->isEmpty();
}

// False for an empty text and when the whole text is selected already.
bool TextPane::canSelectAll() const {
  const auto [from, to] = std::minmax({anchor_, cursor_});
  return model_.size() > 0 && (from > 0 || to < model_.size());
}

void TextPane::offerSelection() {
  if (selection_ == nullptr || !hasSelection()) return;
  // Like a keyboard copy, a selection that the platform did not take has no message.
  static_cast<void>(selection_->clearAndWriteText(withNativeLineEnds(selectedText())));
}

void TextPane::announceCaret() {
  // The input method belongs to the whole application and serves the widget with the focus, so a
  // pane without it stays quiet.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  announceCursor(*this, announcedSelection_);
  announceDescription(*this, describedMarks_);
}

void TextPane::setMarks(const std::vector<TextMark>& marks) {
  marks_.set(marks, model_);
  viewport()->update();
  // The caret has not moved, but its line may have gained or lost marks.
  announceDescription(*this, describedMarks_);
}

// The range is clamped, not refused. An end before the start becomes the start: in a text of 10,
// the range 7 to 3 turns into an insertion at 7. An edit that removes and inserts nothing leaves
// no undo step.
void TextPane::replaceRange(qsizetype from, qsizetype to, const QString& with, EditHistory::Kind kind) {
  from = std::clamp<qsizetype>(from, 0, model_.size());
  to = std::clamp<qsizetype>(to, from, model_.size());
  if (from == to && with.isEmpty()) return;
  // Recorded before apply, while the model still holds the text that is to go.
  history_.record({from, model_.mid(from, to - from), with}, kind);
  apply(from, to, with);
}

// Makes an edit without recording it. The line count, the edited line and the removed text are
// read first, as the replacement changes them all.
void TextPane::apply(qsizetype from, qsizetype to, const QString& with) {
  const qsizetype lines = lineCount();
  const qsizetype line = model_.lineOf(from);
  const QString removed = model_.mid(from, to - from);
  model_.replace(from, to, with);
  const bool hadMarks = !marks_.empty();
  marks_.clear();
  // An input method, and an undo of what it did, may end inside a CRLF or a
  // grapheme: the caret stands at the place before.
  cursor_ = anchor_ = model_.validPosition(from + with.size());
  goalX_.reset();
  // The bars get their new range before the caret is scrolled to: a scroll bar cuts a value to its
  // range, so with the old one a caret on a newly added last line could stay out of view.
  updateScrollBars();
  ensureCaretVisible();
  restartBlinking();
  // Within a line, only that line is drawn again, unless marks went with the edit.
  if (lines == lineCount() && !hadMarks) {
    updateLine(line);
  } else {
    viewport()->update();
  }
  // The change is told before the caret, whose new offset only makes sense in the new text.
  announceTextChanged(*this, from, removed, with);
  announceCaret();
}

void TextPane::insert(const QString& typed, EditHistory::Kind kind) {
  const auto [from, to] = std::minmax({anchor_, cursor_});
  replaceRange(from, to, typed, kind);
}

// The history holds the edit already: it is made, not recorded again.
void TextPane::applyHistory(const std::optional<EditHistory::Edit>& edit) {
  // The edit must be worded as it is to be made now, with `removed` the text that stands there.
  // Taking back "abc" typed at 5 means removing [5, 8) and inserting nothing.
  if (edit) apply(edit->position, edit->position + edit->removed.size(), edit->inserted);
}

void TextPane::undo() { applyHistory(history_.undo()); }

void TextPane::redo() { applyHistory(history_.redo()); }

void TextPane::removeSelected() {
  if (hasSelection()) insert(QString());
}

// A selection removed is a step of its own, before any run of deletes.
void TextPane::removeSelectionOr(qsizetype otherEnd, EditHistory::Kind kind) {
  if (hasSelection()) return insert(QString());
  // `otherEnd` lies before the caret for the backward deletes and after it for the forward ones.
  // When it equals the caret, the range is empty and replaceRange does nothing.
  const auto [from, to] = std::minmax({cursor_, otherEnd});
  replaceRange(from, to, QString(), kind);
}

void TextPane::backspace() { removeSelectionOr(model_.backspaceFrom(cursor_), EditHistory::Kind::Deleting); }

void TextPane::deleteForward() { removeSelectionOr(model_.nextPosition(cursor_), EditHistory::Kind::Deleting); }

void TextPane::deleteWordBack() { removeSelectionOr(model_.previousWordStart(cursor_), EditHistory::Kind::Other); }

void TextPane::deleteWordForward() { removeSelectionOr(model_.nextWordStart(cursor_), EditHistory::Kind::Other); }

void TextPane::breakLine() { insert(QStringLiteral("\n")); }

void TextPane::copy() {
  if (!hasSelection()) return;
  // A keyboard copy has no message of its own: a clipboard that did not take
  // the text keeps what it held.
  static_cast<void>(clipboard_.clearAndWriteText(withNativeLineEnds(selectedText())));
}

void TextPane::cut() {
  // The copy comes first, since removing the text also ends the selection.
  copy();
  removeSelected();
}

void TextPane::paste() {
  if (const std::optional<QString> copied = clipboard_.readText()) insert(*copied);
}

// Rounded up to whole pixels so that lines do not overlap, and at least 1 because visibleLines and
// lineAtY divide by it.
int TextPane::lineHeight() const { return std::max(1, static_cast<int>(std::ceil(model_.metrics().lineSpacing()))); }

// Counts whole lines below the top margin: a view 100 high with lines of 16 shows (100 - 4) / 16 =
// 6. A view too low for one line still counts as one, so paging and scrolling to the caret keep
// working.
int TextPane::visibleLines() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

int TextPane::lineTop(qsizetype line) const {
  return kMargin + static_cast<int>(line - verticalScrollBar()->value()) * lineHeight();
}

// The x in the text that the view's left edge shows.
double TextPane::textLeft() const { return horizontalScrollBar()->value() - kMargin; }

qsizetype TextPane::lineAtY(int y) const {
  const int offset = y - kMargin;
  // Division cuts towards zero, so places above the first line are rounded away from it by hand.
  // With lines of 16, offsets -1 to -16 give one line up and -17 gives two.
  const int lines = offset >= 0 ? offset / lineHeight() : -((lineHeight() - 1 - offset) / lineHeight());
  return std::clamp<qsizetype>(verticalScrollBar()->value() + lines, 0, lineCount() - 1);
}

qsizetype TextPane::positionAtPoint(const QPoint& point) const {
  return model_.positionAtX(lineAtY(point.y()), point.x() + textLeft());
}

double TextPane::caretX() const {
  if (preedit_.isEmpty()) return model_.xOf(cursor_);
  // While text is composed, the piece around the caret is laid out with that text put in at the
  // caret. With a piece starting at 100, the caret at 104 and the composing caret at 2, the place
  // asked for is 6, and piece.x brings the result back to the line's start.
  const TextModel::Piece piece = model_.pieceAt(model_.lineOf(cursor_), cursor_);
  const auto layout = model_.layOut(piece, preedit_, cursor_);
  return piece.x + layout->lineAt(0).cursorToX(static_cast<int>(cursor_ - piece.start + preeditCursor_));
}

QRect TextPane::caretRect() const {
  const int left = static_cast<int>(std::floor(caretX() - textLeft()));
  return {left, lineTop(model_.lineOf(cursor_)), kCaretWidth, lineHeight()};
}

QRect TextPane::characterRect(qsizetype position) const {
  position = model_.validPosition(position);
  const qsizetype line = model_.lineOf(position);
  const double from = model_.xOf(position);
  const qsizetype next = model_.nextPosition(position);
  const double to = position < model_.lineEnd(line) ? model_.xOf(next) : from + kCaretWidth;
  // In right-to-left text the next place lies to the left, so the lower x is the box's left side
  // and the width is the absolute distance.
  const double left = std::min(from, to) - textLeft();
  return {static_cast<int>(std::floor(left)), lineTop(line), std::max(kCaretWidth, static_cast<int>(std::ceil(std::abs(to - from)))),
          lineHeight()};
}

void TextPane::updateScrollBars() {
  const int lines = visibleLines();
  // The last line stops at the view's bottom: 100 lines with 6 in view give a last top line of 94.
  const qsizetype lastTop = std::max<qsizetype>(0, lineCount() - lines);
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<qsizetype>(lastTop, INT_MAX)));
  verticalScrollBar()->setPageStep(lines);
  verticalScrollBar()->setSingleStep(1);
  // Wide enough for the caret after the end of the longest line.
  barsWidest_ = model_.widest();
  const double content = std::ceil(barsWidest_) + 2 * kMargin + kCaretWidth;
  // Clamped as a double, because converting one too large for an int is undefined.
  const double hidden = std::clamp(content - viewport()->width(), 0.0, static_cast<double>(INT_MAX));
  horizontalScrollBar()->setRange(0, static_cast<int>(hidden));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(lineHeight());
}

void TextPane::ensureCaretVisible() {
  QScrollBar* vertical = verticalScrollBar();
  const auto line = static_cast<int>(std::min<qsizetype>(model_.lineOf(cursor_), INT_MAX));
  if (line < vertical->value()) {
    vertical->setValue(line);
  } else if (line >= vertical->value() + visibleLines()) {
    vertical->setValue(line - visibleLines() + 1);
  }
  // Past a side the view jumps a quarter of its width beyond the caret, as
  // the desktop's text boxes do, so that typing on scrolls it once in a while.
  QScrollBar* horizontal = horizontalScrollBar();
  const double x = caretX();
  const int room = std::max(0, viewport()->width() - 2 * kMargin - kCaretWidth);
  const int jump = room / 4;
  if (x < horizontal->value()) {
    horizontal->setValue(static_cast<int>(std::floor(x)) - jump);
  } else if (x > horizontal->value() + room) {
    // In a view 300 wide the room is 291 and the jump 72. A caret at 400 scrolls the view to 400 -
    // 291 + 72 = 181, which leaves 72 pixels free to its right.
    horizontal->setValue(static_cast<int>(std::ceil(x)) - room + jump);
  }
}

// Each call shows the caret at once and starts its time afresh, so it stays visible while it
// moves. The timer runs at half the flash time, once for showing and once for hiding: 1000 ms
// gives 500. A flash time of zero or less leaves the caret steady.
void TextPane::restartBlinking() {
  caretShown_ = hasFocus();
  const int flashTime = QApplication::cursorFlashTime();
  if (caretShown_ && flashTime > 0) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
}

void TextPane::updateLine(qsizetype line) {
  viewport()->update(QRect(0, lineTop(line), viewport()->width(), lineHeight()));
}

}  // namespace quiztidy::ui
