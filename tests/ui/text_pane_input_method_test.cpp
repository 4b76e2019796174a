// A pane and an input method: what the pane answers of the text around the
// caret, a commit that replaces the characters the input method names, and
// the composing text drawn with the formats it asks for.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QTextCharFormat>

#include "fake_clipboard.h"
#include "shown_pane.h"
#include "ui/text_pane.h"

using quiztidy::testing::ShownPane;
using quiztidy::ui::TextPane;

namespace {

// Counts exact matches only, so pixels at the edges of letters, where the colour is blended with
// the text, are left out. QColor::rgb() gives an opaque value, so `colour` matches only opaque
// pixels.
int count(const QImage& image, QRgb colour) {
  int found = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) found += image.pixel(x, y) == colour ? 1 : 0;
  }
  return found;
}

}  // namespace

class TextPaneInputMethodTest : public QObject {
  Q_OBJECT

 private slots:
  void commitsReplaceWhatTheyName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replacementStart");  // from the caret
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("caretAfter");
    // The start counts from the caret: 2 - 1 = 1, length 1, so 江 is replaced and the caret ends
    // after the new character.
    QTest::newRow("the character before the caret") << QStringLiteral("长江") << 2 << 2 << QStringLiteral("河") << -1
                                                    << 1 << QStringLiteral("长河") << 2;
    QTest::newRow("a word before the caret") << QStringLiteral("我爱北京。") << 4 << 4 << QStringLiteral("上海") << -2
                                             << 2 << QStringLiteral("我爱上海。") << 4;
    // The caret is at 1 and the start is 1 further on, so 大 at 2 is replaced. The caret follows
    // the commit to 3 and does not stay where it was.
    QTest::newRow("after the caret") << QStringLiteral("长江大桥") << 1 << 1 << QStringLiteral("城") << 1 << 1
                                     << QStringLiteral("长江城桥") << 3;
    QTest::newRow("nothing named inserts at the caret") << QStringLiteral("长江") << 2 << 2 << QStringLiteral("河")
                                                        << 0 << 0 << QStringLiteral("长江河") << 3;
    // A length of 0 names no characters, so the commit acts like typing and takes the place of the
    // selection from 0 to 2.
    QTest::newRow("nothing named replaces the selection") << QStringLiteral("长江") << 0 << 2
                                                          << QStringLiteral("黄河") << 0 << 0
                                                          << QStringLiteral("黄河") << 2;
    // An empty commit can still remove: the character before the caret goes and nothing comes in.
    QTest::newRow("a removal alone") << QStringLiteral("长江") << 2 << 2 << QString() << -1 << 1
                                     << QStringLiteral("长") << 1;
    // 1 - 5 = -4 with length 1 ends at -3, wholly before the text. Cut to the text, the range is
    // empty at 0, so nothing is removed, the commit goes in at the start and the caret ends at 1.
    QTest::newRow("a range past the start is cut") << QStringLiteral("江") << 1 << 1 << QStringLiteral("河") << -5
                                                   << 1 << QStringLiteral("河江") << 1;
  }

  void commitsReplaceWhatTheyName() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, commit);
    QFETCH(int, replacementStart);
    QFETCH(int, replacementLength);
    QFETCH(QString, edited);
    QFETCH(int, caretAfter);
    ShownPane shown(text);
    shown.pane.setCursorPosition(anchor);
    // Passing true keeps the anchor where the line above put it. When the two places are equal,
    // nothing is selected.
    shown.pane.setCursorPosition(caret, true);
    QInputMethodEvent event;
    event.setCommitString(commit, replacementStart, replacementLength);
    // Sent to the pane itself and not to its viewport, unlike mouse events and drops.
    QApplication::sendEvent(&shown.pane, &event);
    QCOMPARE(shown.pane.text(), edited);
    QCOMPARE(shown.pane.cursorPosition(), caretAfter);
  }

  void answersQueries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("surrounding");
    QTest::addColumn<int>("cursorInIt");
    QTest::addColumn<int>("anchorInIt");
    QTest::addColumn<QString>("selected");
    const QString longLine = QStringLiteral("汉a").repeated(1500);
    // The caret's line starts at 5, after three characters and \r\n, so 7 becomes 2. Neither of
    // the breaks is part of the answer.
    QTest::newRow("the caret's line") << QStringLiteral("第一行\r\n长江大桥\r\n第三行") << 7 << 7
                                      << QStringLiteral("长江大桥") << 2 << 2 << QString();
    QTest::newRow("a selection within the line") << QStringLiteral("第一行\n长江大桥") << 4 << 6
                                                 << QStringLiteral("长江大桥") << 2 << 0 << QStringLiteral("长江");
    // The anchor is on the line before, so its place is held at 0, the start of the answer. The
    // selected text is still given whole, across the break.
    QTest::newRow("an anchor on another line") << QStringLiteral("第一行\n长江") << 1 << 6 << QStringLiteral("长江")
                                               << 2 << 0 << QStringLiteral("一行\n长江");
    // Of 3,000 units with the caret at 1,500, the answer is 500 to 2,500, and the caret stands at
    // 1,000 in it.
    QTest::newRow("a thousand units either side") << longLine << 1500 << 1500 << longLine.mid(500, 2000) << 1000
                                                  << 1000 << QString();
    const QString faces = QStringLiteral("\U0001F600").repeated(600);
    // The faces fill units 0 to 1,199 in pairs. 1,201 - 1,000 = 201 falls inside a pair, so the
    // answer starts at 202 and the caret is at 1,201 - 202 = 999.
    QTest::newRow("never half a surrogate pair before") << faces + QStringLiteral("bc") << 1201 << 1201
                                                        << faces.mid(202) + QStringLiteral("bc") << 999 << 999
                                                        << QString();
    // After the b, pairs start at odd places. A cut at 1,000 would split the pair at 999, so the
    // answer ends at 999: the b and 998 units of faces.
    QTest::newRow("never half a surrogate pair after") << QStringLiteral("b") + faces << 0 << 0
                                                       << QStringLiteral("b") + faces.left(998) << 0 << 0 << QString();
    QTest::newRow("an empty text") << QString() << 0 << 0 << QString() << 0 << 0 << QString();
  }

  // The text around the caret is the caret's line, at most 1,000 units either
  // side, and the places are counted from its start.
  void answersQueries() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, surrounding);
    QFETCH(int, cursorInIt);
    QFETCH(int, anchorInIt);
    QFETCH(QString, selected);
    ShownPane shown(text);
    shown.pane.setCursorPosition(anchor);
    shown.pane.setCursorPosition(caret, true);
    TextPane& pane = shown.pane;
    QCOMPARE(pane.inputMethodQuery(Qt::ImSurroundingText).toString(), surrounding);
    QCOMPARE(pane.inputMethodQuery(Qt::ImCursorPosition).toInt(), cursorInIt);
    QCOMPARE(pane.inputMethodQuery(Qt::ImAnchorPosition).toInt(), anchorInIt);
    QCOMPARE(pane.inputMethodQuery(Qt::ImCurrentSelection).toString(), selected);
    // The two halves must join into exactly the surrounding text, so they are cut at the same
    // limits and meet at the caret.
    QCOMPARE(pane.inputMethodQuery(Qt::ImTextBeforeCursor).toString() +
                 pane.inputMethodQuery(Qt::ImTextAfterCursor).toString(),
             surrounding);
    // This one place counts from the start of the whole text, not from the start of the answer.
    QCOMPARE(pane.inputMethodQuery(Qt::ImAbsolutePosition).toLongLong(), qlonglong{caret});
    QVERIFY(pane.inputMethodQuery(Qt::ImEnabled).toBool());
    QCOMPARE(pane.inputMethodQuery(Qt::ImFont).value<QFont>(), pane.font());
    QVERIFY(Qt::InputMethodHints(pane.inputMethodQuery(Qt::ImHints).toInt()).testFlag(Qt::ImhMultiLine));
    const QRect caretBox = pane.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // An input method places its window by this box, so it has to lie within the pane.
    QVERIFY(pane.rect().contains(caretBox));
    QCOMPARE(caretBox.height(), pane.inputMethodQuery(Qt::ImAnchorRectangle).toRect().height());
  }

  void drawsTheFormatsAsked_data() {
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("from");  // the part of "zhongwen" with the background
    QTest::addColumn<int>("length");
    QTest::newRow("all highlighted") << QColor(255, 0, 0) << 0 << 8;
    // Units 5 to 7, wen, so the letters before it must stay without the background.
    QTest::newRow("the part being converted") << QColor(0, 160, 0) << 5 << 3;
  }

  // A highlight the input method asks for is drawn over as much of the
  // composing text as it names, and goes with the composing.
  void drawsTheFormatsAsked() {
    QFETCH(QColor, background);
    QFETCH(int, from);
    QFETCH(int, length);
    ShownPane shown(QStringLiteral("甲乙"));
    shown.pane.setCursorPosition(1);
    QTextCharFormat highlighted;
    highlighted.setBackground(background);
    QInputMethodEvent composing(QStringLiteral("zhongwen"),
                                {{QInputMethodEvent::TextFormat, from, length, highlighted}});
    QApplication::sendEvent(&shown.pane, &composing);
    // Taken while the text is still being composed; the second event below ends that.
    const QImage shot = shown.pane.viewport()->grab().toImage();
    const QFontMetricsF metrics(shown.pane.font());
    // Only the highlighted part is measured, as the bounds below are for its area alone.
    const double width = metrics.horizontalAdvance(QStringLiteral("zhongwen").mid(from, length));
    const int lineHeight = shown.lineHeight();
    const int drawn = count(shot, background.rgb());
    // The letters are drawn over the background and hide some of it, so the lower bound gives way
    // by 6 pixels in height and 2 in width. With a width of 60 and lines of 20, it asks for 58 ×
    // 14 = 812 pixels.
    QVERIFY2(drawn >= (width - 2) * (lineHeight - 6), qPrintable(QString::number(drawn)));
    // The upper bound catches a highlight that runs on past the part named: in the same example,
    // at most 62 × 22 = 1,364 pixels.
    QVERIFY2(drawn <= (width + 2) * (lineHeight + 2), qPrintable(QString::number(drawn)));
    // An event with no composing text and no commit ends the composing, and the highlight must go
    // with it, down to the last pixel.
    QInputMethodEvent cancelled;
    QApplication::sendEvent(&shown.pane, &cancelled);
    QCOMPARE(count(shown.pane.viewport()->grab().toImage(), background.rgb()), 0);
  }
};

QTEST_MAIN(TextPaneInputMethodTest)
#include "text_pane_input_method_test.moc"
