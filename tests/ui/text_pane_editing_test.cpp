// Editing in a pane as a user does it: undo by steps, words deleted and
// selected, Up and Down keeping their column, pages, the view scrolling while
// the mouse is held past an edge, text dropped from another program, and
// characters made of several code points taken, selected and copied whole.
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QString>
#include <QTest>

#include "fake_clipboard.h"
#include "shown_pane.h"
#include "ui/text_pane.h"

using quiztidy::testing::nativeLines;
using quiztidy::testing::ShownPane;

namespace {

// Runs `keys` in `shown`: a character types itself; < and > are Left and
// Right, # Backspace, ~ Delete, { and } Ctrl+Backspace and Ctrl+Delete,
// * Ctrl+A, @ Ctrl+V, ^ Ctrl+End, ! Shift+Right.
void run(ShownPane& shown, const QString& keys) {
  // Goes by UTF-16 unit, so a character beyond the basic plane would be typed as two halves. Put
  // such characters in the pane's starting text, as the rows of keysTakeWholeUnits_data() do, not
  // in the keys.
  for (const QChar key : keys) {
    switch (key.unicode()) {
      case u'<': shown.key(Qt::Key_Left); break;
      case u'>': shown.key(Qt::Key_Right); break;
      case u'#': shown.key(Qt::Key_Backspace); break;
      case u'~': shown.key(Qt::Key_Delete); break;
      case u'{': shown.key(Qt::Key_Backspace, Qt::ControlModifier); break;
      case u'}': shown.key(Qt::Key_Delete, Qt::ControlModifier); break;
      case u'*': shown.key(Qt::Key_A, Qt::ControlModifier); break;
      // Pastes whatever the fake clipboard holds, so a test that uses this key sets
      // shown.clipboard.held first.
      case u'@': shown.key(Qt::Key_V, Qt::ControlModifier); break;
      case u'^': shown.key(Qt::Key_End, Qt::ControlModifier); break;
      case u'!': shown.key(Qt::Key_Right, Qt::ShiftModifier); break;
      default: shown.type(QString(key));
    }
  }
}

// Sends what a drop of `data` at `at` in the view gives the pane; true when
// the pane took it.
bool drop(ShownPane& shown, const QMimeData& data, QPoint at) {
  // The events go to the viewport, not to the pane, because `at` is in the view's coordinates.
  QWidget* view = shown.pane.viewport();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &enter);
  // A widget that refuses the enter gets no move and no drop from Qt, so the sequence ends here as
  // it would for a user.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &dropped);
  // Whether the move was accepted isn't looked at; the result rests on the enter and on the drop
  // itself.
  return dropped.isAccepted();
}

}  // namespace

// Qt Test runs each slot once for every row of the slot of the same name ending in _data. Each
// test builds its own ShownPane, so no text, caret, undo steps or clipboard carry over from row to
// row.
class TextPaneEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void undoTakesBackSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");  // see run()
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("undone");  // after one Ctrl+Z
    // ^ goes to the end first, since the pane opens with the caret at the start. One undo then
    // takes all three letters.
    QTest::newRow("a typed word is one step") << QStringLiteral("题目") << QStringLiteral("^abc")
                                              << QStringLiteral("题目abc") << QStringLiteral("题目");
    QTest::newRow("Chinese typed in a run") << QString() << QStringLiteral("正确答案") << QStringLiteral("正确答案")
                                            << QString();
    // Left and Right bring the caret back to 2, so the text comes out as if they had not been
    // pressed. Only the undo shows the difference: it takes cd and leaves ab.
    QTest::newRow("a caret move ends the step") << QString() << QStringLiteral("ab<>cd") << QStringLiteral("abcd")
                                                << QStringLiteral("ab");
    // The typing after a paste does not join it: the undo takes cd and leaves the pasted
    // character.
    QTest::newRow("a paste is a step of its own") << QString() << QStringLiteral("ab@cd")
                                                  << QStringLiteral("ab丁cd") << QStringLiteral("ab丁");
    // Here the paste comes last, so the undo takes it alone and leaves the typing before it. With
    // the row above, this holds the paste apart on both sides.
    QTest::newRow("the typing after a paste") << QString() << QStringLiteral("ab@") << QStringLiteral("ab丁")
                                              << QStringLiteral("ab");
    QTest::newRow("Backspace is a step of its own") << QString() << QStringLiteral("abc#") << QStringLiteral("ab")
                                                    << QStringLiteral("abc");
    // The caret is at the start, so the two presses take 甲 and then 乙. One undo gives back only 乙,
    // so unlike typed letters, deletions don't run together.
    QTest::newRow("each Delete is a step") << QStringLiteral("甲乙丙") << QStringLiteral("~~")
                                           << QStringLiteral("丙") << QStringLiteral("乙丙");
    // The removal of the selection and the whole run typed over it are one step, so a single undo
    // goes straight back to the old text.
    QTest::newRow("typing over a selection") << QStringLiteral("旧的") << QStringLiteral("*新答案")
                                             << QStringLiteral("新答案") << QStringLiteral("旧的");
    // The Backspace leaves an empty text and the typing starts a new step, so one undo gives the
    // empty text and not 甲.
    QTest::newRow("typing after a delete") << QStringLiteral("甲") << QStringLiteral("^#ab") << QStringLiteral("ab")
                                           << QString();
  }

  // Ctrl+Z takes back the last step whole, and Ctrl+Y makes it again.
  void undoTakesBackSteps() {
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, edited);
    QFETCH(QString, undone);
    ShownPane shown(text);
    // Must be set before the keys run, as @ pastes it.
    shown.clipboard.held = QStringLiteral("丁");
    run(shown, keys);
    QCOMPARE(shown.pane.text(), edited);
    QTest::keySequence(&shown.pane, QKeySequence::Undo);
    QCOMPARE(shown.pane.text(), undone);
    QTest::keySequence(&shown.pane, QKeySequence::Redo);
    // The same text as before the undo, so redo has to restore the step in full.
    QCOMPARE(shown.pane.text(), edited);
  }

  void keysTakeWholeUnits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");  // see run()
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("copied");  // what Ctrl+C then copies, if anything is selected
    // Words.
    QTest::newRow("Ctrl+Backspace takes the word before") << QStringLiteral("abc def") << 7 << QStringLiteral("{")
                                                          << QStringLiteral("abc ") << QString();
    // The two spaces at the end go together with the word before them, 9 back to 4, while the
    // space before the word stays.
    QTest::newRow("Ctrl+Backspace takes the spaces too") << QStringLiteral("abc def  ") << 9 << QStringLiteral("{")
                                                         << QStringLiteral("abc ") << QString();
    // In Chinese text, which has no spaces between words, the unit is one ideograph: only 说, at 2,
    // goes.
    QTest::newRow("Ctrl+Backspace takes one ideograph") << QStringLiteral("下列说法") << 3 << QStringLiteral("{")
                                                        << QStringLiteral("下列法") << QString();
    // Forwards, the space after the word goes too, so 0 to 4 is taken and def moves up to the
    // start.
    QTest::newRow("Ctrl+Delete takes the word after") << QStringLiteral("abc def") << 0 << QStringLiteral("}")
                                                      << QStringLiteral("def") << QString();
    // At the end of a line the break is the unit, and \r\n goes as one; a lone \n must not be left
    // behind.
    QTest::newRow("Ctrl+Delete at a line end takes the break") << QStringLiteral("ab\r\ncd") << 2
                                                               << QStringLiteral("}") << QStringLiteral("abcd")
                                                               << QString();
    // The combining accent must not end the word: the five units of the word and the space after
    // it all go.
    QTest::newRow("Ctrl+Delete takes an accented word whole") << QStringLiteral("cafe\u0301 ok") << 0
                                                              << QStringLiteral("}") << QStringLiteral("ok")
                                                              << QString();
    // Graphemes.
    QTest::newRow("Delete takes e with its accent") << QStringLiteral("e\u0301x") << 0 << QStringLiteral("~")
                                                    << QStringLiteral("x") << QString();
    // A flag is two regional indicators of two units each, so one Delete has to take four units.
    QTest::newRow("Delete takes a flag whole") << QStringLiteral("\U0001F1E8\U0001F1F3x") << 0 << QStringLiteral("~")
                                               << QStringLiteral("x") << QString();
    // Three people held together by two zero-width joiners are 3 × 2 + 2 = 8 units, and go as one
    // character.
    QTest::newRow("Delete takes a family whole")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467x") << 0 << QStringLiteral("~")
        << QStringLiteral("x") << QString();
    QTest::newRow("Delete takes a skin tone with its hand") << QStringLiteral("\U0001F44D\U0001F3FDx") << 0
                                                            << QStringLiteral("~") << QStringLiteral("x") << QString();
    // Backspace differs from Delete here: from 2 it takes the accent alone and leaves the e. The
    // next two rows show that flags and families still go whole.
    QTest::newRow("Backspace takes only the accent") << QStringLiteral("e\u0301x") << 2 << QStringLiteral("#")
                                                     << QStringLiteral("ex") << QString();
    // The caret is at 5, one unit for the letter and four for the flag.
    QTest::newRow("Backspace takes a flag whole") << QStringLiteral("a\U0001F1E8\U0001F1F3") << 5
                                                  << QStringLiteral("#") << QStringLiteral("a") << QString();
    QTest::newRow("Backspace takes a family whole")
        << QStringLiteral("a\U0001F468\u200D\U0001F469\u200D\U0001F467") << 9 << QStringLiteral("#")
        << QStringLiteral("a") << QString();
    // Right goes from 0 to 2 in one step, so the Delete after it takes the x. A stop at 1, between
    // the e and its accent, would take the accent instead.
    QTest::newRow("Right steps over an accent") << QStringLiteral("e\u0301x") << 0 << QStringLiteral(">~")
                                                << QStringLiteral("e\u0301") << QString();
    QTest::newRow("Shift+Right copies e with its accent") << QStringLiteral("e\u0301x") << 0 << QStringLiteral("!")
                                                          << QStringLiteral("e\u0301x") << QStringLiteral("e\u0301");
    // Four regional indicators in a row must be paired from the start: the selection ends after
    // the first two, without running on into the second flag.
    QTest::newRow("Shift+Right copies a flag") << QStringLiteral("\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5") << 0
                                               << QStringLiteral("!")
                                               << QStringLiteral("\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5")
                                               << QStringLiteral("\U0001F1E8\U0001F1F3");
    QTest::newRow("Shift+Right copies a family")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467x") << 0 << QStringLiteral("!")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467x")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("Shift+Right copies a skin tone") << QStringLiteral("\U0001F44D\U0001F3FDx") << 0
                                                    << QStringLiteral("!") << QStringLiteral("\U0001F44D\U0001F3FDx")
                                                    << QStringLiteral("\U0001F44D\U0001F3FD");
  }

  void keysTakeWholeUnits() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, edited);
    QFETCH(QString, copied);
    ShownPane shown(text);
    shown.pane.setCursorPosition(caret);
    run(shown, keys);
    QCOMPARE(shown.pane.text(), edited);
    // Put there after the keys have run, as a marker. If nothing is selected, Ctrl+C must leave it
    // alone; an empty `copied` in the row stands for that.
    shown.clipboard.held = QStringLiteral("旧");
    QTest::keyClick(&shown.pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(shown.clipboard.held, copied.isEmpty() ? QStringLiteral("旧") : copied);
  }

  void upAndDownKeepTheColumn_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("to");
    // "下列说法正确的是" (0-8), "A、x" (9-12), "第三行也很长的一行" (13-22).
    QTest::newRow("down past a short line") << 6 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 19;
    // The second line has only three characters, so the caret stops at its end, 12.
    QTest::newRow("to the short line's end") << 6 << QList<int>{Qt::Key_Down} << 12;
    // From 19, column 6 of the last line, through the short line and back to column 6 of the
    // first.
    QTest::newRow("up past a short line") << 19 << QList<int>{Qt::Key_Up, Qt::Key_Up} << 6;
    QTest::newRow("down and up again") << 6 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << 6;
    // Down gives 12 and Left gives 11, two characters into the short line. That becomes the column
    // to keep, so Down goes to 13 + 2 = 15; the old column would have given 19.
    QTest::newRow("a move right sets a new column")
        << 6 << QList<int>{Qt::Key_Down, Qt::Key_Left, Qt::Key_Down} << 15;
  }

  void upAndDownKeepTheColumn() {
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, to);
    ShownPane shown(QStringLiteral("下列说法正确的是\nA、x\n第三行也很长的一行"));
    shown.pane.setCursorPosition(from);
    // The column holds the keys as int, so they are turned back into Qt::Key here.
    for (const int key : keys) shown.key(static_cast<Qt::Key>(key));
    QCOMPARE(shown.pane.cursorPosition(), to);
  }

  void pagesMoveTheCaretAndTheView_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("pages");  // where the caret's line and the view's top end, in pages
    QTest::addColumn<int>("column");
    QTest::newRow("PageDown") << QList<int>{Qt::Key_PageDown} << 1 << 2;
    QTest::newRow("PageDown twice") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 2 << 2;
    QTest::newRow("PageDown and PageUp") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 1 << 2;
    // With no page above, the caret goes to offset 0 and gives up its column, so the expected
    // column is 0 and not 2.
    QTest::newRow("PageUp at the top goes to the start") << QList<int>{Qt::Key_PageUp} << 0 << 0;
  }

  // A page moves the caret as many lines as the view shows, and the view with
  // it, the caret keeping its column.
  void pagesMoveTheCaretAndTheView() {
    QFETCH(QList<int>, keys);
    QFETCH(int, pages);
    QFETCH(int, column);
    ShownPane shown(QStringLiteral("第几行\n").repeated(300));
    shown.pane.setCursorPosition(2);
    // Taken from the scroll bar, since the number of lines shown depends on the font and the size
    // of the view. The checks below therefore count in pages.
    const int page = shown.pane.verticalScrollBar()->pageStep();
    // With a page of only a few lines, the checks would say little about paging, so a view that
    // small fails at once.
    QVERIFY(page > 3);
    for (const int key : keys) shown.key(static_cast<Qt::Key>(key));
    const qsizetype line = shown.pane.model().lineOf(shown.pane.cursorPosition());
    QCOMPARE(line, qsizetype{pages} * page);
    QCOMPARE(shown.pane.cursorPosition(), shown.pane.model().lineStart(line) + column);
    // The bar counts in lines as well, so its value is the number of the line at the top.
    QCOMPARE(shown.pane.verticalScrollBar()->value(), pages * page);
  }

  void dragsSelectByUnits_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("from");  // the character pressed
    QTest::addColumn<int>("to");    // and the one dragged to
    QTest::addColumn<QString>("selected");
    // "alpha beta gamma" (0-16), "第二行" (17-20), "third line" (21-31).
    QTest::newRow("a double-click drags by words") << 2 << 1 << 13 << QStringLiteral("alpha beta gamma");
    // The drag ends on the e of beta, and the selection still reaches to the end of that word.
    QTest::newRow("by words to a word's middle") << 2 << 1 << 7 << QStringLiteral("alpha beta");
    // Dragging back from gamma to beta must keep the whole word first pressed, so the anchor side
    // grows to gamma's end.
    QTest::newRow("by words backwards") << 2 << 13 << 7 << QStringLiteral("beta gamma");
    QTest::newRow("a triple-click drags by lines") << 3 << 2 << 22 << QStringLiteral("alpha beta gamma\n第二行\nthird line");
    // From the second line back into the first: both lines are selected whole, without the break
    // that ends the second.
    QTest::newRow("by lines backwards") << 3 << 19 << 3 << QStringLiteral("alpha beta gamma\n第二行");
    QTest::newRow("a click drags by characters") << 1 << 1 << 3 << QStringLiteral("lp");
  }

  void dragsSelectByUnits() {
    QFETCH(int, clicks);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);
    ShownPane shown(QStringLiteral("alpha beta gamma\n第二行\nthird line"));
    // A drag by characters starts and ends at caret places, between characters, so 1 to 3 is
    // exactly lp. Drags by words and lines aim at the middle of a character, which leaves no doubt
    // which word or line is meant.
    const QPoint start = clicks == 1 ? shown.caretAt(from).center() : shown.middleOf(from);
    const QPoint end = clicks == 1 ? shown.caretAt(to).center() : shown.middleOf(to);
    // The press that follows this double-click is the third click, which turns the drag into one
    // by lines.
    if (clicks == 3) shown.doubleClick(start);
    QTest::mousePress(shown.pane.viewport(), Qt::LeftButton, {}, start);
    if (clicks == 2) {
      // The second press of a double-click, held down.
      QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, start);
      // Built by hand because QTest::mouseDClick() also releases the button, and the drag needs it
      // still down.
      QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(start), shown.pane.viewport()->mapToGlobal(QPointF(start)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(shown.pane.viewport(), &second);
    }
    shown.drag(end);
    QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, end);
    QCOMPARE(shown.pane.selectedText(), selected);
    // The selection made with the mouse must also reach the fake selection clipboard, in the form
    // nativeLines() gives.
    QCOMPARE(shown.selection.held, nativeLines(selected));
  }

  void heldPastAnEdgeKeepsScrolling_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("below");  // else right of the view
    QTest::newRow("below") << QStringLiteral("第几行\n").repeated(300) << true;
    // One line of 4,000 characters without a break, far wider than the view, so there is room to
    // scroll sideways.
    QTest::newRow("right") << QStringLiteral("汉字").repeated(2000) << false;
  }

  // The mouse held still past the view's edge: each step of the timer scrolls
  // further and selects further, until the button is released.
  void heldPastAnEdgeKeepsScrolling() {
    QFETCH(QString, text);
    QFETCH(bool, below);
    ShownPane shown(text);
    QScrollBar* bar = below ? shown.pane.verticalScrollBar() : shown.pane.horizontalScrollBar();
    const QRect view = shown.pane.viewport()->rect();
    // Thirty pixels past the edge on one axis and inside the view on the other, so only one of the
    // bars is put to the test.
    const QPoint outside = below ? QPoint(20, view.bottom() + 30) : QPoint(view.right() + 30, 10);
    QTest::mousePress(shown.pane.viewport(), Qt::LeftButton, {}, QPoint(5, 10));
    shown.drag(outside);
    // Read after the move, which may scroll by itself. Anything beyond this value has to come
    // while the mouse is held still.
    const int afterMove = bar->value();
    const qsizetype selectedAfterMove = shown.pane.selectedText().size();
    // Keeps events running until the condition holds or the time allowed runs out, so the pane's
    // timer can fire. Asking for more than 2 shows that the scrolling goes on.
    QTRY_VERIFY(bar->value() > afterMove + 2);
    QVERIFY(shown.pane.selectedText().size() > selectedAfterMove);
    QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, outside);
    const int released = bar->value();
    // Events are handled during this wait, so a timer still running after the release would move
    // the bar and fail the next line.
    QTest::qWait(300);
    QCOMPARE(bar->value(), released);
  }

  void dropsGoInWhereTheyLand_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("asText");  // else as a picture only
    QTest::addColumn<QString>("edited");
    QTest::newRow("Chinese text") << QStringLiteral("正确答案：A") << true << QStringLiteral("甲正确答案：A乙丙");
    // \r\n, \r and \n must all stay as they are, the last one included; the drop doesn't make the
    // breaks alike.
    QTest::newRow("lines as they came") << QStringLiteral("A\r\nB\rC\n") << true << QStringLiteral("甲A\r\nB\rC\n乙丙");
    QTest::newRow("a picture is refused") << QString() << false << QStringLiteral("甲乙丙");
  }

  void dropsGoInWhereTheyLand() {
    QFETCH(QString, dropped);
    QFETCH(bool, asText);
    QFETCH(QString, edited);
    ShownPane shown(QStringLiteral("甲乙丙"));
    // The place between 甲 and 乙, worked out before anything is edited.
    const QPoint between = shown.caretAt(1).center();
    // The caret is put at the end, away from the drop. Text that went in at the caret would come
    // after 丙 and fail the row.
    shown.pane.setCursorPosition(3);
    QMimeData data;
    if (asText) {
      data.setText(dropped);
    } else {
      // Only image data and no text, so the pane has nothing it could insert.
      data.setImageData(QImage(4, 4, QImage::Format_RGB32));
    }
    QCOMPARE(drop(shown, data, between), asText);
    QCOMPARE(shown.pane.text(), edited);
    if (asText) {
      // The caret ends up just after the dropped text: 1 for the character before it, plus the
      // length dropped.
      QCOMPARE(shown.pane.cursorPosition(), 1 + dropped.size());
      // The drop is one undo step, however many lines it brought.
      QTest::keySequence(&shown.pane, QKeySequence::Undo);
      QCOMPARE(shown.pane.text(), QStringLiteral("甲乙丙"));
    }
  }
};

QTEST_MAIN(TextPaneEditingTest)
#include "text_pane_editing_test.moc"
