// The real quiztidy program on a private X server: other programs put text on
// the clipboard and read it back with xclip, and xdotool clicks the buttons
// where they stand and reads the window's caption. The results are held
// against the engine's own, code unit for code unit.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

#include "e2e_harness.h"
#include "engine/conversion.h"
#include "x_session.h"

namespace {

using namespace quiztidy::e2e;

// A text as the program puts it on the X clipboard: CRLF, a lone CR and a lone
// LF each become LF.
QString withXLineEnds(const QString& text) { return withLineEnds(text, u"\n"); }

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 public:
  explicit EndToEndTest(const XSession& x) : x_(x), program_(x) {}

 private slots:
  void init() {
    E2E_VERIFY(program_.start({.program = QStringLiteral(QUIZTIDY_BINARY),
                               .arguments = {},
                               .windowOf = Launch::WindowOf::Process,
                               .startMs = 20000,
                               .showErrors = true}));
  }

  void cleanup() { E2E_VERIFY(program_.stop()); }

  // Runs first, on a clipboard that nobody has owned yet.
  void nothingCopiedMessage_data() {
    QTest::addColumn<QString>("held");
    QTest::newRow("nothing") << QString();
    QTest::newRow("empty text") << QStringLiteral("/dev/null");
    QTest::newRow("image only") << QStringLiteral(QUIZTIDY_PICTURE);
  }

  void nothingCopiedMessage() {
    QFETCH(QString, held);
    if (held == QStringLiteral("/dev/null")) {
      QVERIFY(x_.putFile(held, QStringLiteral("UTF8_STRING")));
    } else if (!held.isEmpty()) {
      QVERIFY(x_.putFile(held, QStringLiteral("image/jpeg")));
    }
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.closeMessageWithAKey());
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

  void convertedQuestion() {
    QVERIFY(x_.putText(kQuestion));
    program_.click(QStringLiteral("Command1"));
    const quiztidy::ConversionResult expected = engineConversion(kQuestion);
    QCOMPARE(expected.outcome, quiztidy::ConversionOutcome::Converted);
    const QString output = withXLineEnds(QString::fromStdU16String(expected.outputText));
    E2E_VERIFY(program_.showsConversion(kReplaced, xText(), output));

    // The panes hold the question as copied, single-spaced, and the result:
    // copy them back out.
    program_.click(QStringLiteral("Command2"));
    E2E_VERIFY(waitForText(xText(), kQuestion));
    program_.click(QStringLiteral("Command3"));
    E2E_VERIFY(waitForText(xText(), output));
  }

  // A question as the app shows it, copied on X11 (LF line breaks): the
  // pasted result keeps the answer letters, makes no option of "未作答" and
  // has X11's own line ends.
  void realisticQuestionKeepsItsAnswer() {
    const QString copied = QStringLiteral(
        "12.下列属于可再生能源的是（ ）\nA\n太阳能\nB\n风能\nC\n煤炭\nD\n水能\n答题结果\n未作答\n"
        "正确答案：ABD\n");
    const QString pasted = QStringLiteral(
        "12.下列属于可再生能源的是（ ）\nA、太阳能\nB、风能\nC、煤炭\nD、水能\n"
        "正确答案：ABD");
    QVERIFY(x_.putText(copied));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(kReplaced, xText(), pasted));
  }

  // Stem and option wrapped, badges, header, footer and the student's attempt.
  void wrappedQuestionWithBadgesIsReadFromItsLayout() {
    QVERIFY(x_.putText(kWrappedBadgeQuestion));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(kReplaced, xText(), withXLineEnds(kWrappedBadgeResult)));
  }

  // Three questions in one copied text: each written as on its own, a blank
  // line between two, and the caption counts them.
  void threeQuestionsInOneText() {
    QVERIFY(x_.putText(kThreeQuestions));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(kReplacedThreeQuestions, xText(),
                                        withXLineEnds(kThreeQuestionsResult)));
    // The result pane holds the same text, to copy again.
    program_.click(QStringLiteral("Command3"));
    E2E_VERIFY(waitForText(xText(), withXLineEnds(kThreeQuestionsResult)));
  }

  // A badge "C" read as "G": option C all the same, and the caption says
  // which letter was read from what, and that one more thing needs a look (a
  // line no rule names); the result is on the clipboard.
  void captionAsksForASecondLook() {
    const QString copied =
        QStringLiteral("下列正确的是\nA\n甲\nB\n乙\nG\n丙\n正确答案：C\n附注\n");
    const QString pasted =
        QStringLiteral("下列正确的是\nA、甲\nB、乙\nC、丙\nD、无\n正确答案：C\n附注");
    QVERIFY(x_.putText(copied));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(QStringLiteral("【请核对】选项C的字母识别自“G”（另有1项）- "),
                                        xText(), pasted));
  }

  void noStemEndMessageThenConvertAgain() {
    const QString text = kNoStemEndText;
    QCOMPARE(engineConversion(text).outcome, quiztidy::ConversionOutcome::NoStemEnd);
    QVERIFY(x_.putText(text));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.closeMessageWithAKey());
    // The running status stays, and the clipboard still holds the copied text.
    QVERIFY2(program_.caption().startsWith(kReplacing), qPrintable(program_.caption()));
    QCOMPARE(x_.readText(), std::optional<QString>(text));
    // The source pane holds the text to mend as it was copied.
    program_.click(QStringLiteral("Command2"));
    E2E_VERIFY(waitForText(xText(), text));

    // Command1 works again once the message is closed.
    QVERIFY(x_.putText(kQuestion));
    program_.click(QStringLiteral("Command1"));
    const QString output = withXLineEnds(QString::fromStdU16String(engineConversion(kQuestion).outputText));
    E2E_VERIFY(program_.showsConversion(kReplaced, xText(), output));
  }

  // The keyboard alone: Tab twice from Text1 reaches Command1, and Enter or
  // Return presses it, as Space does.
  void enterPressesTheFocusedButton_data() { addEnterKeyRows(); }

  void enterPressesTheFocusedButton() {
    QFETCH(QString, key);
    QVERIFY(x_.putText(kQuestion));
    program_.pressKey(QStringLiteral("Tab"));
    program_.pressKey(QStringLiteral("Tab"));
    program_.pressKey(key);
    const QString output = withXLineEnds(QString::fromStdU16String(engineConversion(kQuestion).outputText));
    E2E_VERIFY(program_.showsConversion(kReplaced, xText(), output));
  }

  // Command6: the flattened clipboard text goes back onto the clipboard.
  void flattenRewritesTheClipboard() {
    const QString text = QStringLiteral("我①去\r\n过- 北京②未作答（　）");
    QVERIFY(x_.putText(text));
    program_.click(QStringLiteral("Command6"));
    E2E_VERIFY(waitForText(xText(), withXLineEnds(engineFlatten(text))));
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

  // Command6 with a screenshot and no text on the clipboard: the message, and
  // the screenshot is still there to paste.
  void flattenWithoutTextKeepsTheClipboard() {
    QVERIFY(x_.putFile(QStringLiteral(QUIZTIDY_PICTURE), QStringLiteral("image/jpeg")));
    program_.click(QStringLiteral("Command6"));
    E2E_VERIFY(program_.closeMessageWithAKey());
    // Still xclip's picture: the program took no ownership of the clipboard.
    const QByteArray targets = x_.clipboardTargets();
    QVERIFY2(targets.contains("image/jpeg"), targets.constData());
    QVERIFY2(!targets.contains("UTF8_STRING"), targets.constData());
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

  // A paste button, then the copy button of the same pane.
  void pasteThenCopy_data() { addPaneButtonRows(); }

  void pasteThenCopy() {
    QFETCH(QString, paste);
    QFETCH(QString, copy);

    // The pane's lines come back ended by LF, U+2028 and U+2029 as they were;
    // nothing else changes.
    const QString text =
        QStringLiteral("下列说法正确的是（　）。\r\nA、①甲\u00A0乙\rB、丙\u2028丁\u2029戊\n");
    QVERIFY(x_.putText(text));
    program_.click(paste);
    program_.click(copy);
    E2E_VERIFY(waitForText(xText(), withXLineEnds(text)));

    // A clipboard with a picture and no text empties the pane.
    QVERIFY(x_.putFile(QStringLiteral(QUIZTIDY_PICTURE), QStringLiteral("image/jpeg")));
    program_.click(paste);
    program_.click(copy);
    E2E_VERIFY(waitForText(xText(), QString()));
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

 private:
  // The clipboard's text as an X program reads it.
  [[nodiscard]] ClipboardReader xText() const {
    return [this] { return x_.readText(); };
  }

  const XSession& x_;
  ProgramOnScreen program_;
};

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  return runOnPrivateX<EndToEndTest>(argc, argv, "e2e", kSkipped);
}

#include "e2e_test.moc"
