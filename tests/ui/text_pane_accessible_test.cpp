// A pane as a screen reader sees it: its text by character, word and line,
// the caret and the selection, each character's box, edits through the
// accessible object, and the events that follow the user's edits and moves.
#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QString>
#include <QTest>

#include "fake_clipboard.h"
#include "shown_pane.h"
#include "ui/text_pane.h"
#include "ui/text_pane_accessible.h"

using quiztidy::testing::ShownPane;

namespace {

// An event as the test compares it: its kind and the numbers and text it carries.
struct Told {
  // The remaining fields depend on this kind, as remember() fills them in.
  QAccessible::Event type;
  // The position of the change for text inserted, removed or updated, the new caret place for a
  // caret move, and the selection's start for a selection change.
  int first;
  // The selection's end for a selection change, and 0 for the other kinds, so the expected rows
  // must write 0 there too.
  int second;
  // The text inserted or removed. An update carries both, joined as removed>inserted, so x typed
  // over 甲乙丙 is 甲乙丙>x. Caret and selection events leave it empty.
  QString text;

  // Compares all four fields. QCOMPARE on two lists of Told relies on it, so a field added above
  // is compared as well.
  bool operator==(const Told& other) const = default;
};

}  // namespace

// Lets QList<Told> be a column of test data and be fetched again. The macro has to stand at global
// scope, which is why the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Told)

namespace {

// Where remember() writes. It is null except while tellsWhatChanged() records, and then it points
// at a list local to that function, so it must be null again before that list is gone.
QList<Told>* toldEvents = nullptr;

// Turns each event into a Told as it arrives. The event's type decides which subclass the casts
// below may assume, so a case must cast only to the class Qt uses for that type.
void remember(QAccessibleEvent* event) {
  // Events sent while nothing records are dropped, such as those from building a pane or from the
  // other tests.
  if (toldEvents == nullptr) return;
  switch (event->type()) {
    case QAccessible::TextInserted: {
      const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
      toldEvents->append({event->type(), inserted->changePosition(), 0, inserted->textInserted()});
      break;
    }
    case QAccessible::TextRemoved: {
      const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
      toldEvents->append({event->type(), removed->changePosition(), 0, removed->textRemoved()});
      break;
    }
    case QAccessible::TextUpdated: {
      const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
      // A replacement arrives as one event with both texts, so both go into the one string, the
      // removed text first.
      toldEvents->append({event->type(), updated->changePosition(), 0,
                          updated->textRemoved() + u'>' + updated->textInserted()});
      break;
    }
    case QAccessible::TextCaretMoved:
      toldEvents->append({event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), 0, {}});
      break;
    case QAccessible::TextSelectionChanged: {
      const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
      toldEvents->append({event->type(), selection->selectionStart(), selection->selectionEnd(), {}});
      break;
    }
    // Kinds the rows don't expect, focus changes for example, are left out so that they can't
    // upset the comparison of the lists.
    default: break;
  }
}

// The accessible object belongs to Qt's own cache, so callers must not delete it. The pane has to
// have one, as it is used here unchecked; the text interface itself may come back null, which
// readsByUnits() tests for.
QAccessibleTextInterface* textOf(QWidget& pane) {
  return QAccessible::queryAccessibleInterface(&pane)->textInterface();
}

}  // namespace

Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class TextPaneAccessibleTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other slots, so the receiver is in place for every row.
  // Recording still waits until toldEvents is set.
  void initTestCase() {
    quiztidy::ui::setAccessibleEventReceiver(remember);
  }

  void readsByUnits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The offsets the rows use count UTF-16 units, breaks included: the first line is 0 to 4 with
    // \r\n at 3 and 4, the second is 5 to 12 with the space at 8, abc at 9 to 11 and \n at 12, and
    // the last starts at 13.
    const QString lines = QStringLiteral("第一行\r\n第二行 abc\n末行");
    QTest::newRow("a line with its break") << lines << 1 << QAccessible::LineBoundary
                                           << QStringLiteral("第一行\r\n") << 0 << QString()
                                           << QStringLiteral("第二行 abc\n");
    QTest::newRow("the middle line") << lines << 6 << QAccessible::LineBoundary << QStringLiteral("第二行 abc\n") << 5
                                     << QStringLiteral("第一行\r\n") << QStringLiteral("末行");
    // The units on either side are not treated alike: the space at 8 is the unit before abc, while
    // the break at 12 is passed over and the unit after is the ideograph at 13.
    QTest::newRow("a word") << lines << 10 << QAccessible::WordBoundary << QStringLiteral("abc") << 9
                            << QStringLiteral(" ") << QStringLiteral("末");
    QTest::newRow("one ideograph a word") << lines << 6 << QAccessible::WordBoundary << QStringLiteral("二") << 6
                                          << QStringLiteral("第") << QStringLiteral("行");
    QTest::newRow("a character") << lines << 6 << QAccessible::CharBoundary << QStringLiteral("二") << 6
                                 << QStringLiteral("第") << QStringLiteral("行");
    // The e at 1 and its combining accent at 2 are one character, so the range is 1 to 3 and the
    // next character is the b at 3.
    QTest::newRow("an accented letter one character") << QStringLiteral("ae\u0301b") << 1 << QAccessible::CharBoundary
                                                      << QStringLiteral("e\u0301") << 1 << QStringLiteral("a")
                                                      << QStringLiteral("b");
    // The flag is two surrogate pairs, units 1 to 4. Offset 2 is the second half of the first
    // pair, and the answer must still go back to 1 and reach to 5.
    QTest::newRow("a flag one character") << QStringLiteral("a\U0001F1E8\U0001F1F3b") << 2
                                          << QAccessible::CharBoundary << QStringLiteral("\U0001F1E8\U0001F1F3") << 1
                                          << QStringLiteral("a") << QStringLiteral("b");
    // With no boundary the unit is the whole text wherever the offset lies, so nothing is left
    // before or after it.
    QTest::newRow("the whole text") << lines << 3 << QAccessible::NoBoundary << lines << 0 << QString() << QString();
  }

  void readsByUnits() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, at);
    QFETCH(int, start);
    QFETCH(QString, before);
    QFETCH(QString, after);
    ShownPane shown(text);
    QAccessibleTextInterface* reader = textOf(shown.pane);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->characterCount(), text.size());
    int from = -1;
    int to = -1;
    QCOMPARE(reader->textAtOffset(offset, boundary, &from, &to), at);
    QCOMPARE(from, start);
    // The end is exclusive: abc at 9 ends at 12. That is also the form text() takes on the next
    // line.
    QCOMPARE(to, start + at.size());
    QCOMPARE(reader->text(from, to), at);
    // The range is written again by this call and the next, but only the returned text is compared
    // for the neighbours.
    QCOMPARE(reader->textBeforeOffset(offset, boundary, &from, &to), before);
    QCOMPARE(reader->textAfterOffset(offset, boundary, &from, &to), after);
  }

  // The caret and the selection, read and set through the accessible object,
  // are the pane's; so are the characters' boxes.
  void followsTheCaretAndTheSelection() {
    ShownPane shown(QStringLiteral("下列说法正确的是\nA、甲"));
    QAccessibleTextInterface* reader = textOf(shown.pane);
    reader->setCursorPosition(3);
    QCOMPARE(shown.pane.cursorPosition(), 3);
    QCOMPARE(reader->cursorPosition(), 3);
    QCOMPARE(reader->selectionCount(), 0);
    // The first argument is the selection's index. The pane has at most one selection here, so it
    // is 0, and the end is exclusive: 2 to 4 covers the two characters 说法.
    reader->setSelection(0, 2, 4);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("说法"));
    int start = -1;
    int end = -1;
    reader->selection(0, &start, &end);
    QCOMPARE(reader->selectionCount(), 1);
    QCOMPARE(start, 2);
    QCOMPARE(end, 4);
    reader->removeSelection(0);
    QCOMPARE(reader->selectionCount(), 0);
    // Covers the eight characters of the first line. The last round also asks for the box of
    // offset 8, the line break, which must begin where the last character ends.
    for (int offset = 0; offset < 8; ++offset) {
      const QRect box = reader->characterRect(offset);
      QVERIFY(box.width() > 4);
      // QRect::right() is the last pixel inside the box, so the neighbour starts one further on.
      // Boxes must touch without a gap or an overlap.
      QCOMPARE(reader->characterRect(offset + 1).left(), box.right() + 1);
      // The point is one pixel in from the left edge, well inside the left half, so it stands for
      // this offset and not for the next one.
      QCOMPARE(reader->offsetAtPoint(box.topLeft() + QPoint(1, box.height() / 2)), offset);
    }
    // Offset 10 is the second character of the second line, whose box must lie wholly below the
    // first line's.
    QVERIFY(reader->characterRect(10).top() > reader->characterRect(0).bottom());
  }

  void editsThroughTheAccessibleObject_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("edited");
    QTest::newRow("insert") << QStringLiteral("insert") << QStringLiteral("长江大桥");
    QTest::newRow("delete") << QStringLiteral("delete") << QStringLiteral("长");
    QTest::newRow("replace") << QStringLiteral("replace") << QStringLiteral("长河");
  }

  void editsThroughTheAccessibleObject() {
    QFETCH(QString, how);
    QFETCH(QString, edited);
    ShownPane shown(QStringLiteral("长江"));
    QAccessibleEditableTextInterface* editor =
        QAccessible::queryAccessibleInterface(&shown.pane)->editableTextInterface();
    QVERIFY(editor != nullptr);
    // Offset 2 is the end of the two-character text, so this also shows that inserting at the very
    // end works.
    if (how == QStringLiteral("insert")) editor->insertText(2, QStringLiteral("大桥"));
    // The end is exclusive, so 1 to 2 takes the second character alone.
    if (how == QStringLiteral("delete")) editor->deleteText(1, 2);
    if (how == QStringLiteral("replace")) editor->replaceText(1, 2, QStringLiteral("河"));
    QCOMPARE(shown.pane.text(), edited);
    // One undo must bring back the original, so each of the calls has to be a single step. For the
    // replacement that means the removal and the insertion together.
    QTest::keySequence(&shown.pane, QKeySequence::Undo);
    QCOMPARE(shown.pane.text(), QStringLiteral("长江"));
  }

  void tellsWhatChanged_data() {
    QTest::addColumn<QString>("keys");  // typed, or: < Left, # Backspace, ! Shift+Right, * Ctrl+A, = a new text
    QTest::addColumn<QList<Told>>("told");
    const auto inserted = QAccessible::TextInserted;
    const auto removed = QAccessible::TextRemoved;
    const auto caret = QAccessible::TextCaretMoved;
    const auto selection = QAccessible::TextSelectionChanged;
    // The caret stands at 3 in 甲乙丙 when recording starts. The text event comes first and the caret
    // event after it, and the comparison holds to that order.
    QTest::newRow("typing") << QStringLiteral("x")
                            << QList<Told>{{inserted, 3, 0, QStringLiteral("x")}, {caret, 4, 0, {}}};
    QTest::newRow("Backspace") << QStringLiteral("#")
                               << QList<Told>{{removed, 2, 0, QStringLiteral("丙")}, {caret, 2, 0, {}}};
    QTest::newRow("a move") << QStringLiteral("<") << QList<Told>{{caret, 2, 0, {}}};
    // Left twice goes 3, 2, 1, and Shift+Right then moves the caret to 2 with the anchor at 1. The
    // caret is told before the selection.
    QTest::newRow("a selection") << QStringLiteral("<<!")
                                 << QList<Told>{{caret, 2, 0, {}}, {caret, 1, 0, {}}, {caret, 2, 0, {}},
                                                {selection, 1, 2, {}}};
    // Ctrl+A tells the caret at 3, although it stood there already, and then the selection 0 to 3.
    // Typing x gives one update, not a removal and an insertion, and the emptied selection is told
    // as 1 to 1.
    QTest::newRow("typing over a selection")
        << QStringLiteral("*x")
        << QList<Told>{{caret, 3, 0, {}}, {selection, 0, 3, {}}, {QAccessible::TextUpdated, 0, 0,
                                                                   QStringLiteral("甲乙丙>x")},
                       {caret, 1, 0, {}}, {selection, 1, 1, {}}};
    // Setting a new text is told as one update of the whole text from 0, followed by the caret
    // going back to the start.
    QTest::newRow("a new text") << QStringLiteral("=")
                                << QList<Told>{{QAccessible::TextUpdated, 0, 0, QStringLiteral("甲乙丙>新")},
                                               {caret, 0, 0, {}}};
  }

  // Each edit and move of the user's tells a screen reader what changed.
  void tellsWhatChanged() {
    QFETCH(QString, keys);
    QFETCH(QList<Told>, told);
    ShownPane shown(QStringLiteral("甲乙丙"));
    // Pressed before recording starts, so that its own caret move isn't in the list.
    shown.key(Qt::Key_End);
    QList<Told> events;
    toldEvents = &events;
    for (const QChar key : keys) {
      switch (key.unicode()) {
        case u'<': shown.key(Qt::Key_Left); break;
        case u'#': shown.key(Qt::Key_Backspace); break;
        case u'!': shown.key(Qt::Key_Right, Qt::ShiftModifier); break;
        case u'*': shown.key(Qt::Key_A, Qt::ControlModifier); break;
        case u'=': shown.pane.setText(QStringLiteral("新")); break;
        default: shown.type(QString(key));
      }
    }
    // Stops the recording before the comparison, which returns from the function when it fails and
    // would leave the pointer at a list that no longer exists.
    toldEvents = nullptr;
    QCOMPARE(events, told);
  }
};

QTEST_MAIN(TextPaneAccessibleTest)
#include "text_pane_accessible_test.moc"
