#include "ui/text_pane.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

#include "ui/captions.h"
#include "ui/clipboard.h"

namespace quiztidy::ui {
namespace {

// Every 1,024th code unit keeps its x, so that measuring a place in the
// longest line reads at most that many units.
constexpr qsizetype kCheckpointStride = 1024;
constexpr int kMargin = 4;  // pixels between the frame and the text
constexpr int kCaretWidth = 1;
constexpr int kTabStopSpaces = 8;

bool isLineBreak(char16_t unit) {
  return unit == u'\n' || unit == u'\r' || unit == u'\u2028' || unit == u'\u2029';
}

// The kinds of character that words are made of (see the header).
enum class CharacterKind { Word, Ideograph, Space, Other };

CharacterKind kindOf(char32_t character) {
  if (QChar::script(character) == QChar::Script_Han) return CharacterKind::Ideograph;
  if (character == U'_' || QChar::isLetterOrNumber(character) || QChar::isMark(character)) {
    return CharacterKind::Word;
  }
  if (QChar::isSpace(character)) return CharacterKind::Space;
  return CharacterKind::Other;
}

// The platform's primary selection (X11): the text selected last anywhere,
// which a middle click pastes.
class PrimarySelection final : public Clipboard {
 public:
  std::optional<QString> readText() override { return QGuiApplication::clipboard()->text(QClipboard::Selection); }

  bool clearAndWriteText(const QString& text) override {
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    return true;
  }
};

QString caption(const char16_t* text) { return QString::fromUtf16(text); }

// Screen readers see an editable text box, and its text as the value.
class PaneAccessible final : public QAccessibleWidget {
 public:
  explicit PaneAccessible(QWidget* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return static_cast<const TextPane*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }
};

QAccessibleInterface* paneAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(TextPane::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new PaneAccessible(static_cast<QWidget*>(object));
}

}  // namespace

TextPane::TextPane(Clipboard& clipboard, QWidget* parent) : TextPane(clipboard, nullptr, parent) {
  if (QGuiApplication::clipboard()->supportsSelection()) {
    systemSelection_ = std::make_unique<PrimarySelection>();
    selection_ = systemSelection_.get();
  }
}

TextPane::TextPane(Clipboard& clipboard, Clipboard* selection, QWidget* parent)
    : QAbstractScrollArea(parent), clipboard_(clipboard), selection_(selection), metrics_(font()) {
  static const bool accessibleInstalled = (QAccessible::installFactory(paneAccessible), true);
  Q_UNUSED(accessibleInstalled);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  measure();
  updateScrollBars();
}

TextPane::~TextPane() = default;

void TextPane::setText(const QString& text) {
  if (!preedit_.isEmpty()) {
    preedit_.clear();
    QGuiApplication::inputMethod()->reset();
  }
  text_ = text;
  measure();
  undoable_.clear();
  redoable_.clear();
  cursor_ = anchor_ = 0;
  updateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  restartBlinking();
  viewport()->update();
}

void TextPane::measure() {
  metrics_ = QFontMetricsF(font());
  if (bmpAdvances_.empty()) bmpAdvances_.assign(0x10000, -1.0F);
  tabWidth_ = kTabStopSpaces * metrics_.horizontalAdvance(u' ');

  const qsizetype size = text_.size();
  const QChar* units = text_.constData();
  lineStarts_.assign(1, 0);
  checkpoints_.assign(static_cast<std::size_t>(size / kCheckpointStride + 1), 0.0);
  widest_ = 0;
  double x = 0;
  for (qsizetype i = 0; i < size; ++i) {
    if (i % kCheckpointStride == 0) checkpoints_[static_cast<std::size_t>(i / kCheckpointStride)] = x;
    const char16_t unit = units[i].unicode();
    if (!isLineBreak(unit)) {
      x += advance(i, x);
      continue;
    }
    if (unit == u'\r' && i + 1 < size && units[i + 1] == u'\n') {
      ++i;
      if (i % kCheckpointStride == 0) checkpoints_[static_cast<std::size_t>(i / kCheckpointStride)] = x;
    }
    widest_ = std::max(widest_, x);
    x = 0;
    lineStarts_.push_back(i + 1);
  }
  widest_ = std::max(widest_, x);
}

double TextPane::charAdvance(char32_t character) const {
  if (character < 0x10000) {
    float& known = bmpAdvances_[character];
    if (known < 0) known = static_cast<float>(metrics_.horizontalAdvance(QChar(static_cast<char16_t>(character))));
    return known;
  }
  auto known = otherAdvances_.find(character);
  if (known == otherAdvances_.end()) {
    known = otherAdvances_.insert(character, metrics_.horizontalAdvance(QString::fromUcs4(&character, 1)));
  }
  return *known;
}

// A surrogate pair is measured on its second half, so that a checkpoint that
// falls between the halves has the x of the pair's start.
double TextPane::advance(qsizetype position, double x) const {
  const char16_t unit = text_.at(position).unicode();
  if (unit == u'\t') return tabWidth_ > 0 ? tabWidth_ - std::fmod(x, tabWidth_) : 0;
  if (!QChar::isSurrogate(unit)) return charAdvance(unit);
  if (QChar::isHighSurrogate(unit) && position + 1 < text_.size() && text_.at(position + 1).isLowSurrogate()) {
    return 0;
  }
  if (QChar::isLowSurrogate(unit) && position > 0 && text_.at(position - 1).isHighSurrogate()) {
    return charAdvance(QChar::surrogateToUcs4(text_.at(position - 1), text_.at(position)));
  }
  return charAdvance(QChar::ReplacementCharacter);  // half a pair, drawn as U+FFFD
}

qsizetype TextPane::lineOf(qsizetype position) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
  return static_cast<qsizetype>(after - lineStarts_.begin()) - 1;
}

qsizetype TextPane::lineEnd(qsizetype line) const {
  if (line + 1 >= lineCount()) return text_.size();
  const qsizetype next = lineStarts_[static_cast<std::size_t>(line + 1)];
  const bool crlf = text_.at(next - 1) == u'\n' && next - 2 >= lineStarts_[static_cast<std::size_t>(line)] &&
                    text_.at(next - 2) == u'\r';
  return next - (crlf ? 2 : 1);
}

double TextPane::xOf(qsizetype position) const {
  const qsizetype start = lineStarts_[static_cast<std::size_t>(lineOf(position))];
  qsizetype from = position / kCheckpointStride * kCheckpointStride;
  double x = 0;
  if (from <= start) {
    from = start;
  } else {
    x = checkpoints_[static_cast<std::size_t>(from / kCheckpointStride)];
  }
  for (; from < position; ++from) x += advance(from, x);
  return x;
}

TextPane::Boundary TextPane::boundaryAt(qsizetype line, double x) const {
  const qsizetype start = lineStarts_[static_cast<std::size_t>(line)];
  const qsizetype end = lineEnd(line);
  // The last checkpoint inside the line that is not right of x.
  Boundary at{start, 0};
  const auto first = checkpoints_.begin() + start / kCheckpointStride + 1;
  const auto last = checkpoints_.begin() + end / kCheckpointStride + 1;
  if (first < last) {
    const auto past = std::upper_bound(first, last, x);
    if (past != first) {
      at.position = static_cast<qsizetype>(past - 1 - checkpoints_.begin()) * kCheckpointStride;
      at.x = *(past - 1);
      // Back to the start of a pair that the checkpoint cuts: its first half adds nothing.
      if (text_.at(at.position).isLowSurrogate() && text_.at(at.position - 1).isHighSurrogate()) --at.position;
    }
  }
  while (at.position < end) {
    const qsizetype next = nextPosition(at.position);
    double width = 0;
    for (qsizetype i = at.position; i < next; ++i) width += advance(i, at.x + width);
    if (at.x + width > x) break;
    at = {next, at.x + width};
  }
  return at;
}

qsizetype TextPane::nearestOnLine(qsizetype line, double x) const {
  const Boundary at = boundaryAt(line, x);
  if (at.position >= lineEnd(line)) return at.position;
  const qsizetype next = nextPosition(at.position);
  return x - at.x > (xOf(next) - at.x) / 2 ? next : at.position;
}

qsizetype TextPane::positionAt(const QPoint& point) const {
  const qsizetype line = std::clamp<qsizetype>(
      verticalScrollBar()->value() + (point.y() - kMargin) / lineHeight(), 0, lineCount() - 1);
  return nearestOnLine(line, point.x() - kMargin + horizontalScrollBar()->value());
}

qsizetype TextPane::nextPosition(qsizetype position) const {
  if (position >= text_.size()) return text_.size();
  const bool pair = position + 1 < text_.size() &&
                    ((text_.at(position) == u'\r' && text_.at(position + 1) == u'\n') ||
                     (text_.at(position).isHighSurrogate() && text_.at(position + 1).isLowSurrogate()));
  return position + (pair ? 2 : 1);
}

qsizetype TextPane::previousPosition(qsizetype position) const {
  if (position <= 0) return 0;
  const bool pair = position >= 2 &&
                    ((text_.at(position - 2) == u'\r' && text_.at(position - 1) == u'\n') ||
                     (text_.at(position - 2).isHighSurrogate() && text_.at(position - 1).isLowSurrogate()));
  return position - (pair ? 2 : 1);
}

char32_t TextPane::characterAt(qsizetype position) const {
  const QChar unit = text_.at(position);
  if (!unit.isSurrogate()) return unit.unicode();
  if (unit.isHighSurrogate() && position + 1 < text_.size() && text_.at(position + 1).isLowSurrogate()) {
    return QChar::surrogateToUcs4(unit, text_.at(position + 1));
  }
  return QChar::ReplacementCharacter;
}

std::pair<qsizetype, qsizetype> TextPane::wordAround(qsizetype position) const {
  const qsizetype line = lineOf(position);
  const qsizetype start = lineStarts_[static_cast<std::size_t>(line)];
  const qsizetype end = lineEnd(line);
  if (start == end) return {start, start};
  if (position >= end) position = previousPosition(end);
  const CharacterKind kind = kindOf(characterAt(position));
  qsizetype to = nextPosition(position);
  if (kind == CharacterKind::Ideograph) return {position, to};
  while (position > start && kindOf(characterAt(previousPosition(position))) == kind) {
    position = previousPosition(position);
  }
  while (to < end && kindOf(characterAt(to)) == kind) to = nextPosition(to);
  return {position, to};
}

// At a line's end the next word start is the next line's start.
qsizetype TextPane::nextWordStart(qsizetype position) const {
  const qsizetype end = lineEnd(lineOf(position));
  if (position >= end) return nextPosition(position);
  if (kindOf(characterAt(position)) != CharacterKind::Space) position = wordAround(position).second;
  while (position < end && kindOf(characterAt(position)) == CharacterKind::Space) position = nextPosition(position);
  return position;
}

// At a line's start the word before is the previous line's end.
qsizetype TextPane::previousWordStart(qsizetype position) const {
  const qsizetype start = lineStarts_[static_cast<std::size_t>(lineOf(position))];
  if (position <= start) return previousPosition(position);
  while (position > start && kindOf(characterAt(previousPosition(position))) == CharacterKind::Space) {
    position = previousPosition(position);
  }
  return position > start ? wordAround(previousPosition(position)).first : start;
}

int TextPane::lineHeight() const { return std::max(1, static_cast<int>(std::ceil(metrics_.lineSpacing()))); }

int TextPane::visibleLines() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

double TextPane::preeditWidth(qsizetype units) const {
  double width = 0;
  for (qsizetype i = 0; i < units; ++i) {
    const QChar unit = preedit_.at(i);
    if (unit.isHighSurrogate() && i + 1 < preedit_.size() && preedit_.at(i + 1).isLowSurrogate()) {
      width += charAdvance(QChar::surrogateToUcs4(unit, preedit_.at(++i)));
    } else {
      width += charAdvance(unit.isSurrogate() ? char16_t{QChar::ReplacementCharacter} : unit.unicode());
    }
  }
  return width;
}

double TextPane::caretX() const { return xOf(cursor_) + preeditWidth(preeditCursor_); }

QRect TextPane::caretRect() const {
  const int top = kMargin + static_cast<int>(lineOf(cursor_) - verticalScrollBar()->value()) * lineHeight();
  const int left = kMargin + static_cast<int>(std::floor(caretX())) - horizontalScrollBar()->value();
  return {left, top, kCaretWidth, lineHeight()};
}

QString TextPane::selectedText() const {
  const auto [from, to] = std::minmax(anchor_, cursor_);
  return text_.mid(from, to - from);
}

void TextPane::setCursorPosition(qsizetype position, bool select) {
  position = std::clamp<qsizetype>(position, 0, text_.size());
  // Never between the halves of a CRLF or of a surrogate pair.
  if (position > 0 && position < text_.size() && nextPosition(previousPosition(position)) != position) {
    position = previousPosition(position);
  }
  cursor_ = position;
  if (!select) anchor_ = position;
  ensureCaretVisible();
  restartBlinking();
  viewport()->update();
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TextPane::select(qsizetype from, qsizetype to) {
  anchor_ = from;
  setCursorPosition(to, true);
}

void TextPane::selectAll() {
  select(0, text_.size());
  offerSelection();
}

void TextPane::offerSelection() {
  if (selection_ == nullptr || anchor_ == cursor_) return;
  // Like a keyboard copy, a selection that the platform did not take has no message.
  static_cast<void>(selection_->clearAndWriteText(withNativeLineEnds(selectedText())));
}

TextPane::Edit TextPane::replace(qsizetype from, qsizetype to, const QString& with) {
  Edit edit{from, text_.mid(from, to - from), with};
  text_.replace(from, to - from, with);
  measure();
  updateScrollBars();
  setCursorPosition(from + with.size());
  return edit;
}

void TextPane::insert(const QString& typed) {
  const auto [from, to] = std::minmax(anchor_, cursor_);
  if (from == to && typed.isEmpty()) return;
  undoable_.push_back(replace(from, to, typed));
  redoable_.clear();
}

void TextPane::takeBack(std::vector<Edit>& from, std::vector<Edit>& to) {
  if (from.empty()) return;
  const Edit edit = std::move(from.back());
  from.pop_back();
  to.push_back(replace(edit.position, edit.position + edit.inserted.size(), edit.removed));
}

void TextPane::undo() { takeBack(undoable_, redoable_); }

void TextPane::redo() { takeBack(redoable_, undoable_); }

void TextPane::removeSelected() {
  if (anchor_ != cursor_) insert(QString());
}

void TextPane::removeSelectionOr(qsizetype otherEnd) {
  if (anchor_ == cursor_) anchor_ = otherEnd;
  insert(QString());
}

void TextPane::copy() {
  if (anchor_ == cursor_) return;
  // A keyboard copy has no message of its own: a clipboard that did not take
  // the text keeps what it held.
  static_cast<void>(clipboard_.clearAndWriteText(withNativeLineEnds(selectedText())));
}

void TextPane::cut() {
  copy();
  if (anchor_ != cursor_) insert(QString());
}

void TextPane::paste() {
  if (const std::optional<QString> copied = clipboard_.readText()) insert(*copied);
}

void TextPane::updateScrollBars() {
  const int lines = visibleLines();
  const qsizetype lastTop = std::max<qsizetype>(0, lineCount() - lines);
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<qsizetype>(lastTop, INT_MAX)));
  verticalScrollBar()->setPageStep(lines);
  verticalScrollBar()->setSingleStep(1);
  // Wide enough for the caret after the end of the longest line.
  const double content = std::ceil(widest_) + 2 * kMargin + kCaretWidth;
  const double hidden = std::clamp(content - viewport()->width(), 0.0, static_cast<double>(INT_MAX));
  horizontalScrollBar()->setRange(0, static_cast<int>(hidden));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(lineHeight());
}

void TextPane::ensureCaretVisible() {
  QScrollBar* vertical = verticalScrollBar();
  const auto line = static_cast<int>(std::min<qsizetype>(lineOf(cursor_), INT_MAX));
  if (line < vertical->value()) {
    vertical->setValue(line);
  } else if (line >= vertical->value() + visibleLines()) {
    vertical->setValue(line - visibleLines() + 1);
  }
  QScrollBar* horizontal = horizontalScrollBar();
  const double x = caretX();
  const int room = std::max(0, viewport()->width() - 2 * kMargin - kCaretWidth);
  if (x < horizontal->value()) {
    horizontal->setValue(static_cast<int>(std::floor(x)));
  } else if (x > horizontal->value() + room) {
    horizontal->setValue(static_cast<int>(std::ceil(x)) - room);
  }
}

void TextPane::restartBlinking() {
  caretShown_ = hasFocus();
  const int flashTime = QApplication::cursorFlashTime();
  if (caretShown_ && flashTime > 0) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
}

void TextPane::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  const int height = lineHeight();
  const qsizetype top = verticalScrollBar()->value();
  const qsizetype first = top + std::max(0, event->rect().top() - kMargin) / height;
  const qsizetype last = std::min(lineCount() - 1, top + (event->rect().bottom() - kMargin) / height);
  for (qsizetype line = first; line <= last; ++line) {
    drawLine(painter, line, kMargin + static_cast<int>(line - top) * height);
  }
  if (caretShown_) painter.fillRect(caretRect(), palette().text());
}

// The text being composed goes in at the caret: the rest of the caret's line
// moves right to make room for it.
void TextPane::drawLine(QPainter& painter, qsizetype line, int top) const {
  const qsizetype start = lineStarts_[static_cast<std::size_t>(line)];
  const qsizetype end = lineEnd(line);
  if (preedit_.isEmpty() || lineOf(cursor_) != line) return drawRun(painter, line, top, start, end, 0);
  drawRun(painter, line, top, start, cursor_, 0);
  const double left = horizontalScrollBar()->value() - kMargin;
  const double shift = drawPreedit(painter, xOf(cursor_) - left, top);
  drawRun(painter, line, top, cursor_, end, shift);
}

double TextPane::drawPreedit(QPainter& painter, double x, int top) const {
  const double baseline = top + metrics_.ascent();
  painter.setPen(palette().color(QPalette::Text));
  for (qsizetype i = 0; i < preedit_.size();) {
    const qsizetype units =
        preedit_.at(i).isHighSurrogate() && i + 1 < preedit_.size() && preedit_.at(i + 1).isLowSurrogate() ? 2 : 1;
    painter.drawText(QPointF(x + preeditWidth(i), baseline), preedit_.mid(i, units));
    i += units;
  }
  const double width = preeditWidth(preedit_.size());
  const double underline = baseline + std::max(1.0, metrics_.underlinePos());
  painter.drawLine(QLineF(x, underline, x + width, underline));
  return width;
}

void TextPane::drawRun(QPainter& painter, qsizetype line, int top, qsizetype from, qsizetype to,
                       double shift) const {
  const double left = horizontalScrollBar()->value() - kMargin;
  const double right = left + viewport()->width();
  const auto [selectionStart, selectionEnd] = std::minmax(anchor_, cursor_);
  const double baseline = top + metrics_.ascent();
  Boundary at = boundaryAt(line, std::max(0.0, left - shift));
  if (at.position < from) at = {from, xOf(from)};
  while (at.position < to && at.x + shift < right) {
    const qsizetype next = nextPosition(at.position);
    double width = 0;
    for (qsizetype i = at.position; i < next; ++i) width += advance(i, at.x + width);
    const bool selected = at.position >= selectionStart && at.position < selectionEnd;
    if (selected) painter.fillRect(QRectF(at.x + shift - left, top, width, lineHeight()), palette().highlight());
    const QChar first = text_.at(at.position);
    if (first != u'\t') {
      painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
      const bool lone = next - at.position == 1 && first.isSurrogate();
      painter.drawText(QPointF(at.x + shift - left, baseline),
                       lone ? QString(QChar(QChar::ReplacementCharacter))
                            : QString(text_.constData() + at.position, next - at.position));
    }
    at = {next, at.x + width};
  }
}

void TextPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void TextPane::scrollContentsBy(int /*dx*/, int /*dy*/) { viewport()->update(); }

void TextPane::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  if (event->matches(QKeySequence::Copy)) return copy();
  if (event->matches(QKeySequence::Cut)) return cut();
  if (event->matches(QKeySequence::Paste)) return paste();
  if (event->matches(QKeySequence::Undo)) return undo();
  if (event->matches(QKeySequence::Redo)) return redo();

  const bool select = event->modifiers().testFlag(Qt::ShiftModifier);
  const bool whole = event->modifiers().testFlag(Qt::ControlModifier);
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    return showContextMenu(viewport()->mapToGlobal(caretRect().bottomLeft()));
  }
  const qsizetype line = lineOf(cursor_);
  const auto toLine = [&](qsizetype other) {
    return nearestOnLine(std::clamp<qsizetype>(other, 0, lineCount() - 1), xOf(cursor_));
  };
  std::optional<qsizetype> to;
  switch (event->key()) {
    case Qt::Key_Left: to = whole ? previousWordStart(cursor_) : previousPosition(cursor_); break;
    case Qt::Key_Right: to = whole ? nextWordStart(cursor_) : nextPosition(cursor_); break;
    case Qt::Key_Up: to = line > 0 ? toLine(line - 1) : 0; break;
    case Qt::Key_Down: to = line + 1 < lineCount() ? toLine(line + 1) : text_.size(); break;
    case Qt::Key_PageUp: to = toLine(line - visibleLines()); break;
    case Qt::Key_PageDown: to = toLine(line + visibleLines()); break;
    case Qt::Key_Home: to = whole ? 0 : lineStarts_[static_cast<std::size_t>(line)]; break;
    case Qt::Key_End: to = whole ? text_.size() : lineEnd(line); break;
    default: break;
  }
  if (to) {
    setCursorPosition(*to, select);
    offerWhenShiftIsReleased_ = select;
    return;
  }
  switch (event->key()) {
    case Qt::Key_Backspace: return removeSelectionOr(previousPosition(cursor_));
    case Qt::Key_Delete: return removeSelectionOr(nextPosition(cursor_));
    case Qt::Key_Return:
    case Qt::Key_Enter: return insert(QStringLiteral("\n"));
    default: break;
  }
  const QString typed = event->text();
  if (!typed.isEmpty() && typed.front().category() != QChar::Other_Control) return insert(typed);
  QAbstractScrollArea::keyPressEvent(event);
}

void TextPane::mousePressEvent(QMouseEvent* event) {
  // A click ends the composing: what the input method has so far goes in.
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::MiddleButton && selection_ != nullptr) {
    const std::optional<QString> selected = selection_->readText();
    if (selected && !selected->isEmpty()) {
      setCursorPosition(positionAt(point));
      insert(*selected);
    }
    return event->accept();
  }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  if (tripleClick_.isActive() &&
      (point - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance()) {
    tripleClick_.stop();
    const qsizetype line = lineOf(positionAt(point));
    return select(lineStarts_[static_cast<std::size_t>(line)], lineEnd(line));
  }
  setCursorPosition(positionAt(point), event->modifiers().testFlag(Qt::ShiftModifier));
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  const QPoint point = event->position().toPoint();
  // The word under the pointer: the character whose box holds it.
  const qsizetype line = std::clamp<qsizetype>(
      verticalScrollBar()->value() + (point.y() - kMargin) / lineHeight(), 0, lineCount() - 1);
  const auto [from, to] = wordAround(boundaryAt(line, point.x() - kMargin + horizontalScrollBar()->value()).position);
  select(from, to);
  doubleClickedAt_ = point;
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TextPane::mouseMoveEvent(QMouseEvent* event) {
  if (!event->buttons().testFlag(Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  setCursorPosition(positionAt(event->position().toPoint()), true);
}

// Selecting with Shift and the keys ends when Shift is released: only then does
// the selection become the primary selection, once, whatever its size.
void TextPane::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift && offerWhenShiftIsReleased_) {
    offerWhenShiftIsReleased_ = false;
    offerSelection();
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

// The press placed the caret and the moves selected: the release ends that,
// and what it selected becomes the primary selection.
void TextPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  offerSelection();
  event->accept();
}

// The menu key gives a context menu event too, on X11 and Windows.
void TextPane::contextMenuEvent(QContextMenuEvent* event) {
  showContextMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                               : viewport()->mapToGlobal(caretRect().bottomLeft()));
}

void TextPane::showContextMenu(const QPoint& globalPosition) {
  const bool selected = anchor_ != cursor_;
  const std::optional<QString> pasteable = clipboard_.readText();
  const auto [selectionStart, selectionEnd] = std::minmax(anchor_, cursor_);
  struct Entry {
    const char16_t* caption;
    QKeySequence keys;
    void (TextPane::*edit)();
    bool enabled;
  };
  const Entry entries[] = {
      {kUndoMenuEntry, QKeySequence(Qt::CTRL | Qt::Key_Z), &TextPane::undo, !undoable_.empty()},
      {kRedoMenuEntry, QKeySequence(Qt::CTRL | Qt::Key_Y), &TextPane::redo, !redoable_.empty()},
      {nullptr, {}, nullptr, false},
      {kCutMenuEntry, QKeySequence(Qt::CTRL | Qt::Key_X), &TextPane::cut, selected},
      {kCopyMenuEntry, QKeySequence(Qt::CTRL | Qt::Key_C), &TextPane::copy, selected},
      {kPasteMenuEntry, QKeySequence(Qt::CTRL | Qt::Key_V), &TextPane::paste, pasteable && !pasteable->isEmpty()},
      {kDeleteMenuEntry, QKeySequence(Qt::Key_Delete), &TextPane::removeSelected, selected},
      {nullptr, {}, nullptr, false},
      {kSelectAllMenuEntry, QKeySequence(Qt::CTRL | Qt::Key_A), &TextPane::selectAll,
       !text_.isEmpty() && (selectionStart > 0 || selectionEnd < text_.size())},
  };
  QMenu menu(this);
  for (const Entry& entry : entries) {
    if (entry.caption == nullptr) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(caption(entry.caption));
    // The keys are shown only: the pane itself handles them.
    action->setShortcut(entry.keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(entry.enabled);
    connect(action, &QAction::triggered, this, entry.edit);
  }
  menu.exec(globalPosition);
}

void TextPane::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlinking();
  viewport()->update();
}

void TextPane::focusOutEvent(QFocusEvent* event) {
  if (offerWhenShiftIsReleased_) {
    offerWhenShiftIsReleased_ = false;
    offerSelection();
  }
  QAbstractScrollArea::focusOutEvent(event);
  restartBlinking();
  viewport()->update();
}

void TextPane::timerEvent(QTimerEvent* event) {
  if (event->timerId() == tripleClick_.timerId()) return tripleClick_.stop();
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  viewport()->update(caretRect());
}

void TextPane::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  bmpAdvances_.clear();
  otherAdvances_.clear();
  measure();
  updateScrollBars();
  viewport()->update();
}

// What the input method commits goes into the text; what it is still
// composing is only drawn, after the committed text.
void TextPane::inputMethodEvent(QInputMethodEvent* event) {
  preedit_.clear();
  preeditCursor_ = 0;
  if (!event->commitString().isEmpty()) insert(event->commitString());
  preedit_ = event->preeditString();
  preeditCursor_ = preedit_.size();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = std::clamp<qsizetype>(attribute.start, 0, preedit_.size());
    }
  }
  ensureCaretVisible();
  restartBlinking();
  viewport()->update();
  event->accept();
}

QVariant TextPane::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return caretRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace quiztidy::ui
