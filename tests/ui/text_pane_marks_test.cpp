// Marks in a pane: the lines they fall in, how a marked line is drawn on
// light, dark and black-and-white palettes (the contrast rule of
// ui/mark_look.h), the line's tooltip and the pane's accessible description,
// and the marks going with any change of the text.
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QList>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>
#include <optional>
#include <vector>

#include "fake_clipboard.h"
#include "shown_pane.h"
#include "ui/line_marks.h"
#include "ui/mark_look.h"
#include "ui/text_pane.h"
#include "ui/text_pane_accessible.h"

using quiztidy::testing::ShownPane;
using quiztidy::ui::TextMark;
using Marks = std::vector<TextMark>;

Q_DECLARE_METATYPE(Marks)

namespace {

// The descriptions a screen reader was told of, each as the pane gave it then.
QStringList* toldDescriptions = nullptr;

void remember(QAccessibleEvent* event) {
  if (toldDescriptions == nullptr || event->type() != QAccessible::DescriptionChanged) return;
  toldDescriptions->append(event->accessibleInterface()->text(QAccessible::Description));
}

QString descriptionOf(QWidget& pane) {
  return QAccessible::queryAccessibleInterface(&pane)->text(QAccessible::Description);
}

// What the pane's tooltip shows at `at` in the view, as plain text; no value
// when the pane shows none there.
std::optional<QString> tipAt(ShownPane& shown, QPoint at) {
  QHelpEvent help(QEvent::ToolTip, at, shown.pane.viewport()->mapToGlobal(at));
  QApplication::sendEvent(shown.pane.viewport(), &help);
  if (!help.isAccepted()) return std::nullopt;
  QTextDocument shownTip;
  shownTip.setHtml(QToolTip::text());
  return shownTip.toPlainText();
}

// A point in `line` of the pane, right of its text.
QPoint inLine(ShownPane& shown, qsizetype line) {
  const QRect box = shown.pane.characterRect(shown.pane.model().lineStart(line));
  return {shown.pane.viewport()->width() - 3, box.center().y()};
}

QStringList marksOfEveryLine(const quiztidy::ui::TextPane& pane) {
  QStringList marks;
  for (qsizetype line = 0; line < pane.lineCount(); ++line) marks.append(pane.marksOn(line));
  return marks;
}

QPalette paletteOf(QColor base, QColor text, QColor highlight, QColor highlightedText) {
  QPalette palette;
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Window, base);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, highlightedText);
  return palette;
}

const QString kThreeLines = QStringLiteral("甲\r\n乙\r\n丙");

}  // namespace

class TextPaneMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quiztidy::ui::setAccessibleEventReceiver(remember); }
  void cleanupTestCase() { quiztidy::ui::setAccessibleEventReceiver(nullptr); }

  // The ratio WCAG gives, by the colours its own examples use.
  void contrastRatioIsWcags_data() {
    QTest::addColumn<QColor>("one");
    QTest::addColumn<QColor>("other");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
    QTest::newRow("the lightest grey that passes on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("the darkest grey that fails on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
  }

  void contrastRatioIsWcags() {
    QFETCH(QColor, one);
    QFETCH(QColor, other);
    QFETCH(double, ratio);
    const double got = quiztidy::ui::contrastRatio(one, other);
    QVERIFY2(std::abs(got - ratio) < 0.005, qPrintable(QString::number(got)));
  }

  // A mark marks each pane line its range falls in; CR LF is one line end.
  void marksTheLinesItsRangeFallsIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<QStringList>("lines");
    const QString text = QStringLiteral("甲\r\n乙\r\n丙\n丁");
    QTest::newRow("within a line") << text << Marks{{3, 1, QStringLiteral("x")}}
                                   << QStringList{{}, QStringLiteral("x"), {}, {}};
    QTest::newRow("over a CRLF into the next line")
        << text << Marks{{0, 4, QStringLiteral("x")}} << QStringList{QStringLiteral("x"), QStringLiteral("x"), {}, {}};
    QTest::newRow("ending with its line's CRLF") << text << Marks{{3, 3, QStringLiteral("x")}}
                                                 << QStringList{{}, QStringLiteral("x"), {}, {}};
    QTest::newRow("an empty range") << text << Marks{{6, 0, QStringLiteral("x")}}
                                    << QStringList{{}, {}, QStringLiteral("x"), {}};
    QTest::newRow("after a lone LF") << text << Marks{{8, 1, QStringLiteral("x")}}
                                     << QStringList{{}, {}, {}, QStringLiteral("x")};
    QTest::newRow("two marks on a line, in order, each once")
        << text << Marks{{3, 1, QStringLiteral("x")}, {3, 1, QStringLiteral("y")}, {4, 0, QStringLiteral("x")}}
        << QStringList{{}, QStringLiteral("x\ny"), {}, {}};
    QTest::newRow("past the text's end") << text << Marks{{20, 1, QStringLiteral("x")}}
                                         << QStringList{{}, {}, {}, {}};
    QTest::newRow("an empty text") << QString() << Marks{{0, 0, QStringLiteral("x")}}
                                   << QStringList{QStringLiteral("x")};
  }

  void marksTheLinesItsRangeFallsIn() {
    QFETCH(QString, text);
    QFETCH(Marks, marks);
    QFETCH(QStringList, lines);
    ShownPane shown(text);
    shown.pane.setMarks(marks);
    QCOMPARE(marksOfEveryLine(shown.pane), lines);
  }

  // The tooltip of a marked line lists its marks, one a line, as written; a
  // line without marks has none.
  void tooltipListsTheLinesMarks() {
    ShownPane shown(kThreeLines);
    const QString quote = QStringLiteral("第2题：有未识别的行：<b>粗体</b> & 空  格");
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}, {3, 1, quote}});
    QCOMPARE(tipAt(shown, inLine(shown, 1)), QStringLiteral("第1题：选项B没有内容\n") + quote);
    QCOMPARE(tipAt(shown, inLine(shown, 0)), std::nullopt);
    QCOMPARE(tipAt(shown, inLine(shown, 2)), std::nullopt);
    const QPoint belowTheText = inLine(shown, 2) + QPoint(0, 3 * shown.lineHeight());
    QCOMPARE(tipAt(shown, belowTheText), std::nullopt);
  }

  // Any change of the text takes every mark away, and an undo brings none back.
  void marksGoWithAnyChange_data() {
    QTest::addColumn<QString>("change");  // typed, or: # Backspace, v paste, = a new text, u undo, i commit
    QTest::newRow("typing") << QStringLiteral("x");
    QTest::newRow("Backspace") << QStringLiteral("#");
    QTest::newRow("a paste") << QStringLiteral("v");
    QTest::newRow("a new text") << QStringLiteral("=");
    QTest::newRow("the same text again") << QStringLiteral("s");
    QTest::newRow("an input method's commit") << QStringLiteral("i");
    QTest::newRow("typing taken back by undo") << QStringLiteral("xu");
    QTest::newRow("typing taken back and made again") << QStringLiteral("xur");
  }

  void marksGoWithAnyChange() {
    QFETCH(QString, change);
    ShownPane shown(kThreeLines);
    shown.clipboard.held = QStringLiteral("丁");
    shown.pane.setCursorPosition(4);
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}});
    QCOMPARE(descriptionOf(shown.pane), QStringLiteral("第1题：选项B没有内容"));
    for (const QChar step : change) {
      if (step == u'#') {
        shown.key(Qt::Key_Backspace);
      } else if (step == u'v') {
        QTest::keySequence(&shown.pane, QKeySequence::Paste);
      } else if (step == u'=') {
        shown.pane.setText(QStringLiteral("戊\r\n己"));
      } else if (step == u's') {
        shown.pane.setText(kThreeLines);
      } else if (step == u'i') {
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("中"));
        QApplication::sendEvent(&shown.pane, &commit);
      } else if (step == u'u') {
        QTest::keySequence(&shown.pane, QKeySequence::Undo);
      } else if (step == u'r') {
        QTest::keySequence(&shown.pane, QKeySequence::Redo);
      } else {
        shown.type(QString(step));
      }
    }
    if (change.endsWith(u'u')) QCOMPARE(shown.pane.text(), kThreeLines);
    QVERIFY(marksOfEveryLine(shown.pane).join(QString()).isEmpty());
    for (qsizetype line = 0; line < shown.pane.lineCount(); ++line) {
      QCOMPARE(tipAt(shown, inLine(shown, line)), std::nullopt);
    }
    shown.pane.setCursorPosition(shown.pane.model().lineStart(1));
    QCOMPARE(descriptionOf(shown.pane), QString());
  }

  // A marked line on each palette: Highlight blended 20 % into Base behind
  // it where the Text keeps 4.5 : 1 on the blend, else a bar of Highlight two
  // pixels wide at its left edge; the line without a mark stays on Base.
  void drawsAMarkThatMeetsTheContrastRule_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("blend");  // invalid: the bar
    QTest::newRow("light") << paletteOf(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::white)
                           << QColor(214, 232, 244);
    QTest::newRow("dark") << paletteOf(QColor(0x2d, 0x2d, 0x2d), Qt::white, QColor(0x2a, 0x82, 0xda), Qt::white)
                          << QColor(44, 62, 80);
    QTest::newRow("black on white") << paletteOf(Qt::white, Qt::black, Qt::black, Qt::white)
                                    << QColor(204, 204, 204);
    QTest::newRow("white on black") << paletteOf(Qt::black, Qt::white, Qt::white, Qt::black) << QColor(51, 51, 51);
    QTest::newRow("a grey text that the blend would make unreadable")
        << paletteOf(Qt::white, QColor(0x76, 0x76, 0x76), QColor(0x30, 0x8c, 0xc6), Qt::white) << QColor();
  }

  void drawsAMarkThatMeetsTheContrastRule() {
    QFETCH(QPalette, palette);
    QFETCH(QColor, blend);
    ShownPane shown(kThreeLines);
    shown.pane.setPalette(palette);
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}});
    const QImage drawn = shown.pane.viewport()->grab().toImage();
    const auto at = [&](int x, qsizetype line) { return drawn.pixelColor(x, inLine(shown, line).y()).rgb(); };
    const int right = shown.pane.viewport()->width() - 3;
    const QRgb base = palette.color(QPalette::Base).rgb();
    const QRgb highlight = palette.color(QPalette::Highlight).rgb();
    QCOMPARE(at(right, 0), base);
    QCOMPARE(at(0, 0), base);
    if (blend.isValid()) {
      QCOMPARE(at(right, 1), blend.rgb());
      QCOMPARE(at(0, 1), blend.rgb());
      QVERIFY(quiztidy::ui::contrastRatio(palette.color(QPalette::Text), blend) >= quiztidy::ui::kMarkContrast);
    } else {
      QVERIFY(quiztidy::ui::contrastRatio(palette.color(QPalette::Text), base) >= quiztidy::ui::kMarkContrast);
      QCOMPARE(at(0, 1), highlight);
      QCOMPARE(at(1, 1), highlight);
      QCOMPARE(at(2, 1), base);
      QCOMPARE(at(right, 1), base);
    }
  }

  // A bar stays at the view's left edge while the text scrolls sideways:
  // what the screen shows, not a fresh drawing of the pane.
  void barStaysAtTheLeftEdgeWhileTheTextScrolls() {
    const QPalette palette = paletteOf(Qt::white, QColor(0x76, 0x76, 0x76), QColor(0x30, 0x8c, 0xc6), Qt::white);
    ShownPane shown(QStringLiteral("甲\r\n") + QString(400, u'乙') + QStringLiteral("\r\n丙"));
    shown.pane.setPalette(palette);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.pane));
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}});
    QCoreApplication::processEvents();
    shown.pane.horizontalScrollBar()->setValue(shown.lineHeight() * 5);
    QCoreApplication::processEvents();
    const QImage screen = shown.pane.screen()->grabWindow(shown.pane.winId()).toImage();
    const QPoint edge = shown.pane.viewport()->mapTo(&shown.pane, QPoint(0, inLine(shown, 1).y()));
    const QRgb highlight = palette.color(QPalette::Highlight).rgb();
    QCOMPARE(screen.pixelColor(edge).rgb(), highlight);
    QCOMPARE(screen.pixelColor(edge + QPoint(1, 0)).rgb(), highlight);
  }

  // The selection is drawn over a mark: the selected character's box shows
  // Highlight and none of the blend. The selected text is dark: the smoothed
  // edges of a white glyph on Highlight pass through the blend's own colour.
  void selectionIsDrawnOverTheMark() {
    const QPalette palette = paletteOf(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::black);
    const QRgb blend = quiztidy::ui::markLook(palette).background.rgb();
    ShownPane shown(kThreeLines);
    shown.pane.setPalette(palette);
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}});
    shown.pane.select(3, 4);
    const QImage drawn = shown.pane.viewport()->grab().toImage();
    const QRect box = shown.pane.characterRect(3).adjusted(1, 0, -1, 0);
    int highlighted = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        const QRgb pixel = drawn.pixelColor(x, y).rgb();
        QVERIFY(pixel != blend);
        if (pixel == palette.color(QPalette::Highlight).rgb()) ++highlighted;
      }
    }
    QVERIFY(highlighted > box.width() * box.height() / 4);
  }

  // While the caret stands on a marked line the description is its marks,
  // and a screen reader is told each time it changes.
  void descriptionFollowsTheCaret() {
    QStringList told;
    toldDescriptions = &told;
    ShownPane shown(kThreeLines);
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}});
    QCOMPARE(told, QStringList{});
    QCOMPARE(descriptionOf(shown.pane), QString());
    shown.key(Qt::Key_Down);
    QCOMPARE(descriptionOf(shown.pane), QStringLiteral("第1题：选项B没有内容"));
    shown.key(Qt::Key_End);
    shown.key(Qt::Key_Down);
    shown.key(Qt::Key_Up);
    shown.pane.setMarks({{3, 1, QStringLiteral("第1题：选项B没有内容")}, {4, 0, QStringLiteral("第2题：题干中有答案")}});
    shown.type(QStringLiteral("x"));
    toldDescriptions = nullptr;
    QCOMPARE(told, (QStringList{QStringLiteral("第1题：选项B没有内容"), QString(), QStringLiteral("第1题：选项B没有内容"),
                                QStringLiteral("第1题：选项B没有内容\n第2题：题干中有答案"), QString()}));
  }
};

QTEST_MAIN(TextPaneMarksTest)
#include "text_pane_marks_test.moc"
