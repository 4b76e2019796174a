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
#include <memory>
#include <optional>

#include "engine/choice_question.h"
#include "form1_on_screen.h"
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
QString withWindowsLineEnds(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(u'\r', u'\n')
      .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace

class WindowsEndToEndTest : public QObject {
  Q_OBJECT

 public:
  explicit WindowsEndToEndTest(const XSession& x) : x_(x) {}

 private slots:
  void init() {
    app_.setProcessEnvironment(x_.environment());
    app_.setStandardOutputFile(QProcess::nullDevice());
    app_.setStandardErrorFile(QProcess::nullDevice());
    app_.start(QStringLiteral("wine"), {setting("QUIZTIDY_WINDOWS_PROGRAM")});
    QVERIFY2(app_.waitForStarted(10000), qPrintable(app_.errorString()));
    // The caption at start is the window's only name, so finding it checks it.
    QStringList found;
    QVERIFY2(waitFor([&] { return !(found = windowsCaptioned(kCaptionAtStart)).isEmpty(); }, kStartMs),
             "no window captioned as at start appeared");
    QCOMPARE(found.size(), 1);
    window_ = found.first();
    QCOMPARE(caption(), kCaptionAtStart);
  }

  void cleanup() {
    const bool stillRunning = app_.state() == QProcess::Running;
    app_.terminate();
    if (!app_.waitForFinished(10000)) {
      app_.kill();
      app_.waitForFinished(5000);
    }
    QVERIFY2(stillRunning, "quiztidy.exe ended during the test");
  }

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
    click("Command1");
    closeMessageWithAKey();
    QCOMPARE(caption(), kCaptionAtStart);
    QCOMPARE(windowsText(), std::optional<QString>());
  }

  void convertedQuestion() {
    QVERIFY(x_.putText(kQuestion));
    // The program converts what Windows programs see: the X text with its
    // line breaks as Wine hands it to them.
    std::optional<QString> input;
    QVERIFY2(waitFor([&] { return (input = windowsText()).has_value(); }), "no text reached Wine");
    QCOMPARE(asXText(*input), kQuestion);
    const quiztidy::ConversionResult expected = engineConversion(*input);
    QCOMPARE(expected.outcome, quiztidy::ConversionOutcome::Converted);
    const QString output = QString::fromStdU16String(expected.outputText);
    QVERIFY(output.contains(QStringLiteral("\r\n")));

    click("Command1");
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY(caption().size() > kReplaced.size());  // followed by the date and time
    // Inside Wine exactly the engine's text, CRLF and all; X gets it with LF.
    QVERIFY2(waitFor([&] { return windowsText() == output; }), qPrintable(shown(windowsText())));
    QVERIFY2(waitFor([&] { return x_.readText() == asXText(output); }), qPrintable(shown(x_.readText())));
    QVERIFY(x_.visibleWindowsNamed(kMessageBoxName).isEmpty());
  }

  // Stem and option wrapped, badges, header, footer and the student's attempt:
  // the result inside Wine is the question read from its layout.
  void wrappedQuestionWithBadgesIsReadFromItsLayout() {
    QVERIFY(x_.putText(kWrappedBadgeQuestion));
    std::optional<QString> input;
    QVERIFY2(waitFor([&] { return (input = windowsText()) && asXText(*input) == kWrappedBadgeQuestion; }),
             qPrintable(shown(input)));
    click("Command1");
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return windowsText() == kWrappedBadgeResult; }),
             qPrintable(shown(windowsText())));
  }

  void noStemEndMessageThenConvertAgain() {
    const QString text = kNoStemEndText;
    QVERIFY(x_.putText(text));
    std::optional<QString> input;
    QVERIFY2(waitFor([&] { return (input = windowsText()).has_value(); }), "no text reached Wine");
    QCOMPARE(engineConversion(*input).outcome,
             quiztidy::ConversionOutcome::NoStemEnd);
    click("Command1");
    closeMessageWithAKey();
    // The running status stays, and the clipboard still holds the copied text.
    QVERIFY2(caption().startsWith(kReplacing), qPrintable(caption()));
    QCOMPARE(windowsText(), input);

    // Command1 works again once the message is closed.
    QVERIFY(x_.putText(kQuestion));
    QVERIFY2(waitFor([&] { return (input = windowsText()) && asXText(*input) == kQuestion; }),
             qPrintable(shown(input)));
    click("Command1");
    const QString output = QString::fromStdU16String(engineConversion(*input).outputText);
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return windowsText() == output; }), qPrintable(shown(windowsText())));
  }

  // The keyboard alone: Tab twice from Text1 reaches Command1, and Enter or
  // Return presses it.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter");
  }

  void enterPressesTheFocusedButton() {
    QFETCH(QString, key);
    QVERIFY(x_.putText(kQuestion));
    std::optional<QString> input;
    QVERIFY2(waitFor([&] { return (input = windowsText()).has_value(); }), "no text reached Wine");
    x_.pressKey(window_, QStringLiteral("Tab"));
    x_.pressKey(window_, QStringLiteral("Tab"));
    x_.pressKey(window_, key);
    const QString output = QString::fromStdU16String(engineConversion(*input).outputText);
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return windowsText() == output; }), qPrintable(shown(windowsText())));
  }

  // Command6: the flattened clipboard text goes back onto the clipboard, and
  // the caption stays.
  void flattenRewritesTheClipboard() {
    const QString text = QStringLiteral("我①去\r\n过- 北京②未作答（　）\n答案：甲");
    QVERIFY(x_.putText(text));
    std::optional<QString> input;
    QVERIFY2(waitFor([&] { return (input = windowsText()).has_value(); }), "no text reached Wine");
    const QString expected = engineFlatten(*input);
    QVERIFY(!expected.contains(u'\n'));
    click("Command6");
    QVERIFY2(waitFor([&] { return windowsText() == expected; }), qPrintable(shown(windowsText())));
    QVERIFY2(waitFor([&] { return x_.readText() == expected; }), qPrintable(shown(x_.readText())));
    QCOMPARE(caption(), kCaptionAtStart);
  }

  // Command6 with a picture and no text: the message, and the picture is
  // still the clipboard's only content.
  void flattenWithoutTextKeepsTheClipboard() {
    QVERIFY(x_.putFile(QStringLiteral(QUIZTIDY_PICTURE), QStringLiteral("image/jpeg")));
    QCOMPARE(windowsText(), std::optional<QString>());
    click("Command6");
    closeMessageWithAKey();
    QCOMPARE(windowsText(), std::optional<QString>());
    const ToolResult targets = x_.run(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
         QStringLiteral("-t"), QStringLiteral("TARGETS")});
    QVERIFY2(targets.output.contains("image/jpeg"), targets.output.constData());
    QCOMPARE(caption(), kCaptionAtStart);
  }

  // A paste button, then the copy button of the same pane.
  void pasteThenCopy_data() {
    QTest::addColumn<QString>("paste");
    QTest::addColumn<QString>("copy");
    QTest::newRow("txt1") << QStringLiteral("Command4") << QStringLiteral("Command2");
    QTest::newRow("txt2") << QStringLiteral("Command5") << QStringLiteral("Command3");
  }

  void pasteThenCopy() {
    QFETCH(QString, paste);
    QFETCH(QString, copy);
    const QString text = QStringLiteral("下列说法正确的是（　）。\nA、①甲\u00A0乙\nB、丙\n");
    QVERIFY(x_.putText(text));
    std::optional<QString> input;
    QVERIFY2(waitFor([&] { return (input = windowsText()).has_value(); }), "no text reached Wine");
    click(paste);
    click(copy);
    // The pane's copy ends each line with CRLF, as Windows programs expect;
    // nothing else changes.
    const QString expected = withWindowsLineEnds(*input);
    QVERIFY(expected.contains(QStringLiteral("\r\n")));
    QVERIFY2(waitFor([&] { return windowsText() == expected; }), qPrintable(shown(windowsText())));
    QCOMPARE(caption(), kCaptionAtStart);
  }

 private:
  QString caption() const { return x_.windowName(window_); }

  // xdotool takes a POSIX regular expression: only its special characters are
  // escaped, since a backslash before any other is undefined there.
  QStringList windowsCaptioned(const QString& caption) const {
    QString pattern;
    for (const QChar unit : caption) {
      if (QStringLiteral("[]\\.*^$(){}?+|").contains(unit)) pattern += u'\\';
      pattern += unit;
    }
    return x_.visibleWindowsNamed(QLatin1Char('^') + pattern + QLatin1Char('$'));
  }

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

  void closeMessageWithAKey() const {
    QString fault;
    QVERIFY2(quiztidy::e2e::closeMessageWithAKey(x_, fault), qPrintable(fault));
  }
  void click(const QString& button) const { clickButton(x_, window_, button); }

  const XSession& x_;
  QProcess app_;
  QString window_;
};

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  for (const char* name : {"QUIZTIDY_WINDOWS_PROGRAM", "QUIZTIDY_CLIPBOARD_TEXT", "WINEPREFIX"}) {
    if (setting(name).isEmpty()) {
      std::fprintf(stderr, "windows e2e: %s is not set (scripts/test-windows sets it)\n", name);
      return 1;
    }
  }
  for (const char* tool : {"Xvfb", "xclip", "xdotool", "wine"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      std::fprintf(stderr, "windows e2e: %s is missing\n", tool);
      return 1;
    }
  }
  QString whyNot;
  const std::unique_ptr<XSession> x = XSession::start(whyNot);
  if (!x) {
    std::fprintf(stderr, "windows e2e: no X server could be started: %s\n", qPrintable(whyNot));
    return 1;
  }
  std::printf("windows e2e: running on the private X server %s\n", qPrintable(x->display()));
  WindowsEndToEndTest test(*x);
  return QTest::qExec(&test, argc, argv);
}

#include "windows_e2e_test.moc"
