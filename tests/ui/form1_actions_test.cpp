// The six button actions on the offscreen platform, whose clipboard is an
// in-process store: what each leaves in the panes, the caption, the enabled
// flag of Command1 and the clipboard, and the messages it shows.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTime>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QInputMethodEvent>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/conversion.h"
#include "fake_clipboard.h"
#include "form1_test_window.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/date_time_text.h"
#include "ui/form1.h"
#include "ui/messages.h"

namespace {

// The shared helpers: the window's texts, the clipboard as other programs see
// it, the window with its messages caught, the scripted clipboard.
using namespace quiztidy::testing;
using quiztidy::ui::SystemClipboard;

// Texts that must pass the clipboard and the panes unchanged but for their
// line breaks.
struct TextCase {
  // Printed into the row tag through the %s of addRow or passed to newRow as it is, so every name
  // here has to stay distinct: it is what tells a failing row from the others.
  const char* name;
  QString text;
};

// Two tests take their rows from this list: the paste and copy round trip, which runs each case
// once per pane (13 cases, 26 rows), and the flattening, which adds one row of its own (14 rows).
// Do not add an empty text here: Command6 answers one with a message and writes nothing, which the
// flattening test does not expect. The single space is the shortest case and shows that blank is
// not taken for empty.
QList<TextCase> textCases() {
  return {
      {"Chinese and full-width punctuation", QStringLiteral("下列说法正确的是（　）：甲、乙；“丙”！")},
      {"circled digits and blank", QStringLiteral("①填空②_____③")},
      {"LF", QStringLiteral("第一行\n第二行")},
      {"CRLF", QStringLiteral("第一行\r\n第二行")},
      {"lone CR", QStringLiteral("第一行\r第二行")},
      {"LF then CR", QStringLiteral("a\n\rb")},
      {"multiplied breaks of a normalised text", QStringLiteral("a\r\n\r\n\nb")},
      {"trailing and leading breaks", QStringLiteral("\n\n题\n")},
      {"non-breaking space", QStringLiteral("a\u00A0b")},
      {"line separator U+2028", QStringLiteral("a\u2028b")},
      {"tab", QStringLiteral("A、\tx")},
      {"surrogate pair", QStringLiteral("古𠀀字")},
      {"one space", QStringLiteral(" ")},
  };
}

}  // namespace


// Qt Test runs each private slot as a test, once for every row that the slot of the same name
// ending in _data adds. A Window is built inside each test, so panes, caption and recorded
// messages start afresh, while the system clipboard is shared by the whole process. Tests that
// only need the real clipboard's contents use SystemClipboard; those that need failures, counts or
// changes between readings use FakeClipboard.
class Form1ActionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once, before the first test, and the name is process-wide, so it is in
  // place before any window or message box is built. fromUtf16 is given no length and therefore
  // reads up to the terminating zero.
  void initTestCase() {
    QApplication::setApplicationName(QString::fromUtf16(quiztidy::ui::kApplicationName));
  }

  // Qt Test calls this before every test and again before every data row. Without it a text or
  // image left by one row would still be on the process-wide clipboard when the next one starts.
  void init() { putOnClipboard(Held::Nothing); }

  // --- Command4/Command5 then Command2/Command3: paste into a pane, copy it back.

  void pasteThenCopyKeepsEveryCharacter_data() {
    QTest::addColumn<QByteArray>("paste");
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QByteArray>("paneName");
    QTest::addColumn<QByteArray>("otherPane");
    QTest::addColumn<QString>("text");
    // Each case gives two rows, one per pane, with the paste button, the copy button and the two
    // pane names changed together. The case LF, for example, becomes the rows "txt1, LF" and
    // "txt2, LF".
    for (const TextCase& c : textCases()) {
      QTest::addRow("txt1, %s", c.name) << QByteArray("Command4") << QByteArray("Command2")
                                        << QByteArray("txt1") << QByteArray("txt2") << c.text;
      QTest::addRow("txt2, %s", c.name) << QByteArray("Command5") << QByteArray("Command3")
                                        << QByteArray("txt2") << QByteArray("txt1") << c.text;
    }
  }

  // The text goes from the clipboard into the pane and back out through the two buttons of that
  // pane. The pane must hold the characters exactly as they came, CR and LF included, while the
  // copy is compared after nativeLines, because line ends are changed only on the way out.
  void pasteThenCopyKeepsEveryCharacter() {
    QFETCH(QByteArray, paste);
    QFETCH(QByteArray, copy);
    QFETCH(QByteArray, paneName);
    QFETCH(QByteArray, otherPane);
    QFETCH(QString, text);

    SystemClipboard clipboard;
    Window window(clipboard);
    // A marker in the pane that takes no part: if a button were wired to the wrong pane, the check
    // at the end would find this text replaced or the copy would give it out.
    window.setPane(otherPane, QStringLiteral("untouched"));

    putOnClipboard(Held::Text, text);
    window.click(paste);
    QCOMPARE(window.paneText(paneName), text);

    // The clipboard still holds the pasted text at this point, so a copy button that did nothing
    // could pass. Replacing it with an image forces the copy to write, and the check of the
    // formats then shows that the image is gone as well.
    putOnClipboard(Held::ImageOnly);
    window.click(copy);
    QCOMPARE(clipboardData().text(), nativeLines(text));
    QCOMPARE(clipboardData().formats(), QStringList{QStringLiteral("text/plain")});

    QCOMPARE(window.paneText(otherPane), QStringLiteral("untouched"));
    QCOMPARE(window.form().windowTitle(), kCaptionAtStart);
    QVERIFY(window.messages.isEmpty());
    QVERIFY(window.button("Command1")->isEnabled());
  }

  void copyTakesTheUsersEdits_data() {
    QTest::addColumn<QByteArray>("paneName");
    QTest::addColumn<QByteArray>("copy");
    QTest::newRow("txt1") << QByteArray("txt1") << QByteArray("Command2");
    QTest::newRow("txt2") << QByteArray("txt2") << QByteArray("Command3");
  }

  // Starts from a text set by the program and then edits it as a user would, by keys and by an
  // input method, so that a copy taken from a remembered text instead of the pane's present
  // contents would fail.
  void copyTakesTheUsersEdits() {
    QFETCH(QByteArray, paneName);
    QFETCH(QByteArray, copy);

    SystemClipboard clipboard;
    Window window(clipboard);
    TextPane* pane = window.pane(paneName);
    window.setPane(paneName, QStringLiteral("题目。\nA、甲"));
    pane->setFocus();
    // Ctrl+End puts the cursor behind the last character wherever setting the text left it. The
    // steps then build the expected text: a new line after 甲, the typed "B. yi", and the committed
    // 乙 with what follows it.
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("B. yi"));
    // Typed through an input method, as Chinese is.
    QInputMethodEvent typed;
    // The non-breaking space is the delicate character: QTextDocument::toPlainText() returns an
    // ordinary space for it, so a pane read that way would lose it. The comparison below demands
    // U+00A0.
    typed.setCommitString(QStringLiteral("乙\u00A0|"));
    QApplication::sendEvent(pane, &typed);

    window.click(copy);
    QCOMPARE(clipboardData().text(), nativeLines(QStringLiteral("题目。\nA、甲\nB. yi乙\u00A0|")));
  }

  // Three states of the clipboard for each pane: nothing at all, an image without text, and a text
  // of no characters. All of them must empty the pane instead of leaving the old text, and none
  // counts as a failure, so no message is expected.
  void pasteWithoutTextEmptiesThePane_data() {
    QTest::addColumn<QByteArray>("paste");
    QTest::addColumn<QByteArray>("paneName");
    QTest::addColumn<Held>("held");
    QTest::newRow("txt1, nothing") << QByteArray("Command4") << QByteArray("txt1") << Held::Nothing;
    QTest::newRow("txt1, image only") << QByteArray("Command4") << QByteArray("txt1") << Held::ImageOnly;
    QTest::newRow("txt1, empty text") << QByteArray("Command4") << QByteArray("txt1") << Held::Text;
    QTest::newRow("txt2, nothing") << QByteArray("Command5") << QByteArray("txt2") << Held::Nothing;
    QTest::newRow("txt2, image only") << QByteArray("Command5") << QByteArray("txt2") << Held::ImageOnly;
    QTest::newRow("txt2, empty text") << QByteArray("Command5") << QByteArray("txt2") << Held::Text;
  }

  void pasteWithoutTextEmptiesThePane() {
    QFETCH(QByteArray, paste);
    QFETCH(QByteArray, paneName);
    QFETCH(Held, held);

    SystemClipboard clipboard;
    Window window(clipboard);
    // Old text is needed for the check to mean anything, since a pane that was empty from the
    // start would pass even if the button did nothing.
    window.setPane(paneName, QStringLiteral("旧的文字"));
    putOnClipboard(held);
    window.click(paste);
    // A null QString and an empty one compare equal, so this asks only that no characters are
    // left.
    QCOMPARE(window.paneText(paneName), QString());
    // Pasting only reads: an image stays on the clipboard.
    QCOMPARE(clipboardData().hasImage(), held == Held::ImageOnly);
    QVERIFY(window.messages.isEmpty());
  }

  void copyOfAnEmptyPaneLeavesAnEmptyText() {
    SystemClipboard clipboard;
    Window window(clipboard);
    // The image makes sure there is something to replace. Afterwards the clipboard has to offer a
    // text, though an empty one, and no longer the image: hasText() separates an empty text
    // written by the button from a clipboard that was merely cleared.
    putOnClipboard(Held::ImageOnly);
    window.click("Command2");
    QVERIFY(clipboardData().hasText());
    QCOMPARE(clipboardData().text(), QString());
    QVERIFY(!clipboardData().hasImage());
  }

  // --- Command6: the other-question flattening.

  void flattenTakesTheClipboardIntoTxt1AndBack_data() {
    QTest::addColumn<Held>("held");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // One row written out, so that the wiring is checked against a known text.
    QTest::newRow("stem with blanks and line breaks")
        << Held::Text << QStringLiteral("我①去\r\n过- 北京②未作答")
        << QStringLiteral("我 _____ 去  过北京 _____ ");
    // Unlike the written-out row above, these rows take the expected text from the engine itself,
    // so they check that the window passes its input and output through unchanged, not that the
    // flattening is right. In the row above each circled digit becomes a blank with a space on
    // both sides, the CRLF becomes two spaces, and both "- " and 未作答 disappear.
    for (const TextCase& c : textCases()) {
      const std::u16string flattened = quiztidy::flattenQuestionText(c.text.toStdU16String());
      QTest::newRow(c.name) << Held::Text << c.text << QString::fromStdU16String(flattened);
    }
  }

  // The result has two destinations, the clipboard and txt1, and both must hold the same
  // characters. Neither comparison goes through nativeLines, in contrast to the copy buttons. Old
  // text in both panes shows that txt1 is replaced and txt2 is left alone.
  void flattenTakesTheClipboardIntoTxt1AndBack() {
    QFETCH(Held, held);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    SystemClipboard clipboard;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));
    putOnClipboard(held, text);

    window.click("Command6");
    QCOMPARE(clipboardData().text(), expected);
    QCOMPARE(clipboardData().formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(window.paneText("txt1"), expected);
    QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
    QCOMPARE(window.form().windowTitle(), kCaptionAtStart);
    QVERIFY(window.messages.isEmpty());
    QVERIFY(window.button("Command1")->isEnabled());
    QVERIFY(window.button("Command6")->isEnabled());
  }

  // No text to flatten: the message of Command1, and the pane and the
  // clipboard (a screenshot, say) stay as they were.
  void flattenWithoutTextChangesNothing_data() {
    QTest::addColumn<Held>("held");
    QTest::newRow("nothing") << Held::Nothing;
    QTest::newRow("image only") << Held::ImageOnly;
    QTest::newRow("empty text") << Held::Text;
  }

  void flattenWithoutTextChangesNothing() {
    QFETCH(Held, held);
    SystemClipboard clipboard;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));
    putOnClipboard(held);

    window.click("Command6");
    QCOMPARE(window.messages, QStringList{kNothingCopied});
    // value(0) gives a default value when the list is empty, where an index would be out of range.
    // The message must have the form as its parent.
    QCOMPARE(window.parents.value(0), &window.form());
    QCOMPARE(window.paneText("txt1"), QStringLiteral("旧的原文"));
    QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
    // Together with the next line this tells the three rows apart: nothing gives false and false,
    // an image true and false, an empty text false and true. The clipboard must still be in the
    // state the row put it in.
    QCOMPARE(clipboardData().hasImage(), held == Held::ImageOnly);
    QCOMPARE(clipboardData().hasText(), held == Held::Text);
    QCOMPARE(window.form().windowTitle(), kCaptionAtStart);
    QVERIFY(window.button("Command1")->isEnabled());
  }

  // --- Command1: the choice-question conversion.

  void convertChoiceQuestion_data() {
    // The message column chooses the branch in the test: kNothingCopied for an input that is
    // refused, kNoStemEnd for one that is shown but not converted, and an empty string where no
    // message may appear. The converted flag then has to agree with the engine's own outcome.
    QTest::addColumn<Held>("held");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("converted");

    // Nothing to convert: the message, and nothing else changes.
    QTest::newRow("nothing") << Held::Nothing << QString() << kNothingCopied << false;
    QTest::newRow("image only") << Held::ImageOnly << QString() << kNothingCopied << false;
    QTest::newRow("empty text") << Held::Text << QString() << kNothingCopied << false;
    // No stem end: the source pane shows the text, the caption the running status.
    QTest::newRow("no stem end") << Held::Text << QStringLiteral("没有结束符的题目\r\n甲\r\n乙")
                                 << kNoStemEnd << false;
    // The periods after Mr and Dr do not end a stem, so this text has none. The next row has the
    // same first line with one more period after Li, and that one is converted.
    QTest::newRow("only abbreviation periods")
        << Held::Text << QStringLiteral("Who is Mr. Li\r\nA、Dr. Wang") << kNoStemEnd << false;
    // Converted: the result in txt2 and alone on the clipboard.
    QTest::newRow("worked question") << Held::Text
                                     << QStringLiteral("Who is Mr. Li.\r\nA、a teacher\r\nB、a doctor\r\n正确答案：A")
                                     << QString() << true;
    // Here the breaks are bare LF, the stem closes with empty brackets instead of a period, and
    // lines such as 未作答 and 答题结果 stand among the options and the answer. The row still has to
    // convert.
    QTest::newRow("recognised screenshot")
        << Held::Text
        << QStringLiteral("3.下列哪个城市是中国的首都（　）\nA、上海\nB、北京\nC、广州\nD、深圳\n"
                          "未作答\n正确答案：B\n答题结果\n解析：北京是首都。")
        << QString() << true;
    QTest::newRow("stem ended by |") << Held::Text
                                     << QStringLiteral("选出正确的一项|\r\n①甲\r\n②乙\r\n正确答案：A")
                                     << QString() << true;
  }

  // One body serves three outcomes, and each branch checks all the places Command1 can touch: both
  // panes, caption, clipboard, messages and its own enabled flag. The panes start with old text so
  // that "unchanged" and "replaced" can be told apart.
  void convertChoiceQuestion() {
    QFETCH(Held, held);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, converted);

    SystemClipboard clipboard;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));
    putOnClipboard(held, text);
    // The engine is run directly on the same text, and its result is the measure for the window.
    // Whether the engine converts well is not tested here, only that the window delivers what the
    // engine returns.
    const quiztidy::ConversionResult expected = engineConversion(text);

    window.click("Command1");

    QVERIFY(window.button("Command1")->isEnabled());
    const QString caption = window.form().windowTitle();
    if (message == kNothingCopied) {
      QCOMPARE(window.messages, QStringList{kNothingCopied});
      // Command1 is still enabled while this message is open, because the emptiness test comes
      // before the button is switched off. In the branch without a stem end below, the same list
      // must hold false.
      QCOMPARE(window.command1EnabledDuringMessage, QList<bool>{true});
      QCOMPARE(caption, kCaptionAtStart);
      QCOMPARE(window.paneText("txt1"), QStringLiteral("旧的原文"));
      QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
      QCOMPARE(clipboardData().hasImage(), held == Held::ImageOnly);
      QCOMPARE(clipboardData().hasText(), held == Held::Text);
      return;
    }

    // Guards the table: if the engine came to another outcome than the row claims, the checks
    // below would run in the wrong branch and their failures would mislead.
    QCOMPARE(expected.outcome, converted ? quiztidy::ConversionOutcome::Converted
                                         : quiztidy::ConversionOutcome::NoStemEnd);
    // The source pane holds the text as it was copied.
    const QString source = text;
    QCOMPARE(window.paneText("txt1"), source);
    if (!converted) {
      QCOMPARE(window.messages, QStringList{kNoStemEnd});
      QCOMPARE(window.parents.value(0), &window.form());
      // While the message is open: Command1 off, the running status shown,
      // and the source pane already holding the text to mend.
      QCOMPARE(window.command1EnabledDuringMessage, QList<bool>{false});
      QCOMPARE(window.otherButtonsEnabledDuringMessage, QList<bool>{true});
      QCOMPARE(window.txt1DuringMessage, QStringList{source});
      QVERIFY2(isStatusCaption(caption, kReplacing), qPrintable(caption));
      // The caption ends in a clock time and cannot be compared with a fixed text. Comparing the
      // caption after the click with the one recorded while the message was open shows that it is
      // not set again once the message closes.
      QCOMPARE(window.captionsDuringMessage, QStringList{caption});
      QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
      QCOMPARE(clipboardData().text(), text);
      return;
    }

    const QString output = QString::fromStdU16String(expected.outputText);
    // Keeps the comparisons below from passing on two empty strings, for instance if the engine
    // reported a conversion without any text.
    QVERIFY(!output.isEmpty());
    QVERIFY(window.messages.isEmpty());
    QCOMPARE(window.paneText("txt2"), output);
    QCOMPARE(clipboardData().text(), nativeLines(output));
    QCOMPARE(clipboardData().formats(), QStringList{QStringLiteral("text/plain")});
    QVERIFY2(isStatusCaption(caption, kReplaced), qPrintable(caption));
  }

  // The caption says when the result needs a second look, and what to look at;
  // the result is in txt2 and on the clipboard all the same.
  void captionSaysWhatNeedsASecondLook_data() {
    // Each status is the fixed front part of a caption, up to the "- " before the clock time.
    // 【成功！】 means nothing was found and 【请核对】 is followed by a finding. With several questions the
    // finding is preceded by its question number, and further findings are only counted, as
    // （另有1项）.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::newRow("nothing found") << QStringLiteral("题目\nA\n甲\nB\n乙\n正确答案：A")
                                   << QStringLiteral("【成功！】已替换- ");
    // The badges read A, B, G and the answer names C, so the third option is taken as C and the
    // caption reports both the letter used and the one that was read.
    QTest::newRow("a badge C read as G")
        << QStringLiteral("题目\nA\n甲\nB\n乙\nG\n丙\n正确答案：C")
        << QStringLiteral("【请核对】选项C的字母识别自“G”- ");
    // Shows where the quotation is cut: of the unrecognised line the first ten characters, up to
    // 没, are shown, followed by the ellipsis. The next row has a line of two characters, 附注, which
    // is quoted whole and without one.
    QTest::newRow("a line no rule names, quoted in part")
        << QStringLiteral("题目\nA、甲\nB、乙\n正确答案：A\n这是一行很长很长的没有规则认识的文字")
        << QStringLiteral("【请核对】有未识别的行：这是一行很长很长的没…- ");
    QTest::newRow("a short line no rule names, quoted whole")
        << QStringLiteral("题目\nA、甲\nB、乙\n正确答案：A\n附注")
        << QStringLiteral("【请核对】有未识别的行：附注- ");
    QTest::newRow("the answer from the ticks") << QStringLiteral("题目\nA、甲\nB、乙 √")
                                               << QStringLiteral("【请核对】答案取自选项旁的√- ");
    QTest::newRow("badges that skip a letter")
        << QStringLiteral("题目\nA\n甲\nB\n乙\nD\n丁\n正确答案：A")
        << QStringLiteral("【请核对】选项字母不连续：B之后是D- ");
    QTest::newRow("two options alike") << QStringLiteral("题目\nA、甲\nB、甲\n正确答案：A")
                                       << QStringLiteral("【请核对】选项A和B相同- ");
    QTest::newRow("no answer line") << QStringLiteral("题目\nA、甲\nB、乙")
                                    << QStringLiteral("【请核对】没有找到答案行- ");
    QTest::newRow("two questions, nothing found")
        << QStringLiteral("1.我国的首都是\nA、上海\nB、北京\n正确答案：B\n"
                          "2.地球自转的方向是\nA、自东向西\nB、自西向东\n正确答案：B")
        << QStringLiteral("【成功！】已替换2题- ");
    // The second question has no number in the text and follows an explanation line, so its
    // beginning can only be inferred. The 2 in the caption is therefore its position among the
    // questions, not a number read from the text.
    QTest::newRow("the second question's stem start guessed")
        << QStringLiteral("我国的首都是\nA、上海\nB、北京\n正确答案：B\n解析：北京是首都\n"
                          "地球自转的方向是\nA、自东向西\nB、自西向东\n正确答案：B")
        << QStringLiteral("【请核对】第2题：题干起点是推测的- ");
    // Question 1 has no finding and is passed over. Question 2 lacks an answer line and gives the
    // caption its text, and question 3 has 四 under both A and C, which makes the one further
    // finding in the brackets.
    QTest::newRow("the first question that has a finding gives it")
        << QStringLiteral("1.我国的首都是\nA、上海\nB、北京\n正确答案：B\n"
                          "2.地球自转的方向是\nA、自东向西\nB、自西向东\n"
                          "3.一年有几个季节\nA、四\nB、三\nC、四\n正确答案：A")
        << QStringLiteral("【请核对】第2题：没有找到答案行（另有1项）- ");
    // Question 2 supplies the shown finding, the badge 8 taken for B. Question 3 adds two more,
    // the equal options A and C and the unrecognised line 附注, hence the 2 in the brackets: the
    // count leaves out the finding already shown.
    QTest::newRow("the findings after the first counted over every question")
        << QStringLiteral("1.我国的首都是\nA、上海\nB、北京\n正确答案：B\n"
                          "2.长江流入\nA\n黄海\n8\n东海\n正确答案：B\n"
                          "3.一年有几个季节\nA、四\nB、三\nC、四\n正确答案：A\n附注")
        << QStringLiteral("【请核对】第2题：选项B的字母识别自“8”（另有2项）- ");
  }

  // A finding never holds the result back: txt2 and the clipboard must have the full output in
  // every row, and no message box may open. Only the caption differs from row to row.
  void captionSaysWhatNeedsASecondLook() {
    QFETCH(QString, text);
    QFETCH(QString, status);
    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, text);
    window.click("Command1");
    const QString caption = window.form().windowTitle();
    QVERIFY2(isStatusCaption(caption, status), qPrintable(caption));
    const QString output = QString::fromStdU16String(engineConversion(text).outputText);
    QCOMPARE(window.paneText("txt2"), output);
    QCOMPARE(clipboardData().text(), nativeLines(output));
    QVERIFY(window.messages.isEmpty());
  }

  // The source pane holds the copied text with each line break as it came,
  // in both outcomes, and its copy button gives the same lines back; the
  // conversion's normalised text, with every break multiplied, is not shown.
  void sourcePaneHoldsWhatWasCopied_data() {
    // The lines column is the number of lines in the pane, where a CRLF counts as one break. The
    // mixed row has 题目., a blank line, two options, the answer, and an empty last line after the
    // final LF, which makes six.
    QTest::addColumn<QString>("copied");
    QTest::addColumn<qsizetype>("lines");  // as the pane shows them
    QTest::addColumn<bool>("converted");
    // Converted.
    QTest::newRow("LF breaks, as X11 copies") << QStringLiteral("题目.\nA、甲\nB、乙\n正确答案：A") << qsizetype{4} << true;
    QTest::newRow("CRLF breaks, as Windows copies")
        << QStringLiteral("题目.\r\nA、甲\r\nB、乙\r\n正确答案：A") << qsizetype{4} << true;
    QTest::newRow("lone CR breaks") << QStringLiteral("题目.\rA、甲\rB、乙\r正确答案：A") << qsizetype{4} << true;
    QTest::newRow("mixed breaks and a blank line")
        << QStringLiteral("题目.\n\nA、甲\r\nB、乙\r正确答案：A\n") << qsizetype{6} << true;
    // No stem end: the text to mend, as it was copied.
    QTest::newRow("no stem end, LF") << QStringLiteral("没有结束符的题目\n甲\n乙") << qsizetype{3} << false;
    QTest::newRow("no stem end, CRLF") << QStringLiteral("没有结束符的题目\r\n甲\r\n乙") << qsizetype{3} << false;
  }

  void sourcePaneHoldsWhatWasCopied() {
    QFETCH(QString, copied);
    QFETCH(qsizetype, lines);
    QFETCH(bool, converted);

    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, copied);
    window.click("Command1");

    QCOMPARE(window.messages, converted ? QStringList() : QStringList{kNoStemEnd});
    QCOMPARE(window.paneText("txt1"), copied);
    QCOMPARE(window.pane("txt1")->lineCount(), lines);
    // In the converted rows the clipboard holds the result at this point, so Command2 has to
    // replace it with the source pane's text. In the other rows it still holds the copied text.
    window.click("Command2");
    QCOMPARE(clipboardData().text(), nativeLines(copied));
  }

  // Nothing is put on the clipboard between the clicks, so the second conversion works on what the
  // first one wrote there. The expected value is built along the same path, engine, native line
  // ends, engine again.
  void secondClickConvertsTheFirstResult() {
    SystemClipboard clipboard;
    Window window(clipboard);
    const QString text = QStringLiteral("下列哪个是水果.\r\nA、苹果\r\nB、白菜\r\n正确答案：A");
    putOnClipboard(Held::Text, text);
    window.click("Command1");
    window.click("Command1");
    const quiztidy::ConversionResult first = engineConversion(text);
    // The first result went onto the clipboard with the platform's line ends,
    // and the source pane shows it so.
    const QString firstCopied = nativeLines(QString::fromStdU16String(first.outputText));
    // The input must be firstCopied and not first.outputText, because where the platform's line
    // end is CRLF the two differ in their breaks, and the engine has to be given exactly what the
    // window reads.
    const quiztidy::ConversionResult second = engineConversion(firstCopied);
    QCOMPARE(window.paneText("txt1"), firstCopied);
    QCOMPARE(clipboardData().text(), nativeLines(QString::fromStdU16String(second.outputText)));
  }

  // Command2 replaces 题目. by the text of the empty pane, so Command1 meets an empty text. That
  // must count as nothing copied, although the clipboard does hold a text.
  void convertAfterCopyingAnEmptyPaneSaysNothingCopied() {
    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, QStringLiteral("题目."));
    window.click("Command2");
    window.click("Command1");
    QCOMPARE(window.messages, QStringList{kNothingCopied});
    QCOMPARE(window.form().windowTitle(), kCaptionAtStart);
  }

  // Between the two readings another program changes the clipboard: the
  // second reading is converted, with no second emptiness test.
  void secondReadingIsTheInput_data() {
    // In both rows the first reading is not empty, so the action gets past its emptiness test. The
    // second reading is then either empty or a full question, and it must be taken as it is.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("emptied in between") << QStringLiteral("题目.\r\nA、甲") << QString();
    QTest::newRow("replaced in between") << QStringLiteral("x") << QStringLiteral("题目.\r\nA、甲\r\nB、乙\r\n正确答案：A");
  }

  // Command1 reads the clipboard twice: the first reading only decides whether there is any text,
  // the second is converted. The fake hands out a different text for each, so using the first one
  // as input would show in txt1.
  void secondReadingIsTheInput() {
    QFETCH(QString, first);
    QFETCH(QString, second);

    FakeClipboard clipboard;
    clipboard.nextReadings = {first, second};
    Window window(clipboard);
    window.click("Command1");

    QCOMPARE(clipboard.reads, 2);
    const quiztidy::ConversionResult expected = engineConversion(second);
    QCOMPARE(window.paneText("txt1"), second);
    // The expected branch comes from running the engine on the second reading, not from a column.
    // Without a stem end the clipboard must not have been written at all.
    if (expected.outcome == quiztidy::ConversionOutcome::NoStemEnd) {
      QCOMPARE(window.messages, QStringList{kNoStemEnd});
      QCOMPARE(clipboard.writes, 0);
    } else {
      QVERIFY(window.messages.isEmpty());
      QCOMPARE(clipboard.held, nativeLines(QString::fromStdU16String(expected.outputText)));
    }
    QVERIFY(window.button("Command1")->isEnabled());
  }

  // While a conversion works: the wait cursor, and Command1 already drawn
  // greyed. The result reaches the clipboard before the panes change, and a
  // message that follows has the ordinary pointer.
  void feedbackWhileWorking_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("copied");
    QTest::newRow("Command1") << QByteArray("Command1") << QStringLiteral("题目.\r\nA、甲\r\nB、乙");
    QTest::newRow("Command1, no stem end") << QByteArray("Command1") << QStringLiteral("没有结束符");
    QTest::newRow("Command6") << QByteArray("Command6") << QStringLiteral("我①去\r\n过");
    QTest::newRow("Command4") << QByteArray("Command4") << QStringLiteral("甲\r\n乙");
    QTest::newRow("Command5") << QByteArray("Command5") << QStringLiteral("甲\r\n乙");
  }

  // Samples the state of the window at four moments inside one click, through hooks set
  // beforehand: at each reading, at the conversion, at the write and at the message. The lists are
  // compared afterwards, which checks both the state at each moment and how often the moment came.
  void feedbackWhileWorking() {
    QFETCH(QByteArray, button);
    QFETCH(QString, copied);

    // Counts the paints of Command1 while it is disabled.
    struct GreyPaints : QObject {
      // Raised only by paint events that reach a disabled widget. The filter returns false so that
      // the button is painted as usual. The object is declared before the Window and therefore
      // outlives the button it is installed on.
      int count = 0;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !static_cast<QWidget*>(watched)->isEnabled()) ++count;
        return false;
      }
    } greyPaints;

    FakeClipboard clipboard;
    clipboard.held = copied;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));
    // A window that is not yet exposed gets no paint events, and the count of greyed paints would
    // stay at zero. Waiting here also lets the first ordinary paints pass before the filter is
    // installed.
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    window.button("Command1")->installEventFilter(&greyPaints);

    const auto waitCursorShown = [] {
      return QGuiApplication::overrideCursor() != nullptr &&
             QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    QList<bool> busyAtWork;
    QList<int> greyPaintsAtWork;
    quiztidy::ui::Form1::Conversions watched;
    // Wraps the real conversion: it records the cursor and the number of greyed paints so far,
    // then returns the engine's result, so the rest of the action runs as it would without the
    // hook. It has to be handed to the form before the click.
    watched.choiceQuestion = [&](std::u16string_view text, const quiztidy::ConversionSettings& settings) {
      busyAtWork.append(waitCursorShown());
      greyPaintsAtWork.append(greyPaints.count);
      return quiztidy::convertChoiceQuestion(text, settings);
    };
    watched.otherQuestion = [&](std::u16string_view text) {
      busyAtWork.append(waitCursorShown());
      return quiztidy::flattenQuestionText(text);
    };
    window.form().setConversions(watched);
    QStringList panesAtWrite;
    // Records both panes at the moment of writing. The old texts are expected there, which fixes
    // the order: the clipboard first, the panes after it.
    clipboard.onWrite = [&] { panesAtWrite << window.paneText("txt1") << window.paneText("txt2"); };
    QList<bool> busyAtMessage;
    window.onMessage = [&] { busyAtMessage.append(QGuiApplication::overrideCursor() != nullptr); };
    QList<bool> busyAtRead;
    clipboard.onRead = [&](int) { busyAtRead.append(waitCursorShown()); };

    window.click(button);

    // Every reading of the clipboard and every conversion under the wait cursor.
    QCOMPARE(busyAtRead, QList<bool>(clipboard.reads, true));
    // Needed beside the comparison above, which would also hold for two empty lists if the button
    // never read the clipboard.
    QVERIFY(clipboard.reads > 0);
    const bool converts = button == "Command1" || button == "Command6";
    // A list with one element also says that the conversion was called exactly once. Command4 and
    // Command5 only paste, so their list must stay empty.
    QCOMPARE(busyAtWork, converts ? QList<bool>{true} : QList<bool>{});
    // Exactly one greyed paint before the conversion begins. Disabling a widget only schedules a
    // repaint, and the work blocks the event loop, so the button has to be drawn at once or the
    // user would see it enabled until the work is over.
    if (button == "Command1") QCOMPARE(greyPaintsAtWork, QList<int>{1});
    const bool writes = clipboard.writes > 0;
    QCOMPARE(writes, button == "Command6" || (button == "Command1" && window.messages.isEmpty()));
    if (writes) {
      // The round brackets around the list are needed because the preprocessor does not treat
      // braces as grouping: the comma inside would otherwise split it into a further macro
      // argument.
      QCOMPARE(panesAtWrite, (QStringList{QStringLiteral("旧的原文"), QStringLiteral("旧的结果")}));
    }
    QCOMPARE(busyAtMessage, QList<bool>(window.messages.size(), false));
    // Override cursors form a stack in Qt. A null pointer here means that every cursor set during
    // the action was also taken off again, including on the path through a message.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(window.button("Command1")->isEnabled());
  }

  // The message hook clicks Command1 again while the message is open. The click has to fall on a
  // disabled button: one message and two readings are what a single run makes. If the button were
  // enabled, each new message would click again without end.
  void command1CannotStartAgainWhileItsMessageIsOpen() {
    FakeClipboard clipboard;
    clipboard.held = QStringLiteral("没有结束符");
    Window window(clipboard);
    window.onMessage = [&window] { window.click("Command1"); };
    window.click("Command1");
    QCOMPARE(window.messages.size(), 1);
    QCOMPARE(clipboard.reads, 2);
    QVERIFY(window.button("Command1")->isEnabled());
  }

  // Disabling the focused Command1 moves the focus on to Text201; it must
  // come back, or the next keys would edit a replace box.
  void keyboardConversionKeepsTheFocusOnCommand1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const QList<std::tuple<const char*, int, Qt::KeyboardModifiers>> keys = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    // Three keys with two texts each, six rows, because the focus has to return both after a
    // conversion and after the message about the missing stem end. Keypad Enter carries
    // KeypadModifier, as it does from a real keyboard.
    for (const auto& [name, key, modifiers] : keys) {
      QTest::addRow("converted, %s", name) << QStringLiteral("题目.\r\nA、甲\r\nB、乙\r\n正确答案：A") << key << modifiers;
      QTest::addRow("no stem end, %s", name) << QStringLiteral("没有结束符") << key << modifiers;
    }
  }

  void keyboardConversionKeepsTheFocusOnCommand1() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    SystemClipboard clipboard;
    Window window(clipboard);
    // QApplication::focusWidget() is null as long as no window of the application is active, so
    // the focus checks below need an active window first.
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    putOnClipboard(Held::Text, text);
    QPushButton* command1 = window.button("Command1");
    command1->setFocus();
    QCOMPARE(QApplication::focusWidget(), command1);

    QTest::keyClick(command1, static_cast<Qt::Key>(key), modifiers);
    QVERIFY(window.paneText("txt1") != QString());  // the action ran
    QCOMPARE(QApplication::focusWidget(), command1);
    // The key goes to whatever widget has the focus, as it would for a user, and not to Command1
    // by name. If the focus had stayed on Text201, the x would appear there and the next check
    // would find it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QCOMPARE(window.form().findChild<QLineEdit*>(QStringLiteral("Text201"))->text(), QString());
  }

  // Enter and Return press the focused button on every platform, as Space
  // does, once however long they are held; with another modifier they press
  // nothing.
  void enterPressesTheFocusedButton_data() {
    // Six buttons with two keys each, and three single rows for the modifiers and the held key,
    // fifteen in all. The keypad rows expect a press although a modifier is set, since
    // KeypadModifier only says where the key sits.
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("pressed");
    for (const char* button : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"}) {
      QTest::addRow("%s, Return", button) << QByteArray(button) << int(Qt::Key_Return)
                                          << Qt::KeyboardModifiers(Qt::NoModifier) << false << true;
      QTest::addRow("%s, keypad Enter", button) << QByteArray(button) << int(Qt::Key_Enter)
                                                << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << true;
    }
    QTest::newRow("Command1, Ctrl+Return") << QByteArray("Command1") << int(Qt::Key_Return)
                                           << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false;
    QTest::newRow("Command4, Shift+Return") << QByteArray("Command4") << int(Qt::Key_Return)
                                            << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
    // Pressed once, however long it is held.
    QTest::newRow("Command4, Return held down") << QByteArray("Command4") << int(Qt::Key_Return)
                                                << Qt::KeyboardModifiers(Qt::NoModifier) << true << true;
  }

  // Whether a button was pressed is read from its effects: panes and clipboard start with three
  // different texts, and each button changes them in its own way. A row that expects no press must
  // find all three as they were.
  void enterPressesTheFocusedButton() {
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, pressed);

    // Each button leaves its own mark: Command2 and Command3 copy a pane,
    // Command4 and Command5 paste into one, Command1 and Command6 convert.
    const QString copied = QStringLiteral("题目.\r\nA、甲\r\nB、乙\r\n正确答案：A");
    FakeClipboard clipboard;
    clipboard.held = copied;
    Window window(clipboard);
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    window.setPane("txt1", QStringLiteral("原文"));
    window.setPane("txt2", QStringLiteral("结果"));
    QPushButton* target = window.button(button);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    // Press and release are sent separately, unlike with keyClick, so that the repeats of a held
    // key can be put between them.
    QTest::sendKeyEvent(QTest::KeyAction::Press, target, static_cast<Qt::Key>(key), QString(), modifiers);
    // Runs three times for a held key and not at all otherwise. The last argument of the event
    // marks it as an auto-repeat, which is how Qt distinguishes a held key from repeated presses.
    for (int i = 0; autoRepeat && i < 3; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
      QApplication::sendEvent(target, &repeat);
    }
    QTest::sendKeyEvent(QTest::KeyAction::Release, target, static_cast<Qt::Key>(key), QString(), modifiers);

    const quiztidy::ConversionResult conversion = engineConversion(copied);
    struct Expected {
      QString txt1;
      QString txt2;
      QString held;
    };
    // What txt1, txt2 and the clipboard hold after each button. No two entries are alike, so a key
    // that pressed the wrong button is found. Command4 and Command5 leave the clipboard as it was,
    // Command2 and Command3 the panes.
    const QHash<QByteArray, Expected> marks = {
        {"Command1", {copied,
                      QString::fromStdU16String(conversion.outputText),
                      nativeLines(QString::fromStdU16String(conversion.outputText))}},
        {"Command2", {QStringLiteral("原文"), QStringLiteral("结果"), QStringLiteral("原文")}},
        {"Command3", {QStringLiteral("原文"), QStringLiteral("结果"), QStringLiteral("结果")}},
        {"Command4", {copied, QStringLiteral("结果"), copied}},
        {"Command5", {QStringLiteral("原文"), copied, copied}},
        {"Command6", {QString::fromStdU16String(quiztidy::flattenQuestionText(copied.toStdU16String())),
                      QStringLiteral("结果"),
                      QString::fromStdU16String(quiztidy::flattenQuestionText(copied.toStdU16String()))}},
    };
    const Expected expected = pressed ? marks.value(button)
                                      : Expected{QStringLiteral("原文"), QStringLiteral("结果"), copied};
    QCOMPARE(window.paneText("txt1"), expected.txt1);
    QCOMPARE(window.paneText("txt2"), expected.txt2);
    QCOMPARE(clipboard.held, expected.held);
    // Pressed once: one reading for a paste or Command6, two for Command1.
    if (pressed && (button == "Command4" || button == "Command5" || button == "Command6")) {
      // The contents alone would not show a second paste, as it leaves the same text behind. The
      // count does: with three repeats taken as presses it would be higher than one.
      QCOMPARE(clipboard.reads, 1);
    }
    if (!pressed) QCOMPARE(clipboard.reads + clipboard.writes, 0);
    QVERIFY(window.messages.isEmpty());
  }

  // Enter in a box is no button press: the boxes are single lines, and the
  // focus stays where it is.
  void enterInABoxPressesNothing() {
    // QLineEdit passes Return on to its parent after handling it, so the key can reach the form.
    // The clipboard holds a text that a paste or conversion would use, and zero readings and
    // writes show that no button took the key.
    FakeClipboard clipboard;
    clipboard.held = QStringLiteral("题目.\r\nA、甲");
    Window window(clipboard);
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    auto* box = window.form().findChild<QLineEdit*>(QStringLiteral("Text1"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(clipboard.reads + clipboard.writes, 0);
    QCOMPARE(window.paneText("txt1"), QString());
  }

  // The user is told, in the window's message box, besides the log line;
  // a clipboard that throws is told as one that fails.
  void command1ClipboardFailure_data() {
    // failReadsFrom is the number of the first reading that fails, counted from 1, and the largest
    // int means that no reading does. The caption column holds either the whole starting caption
    // or the front part of a status, and the test treats the two differently.
    QTest::addColumn<int>("failReadsFrom");
    QTest::addColumn<bool>("failWrites");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("caption");  // its prefix when it is a status
    QTest::addColumn<bool>("panesWritten");
    QTest::addColumn<bool>("command1EnabledDuringMessage");
    for (const bool throws : {false, true}) {
      const char* how = throws ? "thrown" : "returned";
      // The first reading comes before anything is changed: the caption is still the starting one
      // and Command1 is enabled during the message. From the second reading on, the status is
      // shown and the button is off.
      QTest::addRow("first reading, %s", how) << 1 << false << throws << kCaptionAtStart << false << true;
      QTest::addRow("second reading, %s", how) << 2 << false << throws << kReplacing << false << false;
      // The result stays in the panes; the caption does not claim success.
      QTest::addRow("writing the result, %s", how)
          << std::numeric_limits<int>::max() << true << throws << kReplacing << true << false;
    }
  }

  // Follows one failure from the click to the message and then shows that the same window
  // recovers. In the rows for a failed write the panes must still receive source and result, so
  // they are filled whether or not the write succeeds.
  void command1ClipboardFailure() {
    QFETCH(int, failReadsFrom);
    QFETCH(bool, failWrites);
    QFETCH(bool, throws);
    QFETCH(QString, caption);
    QFETCH(bool, panesWritten);
    QFETCH(bool, command1EnabledDuringMessage);

    const QString question = QStringLiteral("题目.\r\nA、甲\r\nB、乙\r\n正确答案：A");
    FakeClipboard clipboard;
    clipboard.held = question;
    clipboard.failReadsFrom = failReadsFrom;
    clipboard.failWrites = failWrites;
    clipboard.throwOnFailure = throws;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));

    // Has to stand before the click. Qt Test then keeps the warning out of the log, and it fails
    // the test if the warning never comes, so this line also checks that the failure is logged.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(kClipboardWarning));
    window.click("Command1");

    QVERIFY(window.button("Command1")->isEnabled());
    QCOMPARE(window.messages, QStringList{kClipboardBusy});
    QCOMPARE(window.parents.value(0), &window.form());
    QCOMPARE(window.command1EnabledDuringMessage, QList<bool>{command1EnabledDuringMessage});
    QCOMPARE(clipboard.held, question);
    const QString shown = window.form().windowTitle();
    // The caption is already what it stays while the message is open.
    QCOMPARE(window.captionsDuringMessage, QStringList{shown});
    if (caption == kCaptionAtStart) {
      QCOMPARE(shown, kCaptionAtStart);
    } else {
      QVERIFY2(isStatusCaption(shown, caption), qPrintable(shown));
    }
    const quiztidy::ConversionResult expected = engineConversion(question);
    QCOMPARE(window.paneText("txt1"), panesWritten ? question : QStringLiteral("旧的原文"));
    QCOMPARE(window.paneText("txt2"), panesWritten ? QString::fromStdU16String(expected.outputText)
                                                    : QStringLiteral("旧的结果"));

    // Once the clipboard answers again, the next click converts.
    clipboard.failReadsFrom = std::numeric_limits<int>::max();
    clipboard.failWrites = false;
    // The count of readings goes on from the first click, so this one makes readings 2 and 3, or 3
    // and 4, and would fail again if the limit were still 1 or 2. No further message may be added.
    window.click("Command1");
    QCOMPARE(window.messages.size(), 1);
    QCOMPARE(clipboard.held, nativeLines(QString::fromStdU16String(expected.outputText)));
    QVERIFY2(isStatusCaption(window.form().windowTitle(), kReplaced), qPrintable(window.form().windowTitle()));
    QVERIFY(window.button("Command1")->isEnabled());
  }

  // An exception at the second reading stays in the action, which tells the
  // user; one from the message box itself leaves the action, and Command1 is
  // enabled again either way.
  void command1IsEnabledAgainAfterAnException_data() {
    // The last row shows which failure is met first: the clipboard throws at the second reading,
    // so the text is never examined and the message is kClipboardBusy, not kNoStemEnd, although
    // the text has no stem end.
    QTest::addColumn<bool>("clipboardThrows");
    QTest::addColumn<bool>("messageThrows");
    QTest::addColumn<QString>("message");
    QTest::newRow("clipboard throws at the second reading") << true << false << kClipboardBusy;
    QTest::newRow("message throws") << false << true << kNoStemEnd;
    QTest::newRow("both throw") << true << true << kClipboardBusy;
  }

  // Both exceptions come after Command1 has been switched off, which is why false is expected
  // during the message in every row and why the button must be restored on the way out, by return
  // or by exception.
  void command1IsEnabledAgainAfterAnException() {
    QFETCH(bool, clipboardThrows);
    QFETCH(bool, messageThrows);
    QFETCH(QString, message);
    FakeClipboard clipboard;
    clipboard.held = QStringLiteral("没有结束符");
    clipboard.throwOnFailure = true;
    if (clipboardThrows) clipboard.failReadsFrom = 2;
    Window window(clipboard);
    if (messageThrows) window.onMessage = [] { throw std::runtime_error("message box gone"); };
    if (clipboardThrows) QTest::ignoreMessage(QtWarningMsg, qPrintable(kClipboardWarning));

    // The private slot invoked directly, not through the button's click: an
    // exception must not cross Qt's own signal frames.
    const auto convert = [&window] {
      // Qt::DirectConnection runs the slot within this call, so an exception from it arrives at
      // the caller. The slot is found by its name as a string: renaming it in the form breaks this
      // at run time, not when compiling.
      QMetaObject::invokeMethod(&window.form(), "convertChoiceQuestionFromClipboard",
                                Qt::DirectConnection);
    };
    if (messageThrows) {
      QVERIFY_THROWS_EXCEPTION(std::runtime_error, convert());
    } else {
      convert();
    }
    // The message is in the list even when the hook throws, so the window records it before
    // calling the hook.
    QCOMPARE(window.messages, QStringList{message});
    QCOMPARE(window.command1EnabledDuringMessage, QList<bool>{false});
    QCOMPARE(clipboard.reads, 2);
    QVERIFY(window.button("Command1")->isEnabled());
  }

  // --- A clipboard that cannot be read or written.

  void clipboardFailureLeavesTheWindowUsable_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("readsFail");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("txt1After");
    QTest::addColumn<QString>("heldAfter");
    const QString source = QStringLiteral("原文①");
    const QString held = QStringLiteral("剪贴板上的①");
    // Six failures, each once as a returned error and once as an exception, twelve rows that must
    // not differ in their outcome. Command6 appears in both groups because it reads and writes,
    // and only its failed write changes txt1: the ① of the held text becomes a blank.
    for (const bool throws : {false, true}) {
      const char* how = throws ? "thrown" : "returned";
      // Unreadable: the panes keep their texts and nothing is written.
      QTest::addRow("Command4, unreadable, %s", how) << QByteArray("Command4") << true << throws << source << held;
      QTest::addRow("Command5, unreadable, %s", how) << QByteArray("Command5") << true << throws << source << held;
      QTest::addRow("Command6, unreadable, %s", how) << QByteArray("Command6") << true << throws << source << held;
      // Unwritable: what the clipboard held is still there; Command6 has
      // already shown its result in txt1, so nothing is lost.
      QTest::addRow("Command2, unwritable, %s", how) << QByteArray("Command2") << false << throws << source << held;
      QTest::addRow("Command3, unwritable, %s", how) << QByteArray("Command3") << false << throws << source << held;
      QTest::addRow("Command6, unwritable, %s", how)
          << QByteArray("Command6") << false << throws << QStringLiteral("剪贴板上的 _____ ") << held;
    }
  }

  // The counterpart of the Command1 failure test for the other five buttons. They set no status,
  // so the caption stays as it was at the start, and Command1 is never switched off.
  void clipboardFailureLeavesTheWindowUsable() {
    QFETCH(QByteArray, button);
    QFETCH(bool, readsFail);
    QFETCH(bool, throws);
    QFETCH(QString, txt1After);
    QFETCH(QString, heldAfter);

    FakeClipboard clipboard;
    clipboard.held = QStringLiteral("剪贴板上的①");
    clipboard.throwOnFailure = throws;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("原文①"));
    window.setPane("txt2", QStringLiteral("结果"));
    if (readsFail) {
      // One is enough because each of these buttons makes a single reading.
      clipboard.failReadsFrom = 1;
    } else {
      clipboard.failWrites = true;
    }

    QTest::ignoreMessage(QtWarningMsg, "QuizTidy: the clipboard could not be read or written; the action stopped.");
    window.click(button);
    QCOMPARE(window.paneText("txt1"), txt1After);
    QCOMPARE(window.paneText("txt2"), QStringLiteral("结果"));
    QCOMPARE(clipboard.held, heldAfter);
    QCOMPARE(window.form().windowTitle(), kCaptionAtStart);
    QCOMPARE(window.messages, QStringList{kClipboardBusy});
    QCOMPARE(window.parents.value(0), &window.form());
    // The pane already shows the result when writing it fails.
    QCOMPARE(window.txt1DuringMessage, QStringList{txt1After});
    QVERIFY(window.button("Command1")->isEnabled());

    // Once the clipboard answers again, the same window works.
    clipboard.failReadsFrom = std::numeric_limits<int>::max();
    clipboard.failWrites = false;
    // Command4 is used for every row because it shows the clipboard's contents directly. After a
    // failed write of Command6, txt1 goes from the flattened text back to the original, which
    // shows that the clipboard was not altered.
    window.click("Command4");
    QCOMPARE(window.paneText("txt1"), heldAfter);
  }

  // --- The system clipboard wrapper itself.

  void systemClipboardReadsPlainTextOnly_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("withPlainText");
    QTest::newRow("rich text with a plain form") << QStringLiteral("<b>题</b>") << true;
    QTest::newRow("rich text alone") << QStringLiteral("<b>题</b>") << false;
  }

  void systemClipboardReadsPlainTextOnly() {
    QFETCH(QString, html);
    QFETCH(bool, withPlainText);
    auto* data = new QMimeData;
    data->setHtml(html);
    if (withPlainText) data->setText(QStringLiteral("题"));
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    SystemClipboard clipboard;
    // Rich text alone gives an optional that holds an empty string, not an empty optional. The
    // difference matters to the callers: the former is a clipboard without text, the latter one
    // that could not be read.
    QCOMPARE(clipboard.readText(), std::optional<QString>(withPlainText ? QStringLiteral("题") : QString()));
  }

  // The wrapper has to store the characters as given, the CRLF, the non-breaking space and U+2028
  // among them, so changing line ends is left to its caller. The image put there first shows that
  // the old contents are cleared.
  void systemClipboardWritesOnePlainText() {
    putOnClipboard(Held::ImageOnly);
    SystemClipboard clipboard;
    const QString text = QStringLiteral("题目\r\n①\u00A0\u2028（　）");
    QVERIFY(clipboard.clearAndWriteText(text));
    QCOMPARE(clipboardData().formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(clipboardData().text(), text);
    QCOMPARE(clipboard.readText(), std::optional<QString>(text));
  }

  // --- The clock in the caption.

  void dateTimeTextIsNowInTheSystemFormat() {
    QDateTime before = QDateTime::currentDateTime();
    // The text shows whole seconds, so the milliseconds are dropped from the lower bound.
    // Otherwise a start at 10:00:00.700 would lie after the 10:00:00 that is shown, and the check
    // would fail.
    before.setTime(QTime(before.time().hour(), before.time().minute(), before.time().second()));
    const QString text = quiztidy::ui::currentDateTimeText();
    const QDateTime after = QDateTime::currentDateTime();

    const QDateTime shown = parseDateTimeText(text);
    QVERIFY2(shown.isValid(), qPrintable(text));
    // Taking the time before and after the call allows for a second that changes in between, where
    // a comparison with a single moment would fail now and then.
    QVERIFY2(before <= shown && shown <= after, qPrintable(text));
  }

  void timeOfDayLeavesOutOnlyTheZone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("22:21:37");
    QTest::newRow("zone first in zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("22:21:37");
    QTest::newRow("12-hour en_US") << QStringLiteral("en_US") << QStringLiteral("10:21:37 PM");
    QTest::newRow("literal units in ja_JP") << QStringLiteral("ja_JP")
                                            << QStringLiteral("22時21分37秒");
  }

  // One fixed time is formatted with the pattern for each locale, so the result does not depend on
  // the clock or the system's settings. Only the zone may go: 22:21:37 keeps its PM in the 12-hour
  // row and the units 時, 分 and 秒 in the Japanese one.
  void timeOfDayLeavesOutOnlyTheZone() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const QLocale chosen(locale);
    QCOMPARE(chosen.toString(QTime(22, 21, 37), quiztidy::ui::timeOfDayFormat(chosen)), expected);
  }

  // --- The messages' box.

  void messageBoxHasNoIconAndOnlyOk() {
    SystemClipboard clipboard;
    Form1 form(clipboard);
    // The box has the form as its parent and the unique_ptr as its owner. It is declared after the
    // form and so is destroyed first, which takes it off the parent's list; in the opposite order
    // it would be deleted twice.
    const std::unique_ptr<QMessageBox> box = quiztidy::ui::makeMessageBox(&form, kNothingCopied);
    QCOMPARE(box->text(), kNothingCopied);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // Checked besides the standard buttons, which do not include a button added with a text of its
    // own.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->windowTitle(), QStringLiteral("QuizTidy"));
    QCOMPARE(box->parentWidget(), &form);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    // With plain text, characters such as < in a message are shown as they are and not read as
    // markup.
    QCOMPARE(box->textFormat(), Qt::PlainText);
  }

  void showMessageBoxOpensTheBoxAndReturnsWhenClosed() {
    SystemClipboard clipboard;
    Form1 form(clipboard);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Runs inside the box's own event loop, once the box is open.
    struct Seen {
      // The starting values are ones the real box must not have, such as the Information icon and
      // no buttons, so the checks fail if the queued function never finds the box.
      bool open = false;
      QString text;
      QMessageBox::Icon icon = QMessageBox::Information;
      int buttons = 0;
      QWidget* parent = nullptr;
    } seen;
    // showMessageBox does not return until the box is closed, so the inspection has to be queued
    // beforehand. The queued call waits for the next event loop to run, and that is the box's own.
    QMetaObject::invokeMethod(
        qApp,
        [&seen] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (box == nullptr) {
            QApplication::closeAllWindows();  // never leave the test hanging
            return;
          }
          seen = {box->isVisible(), box->text(), box->icon(),
                  static_cast<int>(box->buttons().size()), box->parentWidget()};
          // Return presses the OK button, which closes the box and lets showMessageBox return.
          QTest::keyClick(box, Qt::Key_Return);
        },
        Qt::QueuedConnection);
    quiztidy::ui::showMessageBox(&form, kNothingCopied);

    QVERIFY(seen.open);
    QCOMPARE(seen.text, kNothingCopied);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.parent, &form);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // Uses the form without the Window helper that catches messages, so the whole path is run: the
  // click, the empty clipboard, the real box with its title and parent, and the return to an
  // enabled Command1.
  void form1ShowsItsMessagesInTheRealBox() {
    SystemClipboard clipboard;
    Form1 form(clipboard);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    putOnClipboard(Held::Nothing);

    struct Seen {
      bool open = false;
      QString text;
      QString title;
      QMessageBox::Icon icon = QMessageBox::Information;
      // These pointers and the one to OK belong to the box, which may be gone by the time the
      // checks run. They may be counted and compared then, but not followed.
      QList<QAbstractButton*> buttons;
      QAbstractButton* ok = nullptr;
      QWidget* parent = nullptr;
    } seen;
    // Runs inside the box's own event loop, once the box is open.
    QMetaObject::invokeMethod(
        qApp,
        [&seen] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (box == nullptr) {
            QApplication::closeAllWindows();  // never leave the test hanging
            return;
          }
          seen = {box->isVisible(), box->text(), box->windowTitle(), box->icon(), box->buttons(),
                  box->button(QMessageBox::Ok), box->parentWidget()};
          QTest::keyClick(box, Qt::Key_Return);
        },
        Qt::QueuedConnection);
    // Returns only after the queued function has closed the box, because the box runs inside the
    // button's click.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    QVERIFY(seen.open);
    QCOMPARE(seen.text, kNothingCopied);
    QCOMPARE(seen.title, QStringLiteral("QuizTidy"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons.size(), 1);
    QVERIFY(seen.ok != nullptr);
    // With one button in the list, being the same object as the OK button rules out any other
    // button.
    QCOMPARE(seen.buttons.first(), seen.ok);
    QCOMPARE(seen.parent, &form);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form.findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
  }
};

// Supplies main() with a QApplication and runs the slots of the class. The include after it brings
// in the moc output, which is needed here because a class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(Form1ActionsTest)
#include "form1_actions_test.moc"
