/*
 * Shows the pane to screen readers in two directions. Qt asks PaneAccessible for text, caret,
 * selection and boxes, and the announce functions send events when the pane changes them.
 * PaneAccessible keeps no state of its own: it reads the pane on each call and passes edits and
 * selections to the pane's public methods, so they are recorded and announced like the user's.
 * What was last told lives in the pane and is passed in by reference. The factory has to be
 * installed before Qt first asks for a pane's interface, which the pane's constructor sees to.
 */
#include "ui/text_pane_accessible.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/text_pane.h"

namespace quiztidy::ui {
namespace {

// Qt's accessibility interfaces count in int, so a place past INT_MAX is told as INT_MAX instead
// of wrapping to a negative number.
int offsetOf(qsizetype position) { return static_cast<int>(std::min<qsizetype>(position, INT_MAX)); }

QString caretLineMarks(const TextPane& pane) { return pane.marksOn(pane.model().lineOf(pane.cursorPosition())); }

class PaneAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit PaneAccessible(TextPane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the exact base matters: each base sits at its own address in the object, and a
    // void pointer carries no type by which to correct it later.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return pane().text();
    // The marks on the caret's line stand in for the widget's own description, which comes back
    // when the line has none. announceDescription tells the reader when to ask again.
    if (kind == QAccessible::Description) {
      const QString marked = caretLineMarks(pane());
      if (!marked.isEmpty()) return marked;
    }
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    // The pane has one selection at most, so any index but 0 gives an empty range at 0. The order
    // of anchor and caret is lost here; the caret is asked for separately.
    const auto [from, to] = std::minmax({pane().anchorPosition(), pane().cursorPosition()});
    const bool some = index == 0 && from != to;
    *start = some ? offsetOf(from) : 0;
    *end = some ? offsetOf(to) : 0;
  }
  int selectionCount() const override { return pane().anchorPosition() != pane().cursorPosition() ? 1 : 0; }
  // Replaces a selection already there, as the pane cannot hold two.
  void addSelection(int start, int end) override { pane().select(start, end); }
  void removeSelection(int index) override {
    // Moving the caret to where it stands, without selecting, brings the anchor to it and so ends
    // the selection.
    if (index == 0) pane().setCursorPosition(pane().cursorPosition());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) pane().select(start, end);
  }
  int cursorPosition() const override { return offsetOf(pane().cursorPosition()); }
  void setCursorPosition(int position) override { pane().setCursorPosition(position); }
  QString text(int start, int end) const override {
    // A start below 0 counts as 0 and the length is taken from there: -3 to 4 gives the first four
    // units. An end before the start gives an empty text.
    const qsizetype from = std::clamp<qsizetype>(start, 0, model().size());
    return model().mid(from, std::max<qsizetype>(0, end - from));
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const qsizetype before = unitAt(offset, type).first;
    // Steps back one place from the unit's start and takes the unit found there. In "ab\ncd" by
    // lines, offset 4 lies in [3, 5); the place before 3 is 2, whose line is [0, 3). In the first
    // unit there is nothing before, so the answer is empty at 0.
    return before > 0 ? textOf(unitAt(model().previousPosition(before), type), start, end) : textOf({0, 0}, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const qsizetype after = unitAt(offset, type).second;
    const qsizetype size = model().size();
    if (after >= size) return textOf({size, size}, start, end);
    // At a line's end the word there is the one before: the next is on the next line.
    const auto next = unitAt(after, type);
    // A unit that does not reach past `after` is the one just read, so the search moves on one
    // place. In "ab\ncd" by words from offset 0, `after` is 2 and the word there is [0, 2) again;
    // from 3 it is [3, 5).
    return textOf(next.second > after ? next : unitAt(model().nextPosition(after), type), start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return textOf(unitAt(offset, type), start, end);
  }
  int characterCount() const override { return offsetOf(model().size()); }
  QRect characterRect(int offset) const override {
    const QRect box = pane().characterRect(offset);
    // The pane's boxes are in its viewport's coordinates, while a screen reader works in those of
    // the screen; offsetAtPoint converts the other way.
    return {pane().viewport()->mapToGlobal(box.topLeft()), box.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return offsetOf(pane().positionAtPoint(pane().viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int start, int /*end*/) override {
    pane().setCursorPosition(start);
    pane().ensureCaretVisible();
  }
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // Plain text has no formats, so the whole text is one run without attributes.
    return QString();
  }

  // The editable text interface: each edit is a step of its own for the undo.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    // Offsets are passed on as they come, since replaceRange clamps them. Deleting and inserting
    // arrive here too, as a replacement by nothing and of an empty range.
    pane().replaceRange(start, end, text, EditHistory::Kind::Other);
  }

 private:
  // The cast holds because paneAccessible makes this object for a TextPane only.
  TextPane& pane() const { return *static_cast<TextPane*>(widget()); }
  const TextModel& model() const { return pane().model(); }

  // The grapheme, word, line (with its break) or whole text at `offset`.
  std::pair<qsizetype, qsizetype> unitAt(qsizetype offset, QAccessible::TextBoundaryType type) const {
    const TextModel& text = model();
    // An offset inside a grapheme or a CRLF is first moved to a place where the caret can stand,
    // so units do not begin in the middle of one.
    const qsizetype position = text.validPosition(offset);
    const qsizetype line = text.lineOf(position);
    switch (type) {
      case QAccessible::CharBoundary: return {position, text.nextPosition(position)};
      case QAccessible::WordBoundary: return text.wordAround(position);
      case QAccessible::SentenceBoundary:
      case QAccessible::ParagraphBoundary:
      case QAccessible::LineBoundary:
        // Sentences and paragraphs are read as lines. A line runs to the start of the next, its
        // break included, and the last one to the text's end: "ab\ncd" gives [0, 3) and [3, 5).
        return {text.lineStart(line), line + 1 < text.lineCount() ? text.lineStart(line + 1) : text.size()};
      case QAccessible::NoBoundary: break;
    }
    return {0, text.size()};
  }

  QString textOf(std::pair<qsizetype, qsizetype> unit, int* start, int* end) const {
    *start = offsetOf(unit.first);
    *end = offsetOf(unit.second);
    // The length comes from the full places, not from the narrowed `start` and `end`, so text past
    // INT_MAX is still read right.
    return model().mid(unit.first, unit.second - unit.first);
  }
};

// One receiver for the whole process; while it is set, events go to it and not to Qt.
AccessibleEventReceiver eventReceiver = nullptr;

// Callers keep the event on their stack, so a receiver must read it during the call and not hold
// on to the pointer.
void tell(QAccessibleEvent& event) {
  if (eventReceiver != nullptr) return eventReceiver(&event);
  QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* paneAccessible(const QString& className, QObject* object) {
  // Qt offers objects of every kind to each factory; null leaves this one to the others. The name
  // compared is the meta-object's, namespace included.
  if (className != QLatin1String(TextPane::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new PaneAccessible(static_cast<TextPane*>(object));
}

}  // namespace

void installPaneAccessible() {
  // A function's static is initialised once, so the factory is installed a single time however
  // many panes are made.
  static const bool installed = (QAccessible::installFactory(paneAccessible), true);
  Q_UNUSED(installed);
}

void setAccessibleEventReceiver(AccessibleEventReceiver receiver) { eventReceiver = receiver; }

bool accessibilityListens() { return eventReceiver != nullptr || QAccessible::isActive(); }

void announceTextReplaced(TextPane& pane, const QString& old) {
  // Checked before pane.text(), which builds the whole text and would be wasted on nobody.
  if (!accessibilityListens()) return;
  QAccessibleTextUpdateEvent event(&pane, 0, old, pane.text());
  tell(event);
}

void announceTextChanged(TextPane& pane, qsizetype position, const QString& removed, const QString& inserted) {
  if (!accessibilityListens()) return;
  const int at = offsetOf(position);
  // Qt has a separate event for each case: text put in place of other text is an update, not a
  // removal followed by an insertion.
  if (!removed.isEmpty() && !inserted.isEmpty()) {
    QAccessibleTextUpdateEvent event(&pane, at, removed, inserted);
    tell(event);
  } else if (!removed.isEmpty()) {
    QAccessibleTextRemoveEvent event(&pane, at, removed);
    tell(event);
  } else {
    QAccessibleTextInsertEvent event(&pane, at, inserted);
    tell(event);
  }
}

void announceCursor(TextPane& pane, std::pair<qsizetype, qsizetype>& announced) {
  if (!accessibilityListens()) return;
  QAccessibleTextCursorEvent cursor(&pane, offsetOf(pane.cursorPosition()));
  // Sent on each call, even when the caret stays where it was; only the selection event below
  // depends on a change.
  tell(cursor);
  const auto selection = std::minmax({pane.anchorPosition(), pane.cursorPosition()});
  // A caret without a selection was told above.
  const bool none = selection.first == selection.second && announced.first == announced.second;
  if (selection == announced) return;
  announced = selection;
  // Going from [3, 8) to a bare caret at 8 is still sent, as the empty selection 8 to 8, so the
  // reader learns that it ended. Moving on from 8 to 9 is not, though the new place is remembered.
  if (none) return;
  QAccessibleTextSelectionEvent selected(&pane, offsetOf(selection.first), offsetOf(selection.second));
  tell(selected);
}

void announceDescription(TextPane& pane, QString& announced) {
  QString marked = caretLineMarks(pane);
  if (marked == announced) return;
  // Remembered even while nobody listens, so a reader that starts later is told only of changes
  // from then on.
  announced = std::move(marked);
  if (!accessibilityListens()) return;
  QAccessibleEvent event(&pane, QAccessible::DescriptionChanged);
  tell(event);
}

}  // namespace quiztidy::ui
