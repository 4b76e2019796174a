// The panes' text view on its own: it gives back every character it was given,
// line breaks of every form included; the keyboard and the mouse select, edit
// and copy as in any text box; and its scroll bars reach the end of the
// longest line and the last line, however long.
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>
#include <QTest>

#include "fake_clipboard.h"
#include "ui/clipboard.h"
#include "ui/text_pane.h"

namespace {

using quiztidy::testing::FakeClipboard;
using quiztidy::ui::SystemClipboard;
using quiztidy::ui::TextPane;

// A text as the pane puts it on the clipboard: CRLF, a lone CR and a lone LF
// each become the platform's line end, CRLF on Windows and LF elsewhere.
QString nativeLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
#ifdef Q_OS_WIN
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
#endif
  return text;
}

// A pane of the window's size, shown and focused.
struct ShownPane {
  FakeClipboard clipboard;
  TextPane pane{clipboard};

  explicit ShownPane(const QString& text = QString()) {
    pane.resize(321, 193);
    pane.setText(text);
    pane.show();
    pane.activateWindow();
    pane.setFocus();
  }

  // The height of a line, as tall as the caret.
  int lineHeight() const { return pane.inputMethodQuery(Qt::ImCursorRectangle).toRect().height(); }

  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&pane, key, modifiers);
  }
  // Where the mouse lands in the pane's view.
  void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(pane.viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(pane.viewport(), Qt::LeftButton, modifiers, at);
  }
};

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
};

QTEST_MAIN(TextPaneTest)
#include "text_pane_test.moc"
