// The panes' text view on its own: it gives back every character it was given,
// line breaks of every form included; the keyboard and the mouse select, edit
// and copy as in any text box, by character, word and line, and through its
// context menu; an input method's composing is drawn at the caret; and its
// scroll bars reach the end of the longest line and the last line, however long.
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QTimer>

#include "fake_clipboard.h"
#include "shown_pane.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/text_pane.h"

namespace {

using quiztidy::testing::FakeClipboard;
using quiztidy::testing::nativeLines;
using quiztidy::testing::ShownPane;
using quiztidy::testing::withMenu;
using quiztidy::ui::SystemClipboard;
using quiztidy::ui::TextPane;

QString caption(const char16_t* text) { return QString::fromUtf16(text); }

// The context menu's entries, top to bottom.
QStringList menuEntries() {
  using namespace quiztidy::ui;
  return {caption(kUndoMenuEntry),   caption(kRedoMenuEntry),   caption(kCutMenuEntry),
          caption(kCopyMenuEntry),   caption(kPasteMenuEntry),  caption(kDeleteMenuEntry),
          caption(kSelectAllMenuEntry)};
}

// The menu's entries, separators left out.
QList<QAction*> entriesOf(const QMenu& menu) {
  QList<QAction*> entries;
  for (QAction* action : menu.actions()) {
    if (!action->isSeparator()) entries.append(action);
  }
  return entries;
}

}  // namespace

class TextPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void keepsEveryLineBreak_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("CRLF") << QStringLiteral("甲\r\n乙\r\n") << 3;
    QTest::newRow("lone CR") << QStringLiteral("甲\r乙") << 2;
    QTest::newRow("lone LF") << QStringLiteral("甲\n乙") << 2;
    QTest::newRow("U+2028") << QStringLiteral("甲\u2028乙") << 2;
    QTest::newRow("U+2029") << QStringLiteral("甲\u2029乙") << 2;
    QTest::newRow("LF CR is two breaks") << QStringLiteral("甲\n\r乙") << 3;
    QTest::newRow("the engine's CR LF CR LF LF") << QStringLiteral("A、甲\r\n\r\n\nB、乙") << 4;
    QTest::newRow("breaks alone") << QStringLiteral("\r\n\n\r\u2028\u2029") << 6;
    QTest::newRow("units Qt's own text boxes change")
        << QStringLiteral("a\u00A0b\uFDD0c\uFDD1d\tE\U0001F600\xD800") << 1;
    QTest::newRow("empty") << QString() << 1;
  }

  // What the pane is given it holds, and copies with the platform's line ends.
  void keepsEveryLineBreak() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    ShownPane shown(text);
    QCOMPARE(shown.pane.text(), text);
    QCOMPARE(shown.pane.lineCount(), lines);
    shown.pane.selectAll();
    QCOMPARE(shown.pane.selectedText(), text);
    shown.clipboard.held = QStringLiteral("旧");
    shown.pane.copy();
    QCOMPARE(shown.clipboard.held, text.isEmpty() ? QStringLiteral("旧") : nativeLines(text));
  }

  // Another program's text pasted from the system clipboard comes back out
  // of the pane as it went in, U+2028 as U+2028.
  void roundTripThroughTheClipboard_data() { keepsEveryLineBreak_data(); }

  void roundTripThroughTheClipboard() {
    QFETCH(QString, text);
    SystemClipboard clipboard;
    TextPane pane(clipboard);
    QGuiApplication::clipboard()->setText(text);
    pane.paste();
    QCOMPARE(pane.text(), text);
    pane.selectAll();
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    pane.copy();
    if (!text.isEmpty()) QCOMPARE(QGuiApplication::clipboard()->text(), nativeLines(text));
  }

  void keysSelectAndCopy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("keys");  // a key, with Shift when negative
    QTest::addColumn<QString>("selected");
    const QString text = QStringLiteral("第一行\r\n第二行\U0001F600尾\n");
    QTest::newRow("two characters") << text << QList<int>{-Qt::Key_Right, -Qt::Key_Right}
                                    << QStringLiteral("第一");
    QTest::newRow("to the line end") << text << QList<int>{-Qt::Key_End} << QStringLiteral("第一行");
    QTest::newRow("across CRLF at once")
        << text << QList<int>{Qt::Key_End, -Qt::Key_Right} << QStringLiteral("\r\n");
    QTest::newRow("a surrogate pair at once")
        << text << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Left, -Qt::Key_Left}
        << QStringLiteral("\U0001F600");
    QTest::newRow("a line down") << text << QList<int>{Qt::Key_Right, -Qt::Key_Down}
                                 << QStringLiteral("一行\r\n第");
    QTest::newRow("back up") << text << QList<int>{Qt::Key_Down, -Qt::Key_Up} << QStringLiteral("第一行\r\n");
    QTest::newRow("Shift+End from the last line")
        << text << QList<int>{Qt::Key_Down, Qt::Key_Down, -Qt::Key_End} << QString();
  }

  void keysSelectAndCopy() {
    QFETCH(QString, text);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    ShownPane shown(text);
    for (const int key : keys) {
      shown.key(static_cast<Qt::Key>(std::abs(key)), key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(shown.pane.selectedText(), selected);
    shown.clipboard.held = QStringLiteral("旧");
    QTest::keyClick(&shown.pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(shown.clipboard.held, selected.isEmpty() ? QStringLiteral("旧") : nativeLines(selected));
    shown.key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(shown.pane.selectedText(), text);
  }

  // A click puts the caret, a drag or a Shift+click selects.
  void mouseSelects() {
    ShownPane shown(QStringLiteral("第一行\n第二行\n第三行"));
    const int lineHeight = shown.lineHeight();
    const QPoint lineTwoStart(2, 4 + lineHeight + lineHeight / 2);
    shown.press(lineTwoStart);
    QCOMPARE(shown.pane.cursorPosition(), 4);
    QCOMPARE(shown.pane.selectedText(), QString());
    shown.press(lineTwoStart + QPoint(0, lineHeight), Qt::ShiftModifier);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("第二行\n"));
    QTest::mousePress(shown.pane.viewport(), Qt::LeftButton, {}, QPoint(2, 4 + lineHeight / 2));
    QMouseEvent drag(QEvent::MouseMove, QPointF(200, 4 + lineHeight / 2), shown.pane.viewport()->mapToGlobal(QPointF(200, 4 + lineHeight / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.pane.viewport(), &drag);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("第一行"));
  }

  void edits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");  // keys: < left, > right, ^ Ctrl+End, # Backspace, ~ Delete, / Return
    QTest::addColumn<QString>("edited");
    QTest::newRow("a separator added") << QStringLiteral("题目\r\nA、甲") << QStringLiteral(">>|")
                                       << QStringLiteral("题目|\r\nA、甲");
    QTest::newRow("a letter corrected") << QStringLiteral("A、甲\r\nB、乙") << QStringLiteral("^<~丙")
                                        << QStringLiteral("A、甲\r\nB、丙");
    QTest::newRow("Backspace takes CRLF whole") << QStringLiteral("甲\r\n乙") << QStringLiteral(">>#")
                                                << QStringLiteral("甲乙");
    QTest::newRow("Delete takes CRLF whole") << QStringLiteral("甲\r\n乙") << QStringLiteral(">~")
                                             << QStringLiteral("甲乙");
    QTest::newRow("Backspace takes a surrogate pair whole")
        << QStringLiteral("\U0001F600甲") << QStringLiteral(">#") << QStringLiteral("甲");
    QTest::newRow("Return breaks the line with LF") << QStringLiteral("甲乙") << QStringLiteral(">/")
                                                    << QStringLiteral("甲\n乙");
    QTest::newRow("Backspace at the start") << QStringLiteral("甲") << QStringLiteral("#")
                                            << QStringLiteral("甲");
    QTest::newRow("Delete at the end") << QStringLiteral("甲") << QStringLiteral("^~")
                                       << QStringLiteral("甲");
  }

  void edits() {
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, edited);
    ShownPane shown(text);
    for (const QChar key : typed) {
      switch (key.unicode()) {
        case u'<': shown.key(Qt::Key_Left); break;
        case u'>': shown.key(Qt::Key_Right); break;
        case u'^': shown.key(Qt::Key_End, Qt::ControlModifier); break;
        case u'#': shown.key(Qt::Key_Backspace); break;
        case u'~': shown.key(Qt::Key_Delete); break;
        case u'/': shown.key(Qt::Key_Return); break;
        default: {
          // A key that types its character, as a keyboard layout gives it.
          QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
          QApplication::sendEvent(&shown.pane, &press);
        }
      }
    }
    QCOMPARE(shown.pane.text(), edited);
  }

  // What an input method commits, Chinese above all, replaces the selection;
  // cut and paste go through the pane's clipboard.
  void inputMethodCutAndPaste() {
    ShownPane shown(QStringLiteral("A、甲\r\nB、乙"));
    shown.key(Qt::Key_End, Qt::ShiftModifier);
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("正确答案：A"));
    QApplication::sendEvent(&shown.pane, &typed);
    QCOMPARE(shown.pane.text(), QStringLiteral("正确答案：A\r\nB、乙"));

    shown.key(Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(&shown.pane, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(shown.clipboard.held, QStringLiteral("正确答案：A"));
    QCOMPARE(shown.pane.text(), QStringLiteral("\r\nB、乙"));
    shown.key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&shown.pane, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.pane.text(), QStringLiteral("\r\nB、乙正确答案：A"));
  }

  // Ctrl+Z takes back each edit in turn, even a whole text typed over; Ctrl+Y
  // (Ctrl+Shift+Z) makes it again. A new text has nothing to take back.
  void undoAndRedo() {
    const QString text = QStringLiteral("题目\r\nA、甲");
    ShownPane shown(text);
    shown.key(Qt::Key_End);
    QTest::keyClicks(&shown.pane, QStringLiteral("|"));
    shown.key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&shown.pane, QStringLiteral("x"));
    QCOMPARE(shown.pane.text(), QStringLiteral("x"));

    QTest::keySequence(&shown.pane, QKeySequence::Undo);
    QCOMPARE(shown.pane.text(), QStringLiteral("题目|\r\nA、甲"));
    QTest::keySequence(&shown.pane, QKeySequence::Undo);
    QCOMPARE(shown.pane.text(), text);
    QTest::keySequence(&shown.pane, QKeySequence::Undo);
    QCOMPARE(shown.pane.text(), text);
    QTest::keySequence(&shown.pane, QKeySequence::Redo);
    QCOMPARE(shown.pane.text(), QStringLiteral("题目|\r\nA、甲"));
    // A new edit ends what can be made again.
    shown.key(Qt::Key_Delete);
    QTest::keySequence(&shown.pane, QKeySequence::Redo);
    QCOMPARE(shown.pane.text(), QStringLiteral("题目|A、甲"));

    shown.pane.setText(QStringLiteral("新的"));
    QTest::keySequence(&shown.pane, QKeySequence::Undo);
    QCOMPARE(shown.pane.text(), QStringLiteral("新的"));
  }

  // With the bars at their ends, the longest line's end and the last line are
  // in view: a click at the far right of the last line puts the caret after
  // the text's last character, and the same click a little short of the
  // bar's end does not.
  void scrollRangeReachesTheEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a short line") << QStringLiteral("题目。\nA、甲");
    QTest::newRow("200,000 lines") << QStringLiteral("第一行\r\n").repeated(200000) + QStringLiteral("末行");
    // QPlainTextEdit's bar stopped near 31 M pixels of such a line.
    QTest::newRow("one line of 4 M units")
        << QStringLiteral("汉a").repeated(2000000) + QStringLiteral("末");
    QTest::newRow("long line above the last")
        << QStringLiteral("汉").repeated(100000) + QStringLiteral("\n末");
  }

  void scrollRangeReachesTheEnd() {
    QFETCH(QString, text);
    ShownPane shown(text);
    QScrollBar* down = shown.pane.verticalScrollBar();
    QScrollBar* across = shown.pane.horizontalScrollBar();
    down->setValue(down->maximum());
    const int lineHeight = shown.lineHeight();
    const int lastLineY = 4 + (shown.pane.lineCount() - 1 - down->value()) * lineHeight + lineHeight / 2;
    QVERIFY(lastLineY < shown.pane.viewport()->height());
    const QPoint farRight(shown.pane.viewport()->width() - 2, lastLineY);

    const qsizetype lastLineLength = text.size() - text.lastIndexOf(u'\n') - 1;
    if (across->maximum() > 40 && lastLineLength > 10) {
      across->setValue(across->maximum() - 40);
      shown.press(farRight);
      QVERIFY(shown.pane.cursorPosition() < text.size());
    }
    across->setValue(across->maximum());
    shown.press(farRight);
    QCOMPARE(shown.pane.cursorPosition(), text.size());
    // Ctrl+End shows the same place.
    shown.key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(down->value(), 0);
    shown.key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(down->value(), down->maximum());
    QVERIFY(across->value() <= across->maximum());
    shown.press(farRight);
    QCOMPARE(shown.pane.cursorPosition(), text.size());
  }

  // The text is drawn: a pane with text has more dark pixels than an empty one,
  // and a selection is drawn in the highlight colour.
  void drawsItsText() {
    ShownPane empty;
    ShownPane full(QStringLiteral("下列说法正确的是\nA、甲"));
    const auto darkPixels = [](TextPane& pane) {
      const QImage shot = pane.viewport()->grab().toImage();
      int dark = 0;
      for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
      }
      return dark;
    };
    QVERIFY(darkPixels(full.pane) > darkPixels(empty.pane) + 50);
    full.pane.selectAll();
    const QImage shot = full.pane.viewport()->grab().toImage();
    const QRgb highlight = full.pane.palette().color(QPalette::Highlight).rgb();
    int highlighted = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) highlighted += shot.pixel(x, y) == highlight ? 1 : 0;
    }
    QVERIFY2(highlighted > 200, qPrintable(QString::number(highlighted)));
  }

  // Each entry of the context menu is on only when it can act.
  void contextMenuEnablesWhatCanAct_data() {
    QTest::addColumn<QString>("typed");      // typed at the end before the menu opens
    QTest::addColumn<bool>("undone");        // and then taken back with Ctrl+Z
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("clipboardReadable");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("enabled");
    using namespace quiztidy::ui;
    const QString undo = caption(kUndoMenuEntry), redo = caption(kRedoMenuEntry), cut = caption(kCutMenuEntry),
                  copy = caption(kCopyMenuEntry), paste = caption(kPasteMenuEntry),
                  remove = caption(kDeleteMenuEntry), all = caption(kSelectAllMenuEntry);
    QTest::newRow("nothing selected, text on the clipboard")
        << QString() << false << 1 << 1 << true << QStringLiteral("丁") << QStringList{paste, all};
    QTest::newRow("a selection") << QString() << false << 1 << 2 << true << QStringLiteral("丁")
                                 << QStringList{cut, copy, paste, remove, all};
    QTest::newRow("a clipboard without text")
        << QString() << false << 0 << 2 << true << QString() << QStringList{cut, copy, remove, all};
    QTest::newRow("a clipboard that cannot be read")
        << QString() << false << 0 << 2 << false << QStringLiteral("丁") << QStringList{cut, copy, remove, all};
    QTest::newRow("everything selected") << QString() << false << 0 << 3 << true << QString()
                                         << QStringList{cut, copy, remove};
    QTest::newRow("after an edit") << QStringLiteral("x") << false << 0 << 0 << true << QString()
                                   << QStringList{undo, all};
    QTest::newRow("after an undo") << QStringLiteral("x") << true << 0 << 0 << true << QString()
                                   << QStringList{redo, all};
  }

  void contextMenuEnablesWhatCanAct() {
    QFETCH(QString, typed);
    QFETCH(bool, undone);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(bool, clipboardReadable);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, enabled);
    ShownPane shown(QStringLiteral("甲乙丙"));
    if (!typed.isEmpty()) {
      shown.key(Qt::Key_End);
      QTest::keyClicks(&shown.pane, typed);
    }
    if (undone) QTest::keySequence(&shown.pane, QKeySequence::Undo);
    shown.pane.setCursorPosition(anchor);
    shown.pane.setCursorPosition(cursor, true);
    shown.clipboard.held = clipboard;
    if (!clipboardReadable) shown.clipboard.failReadsFrom = 1;
    QStringList captions;
    QStringList on;
    QVERIFY(shown.rightClick(QPoint(60, 10), [&](QMenu& menu) {
      for (const QAction* entry : entriesOf(menu)) {
        captions << entry->text();
        if (entry->isEnabled()) on << entry->text();
      }
      menu.close();
    }));
    QCOMPARE(captions, menuEntries());
    QCOMPARE(on, enabled);
    // Only the menu's choice changes anything.
    QCOMPARE(shown.pane.text(), typed.isEmpty() || undone ? QStringLiteral("甲乙丙") : QStringLiteral("甲乙丙x"));
  }

  // Each entry chosen with the mouse does its edit, and so do the keys it
  // shows; "乙" is selected.
  void contextMenuEntriesAct_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QKeySequence>("keys");   // pressed instead of the choice
    QTest::addColumn<QKeySequence>("menuKeys");  // beside the entry
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("selected");
    using namespace quiztidy::ui;
    struct Row {
      const char* name;
      const char16_t* entry;
      QKeySequence::StandardKey keys;
      QString edited;
      QString clipboard;
      QString selected;
    };
    const Row rows[] = {
        {"undo", kUndoMenuEntry, QKeySequence::Undo, QStringLiteral("甲乙丙"), QStringLiteral("丁"), QString()},
        {"redo", kRedoMenuEntry, QKeySequence::Redo, QStringLiteral("甲乙丙x"), QStringLiteral("丁"), QString()},
        {"cut", kCutMenuEntry, QKeySequence::Cut, QStringLiteral("甲丙x"), QStringLiteral("乙"), QString()},
        {"copy", kCopyMenuEntry, QKeySequence::Copy, QStringLiteral("甲乙丙x"), QStringLiteral("乙"),
         QStringLiteral("乙")},
        {"paste", kPasteMenuEntry, QKeySequence::Paste, QStringLiteral("甲丁丙x"), QStringLiteral("丁"), QString()},
        {"delete", kDeleteMenuEntry, QKeySequence::Delete, QStringLiteral("甲丙x"), QStringLiteral("丁"), QString()},
        {"select all", kSelectAllMenuEntry, QKeySequence::SelectAll, QStringLiteral("甲乙丙x"), QStringLiteral("丁"),
         QStringLiteral("甲乙丙x")},
    };
    // The menu shows the platform's first keys for its edit, and every key of
    // the platform's for that edit makes it.
    for (const Row& row : rows) {
      const QKeySequence menuKeys(row.keys);
      QTest::addRow("%s", row.name) << caption(row.entry) << false << QKeySequence() << menuKeys << row.edited
                                    << row.clipboard << row.selected;
      for (const QKeySequence& keys : QKeySequence::keyBindings(row.keys)) {
        QTest::addRow("%s, by %s", row.name, qPrintable(keys.toString()))
            << caption(row.entry) << true << keys << menuKeys << row.edited << row.clipboard << row.selected;
      }
    }
  }

  void contextMenuEntriesAct() {
    QFETCH(QString, entry);
    QFETCH(bool, byKeys);
    QFETCH(QKeySequence, keys);
    QFETCH(QKeySequence, menuKeys);
    QFETCH(QString, edited);
    QFETCH(QString, clipboard);
    QFETCH(QString, selected);
    ShownPane shown(QStringLiteral("甲乙丙"));
    shown.key(Qt::Key_End);
    QTest::keyClicks(&shown.pane, QStringLiteral("x"));
    // Redo needs an edit taken back: the x goes, and the menu makes it again.
    if (entry == caption(quiztidy::ui::kRedoMenuEntry)) QTest::keySequence(&shown.pane, QKeySequence::Undo);
    shown.pane.setCursorPosition(1);
    shown.pane.setCursorPosition(2, true);
    shown.clipboard.held = QStringLiteral("丁");
    QString shownKeys;
    QVERIFY(shown.rightClick(QPoint(60, 10), [&](QMenu& menu) {
      for (QAction* action : entriesOf(menu)) {
        if (action->text() == entry && byKeys) {
          shownKeys = action->shortcut().toString();
          break;
        }
        if (action->text() == entry) {
          QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
          return;
        }
      }
      menu.close();
    }));
    if (byKeys) {
      QCOMPARE(shownKeys, menuKeys.toString());
      QTest::keySequence(&shown.pane, keys);
    }
    QCOMPARE(shown.pane.text(), edited);
    QCOMPARE(shown.clipboard.held, clipboard);
    QCOMPARE(shown.pane.selectedText(), selected);
  }

  // The menu opens at the pointer for a right-click, and at the caret for the
  // menu key and for Shift+F10.
  void contextMenuOpensFromTheKeyboard_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right-click") << QStringLiteral("mouse");
    QTest::newRow("menu key") << QStringLiteral("menu key");
    QTest::newRow("Shift+F10") << QStringLiteral("Shift+F10");
  }

  void contextMenuOpensFromTheKeyboard() {
    QFETCH(QString, how);
    ShownPane shown(QStringLiteral("第一行\n第二行"));
    const QRect caret = shown.caretAt(5);
    const QPoint click(120, 30);
    QPoint expected = shown.pane.viewport()->mapToGlobal(how == QStringLiteral("mouse") ? click : caret.bottomLeft());
    QPoint shownAt;
    const auto open = [&] {
      if (how == QStringLiteral("mouse")) {
        shown.rightClick(click);
      } else if (how == QStringLiteral("Shift+F10")) {
        shown.key(Qt::Key_F10, Qt::ShiftModifier);
      } else {
        // What X11 and Windows send for the menu key.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(&shown.pane, &event);
      }
    };
    QVERIFY(withMenu(open, [&](QMenu& menu) {
      shownAt = menu.pos();
      menu.close();
    }));
    QCOMPARE(shownAt, expected);
    QCOMPARE(shown.pane.cursorPosition(), 5);
  }

  // A double-click selects the word under the pointer, and makes it the
  // primary selection.
  void doubleClickSelectsAWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");  // the character clicked
    QTest::addColumn<QString>("word");
    QTest::newRow("letters, digits and underscore") << QStringLiteral("题目abc_12 def") << 3
                                                    << QStringLiteral("abc_12");
    QTest::newRow("one ideograph") << QStringLiteral("下列说法正确") << 2 << QStringLiteral("说");
    QTest::newRow("a run of punctuation") << QStringLiteral("甲……乙") << 1 << QStringLiteral("……");
    QTest::newRow("a run of spaces") << QStringLiteral("ab   cd") << 3 << QStringLiteral("   ");
    QTest::newRow("full-width letters and digits") << QStringLiteral("甲ＡＢ１。") << 2 << QStringLiteral("ＡＢ１");
    QTest::newRow("surrogate pairs") << QStringLiteral("a\U0001F600\U0001F600b") << 1
                                     << QStringLiteral("\U0001F600\U0001F600");
    QTest::newRow("a line break ends the word") << QStringLiteral("ab\r\ncd") << 1 << QStringLiteral("ab");
    QTest::newRow("the next line's word") << QStringLiteral("ab\r\ncd") << 4 << QStringLiteral("cd");
  }

  void doubleClickSelectsAWord() {
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, word);
    ShownPane shown(text);
    shown.doubleClick(shown.middleOf(at));
    QCOMPARE(shown.pane.selectedText(), word);
    QCOMPARE(shown.selection.held, word);
  }

  // Past the end of a line, a double-click takes the line's last word; a
  // third click selects the line, without its line break.
  void doubleAndTripleClick() {
    ShownPane shown(QStringLiteral("第一行 abc\r\n第二行"));
    const QPoint pastTheEnd(shown.pane.viewport()->width() - 10, shown.middleOf(0).y());
    shown.doubleClick(pastTheEnd);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("abc"));
    QTest::mouseClick(shown.pane.viewport(), Qt::LeftButton, {}, pastTheEnd);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("第一行 abc"));
    QCOMPARE(shown.selection.held, QStringLiteral("第一行 abc"));
    // A fourth click is a click again.
    QTest::mouseClick(shown.pane.viewport(), Qt::LeftButton, {}, shown.middleOf(1));
    QCOMPARE(shown.pane.selectedText(), QString());
    const QPoint second = shown.middleOf(10);
    shown.doubleClick(second);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("二"));
    QTest::mouseClick(shown.pane.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(shown.pane.selectedText(), QStringLiteral("第二行"));
  }

  void ctrlArrowsMoveByWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys");  // Ctrl and a key, with Shift when negative
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");
    const QList<int> right{Qt::Key_Right};
    const QList<int> left{Qt::Key_Left};
    QTest::newRow("over a word and its spaces") << QStringLiteral("abc  def") << 0 << right << 5 << QString();
    QTest::newRow("from within a word") << QStringLiteral("abc def") << 1 << right << 4 << QString();
    QTest::newRow("one ideograph at a time") << QStringLiteral("下列说法") << 0 << QList<int>{Qt::Key_Right, Qt::Key_Right}
                                             << 2 << QString();
    QTest::newRow("punctuation is a word") << QStringLiteral("甲，乙") << 1 << right << 2 << QString();
    QTest::newRow("the last word to the line end") << QStringLiteral("ab cd\r\nef") << 3 << right << 5 << QString();
    QTest::newRow("the line end to the next line") << QStringLiteral("ab cd\r\nef") << 5 << right << 7 << QString();
    QTest::newRow("at the text's end") << QStringLiteral("ab") << 2 << right << 2 << QString();
    QTest::newRow("back to the word's start") << QStringLiteral("abc def") << 6 << left << 4 << QString();
    QTest::newRow("back over spaces") << QStringLiteral("abc  def") << 5 << left << 0 << QString();
    QTest::newRow("back to the line before") << QStringLiteral("ab cd\r\nef") << 7 << left << 5 << QString();
    QTest::newRow("back over a surrogate pair") << QStringLiteral("a \U0001F600") << 4 << left << 2 << QString();
    QTest::newRow("at the text's start") << QStringLiteral("ab") << 0 << left << 0 << QString();
    QTest::newRow("Shift selects a word") << QStringLiteral("abc def") << 0 << QList<int>{-Qt::Key_Right} << 4
                                          << QStringLiteral("abc ");
    QTest::newRow("Shift selects back") << QStringLiteral("题目abc") << 5 << QList<int>{-Qt::Key_Left, -Qt::Key_Left}
                                        << 1 << QStringLiteral("目abc");
  }

  void ctrlArrowsMoveByWord() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, to);
    QFETCH(QString, selected);
    ShownPane shown(text);
    shown.pane.setCursorPosition(from);
    for (const int key : keys) {
      shown.key(static_cast<Qt::Key>(std::abs(key)),
                Qt::ControlModifier | (key < 0 ? Qt::ShiftModifier : Qt::NoModifier));
    }
    QCOMPARE(shown.pane.cursorPosition(), to);
    QCOMPARE(shown.pane.selectedText(), selected);
    QCOMPARE(shown.selection.held, selected);
  }

  // What the user selects becomes the primary selection (a drag, Shift with
  // the keys, Ctrl+A), and a middle click pastes it where it lands.
  void primarySelection() {
    ShownPane shown(QStringLiteral("甲乙丙\r\n丁"));
    const QPoint start = shown.caretAt(0).center();
    const QPoint end = shown.caretAt(2).center();
    const QPoint withinFirst = shown.middleOf(1) - QPoint(3, 0);
    QTest::mousePress(shown.pane.viewport(), Qt::LeftButton, {}, start);
    QMouseEvent drag(QEvent::MouseMove, end, shown.pane.viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(shown.pane.viewport(), &drag);
    QCOMPARE(shown.selection.held, QString());
    QTest::mouseRelease(shown.pane.viewport(), Qt::LeftButton, {}, end);
    QCOMPARE(shown.selection.held, QStringLiteral("甲乙"));

    // Keys select while Shift is held down; its release offers what they selected.
    shown.key(Qt::Key_End);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::ShiftModifier);
      QApplication::sendEvent(&shown.pane, &press);
    }
    QCOMPARE(shown.selection.held, QStringLiteral("甲乙"));
    QTest::keyRelease(&shown.pane, Qt::Key_Shift);
    QCOMPARE(shown.selection.held, nativeLines(QStringLiteral("\r\n")));
    shown.key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(shown.selection.held, nativeLines(QStringLiteral("甲乙丙\r\n丁")));
    QCOMPARE(shown.clipboard.writes, 0);

    shown.selection.held = QStringLiteral("正确答案：A");
    QTest::mouseClick(shown.pane.viewport(), Qt::MiddleButton, {}, withinFirst);
    QCOMPARE(shown.pane.text(), QStringLiteral("甲正确答案：A乙丙\r\n丁"));
    QCOMPARE(shown.pane.cursorPosition(), 7);

    // Without a primary selection (Windows) a middle click changes nothing.
    FakeClipboard clipboard;
    TextPane plain(clipboard, static_cast<quiztidy::ui::Clipboard*>(nullptr));
    plain.resize(321, 193);
    plain.setText(QStringLiteral("甲乙"));
    plain.show();
    QTest::mouseClick(plain.viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
    QCOMPARE(plain.text(), QStringLiteral("甲乙"));
  }

  // While an input method composes, its text is drawn at the caret, underlined,
  // the caret within it, and the rest of the line moves right; a commit puts
  // it in the text, and a cancel leaves the pane as it was.
  void inputMethodComposingIsDrawn() {
    ShownPane shown(QStringLiteral("甲乙"));
    const int secondWidth = shown.caretAt(2).x() - shown.caretAt(1).x();
    const QRect before = shown.caretAt(1);
    const QImage plain = shown.pane.viewport()->grab().toImage();

    QInputMethodEvent composing(QStringLiteral("zhong"),
                                {{QInputMethodEvent::Cursor, 5, 1, QVariant()}});
    QApplication::sendEvent(&shown.pane, &composing);
    QCOMPARE(shown.pane.text(), QStringLiteral("甲乙"));
    const QRect within =
        shown.pane.inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-shown.pane.viewport()->pos());
    const double width = QFontMetricsF(shown.pane.font()).horizontalAdvance(QStringLiteral("zhong"));
    QVERIFY2(std::abs(within.x() - before.x() - width) <= 1, qPrintable(QString::number(within.x() - before.x())));
    // A row under the composing text is drawn dark all along, which it was not before.
    const QImage shot = shown.pane.viewport()->grab().toImage();
    const auto darkAlong = [&](const QImage& image, int y) {
      for (int x = before.x() + 1; x < within.x() - 1; ++x) {
        if (qGray(image.pixel(x, y)) >= 128) return false;
      }
      return true;
    };
    int underlined = -1;
    for (int y = before.top(); y <= before.bottom() + 2; ++y) {
      if (darkAlong(shot, y) && !darkAlong(plain, y)) underlined = y;
    }
    QVERIFY(underlined >= 0);
    // 乙 moved right by the composing text's width, to where nothing was.
    const auto darkIn = [&](const QImage& image, int from) {
      int dark = 0;
      for (int y = before.top(); y <= before.bottom(); ++y) {
        for (int x = from; x < from + secondWidth; ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
      }
      return dark;
    };
    QVERIFY(within.x() > before.x() + secondWidth);
    QCOMPARE(darkIn(plain, within.x() + 1), 0);
    QVERIFY(darkIn(shot, within.x() + 1) > 10);

    QInputMethodEvent cancelled;
    QApplication::sendEvent(&shown.pane, &cancelled);
    QCOMPARE(shown.pane.viewport()->grab().toImage(), plain);

    QApplication::sendEvent(&shown.pane, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("中"));
    QApplication::sendEvent(&shown.pane, &committed);
    QCOMPARE(shown.pane.text(), QStringLiteral("甲中乙"));
    QCOMPARE(shown.pane.cursorPosition(), 2);
    const QImage afterCommit = shown.pane.viewport()->grab().toImage();
    shown.pane.setText(QStringLiteral("甲中乙"));
    shown.pane.setCursorPosition(2);
    QCOMPARE(afterCommit, shown.pane.viewport()->grab().toImage());
  }
};

QTEST_MAIN(TextPaneTest)
#include "text_pane_test.moc"
