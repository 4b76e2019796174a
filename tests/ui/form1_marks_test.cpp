// The result pane's marks after "选择题-剪贴板替换": each line a finding
// concerns is marked, its tooltip and the pane's accessible description say
// the findings with their question's number and their quotes whole, and the
// marks go with the result pane's next change.
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <new>
#include <string_view>

#include "fake_clipboard.h"
#include "form1_test_window.h"
#include "ui/clipboard.h"
#include "ui/text_pane.h"

namespace {

using namespace quiztidy::testing;
using quiztidy::ui::SystemClipboard;

// The marked lines of a pane: each line's text and what its marks say.
using MarkedLines = QList<QPair<QString, QString>>;

QString lineText(const TextPane& pane, qsizetype line) {
  const qsizetype start = pane.model().lineStart(line);
  return pane.model().mid(start, pane.model().lineEnd(line) - start);
}

MarkedLines markedLines(const TextPane& pane) {
  MarkedLines marked;
  for (qsizetype line = 0; line < pane.lineCount(); ++line) {
    if (!pane.marksOn(line).isEmpty()) marked.append({lineText(pane, line), pane.marksOn(line)});
  }
  return marked;
}

// What the pane's tooltip over `line` shows, as plain text; empty when none.
QString tipOverLine(TextPane& pane, qsizetype line) {
  const QRect box = pane.characterRect(pane.model().lineStart(line));
  const QPoint at(pane.viewport()->width() - 3, box.center().y());
  QHelpEvent help(QEvent::ToolTip, at, pane.viewport()->mapToGlobal(at));
  QApplication::sendEvent(pane.viewport(), &help);
  if (!help.isAccepted()) return QString();
  QTextDocument shown;
  shown.setHtml(QToolTip::text());
  return shown.toPlainText();
}

// The pane's accessible description with the caret at the start of `line`.
QString descriptionOnLine(TextPane& pane, qsizetype line) {
  pane.setCursorPosition(pane.model().lineStart(line));
  return QAccessible::queryAccessibleInterface(&pane)->text(QAccessible::Description);
}

// Three questions: the second's badge B read as "8", the third with a last
// line that no rule names, longer than the caption quotes.
const QString kThreeQuestions = QStringLiteral(
    "1.我国的首都是\nA、上海\nB、北京\n正确答案：B\n"
    "2.长江流入\nA\n黄海\n8\n东海\n正确答案：B\n"
    "3.一年有几个季节\nA、四\nB、三\n正确答案：A\n附注：本题选自二〇二六年春季期中考试");
const MarkedLines kThreeQuestionsMarks = {
    {QStringLiteral("B、东海"), QStringLiteral("第2题：选项B的字母识别自“8”")},
    {QStringLiteral("附注：本题选自二〇二六年春季期中考试"),
     QStringLiteral("第3题：有未识别的行：附注：本题选自二〇二六年春季期中考试")},
};

}  // namespace

class Form1MarksTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { putOnClipboard(Held::Nothing); }

  // Two findings in two questions: their two lines marked, each with its
  // question's number, the tooltip and the description saying the same.
  void marksTheLinesOfEveryFinding() {
    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, kThreeQuestions);
    window.click("Command1");
    const QString caption = window.form().windowTitle();
    QVERIFY2(isStatusCaption(caption, QStringLiteral("【请核对】第2题：选项B的字母识别自“8”（另有1项）- ")),
             qPrintable(caption));
    TextPane& txt2 = *window.pane("txt2");
    QCOMPARE(markedLines(txt2), kThreeQuestionsMarks);
    for (qsizetype line = 0; line < txt2.lineCount(); ++line) {
      QCOMPARE(tipOverLine(txt2, line), txt2.marksOn(line));
      QCOMPARE(descriptionOnLine(txt2, line), txt2.marksOn(line));
    }
    QVERIFY(markedLines(*window.pane("txt1")).isEmpty());
  }

  // The window marks the lines each kind of finding concerns, and nothing
  // for a part that is missing.
  void marksTheLinesEachFindingConcerns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<MarkedLines>("marked");
    QTest::newRow("two options the same: both lines")
        << QStringLiteral("题目\nA、甲\nB、甲\n正确答案：A")
        << MarkedLines{{QStringLiteral("A、甲"), QStringLiteral("第1题：选项A和B相同")},
                       {QStringLiteral("B、甲"), QStringLiteral("第1题：选项A和B相同")}};
    QTest::newRow("the answer from the ticks: the answer line")
        << QStringLiteral("题目\nA、甲\nB、乙 √")
        << MarkedLines{{QStringLiteral("正确答案：B"), QStringLiteral("第1题：答案取自选项旁的√")}};
    QTest::newRow("a guessed stem start: the stem's first line")
        << QStringLiteral("我国的首都是\nA、上海\nB、北京\n正确答案：B\n解析：北京是首都\n"
                          "地球自转的方向是\nA、自东向西\nB、自西向东\n正确答案：B")
        << MarkedLines{{QStringLiteral("地球自转的方向是"), QStringLiteral("第2题：题干起点是推测的")}};
    QTest::newRow("a kept line that looks like markup, quoted as written")
        << QStringLiteral("题目\nA、甲\nB、乙\n正确答案：A\n附注<b>粗</b>")
        << MarkedLines{{QStringLiteral("附注<b>粗</b>"), QStringLiteral("第1题：有未识别的行：附注<b>粗</b>")}};
    QTest::newRow("no answer line: nothing") << QStringLiteral("题目\nA、甲\nB、乙") << MarkedLines{};
  }

  void marksTheLinesEachFindingConcerns() {
    QFETCH(QString, text);
    QFETCH(MarkedLines, marked);
    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, text);
    window.click("Command1");
    TextPane& txt2 = *window.pane("txt2");
    QCOMPARE(markedLines(txt2), marked);
    for (qsizetype line = 0; line < txt2.lineCount(); ++line) {
      QCOMPARE(tipOverLine(txt2, line), txt2.marksOn(line));
    }
  }

  // The marks go with any change of the result pane, and with a conversion
  // that stops; the next conversion marks its own findings only.
  void marksGoWithTheResultsNextChange_data() {
    QTest::addColumn<QString>("change");  // x: typing in txt2, u: undo there, 5: Command5, 1: Command1
    QTest::addColumn<QString>("copied");  // the clipboard's text before the change; none when null
    QTest::addColumn<QString>("message");
    QTest::addColumn<MarkedLines>("marked");
    QTest::newRow("an edit") << QStringLiteral("x") << QString() << QString() << MarkedLines{};
    QTest::newRow("an edit taken back") << QStringLiteral("xu") << QString() << QString() << MarkedLines{};
    QTest::newRow("a paste") << QStringLiteral("5") << kThreeQuestions << QString() << MarkedLines{};
    QTest::newRow("a paste of an empty clipboard") << QStringLiteral("5") << QString() << QString() << MarkedLines{};
    QTest::newRow("the next conversion, nothing found")
        << QStringLiteral("1") << QStringLiteral("题目\nA、甲\nB、乙\n正确答案：A") << QString() << MarkedLines{};
    QTest::newRow("the next conversion, a finding of its own")
        << QStringLiteral("1") << QStringLiteral("题目\nA\n甲\nB\n乙\nG\n丙\n正确答案：C") << QString()
        << MarkedLines{{QStringLiteral("C、丙"), QStringLiteral("第1题：选项C的字母识别自“G”")}};
    QTest::newRow("a conversion that stops") << QStringLiteral("1") << QStringLiteral("没有选项也没有结束符")
                                             << kNoStemEnd << MarkedLines{};
  }

  void marksGoWithTheResultsNextChange() {
    QFETCH(QString, change);
    QFETCH(QString, copied);
    QFETCH(QString, message);
    QFETCH(MarkedLines, marked);
    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, kThreeQuestions);
    window.click("Command1");
    TextPane& txt2 = *window.pane("txt2");
    QCOMPARE(markedLines(txt2), kThreeQuestionsMarks);
    const QString result = txt2.text();
    putOnClipboard(copied.isNull() ? Held::Nothing : Held::Text, copied);
    for (const QChar step : change) {
      if (step == u'x') {
        txt2.setFocus();
        txt2.setCursorPosition(0);
        QTest::keyClicks(&txt2, QStringLiteral("x"));
      } else if (step == u'u') {
        QTest::keySequence(&txt2, QKeySequence::Undo);
        QCOMPARE(txt2.text(), result);
      } else {
        window.click(step == u'5' ? "Command5" : "Command1");
      }
    }
    QCOMPARE(window.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) QCOMPARE(txt2.text(), result);
    QCOMPARE(markedLines(txt2), marked);
  }

  // A conversion that starts takes the last result's marks away, even when
  // it fails; a button that stops before converting leaves them.
  void marksGoWhenAConversionStarts_data() {
    QTest::addColumn<QString>("how");  // m: out of memory, 2: busy at the second reading, 1: at the first, 0: empty
    QTest::addColumn<QString>("message");
    QTest::addColumn<MarkedLines>("marked");
    QTest::newRow("a conversion out of memory") << QStringLiteral("m") << kTextTooLarge << MarkedLines{};
    QTest::newRow("the clipboard busy at the conversion's reading")
        << QStringLiteral("2") << kClipboardBusy << MarkedLines{};
    QTest::newRow("the clipboard busy before the conversion")
        << QStringLiteral("1") << kClipboardBusy << kThreeQuestionsMarks;
    QTest::newRow("nothing copied") << QStringLiteral("0") << kNothingCopied << kThreeQuestionsMarks;
  }

  void marksGoWhenAConversionStarts() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    QFETCH(MarkedLines, marked);
    FakeClipboard clipboard;
    clipboard.held = kThreeQuestions;
    Window window(clipboard);
    window.click("Command1");
    TextPane& txt2 = *window.pane("txt2");
    QCOMPARE(markedLines(txt2), kThreeQuestionsMarks);
    const QString result = txt2.text();
    clipboard.held = QStringLiteral("题目\nA、甲\nB、乙\n正确答案：A");
    if (how == QStringLiteral("m")) {
      window.form().setConversions({[](std::u16string_view, const quiztidy::ConversionSettings&)
                                        -> quiztidy::ConversionResult { throw std::bad_alloc(); }});
    } else if (how == QStringLiteral("0")) {
      clipboard.held.clear();
    } else {
      clipboard.failReadsFrom = clipboard.reads + how.toInt();
    }
    window.click("Command1");
    QCOMPARE(window.messages, QStringList{message});
    QCOMPARE(txt2.text(), result);
    QCOMPARE(markedLines(txt2), marked);
  }
};

QTEST_MAIN(Form1MarksTest)
#include "form1_marks_test.moc"
