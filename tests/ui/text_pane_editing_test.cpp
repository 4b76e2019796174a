// Editing in a pane as a user does it: undo by the steps of the desktop's
// text box, words deleted and selected, Up and Down keeping their column,
// pages, the view scrolling while the mouse is held past an edge, text
// dropped from another program, and characters made of several code points
// taken, selected and copied whole.
#include <algorithm>
#include <initializer_list>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>

#include "fake_clipboard.h"
#include "shown_pane.h"
#include "ui/text_pane.h"

using quiztidy::testing::nativeLines;
using quiztidy::testing::ShownPane;
using quiztidy::ui::TextPane;

namespace {

// Commits what the input method token `token` names: "X" commits X at the
// caret, "X@S" X in place of nothing S units from the caret, "X@S,L" X in
// place of the L units from there.
void commit(ShownPane& shown, const QString& token) {
  // A token without "@" makes `at` -1, and `QString::left(-1)` returns the whole string, so the
  // token itself becomes the committed text and `range` stays empty.
  const qsizetype at = token.indexOf(u'@');
  const QStringList range = at < 0 ? QStringList() : token.mid(at + 1).split(u',');
  QInputMethodEvent event;
  // The offset counts from the caret and may be negative. "X@-2,2" gives start -2 and length 2:
  // with the caret at 3 in "abc", units 1 and 2 are replaced and "aX" is left. A missing length is
  // 0, a plain insertion.
  event.setCommitString(token.left(at), range.isEmpty() ? 0 : range[0].toInt(),
                        range.size() < 2 ? 0 : range[1].toInt());
  QApplication::sendEvent(&shown.pane, &event);
}

// Runs `keys` in `shown`: a character types itself; < and > are Left and
// Right, ⇤ and ⇥ Home and End, ^ Ctrl+End, ! Shift+Right, ⏎ Return,
// # Backspace, ~ Delete, { and } Ctrl+Backspace and Ctrl+Delete, * Ctrl+A,
// ✂ Ctrl+X, @ Ctrl+V, ↶ and ↷ undo and redo; [X@S,L] is what an input
// method commits (see commit()).
void run(ShownPane& shown, const QString& keys) {
  // The loop goes by UTF-16 units, so a character outside the BMP would arrive as two halves. Keep
  // such characters in a row's text rather than in its keys.
  for (qsizetype i = 0; i < keys.size(); ++i) {
    switch (keys[i].unicode()) {
      case u'<': shown.key(Qt::Key_Left); break;
      case u'>': shown.key(Qt::Key_Right); break;
      case u'⇤': shown.key(Qt::Key_Home); break;
      case u'⇥': shown.key(Qt::Key_End); break;
      case u'^': shown.key(Qt::Key_End, Qt::ControlModifier); break;
      case u'!': shown.key(Qt::Key_Right, Qt::ShiftModifier); break;
      case u'⏎': shown.key(Qt::Key_Return); break;
      case u'#': shown.key(Qt::Key_Backspace); break;
      case u'~': shown.key(Qt::Key_Delete); break;
      case u'{': shown.key(Qt::Key_Backspace, Qt::ControlModifier); break;
      case u'}': shown.key(Qt::Key_Delete, Qt::ControlModifier); break;
      case u'*': shown.key(Qt::Key_A, Qt::ControlModifier); break;
      // Cut, undo and redo go through the standard key sequences, so the test presses whatever the
      // running platform binds to them; the other shortcuts here name their keys outright.
      case u'✂': QTest::keySequence(&shown.pane, QKeySequence::Cut); break;
      case u'@': shown.key(Qt::Key_V, Qt::ControlModifier); break;
      case u'↶': QTest::keySequence(&shown.pane, QKeySequence::Undo); break;
      case u'↷': QTest::keySequence(&shown.pane, QKeySequence::Redo); break;
      case u'[': {
        // Each "[" needs its "]". In "ab[你好]" the bracket is at 2 and `close` is 5, so `mid(3, 2)`
        // hands 你好 to commit(). Without a "]", `close` would be -1 and the loop would start again
        // from the first key.
        const qsizetype close = keys.indexOf(u']', i);
        commit(shown, keys.mid(i + 1, close - i - 1));
        // Leaves `i` on the bracket, so that the loop's own increment goes on with the key after
        // it and the committed text isn't typed a second time.
        i = close;
        break;
      }
      default: shown.type(QString(keys[i]));
    }
  }
}

// A pane's text with its caret as "|" and, when something is selected, the
// selection's other end as "‸".
QString withCaret(const TextPane& pane) {
  // The marker further back goes in first, because an insertion shifts every index after it. For
  // "abc" with the caret at 1 and the anchor at 3, "‸" at 3 and then "|" at 1 give "a|bc‸". When
  // both are equal only "|" appears, so a row expecting no "‸" also checks that nothing is
  // selected.
  QString shown = pane.text();
  const qsizetype caret = pane.cursorPosition();
  const qsizetype anchor = pane.anchorPosition();
  if (anchor > caret) shown.insert(anchor, u'‸');
  shown.insert(caret, u'|');
  if (anchor < caret) shown.insert(anchor, u'‸');
  return shown;
}

// A pane showing `text`, whose "|" marks where the caret stands.
void setWithCaret(ShownPane& shown, const QString& text) {
  // The index is taken while the marker is still in the text. Only what follows the marker moves
  // when it is removed, so the index is already the right caret position. Use a single "|", as all
  // of them are removed; with none, -1 is raised to 0 and the caret stands at the start.
  const qsizetype caret = text.indexOf(u'|');
  shown.pane.setText(QString(text).remove(u'|'));
  shown.pane.setCursorPosition(std::max<qsizetype>(caret, 0));
}

// Sends what a drop of `data` at `at` in the view gives the pane; true when
// the pane took it.
bool drop(ShownPane& shown, const QMimeData& data, QPoint at) {
  // A scroll area gets its drag and mouse events through its viewport, and `at` is in the
  // viewport's coordinates, so the events go there rather than to the pane.
  QWidget* view = shown.pane.viewport();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &enter);
  // A refused enter ends the drag, as it does on a desktop: the pane is sent neither the move nor
  // the drop.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &dropped);
  return dropped.isAccepted();
}

}  // namespace

// Qt Test calls each private slot once for every row of the slot of the same name ending in
// `_data`. Each run builds its own ShownPane, so no text, undo history or clipboard content passes
// from one row to the next. Most checks press keys or send mouse events and then read the pane's
// text, caret, selection or scroll bars.
class TextPaneEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void undoGroupsAsTheDesktopBoxDoes_data() {
    QTest::addColumn<QString>("text");  // "|" marks the caret
    QTest::addColumn<QString>("keys");  // see run()
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QStringList>("undone");  // after each Ctrl+Z in turn
    QTest::addColumn<QStringList>("redone");  // after each Ctrl+Y then
    const auto states = [](std::initializer_list<const char16_t*> texts) {
      QStringList list;
      for (const char16_t* text : texts) list.append(QString::fromUtf16(text));
      return list;
    };
    // Typing.
    QTest::newRow("a typed word is one step") << QStringLiteral("题目") << QStringLiteral("^abc")
                                              << QStringLiteral("题目abc|") << states({u"题目|"})
                                              << states({u"题目abc|"});
    // Four typed characters make one step. The second undo and the second redo find nothing left
    // to do and must leave text and caret as they are.
    QTest::newRow("Chinese typed in a run") << QString() << QStringLiteral("正确答案")
                                            << QStringLiteral("正确答案|") << states({u"|", u"|"})
                                            << states({u"正确答案|", u"正确答案|"});
    // Removing the selected text and typing over it count together: one undo brings 旧的 back, with
    // no empty text in between.
    QTest::newRow("typing over a selection") << QStringLiteral("旧的") << QStringLiteral("*新答案")
                                             << QStringLiteral("新答案|") << states({u"旧的|"})
                                             << states({u"新答案|"});
    // Left and Right bring the caret back to where it was, yet "cd" starts a new step. It is the
    // move that ends the step, not a different position.
    QTest::newRow("a caret move ends the step") << QString() << QStringLiteral("ab<>cd")
                                                << QStringLiteral("abcd|") << states({u"ab|", u"|"})
                                                << states({u"ab|", u"abcd|"});
    // Return neither joins the typing before it nor lets the typing after it join, so five keys
    // make three steps.
    QTest::newRow("Enter between typing") << QString() << QStringLiteral("ab⏎cd") << QStringLiteral("ab\ncd|")
                                          << states({u"ab\n|", u"ab|", u"|"})
                                          << states({u"ab|", u"ab\n|", u"ab\ncd|"});
    // Typing after an undo drops what could have been redone. The first redo gives "x" again, and
    // the second must not bring "ab" back.
    QTest::newRow("undo then type then undo") << QString() << QStringLiteral("ab↶x") << QStringLiteral("x|")
                                              << states({u"|"}) << states({u"x|", u"x|"});
    // The undo takes "cd" back and leaves "ab" as the last step. The "x" typed right behind it
    // must not be merged into that step, or the first undo would empty the pane.
    QTest::newRow("typing after an undo is a step of its own")
        << QString() << QStringLiteral("ab<>cd↶x") << QStringLiteral("abx|") << states({u"ab|", u"|"})
        << states({u"ab|", u"abx|"});
    // Backspace and Delete.
    QTest::newRow("a run of Backspace") << QString() << QStringLiteral("hello world⇥#####")
                                        << QStringLiteral("hello |") << states({u"hello world|", u"|"})
                                        << states({u"hello world|", u"hello |"});
    // Undo puts the caret after the restored "hel", at 3, although it stood at 0 while the
    // characters were deleted.
    QTest::newRow("a run of Delete") << QStringLiteral("hello world|") << QStringLiteral("⇤~~~")
                                     << QStringLiteral("|lo world") << states({u"hel|lo world"})
                                     << states({u"|lo world"});
    // Backspace and Delete share one run: c, d, b and e go in that order. The single undo restores
    // "bcde" in one piece, with the caret behind the e rather than at its old place after the c.
    QTest::newRow("a mixed run") << QStringLiteral("abc|def") << QStringLiteral("#~#~") << QStringLiteral("a|f")
                                 << states({u"abcde|f"}) << states({u"a|f"});
    // Two presses remove three units, since the first Backspace takes CR and LF together. The line
    // break doesn't split the run.
    QTest::newRow("a run over a line break") << QStringLiteral("甲\r\n|乙") << QStringLiteral("##")
                                             << QStringLiteral("|乙") << states({u"甲\r\n|乙"})
                                             << states({u"|乙"});
    // A change from typing to deleting starts a new step, so the first undo restores the "hi" just
    // deleted and the second takes away all of " ghi".
    QTest::newRow("typing then Backspace") << QStringLiteral("abc def|") << QStringLiteral(" ghi##")
                                           << QStringLiteral("abc def g|")
                                           << states({u"abc def ghi|", u"abc def|"})
                                           << states({u"abc def ghi|", u"abc def g|"});
    QTest::newRow("typing after a run of Backspace") << QStringLiteral("甲|") << QStringLiteral("#ab")
                                                     << QStringLiteral("ab|") << states({u"|", u"甲|"})
                                                     << states({u"|", u"ab|"});
    QTest::newRow("a caret move ends a run") << QStringLiteral("abcd|") << QStringLiteral("##<>#")
                                             << QStringLiteral("a|") << states({u"ab|", u"abcd|"})
                                             << states({u"ab|", u"a|"});
    // Five Shift+Right select "world", and the first Backspace removes it as a step of its own.
    // The other two take the space and the "o" as a run, so the first undo stops at "hello ".
    QTest::newRow("a selection removed is a step before the run")
        << QStringLiteral("hello |world") << QStringLiteral("!!!!!###") << QStringLiteral("hell|")
        << states({u"hello |", u"hello world|"}) << states({u"hello |", u"hell|"});
    // The word delete takes "de" and keeps the space before it. It joins neither the Backspace
    // before it nor the one after, which makes three steps.
    QTest::newRow("a word delete is a step of its own") << QStringLiteral("abc def|") << QStringLiteral("#{#")
                                                        << QStringLiteral("abc|")
                                                        << states({u"abc |", u"abc de|", u"abc def|"})
                                                        << states({u"abc de|", u"abc |", u"abc|"});
    // Cut and paste.
    QTest::newRow("a paste is a step of its own") << QString() << QStringLiteral("ab@") << QStringLiteral("ab丁|")
                                                  << states({u"ab|", u"|"}) << states({u"ab|", u"ab丁|"});
    QTest::newRow("typing after a paste") << QString() << QStringLiteral("ab@cd") << QStringLiteral("ab丁cd|")
                                          << states({u"ab丁|", u"ab|", u"|"})
                                          << states({u"ab|", u"ab丁|", u"ab丁cd|"});
    // The three steps are the typing, the cut and the typing after it. The empty text therefore
    // appears twice among the undone states: after the cut and before anything was typed.
    QTest::newRow("typing after a cut") << QString() << QStringLiteral("ab*✂cd") << QStringLiteral("cd|")
                                        << states({u"|", u"ab|", u"|"}) << states({u"ab|", u"|", u"cd|"});
    // The input method.
    QTest::newRow("a commit is a step of its own") << QString() << QStringLiteral("ab[你好]")
                                                   << QStringLiteral("ab你好|") << states({u"ab|", u"|"})
                                                   << states({u"ab|", u"ab你好|"});
    // Typing joins a commit made just before it, while in the row above a commit doesn't join the
    // typing before it. The order decides.
    QTest::newRow("typing joins a commit") << QString() << QStringLiteral("[你好]ab") << QStringLiteral("你好ab|")
                                           << states({u"|"}) << states({u"你好ab|"});
    QTest::newRow("an input method replaces a range after typing")
        << QString() << QStringLiteral("abc[X@-2,2]") << QStringLiteral("aX|") << states({u"abc|", u"|"})
        << states({u"abc|", u"aX|"});
    // The caret is at 1 and the offset is 1, so X goes in at 2. Undo leaves the caret at 2, where
    // the change was made, and not at 1, where it stood before the commit.
    QTest::newRow("a commit one unit past the caret") << QStringLiteral("a|bc") << QStringLiteral("[X@1]")
                                                      << QStringLiteral("abX|c") << states({u"ab|c"})
                                                      << states({u"abX|c"});
    // Offset 1 from the end points past the text. The commit is kept and goes in at the end.
    QTest::newRow("a commit one unit past the end") << QStringLiteral("abc|") << QStringLiteral("[X@1]")
                                                    << QStringLiteral("abcX|") << states({u"abc|"})
                                                    << states({u"abcX|"});
    // CRLF: the caret never stands between CR and LF.
    QTest::newRow("End on the blank line between two CRLF lines")
        << QStringLiteral("a\r\n|\r\nb") << QStringLiteral("⇥x") << QStringLiteral("a\r\nx|\r\nb")
        << states({u"a\r\n|\r\nb"}) << states({u"a\r\nx|\r\nb"});
    // X goes in at 4, between CR and LF, and parts them. Backspace joins them again, and 4 is then
    // no place for the caret, so it stands at 3, before the pair. The same holds for the second
    // undo and the last redo.
    QTest::newRow("a commit inside a CRLF, taken back") << QStringLiteral("a\r\n|\r\nb")
                                                        << QStringLiteral("[X@1]#⇥")
                                                        << QStringLiteral("a\r\n|\r\nb")
                                                        << states({u"a\r\n\rX|\nb", u"a\r\n|\r\nb"})
                                                        << states({u"a\r\n\rX|\nb", u"a\r\n|\r\nb"});
  }

  // Ctrl+Z takes back one step at a time, the caret at the end of the text it
  // brings back and nothing selected; Ctrl+Y makes the steps again, the caret
  // at the end of what it makes.
  void undoGroupsAsTheDesktopBoxDoes() {
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, edited);
    QFETCH(QStringList, undone);
    QFETCH(QStringList, redone);
    ShownPane shown;
    setWithCaret(shown, text);
    // What "@" pastes. It has to be in place before the keys run.
    shown.clipboard.held = QStringLiteral("丁");
    run(shown, keys);
    QCOMPARE(withCaret(shown.pane), edited);
    // The undos start from the edited state and the redos from wherever the last undo ended, so a
    // row that undoes fewer steps than it has must begin `redone` from that point.
    for (const QString& expected : undone) {
      QTest::keySequence(&shown.pane, QKeySequence::Undo);
      QCOMPARE(withCaret(shown.pane), expected);
    }
    for (const QString& expected : redone) {
      QTest::keySequence(&shown.pane, QKeySequence::Redo);
      QCOMPARE(withCaret(shown.pane), expected);
    }
  }

  // Carets are counted in UTF-16 units. An emoji or half of a flag takes two, and an accent or a
  // joiner takes one.
  void keysTakeWholeUnits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");  // see run()
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("copied");  // what Ctrl+C then copies, if anything is selected
    // Words.
    QTest::newRow("Ctrl+Backspace takes the word before") << QStringLiteral("abc def") << 7 << QStringLiteral("{")
                                                          << QStringLiteral("abc ") << QString();
    // The spaces next to the caret and the word before them go in one press. The space on the
    // word's far side stays.
    QTest::newRow("Ctrl+Backspace takes the spaces too") << QStringLiteral("abc def  ") << 9 << QStringLiteral("{")
                                                         << QStringLiteral("abc ") << QString();
    QTest::newRow("Ctrl+Backspace takes one ideograph") << QStringLiteral("下列说法") << 3 << QStringLiteral("{")
                                                        << QStringLiteral("下列法") << QString();
    // Going forward, the space after the word goes with it, so "def" is left without a leading
    // space. Ctrl+Backspace keeps the space on its far side.
    QTest::newRow("Ctrl+Delete takes the word after") << QStringLiteral("abc def") << 0 << QStringLiteral("}")
                                                      << QStringLiteral("def") << QString();
    QTest::newRow("Ctrl+Delete at a line end takes the break") << QStringLiteral("ab\r\ncd") << 2
                                                               << QStringLiteral("}") << QStringLiteral("abcd")
                                                               << QString();
    // The combining accent must not count as the end of the word. One press takes six units: the
    // four letters, the accent and the space.
    QTest::newRow("Ctrl+Delete takes an accented word whole") << QStringLiteral("cafe\u0301 ok") << 0
                                                              << QStringLiteral("}") << QStringLiteral("ok")
                                                              << QString();
    // Graphemes.
    QTest::newRow("Delete takes e with its accent") << QStringLiteral("e\u0301x") << 0 << QStringLiteral("~")
                                                    << QStringLiteral("x") << QString();
    QTest::newRow("Delete takes a flag whole") << QStringLiteral("\U0001F1E8\U0001F1F3x") << 0 << QStringLiteral("~")
                                               << QStringLiteral("x") << QString();
    QTest::newRow("Delete takes a family whole")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467x") << 0 << QStringLiteral("~")
        << QStringLiteral("x") << QString();
    QTest::newRow("Delete takes a skin tone with its hand") << QStringLiteral("\U0001F44D\U0001F3FDx") << 0
                                                            << QStringLiteral("~") << QStringLiteral("x") << QString();
    // Backspace is finer than Delete here. It takes the accent alone and leaves the e, while
    // Delete from before the e takes both.
    QTest::newRow("Backspace takes only the accent") << QStringLiteral("e\u0301x") << 2 << QStringLiteral("#")
                                                     << QStringLiteral("ex") << QString();
    QTest::newRow("Backspace takes a flag whole") << QStringLiteral("a\U0001F1E8\U0001F1F3") << 5
                                                  << QStringLiteral("#") << QStringLiteral("a") << QString();
    // The family is three emoji of two units and two joiners, 8 units in all, so with the "a" the
    // caret stands at 9. Backspace takes all 8, unlike the accent above.
    QTest::newRow("Backspace takes a family whole")
        << QStringLiteral("a\U0001F468\u200D\U0001F469\u200D\U0001F467") << 9 << QStringLiteral("#")
        << QStringLiteral("a") << QString();
    // Right must go from 0 to 2. If it stopped at 1, Delete would take the accent and leave "ex"
    // instead of the accented e.
    QTest::newRow("Right steps over an accent") << QStringLiteral("e\u0301x") << 0 << QStringLiteral(">~")
                                                << QStringLiteral("e\u0301") << QString();
    QTest::newRow("Shift+Right copies e with its accent") << QStringLiteral("e\u0301x") << 0 << QStringLiteral("!")
                                                          << QStringLiteral("e\u0301x") << QStringLiteral("e\u0301");
    // Four regional indicators in a row are two flags. The selection must end after the first
    // pair, at 4 of 8 units.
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
    // Set after the keys have run, so that Ctrl+C with nothing selected can be seen to leave the
    // clipboard alone: `held` must then still be 旧.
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
    // Column 6 doesn't exist on a line of three characters, so the caret stops at its end, 9 + 3 =
    // 12.
    QTest::newRow("to the short line's end") << 6 << QList<int>{Qt::Key_Down} << 12;
    QTest::newRow("up past a short line") << 19 << QList<int>{Qt::Key_Up, Qt::Key_Up} << 6;
    // Passing the short line twice must not shorten the kept column to 3, or the caret would end
    // at 3 instead of 6.
    QTest::newRow("down and up again") << 6 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << 6;
    // Down stops at 12, column 3 of the short line. Left moves to 11 and makes column 2 the kept
    // one, so the next Down goes to 13 + 2 = 15 and not to 19.
    QTest::newRow("a move right sets a new column")
        << 6 << QList<int>{Qt::Key_Down, Qt::Key_Left, Qt::Key_Down} << 15;
  }

  void upAndDownKeepTheColumn() {
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, to);
    ShownPane shown(QStringLiteral("下列说法正确的是\nA、x\n第三行也很长的一行"));
    shown.pane.setCursorPosition(from);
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
    // With no line above, PageUp goes to the very start of the text and gives up column 2.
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
    const int page = shown.pane.verticalScrollBar()->pageStep();
    QVERIFY(page > 3);
    for (const int key : keys) shown.key(static_cast<Qt::Key>(key));
    const qsizetype line = shown.pane.model().lineOf(shown.pane.cursorPosition());
    QCOMPARE(line, qsizetype{pages} * page);
    QCOMPARE(shown.pane.cursorPosition(), shown.pane.model().lineStart(line) + column);
    QCOMPARE(shown.pane.verticalScrollBar()->value(), pages * page);
  }

  void dragsSelectByUnits_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("from");  // the character pressed
    QTest::addColumn<int>("to");    // and the one dragged to
    QTest::addColumn<QString>("selected");
    // "alpha beta gamma" (0-16), "第二行" (17-20), "third line" (21-31).
    QTest::newRow("a double-click drags by words") << 2 << 1 << 13 << QStringLiteral("alpha beta gamma");
    QTest::newRow("by words to a word's middle") << 2 << 1 << 7 << QStringLiteral("alpha beta");
    // Dragging back past the word first pressed keeps that word whole: pressed in "gamma" and
    // dragged into "beta", both are selected to their outer ends.
    QTest::newRow("by words backwards") << 2 << 13 << 7 << QStringLiteral("beta gamma");
    QTest::newRow("a triple-click drags by lines") << 3 << 2 << 22 << QStringLiteral("alpha beta gamma\n第二行\nthird line");
    // The selection ends with the text of the last line and leaves its line break out, even though
    // whole lines are taken.
    QTest::newRow("by lines backwards") << 3 << 19 << 3 << QStringLiteral("alpha beta gamma\n第二行");
    QTest::newRow("a click drags by characters") << 1 << 1 << 3 << QStringLiteral("lp");
  }

  void dragsSelectByUnits() {
    QFETCH(int, clicks);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);
    ShownPane shown(QStringLiteral("alpha beta gamma\n第二行\nthird line"));
    // A drag by characters aims at caret positions, the gaps between characters, so 1 to 3 selects
    // exactly "lp". Drags by words or lines aim at the middle of a character, so that the point
    // lies clearly inside the unit meant.
    const QPoint start = clicks == 1 ? shown.caretAt(from).center() : shown.middleOf(from);
    const QPoint end = clicks == 1 ? shown.caretAt(to).center() : shown.middleOf(to);
    // The press below then follows a finished double-click and counts as the third click.
    if (clicks == 3) shown.doubleClick(start);
    QTest::mousePress(shown.pane.viewport(), Qt::LeftButton, {}, start);
    if (clicks == 2) {
      // The second press of a double-click, held down.
      QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, start);
      // Sent by hand because `QTest::mouseDClick` would also release the button, and the drag
      // needs it still held.
      QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(start), shown.pane.viewport()->mapToGlobal(QPointF(start)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(shown.pane.viewport(), &second);
    }
    shown.drag(end);
    QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, end);
    QCOMPARE(shown.pane.selectedText(), selected);
    // The release must also have put the selected text into `selection`, with its line ends as
    // nativeLines() gives them.
    QCOMPARE(shown.selection.held, nativeLines(selected));
  }

  void heldPastAnEdgeKeepsScrolling_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("below");  // else right of the view
    QTest::newRow("below") << QStringLiteral("第几行\n").repeated(300) << true;
    // One line of 4000 characters, far wider than the view, so that the horizontal bar has room to
    // scroll.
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
    const QPoint outside = below ? QPoint(20, view.bottom() + 30) : QPoint(view.right() + 30, 10);
    QTest::mousePress(shown.pane.viewport(), Qt::LeftButton, {}, QPoint(5, 10));
    shown.drag(outside);
    // Both values are read after the move, so that scrolling done by the move itself doesn't
    // count. No further mouse event is sent until the release, and only the timer can raise them.
    const int afterMove = bar->value();
    const qsizetype selectedAfterMove = shown.pane.selectedText().size();
    // Waits with the event loop running, which lets the timer fire, and goes on as soon as the bar
    // has moved by more than two.
    QTRY_VERIFY(bar->value() > afterMove + 2);
    QVERIFY(shown.pane.selectedText().size() > selectedAfterMove);
    QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, outside);
    const int released = bar->value();
    // Long enough for a timer still running after the release to show itself by moving the bar.
    QTest::qWait(300);
    QCOMPARE(bar->value(), released);
  }

  void dropsGoInWhereTheyLand_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("asText");  // else as a picture only
    QTest::addColumn<QString>("edited");
    QTest::newRow("Chinese text") << QStringLiteral("正确答案：A") << true << QStringLiteral("甲正确答案：A乙丙");
    // CRLF, a lone CR and a lone LF must all stay as they are in the pane's text.
    QTest::newRow("lines as they came") << QStringLiteral("A\r\nB\rC\n") << true << QStringLiteral("甲A\r\nB\rC\n乙丙");
    QTest::newRow("a picture is refused") << QString() << false << QStringLiteral("甲乙丙");
  }

  void dropsGoInWhereTheyLand() {
    QFETCH(QString, dropped);
    QFETCH(bool, asText);
    QFETCH(QString, edited);
    ShownPane shown(QStringLiteral("甲乙丙"));
    const QPoint between = shown.caretAt(1).center();
    // The caret is put at the end, away from the drop point at 1, to show that the text goes in
    // where it lands and not at the caret.
    shown.pane.setCursorPosition(3);
    QMimeData data;
    if (asText) {
      data.setText(dropped);
    } else {
      data.setImageData(QImage(4, 4, QImage::Format_RGB32));
    }
    // The picture is expected to be refused, so `asText` is also the expected result.
    QCOMPARE(drop(shown, data, between), asText);
    QCOMPARE(shown.pane.text(), edited);
    if (asText) {
      // The caret ends behind the dropped text, counted in units: the seven of "A\r\nB\rC\n" put
      // it at 8. One undo then takes the whole drop back.
      QCOMPARE(shown.pane.cursorPosition(), 1 + dropped.size());
      QTest::keySequence(&shown.pane, QKeySequence::Undo);
      QCOMPARE(shown.pane.text(), QStringLiteral("甲乙丙"));
    }
  }
};

// Makes a `main` with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TextPaneEditingTest)
#include "text_pane_editing_test.moc"
