// The Windows build's quiztidy.exe under Wine on a private X server. Other
// programs put text on the X clipboard with xclip, xdotool clicks the buttons
// where they stand and reads the window's caption, and the results are read
// back twice: from X with xclip, and from inside Wine by clipboard_text.exe,
// which prints the clipboard's CF_UNICODETEXT as a Windows program sees it.
// Both are held against the engine's own result, code unit for code unit.
//
// scripts/test-windows runs it with the Wine prefix in WINEPREFIX and
//   QUIZTIDY_WINDOWS_PROGRAM   the quiztidy.exe to run (the one from the zip)
//   QUIZTIDY_CLIPBOARD_TEXT    clipboard_text.exe of the Windows build
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <optional>

#include "e2e_harness.h"
#include "engine/conversion.h"
#include "x_session.h"

namespace {

using namespace quiztidy::e2e;

// Wine's programs start slowly the first time in a prefix.
constexpr int kStartMs = 60000;

QString setting(const char* name) { return qEnvironmentVariable(name); }

// What X programs get of a Windows text: Wine hands it over with LF line ends.
QString asXText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A text as the program puts it on the Windows clipboard: CRLF, a lone CR and
// a lone LF each become CRLF.
QString withWindowsLineEnds(const QString& text) { return withLineEnds(text, u"\r\n"); }

}  // namespace

class WindowsEndToEndTest : public QObject {
  Q_OBJECT

 public:
  explicit WindowsEndToEndTest(const XSession& x) : x_(x), program_(x) {}

 private slots:
  // The caption at start is the window's only name, so finding it checks it.
  void init() {
    E2E_VERIFY(program_.start({.program = QStringLiteral("wine"),
                               .arguments = {setting("QUIZTIDY_WINDOWS_PROGRAM")},
                               .windowOf = Launch::WindowOf::CaptionAtStart,
                               .startMs = kStartMs,
                               .showErrors = false}));
  }

  void cleanup() { E2E_VERIFY(program_.stop()); }

  // Runs first, on a clipboard that nobody has owned yet.
  void nothingCopiedMessage_data() {
    QTest::addColumn<QString>("held");
    QTest::newRow("nothing") << QString();
    QTest::newRow("image only") << QStringLiteral(QUIZTIDY_PICTURE);
  }

  void nothingCopiedMessage() {
    QFETCH(QString, held);
    if (!held.isEmpty()) QVERIFY(x_.putFile(held, QStringLiteral("image/jpeg")));
    QCOMPARE(windowsText(), std::optional<QString>());
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.closeMessageWithAKey());
    QCOMPARE(program_.caption(), kCaptionAtStart);
    QCOMPARE(windowsText(), std::optional<QString>());
  }

  void convertedQuestion() {
    // The program converts what Windows programs see: the X text with its
    // line breaks as Wine hands it to them.
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(kQuestion, input));
    const quiztidy::ConversionResult expected = engineConversion(*input);
    QCOMPARE(expected.outcome, quiztidy::ConversionOutcome::Converted);
    const QString output = QString::fromStdU16String(expected.outputText);
    QVERIFY(output.contains(QStringLiteral("\r\n")));

    program_.click(QStringLiteral("Command1"));
    // Inside Wine exactly the engine's text, CRLF and all; X gets it with LF.
    E2E_VERIFY(program_.showsConversion(kReplaced, wineText(), output));
    E2E_VERIFY(waitForText(xText(), asXText(output)));

    // The source pane holds the question as Windows programs saw it, one CRLF
    // a line, and copies it back so: single-spaced.
    program_.click(QStringLiteral("Command2"));
    E2E_VERIFY(waitForText(wineText(), withWindowsLineEnds(*input)));
  }

  // Stem and option wrapped, badges, header, footer and the student's attempt:
  // the result inside Wine is the question read from its layout.
  void wrappedQuestionWithBadgesIsReadFromItsLayout() {
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(kWrappedBadgeQuestion, input));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(kReplaced, wineText(), kWrappedBadgeResult));
  }

  // Three questions in one copied text: inside Wine each written as on its
  // own, a blank line between two, CRLF and all; the caption counts them.
  void threeQuestionsInOneText() {
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(kThreeQuestions, input));
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(kReplacedThreeQuestions, wineText(), kThreeQuestionsResult));
    E2E_VERIFY(waitForText(xText(), asXText(kThreeQuestionsResult)));
  }

  // A badge "C" read as "G" and a line no rule names: inside Wine the caption
  // says the first finding and that one more needs a look.
  void captionAsksForASecondLook() {
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(QStringLiteral("下列正确的是\nA\n甲\nB\n乙\nG\n丙\n正确答案：C\n附注\n"), input));
    const QString output = QString::fromStdU16String(engineConversion(*input).outputText);
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.showsConversion(QStringLiteral("【请核对】选项C的字母识别自“G”（另有1项）- "),
                                        wineText(), output));
  }

  void noStemEndMessageThenConvertAgain() {
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(kNoStemEndText, input));
    QCOMPARE(engineConversion(*input).outcome, quiztidy::ConversionOutcome::NoStemEnd);
    program_.click(QStringLiteral("Command1"));
    E2E_VERIFY(program_.closeMessageWithAKey());
    // The running status stays, and the clipboard still holds the copied text.
    QVERIFY2(program_.caption().startsWith(kReplacing), qPrintable(program_.caption()));
    QCOMPARE(windowsText(), input);

    // Command1 works again once the message is closed.
    E2E_VERIFY(copyForWine(kQuestion, input));
    program_.click(QStringLiteral("Command1"));
    const QString output = QString::fromStdU16String(engineConversion(*input).outputText);
    E2E_VERIFY(program_.showsConversion(kReplaced, wineText(), output));
  }

  // The keyboard alone: Tab twice from Text1 reaches Command1, and Enter or
  // Return presses it.
  void enterPressesTheFocusedButton_data() { addEnterKeyRows(); }

  void enterPressesTheFocusedButton() {
    QFETCH(QString, key);
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(kQuestion, input));
    program_.pressKey(QStringLiteral("Tab"));
    program_.pressKey(QStringLiteral("Tab"));
    program_.pressKey(key);
    const QString output = QString::fromStdU16String(engineConversion(*input).outputText);
    E2E_VERIFY(program_.showsConversion(kReplaced, wineText(), output));
  }

  // Command6: the flattened clipboard text goes back onto the clipboard, and
  // the caption stays.
  void flattenRewritesTheClipboard() {
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(QStringLiteral("我①去\r\n过- 北京②未作答（　）\n答案：甲"), input));
    const QString expected = engineFlatten(*input);
    QVERIFY(!expected.contains(u'\n'));
    program_.click(QStringLiteral("Command6"));
    E2E_VERIFY(waitForText(wineText(), expected));
    E2E_VERIFY(waitForText(xText(), expected));
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

  // Command6 with a picture and no text: the message, and the picture is
  // still the clipboard's only content.
  void flattenWithoutTextKeepsTheClipboard() {
    QVERIFY(x_.putFile(QStringLiteral(QUIZTIDY_PICTURE), QStringLiteral("image/jpeg")));
    QCOMPARE(windowsText(), std::optional<QString>());
    program_.click(QStringLiteral("Command6"));
    E2E_VERIFY(program_.closeMessageWithAKey());
    QCOMPARE(windowsText(), std::optional<QString>());
    const QByteArray targets = x_.clipboardTargets();
    QVERIFY2(targets.contains("image/jpeg"), targets.constData());
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

  // A paste button, then the copy button of the same pane.
  void pasteThenCopy_data() { addPaneButtonRows(); }

  void pasteThenCopy() {
    QFETCH(QString, paste);
    QFETCH(QString, copy);
    std::optional<QString> input;
    E2E_VERIFY(copyForWine(QStringLiteral("下列说法正确的是（　）。\nA、①甲\u00A0乙\nB、丙\n"), input));
    program_.click(paste);
    program_.click(copy);
    // The pane's copy ends each line with CRLF, as Windows programs expect;
    // nothing else changes.
    const QString expected = withWindowsLineEnds(*input);
    QVERIFY(expected.contains(QStringLiteral("\r\n")));
    E2E_VERIFY(waitForText(wineText(), expected));
    QCOMPARE(program_.caption(), kCaptionAtStart);
  }

 private:
  // The clipboard's CF_UNICODETEXT as a Windows program reads it; no value
  // when it holds none.
  std::optional<QString> windowsText() const {
    QProcess reader;
    reader.setProcessEnvironment(x_.environment());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(QStringLiteral("wine"), {setting("QUIZTIDY_CLIPBOARD_TEXT")});
    if (!reader.waitForFinished(kStartMs) || reader.exitStatus() != QProcess::NormalExit) {
      reader.kill();
      reader.waitForFinished(5000);
      QTest::qFail("clipboard_text.exe did not finish", __FILE__, __LINE__);
      return std::nullopt;
    }
    if (reader.exitCode() == 1) return std::nullopt;
    if (reader.exitCode() != 0) {
      QTest::qFail(qPrintable(QStringLiteral("clipboard_text.exe failed with %1").arg(reader.exitCode())),
                   __FILE__, __LINE__);
      return std::nullopt;
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
  }

  [[nodiscard]] ClipboardReader wineText() const {
    return [this] { return windowsText(); };
  }
  [[nodiscard]] ClipboardReader xText() const {
    return [this] { return x_.readText(); };
  }

  // Copies `text` as an X program does and waits until Windows programs see
  // it, with the line breaks Wine gives them; `seen` is what they see.
  Fault copyForWine(const QString& text, std::optional<QString>& seen) const {
    if (!x_.putText(text)) return QStringLiteral("xclip did not take the text");
    if (waitFor([&] { return (seen = windowsText()) && asXText(*seen) == asXText(text); })) return {};
    return QStringLiteral("Windows programs see %1, not %2").arg(shown(seen), shown(text));
  }

  const XSession& x_;
  ProgramOnScreen program_;
};

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  for (const char* name : {"QUIZTIDY_WINDOWS_PROGRAM", "QUIZTIDY_CLIPBOARD_TEXT", "WINEPREFIX"}) {
    if (setting(name).isEmpty()) {
      std::fprintf(stderr, "windows e2e: %s is not set (scripts/test-windows sets it)\n", name);
      return 1;
    }
  }
  if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
    std::fprintf(stderr, "windows e2e: wine is missing\n");
    return 1;
  }
  return runOnPrivateX<WindowsEndToEndTest>(argc, argv, "windows e2e", 1);
}

#include "windows_e2e_test.moc"
