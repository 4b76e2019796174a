// The pane's drawing and what it does with the keys, the mouse and drops; the
// input method's part is in text_pane_input_method.cpp.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTimer>
#include <QTimerEvent>
#include <QToolTip>

#include "ui/clipboard.h"
#include "ui/text_pane.h"
#include "ui/captions.h"

namespace quiztidy::ui {
namespace {

// How often the view scrolls towards the mouse held past an edge.
constexpr int kDragScrollMilliseconds = 50;

enum class Motion {
  PreviousChar, NextChar, PreviousWord, NextWord, PreviousLine, NextLine,
  PreviousPage, NextPage, LineStart, LineEnd, TextStart, TextEnd,
};

// The platform's keys for each move, and with the selection extended.
struct MoveKeys {
  QKeySequence::StandardKey move;
  QKeySequence::StandardKey select;
  Motion motion;
};

// runMove takes the first row whose keys match, in either form, so one row covers a motion with
// and without selecting.
constexpr MoveKeys kMoves[] = {
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousLine},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextLine},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::TextEnd},
};

}  // namespace

// One row serves both the keys and the context menu. The menu calls `can` without a null check, so
// a row with a caption must have one. The keys call `run` without asking `can`, so each `run`
// method has to cope with having nothing to do.
struct TextPane::Command {
  QKeySequence::StandardKey keys;
  const char16_t* caption;  // none: the keys alone reach it
  void (TextPane::*run)();
  bool (TextPane::*can)() const;
  bool separatorBefore;
};

const std::vector<TextPane::Command>& TextPane::commands() {
  // The rows with captions are in the order the menu shows them. The table holds pointers to
  // members and no pane, so all panes share it.
  static const std::vector<Command> table{
      {QKeySequence::Undo, kUndoMenuEntry, &TextPane::undo, &TextPane::canUndo, false},
      {QKeySequence::Redo, kRedoMenuEntry, &TextPane::redo, &TextPane::canRedo, false},
      {QKeySequence::Cut, kCutMenuEntry, &TextPane::cut, &TextPane::hasSelection, true},
      {QKeySequence::Copy, kCopyMenuEntry, &TextPane::copy, &TextPane::hasSelection, false},
      {QKeySequence::Paste, kPasteMenuEntry, &TextPane::paste, &TextPane::canPaste, false},
      {QKeySequence::Delete, kDeleteMenuEntry, &TextPane::deleteForward, &TextPane::hasSelection, false},
      {QKeySequence::SelectAll, kSelectAllMenuEntry, &TextPane::selectAll, &TextPane::canSelectAll, true},
      {QKeySequence::Backspace, nullptr, &TextPane::backspace, nullptr, false},
      {QKeySequence::DeleteStartOfWord, nullptr, &TextPane::deleteWordBack, nullptr, false},
      {QKeySequence::DeleteEndOfWord, nullptr, &TextPane::deleteWordForward, nullptr, false},
      {QKeySequence::InsertParagraphSeparator, nullptr, &TextPane::breakLine, nullptr, false},
      {QKeySequence::InsertLineSeparator, nullptr, &TextPane::breakLine, nullptr, false},
  };
  return table;
}

void TextPane::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  const double left = textLeft();
  const qsizetype first = lineAtY(event->rect().top());
  const qsizetype last = lineAtY(event->rect().bottom());
  const MarkLook look = marks_.empty() ? MarkLook{} : markLook(palette());
  for (qsizetype line = first; line <= last; ++line) {
    // The mark first: the selection that the line's layout draws covers it.
    if (marks_.marks(line)) drawMark(painter, lineTop(line), look);
    drawLine(painter, line, lineTop(line), left, left + viewport()->width());
  }
  if (caretShown_) painter.fillRect(caretRect(), palette().text());
  // Pieces drawn for the first time have their shaped widths now.
  if (std::ceil(model_.widest()) != std::ceil(barsWidest_)) {
    QTimer::singleShot(0, this, [this] { updateScrollBars(); });
  }
}

void TextPane::drawMark(QPainter& painter, int top, const MarkLook& look) const {
  if (look.bar) {
    painter.fillRect(QRect(0, top, kMarkBarWidth, lineHeight()), palette().highlight());
  } else {
    painter.fillRect(QRect(0, top, viewport()->width(), lineHeight()), look.background);
  }
}

bool TextPane::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  showMarksTip(*static_cast<QHelpEvent*>(event));
  return event->isAccepted();
}

// The tip is plain text made rich, so that a quote that looks like markup
// shows as it was written, and kept from wrapping, which a rich tooltip
// would do at a few characters; it stays while the pointer is over its line.
void TextPane::showMarksTip(QHelpEvent& event) {
  const qsizetype line = lineAtY(event.pos().y());
  const QRect box(0, lineTop(line), viewport()->width(), lineHeight());
  const QString tip = box.contains(event.pos()) ? marks_.tipOf(line) : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return event.ignore();
  }
  const QString rich = QStringLiteral("<p style=\"white-space:pre\">%1</p>")
                           .arg(tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
  QToolTip::showText(event.globalPos(), rich, viewport(), box);
  event.accept();
}

// The text being composed goes in at the caret: the rest of the caret's line
// moves right to make room for it.
void TextPane::drawLine(QPainter& painter, qsizetype line, int top, double left, double right) const {
  const bool composing = !preedit_.isEmpty() && model_.lineOf(cursor_) == line;
  // With nothing composed in this line the index is -1, which matches no piece, so nothing is
  // drawn with composed text.
  const qsizetype composedIn = composing ? model_.pieceAt(line, cursor_).index : -1;
  // Pieces after the caret's are drawn farther right by the composed text's width, so one that
  // would end left of the view may still show. With the view at 500 and 80 composed, the search
  // starts at 420.
  TextModel::Piece piece = model_.pieceAtX(line, std::max(0.0, left - (composing ? preeditWidth_ : 0)));
  do {
    // The caret's own piece is not moved: its layout contains the composed text and makes the room
    // itself. Only the pieces after it shift.
    const double x = piece.x + (composing && piece.index > composedIn ? preeditWidth_ : 0);
    // Pieces come in order from left to right, so the first one beyond the right edge ends the
    // line.
    if (x > right) break;
    const bool withPreedit = piece.index == composedIn;
    const auto layout = model_.layOut(piece, withPreedit ? preedit_ : QString(), cursor_);
    // Starting early can bring in pieces that end left of the view; they are laid out to learn
    // their width but not drawn.
    if (x + layout->lineAt(0).horizontalAdvance() >= left) {
      layout->draw(&painter, QPointF(x - left, top), formatsOf(piece, withPreedit));
    }
  } while (model_.nextPiece(line, piece));
}

// The ranges returned count from the start of the piece's layout, not of the text. In a piece
// starting at 100 with the caret at 110 and 3 characters composed, position 105 becomes 5 and
// position 110 becomes 13.
QList<QTextLayout::FormatRange> TextPane::formatsOf(const TextModel::Piece& piece, bool composing) const {
  QList<QTextLayout::FormatRange> formats;
  // A place in the piece's layout, the composed text counted before the caret.
  const auto inLayout = [&](qsizetype position) {
    return static_cast<int>(position - piece.start + (composing && position >= cursor_ ? preedit_.size() : 0));
  };
  const auto [selectionStart, selectionEnd] = std::minmax({anchor_, cursor_});
  // The part of the selection inside this piece. When the two do not meet, `from` is not below
  // `to` and no range is added.
  const qsizetype from = std::max(selectionStart, piece.start);
  const qsizetype to = std::min(selectionEnd, piece.end);
  if (from < to) {
    QTextLayout::FormatRange selected;
    selected.start = inLayout(from);
    selected.length = inLayout(to) - selected.start;
    selected.format.setBackground(palette().highlight());
    selected.format.setForeground(palette().highlightedText());
    formats.append(selected);
  }
  if (!composing) return formats;
  for (QTextLayout::FormatRange format : preeditFormats_) {
    // The input method counts its formats from the start of the composed text, which begins at the
    // caret's place in the piece.
    format.start += static_cast<int>(cursor_ - piece.start);
    formats.append(format);
  }
  return formats;
}

void TextPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

// What stays in view moves as drawn; only what comes into view is drawn.
// The vertical bar counts lines. A mark's bar stands at the view's left edge
// whatever the text's scroll: a move sideways draws the marked view again.
void TextPane::scrollContentsBy(int dx, int dy) {
  const bool marksMove = dx != 0 && !marks_.empty();
  if (marksMove || std::abs(dx) >= viewport()->width() || std::abs(dy) >= visibleLines()) {
    return viewport()->update();
  }
  viewport()->scroll(dx, dy * lineHeight());
}

bool TextPane::runCommand(QKeyEvent* event) {
  for (const Command& command : commands()) {
    // The first matching row wins, and the caller goes on to the moves only when no row matches.
    if (!event->matches(command.keys)) continue;
    (this->*command.run)();
    return true;
  }
  // Backspace has no standard keys of its own off macOS.
  if (event->key() == Qt::Key_Backspace && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
    // Shift is left out of the test above, so Shift+Backspace deletes as well, while Ctrl or Alt
    // with it does not come here.
    backspace();
    return true;
  }
  return false;
}

bool TextPane::runMove(QKeyEvent* event) {
  for (const MoveKeys& keys : kMoves) {
    const bool extend = event->matches(keys.select);
    if (!extend && !event->matches(keys.move)) continue;
    const qsizetype line = model_.lineOf(cursor_);
    switch (keys.motion) {
      case Motion::PreviousChar: setCursorPosition(model_.previousPosition(cursor_), extend); break;
      case Motion::NextChar: setCursorPosition(model_.nextPosition(cursor_), extend); break;
      case Motion::PreviousWord: setCursorPosition(model_.previousWordStart(cursor_), extend); break;
      case Motion::NextWord: setCursorPosition(model_.nextWordStart(cursor_), extend); break;
      case Motion::PreviousLine: moveLines(-1, extend); break;
      case Motion::NextLine: moveLines(1, extend); break;
      case Motion::PreviousPage: moveLines(-visibleLines(), extend); break;
      case Motion::NextPage: moveLines(visibleLines(), extend); break;
      case Motion::LineStart: setCursorPosition(model_.lineStart(line), extend); break;
      case Motion::LineEnd: setCursorPosition(model_.lineEnd(line), extend); break;
      case Motion::TextStart: setCursorPosition(0, extend); break;
      case Motion::TextEnd: setCursorPosition(model_.size(), extend); break;
    }
    offerWhenShiftIsReleased_ = extend;
    return true;
  }
  return false;
}

// A page moves the view as far as the caret; past the first or the last
// line the caret goes to the text's start or end, and keeps its column.
void TextPane::moveLines(qsizetype lines, bool select) {
  const double x = goalX_ ? *goalX_ : model_.xOf(cursor_);
  const qsizetype line = model_.lineOf(cursor_) + lines;
  if (std::abs(lines) > 1) {
    QScrollBar* vertical = verticalScrollBar();
    vertical->setValue(static_cast<int>(std::clamp<qsizetype>(vertical->value() + lines, 0, vertical->maximum())));
  }
  if (line < 0) {
    setCursorPosition(0, select);
  } else if (line >= lineCount()) {
    setCursorPosition(model_.size(), select);
  } else {
    setCursorPosition(model_.positionAtX(line, x), select);
  }
  goalX_ = x;
}

void TextPane::keyPressEvent(QKeyEvent* event) {
  // Commands and moves come before typing, since keys such as Return carry text as well and would
  // otherwise be judged by it.
  if (runCommand(event) || runMove(event)) return;
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    return showContextMenu(viewport()->mapToGlobal(caretRect().bottomLeft()));
  }
  const QString typed = event->text();
  // Tab and Escape have text too, but it is a control character, so they go on to the base class
  // instead of into the text.
  if (!typed.isEmpty() && typed.front().category() != QChar::Other_Control) {
    return insert(typed, EditHistory::Kind::Typing);
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// Selecting with Shift and the keys ends when Shift is released: only then does
// the selection become the primary selection, once, whatever its size.
void TextPane::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift && offerWhenShiftIsReleased_) {
    // Cleared as the selection is offered, so a second release of Shift without a new selecting
    // move offers nothing.
    offerWhenShiftIsReleased_ = false;
    offerSelection();
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

// The range a press, a double click or a drag takes as one step at `position`. For characters it
// is empty, so a plain click selects nothing. A line is taken up to lineEnd, not to the start of
// the next line.
std::pair<qsizetype, qsizetype> TextPane::unitAround(qsizetype position) const {
  switch (unit_) {
    case Unit::Word: return model_.wordAround(position);
    case Unit::Line: {
      const qsizetype line = model_.lineOf(position);
      return {model_.lineStart(line), model_.lineEnd(line)};
    }
    case Unit::Character: break;
  }
  return {position, position};
}

void TextPane::mousePressEvent(QMouseEvent* event) {
  // A click ends the composing: what the input method has so far goes in.
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::MiddleButton && selection_ != nullptr) {
    // The text is read before anything moves, so a middle click with nothing to paste leaves the
    // caret and the selection alone.
    const std::optional<QString> selected = selection_->readText();
    if (selected && !selected->isEmpty()) {
      setCursorPosition(positionAtPoint(point));
      insert(*selected);
    }
    return event->accept();
  }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  selecting_ = true;
  // The timer runs from the last double click, so a press while it is active is the third click,
  // if it is close enough. The distance is across plus down: 3 right and 4 down counts as 7, which
  // is within a drag distance of 10.
  if (tripleClick_.isActive() &&
      (point - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance()) {
    tripleClick_.stop();
    unit_ = Unit::Line;
    pressedUnit_ = unitAround(positionAtPoint(point));
    return select(pressedUnit_.first, pressedUnit_.second);
  }
  unit_ = Unit::Character;
  setCursorPosition(positionAtPoint(point), event->modifiers().testFlag(Qt::ShiftModifier));
  // Taken from the anchor and not from the point: after a press with Shift the anchor is still the
  // old one, and a drag has to go on selecting from there.
  pressedUnit_ = {anchor_, anchor_};
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  const QPoint point = event->position().toPoint();
  // The release of the first click ended selecting, so it is turned on again here; a drag after
  // the double click then extends by words.
  selecting_ = true;
  unit_ = Unit::Word;
  // The word under the pointer: the grapheme whose box holds it.
  pressedUnit_ = unitAround(model_.positionAtX(lineAtY(point.y()), point.x() + textLeft(), true));
  select(pressedUnit_.first, pressedUnit_.second);
  doubleClickedAt_ = point;
  // The timer is stopped by the third click or by its first tick, whichever comes first.
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

// Keeps the unit first pressed selected whichever way the mouse goes. With the word 10 to 15
// pressed, dragging to the word 3 to 7 puts the anchor at 15 and the caret at 3; dragging to 20 to
// 24 puts them at 10 and 24. Back on the word itself, 10 to 15 remains.
void TextPane::extendSelection(const QPoint& point) {
  const bool under = unit_ != Unit::Character;
  const auto [from, to] = unitAround(model_.positionAtX(lineAtY(point.y()), point.x() + textLeft(), under));
  if (from < pressedUnit_.first) {
    // The anchor changes sides before the caret moves, as the extending move below takes the
    // anchor as it finds it.
    anchor_ = pressedUnit_.second;
    setCursorPosition(from, true);
  } else {
    anchor_ = pressedUnit_.first;
    setCursorPosition(std::max(to, pressedUnit_.second), true);
  }
}

// Past an edge the caret's line or column is out of view, and keeping it in
// view scrolls; the timer does so again while the mouse stays there.
void TextPane::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  // Kept for the timer, whose ticks bring no mouse position of their own.
  dragPoint_ = event->position().toPoint();
  extendSelection(dragPoint_);
  if (viewport()->rect().contains(dragPoint_)) {
    dragScroll_.stop();
  } else if (!dragScroll_.isActive()) {
    // Started only when it is not running: a restart at each move would put off the tick for as
    // long as the mouse keeps moving.
    dragScroll_.start(kDragScrollMilliseconds, this);
  }
}

// The press placed the caret and the moves selected: the release ends that,
// and what it selected becomes the primary selection.
void TextPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  // Later moves go to the base class, even if the button is down, until a press or double click
  // sets this again.
  selecting_ = false;
  dragScroll_.stop();
  offerSelection();
  event->accept();
}

void TextPane::dragEnterEvent(QDragEnterEvent* event) {
  // Qt sends the moves and the drop only to a widget that accepted the drag here, so anything
  // without text is turned away at once.
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void TextPane::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void TextPane::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return;
  // The caret goes to the drop point first, because inserting happens at the caret.
  setCursorPosition(positionAtPoint(event->position().toPoint()));
  insert(event->mimeData()->text());
  event->acceptProposedAction();
}

// The menu key gives a context menu event too, on X11 and Windows.
void TextPane::contextMenuEvent(QContextMenuEvent* event) {
  showContextMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                               : viewport()->mapToGlobal(caretRect().bottomLeft()));
}

void TextPane::showContextMenu(const QPoint& globalPosition) {
  // The menu can be a local variable because exec returns only after it has closed, and the
  // actions run from within that call.
  QMenu menu(this);
  for (const Command& command : commands()) {
    if (command.caption == nullptr) continue;
    if (command.separatorBefore) menu.addSeparator();
    QAction* action = menu.addAction(QString::fromUtf16(command.caption));
    // The keys are shown only: the pane itself handles them.
    action->setShortcut(QKeySequence(command.keys));
    // With this context the shortcut belongs to the menu's action alone and does not compete with
    // the pane's own key handling, which would otherwise find its keys taken.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // Asked once, as the menu is built; the entries do not change while it is open.
    action->setEnabled((this->*command.can)());
    connect(action, &QAction::triggered, this, command.run);
  }
  menu.exec(globalPosition);
}

void TextPane::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlinking();
  viewport()->update();
}

void TextPane::focusOutEvent(QFocusEvent* event) {
  // With the focus gone, the release of Shift would go to another widget, so a selection still
  // waiting for it is offered now.
  if (offerWhenShiftIsReleased_) {
    offerWhenShiftIsReleased_ = false;
    offerSelection();
  }
  QAbstractScrollArea::focusOutEvent(event);
  restartBlinking();
  viewport()->update();
}

void TextPane::timerEvent(QTimerEvent* event) {
  // The timer would repeat, so its first tick stops it; after that a press counts as a plain click
  // again.
  if (event->timerId() == tripleClick_.timerId()) return tripleClick_.stop();
  // The mouse is still past the edge: extending to the same point again selects what has scrolled
  // into reach, and scrolls on.
  if (event->timerId() == dragScroll_.timerId()) return extendSelection(dragPoint_);
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  // Only the caret's box is repainted, whether the caret has just appeared or gone.
  viewport()->update(caretRect());
}

void TextPane::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // The model gets the font first, since the scroll bars are worked out from the widths it
  // measures.
  model_.setFont(font());
  updateScrollBars();
  viewport()->update();
}

}  // namespace quiztidy::ui
