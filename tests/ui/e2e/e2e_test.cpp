// The real quiztidy program on a private X server: other programs put text on
// the clipboard and read it back with xclip, and xdotool clicks the buttons
// where they stand and reads the window's caption. The results are held
// against the engine's own, code unit for code unit.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/choice_question.h"
#include "form1_on_screen.h"
#include "x_session.h"

namespace {

using namespace quiztidy::e2e;

// CTest reads this exit code as "skipped".
constexpr int kSkipped = 77;

// A text as the program puts it on the X clipboard: CRLF, a lone CR and a lone
// LF each become LF.
QString withXLineEnds(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 public:
  explicit EndToEndTest(const XSession& x) : x_(x) {}

 private slots:
  void init() {
    // A program that an init() which failed left running ends here.
    if (app_.state() != QProcess::NotRunning) {
      app_.kill();
      app_.waitForFinished(5000);
    }
    app_.setProcessEnvironment(x_.environment());
    app_.setStandardOutputFile(QProcess::nullDevice());
    app_.start(QStringLiteral(QUIZTIDY_BINARY), QStringList());
    QVERIFY2(app_.waitForStarted(10000), qPrintable(app_.errorString()));
    // xdotool gives up on an X error, which a window of the program that the
    // last test closed can cause while the server takes it down: ask again.
    const bool found = waitFor([&] {
      const auto search = x_.run(QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--sync"),
                                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                  QString::number(app_.processId())});
      if (!search.finished || search.exitCode != 0) return false;
      window_ = QString::fromLatin1(search.output).split(u'\n', Qt::SkipEmptyParts).value(0);
      return !window_.isEmpty();
    }, 20000);
    QVERIFY2(found, "the window did not appear");
    // Exactly the system's own caption: no application display name after it.
    QCOMPARE(caption(), kCaptionAtStart);
  }

  void cleanup() {
    const bool stillRunning = app_.state() == QProcess::Running;
    app_.terminate();
    if (!app_.waitForFinished(5000)) {
      app_.kill();
      app_.waitForFinished(5000);
    }
    QVERIFY2(stillRunning, "quiztidy ended during the test");
  }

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
    click("Command1");
    closeMessageWithAKey();
    QCOMPARE(caption(), kCaptionAtStart);
  }

  void convertedQuestion() {
    QVERIFY(x_.putText(kQuestion));
    click("Command1");
    const quiztidy::ConversionResult expected = engineConversion(kQuestion);
    QCOMPARE(expected.outcome, quiztidy::ConversionOutcome::Converted);
    const QString output = QString::fromStdU16String(expected.outputText);
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return x_.readText() == withXLineEnds(output); }), qPrintable(shown(x_.readText())));
    QVERIFY(caption().size() > kReplaced.size());  // followed by the date and time
    QVERIFY(x_.visibleWindowsNamed(kMessageBoxName).isEmpty());

    // The panes hold the question as copied, single-spaced, and the result:
    // copy them back out.
    click("Command2");
    QVERIFY2(waitFor([&] { return x_.readText() == kQuestion; }), qPrintable(shown(x_.readText())));
    click("Command3");
    QVERIFY2(waitFor([&] { return x_.readText() == withXLineEnds(output); }),
             qPrintable(shown(x_.readText())));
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
    click("Command1");
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return x_.readText() == pasted; }), qPrintable(shown(x_.readText())));
  }

  // Stem and option wrapped, badges, header, footer and the student's attempt.
  void wrappedQuestionWithBadgesIsReadFromItsLayout() {
    QVERIFY(x_.putText(kWrappedBadgeQuestion));
    click("Command1");
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return x_.readText() == withXLineEnds(kWrappedBadgeResult); }),
             qPrintable(shown(x_.readText())));
  }

  // A badge "C" read as "G": the answer points at a filler, and the caption
  // says so; the result is on the clipboard all the same.
  void captionAsksForASecondLook() {
    const QString copied = QStringLiteral("下列正确的是\nA\n甲\nB\n乙\nG\n丙\n正确答案：C\n");
    const QString pasted =
        QStringLiteral("下列正确的是\nA、甲\nB、乙G丙\nC、无\nD、无\n正确答案：C");
    QVERIFY(x_.putText(copied));
    click("Command1");
    const QString check = QStringLiteral("【请核对】答案C没有对应的选项- ");
    QVERIFY2(waitFor([&] { return caption().startsWith(check); }), qPrintable(caption()));
    QVERIFY(caption().size() > check.size());  // followed by the date and time
    QVERIFY2(waitFor([&] { return x_.readText() == pasted; }), qPrintable(shown(x_.readText())));
  }

  void noStemEndMessageThenConvertAgain() {
    const QString text = kNoStemEndText;
    QCOMPARE(engineConversion(text).outcome, quiztidy::ConversionOutcome::NoStemEnd);
    QVERIFY(x_.putText(text));
    click("Command1");
    closeMessageWithAKey();
    // The running status stays, and the clipboard still holds the copied text.
    QVERIFY2(caption().startsWith(kReplacing), qPrintable(caption()));
    QCOMPARE(x_.readText(), std::optional<QString>(text));

    // Command1 works again once the message is closed.
    QVERIFY(x_.putText(kQuestion));
    click("Command1");
    const QString output = withXLineEnds(QString::fromStdU16String(engineConversion(kQuestion).outputText));
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return x_.readText() == output; }), qPrintable(shown(x_.readText())));
  }

  // The keyboard alone: Tab twice from Text1 reaches Command1, and Enter or
  // Return presses it, as Space does.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter");
  }

  void enterPressesTheFocusedButton() {
    QFETCH(QString, key);
    QVERIFY(x_.putText(kQuestion));
    x_.pressKey(window_, QStringLiteral("Tab"));
    x_.pressKey(window_, QStringLiteral("Tab"));
    x_.pressKey(window_, key);
    const QString output = withXLineEnds(QString::fromStdU16String(engineConversion(kQuestion).outputText));
    QVERIFY2(waitFor([&] { return caption().startsWith(kReplaced); }), qPrintable(caption()));
    QVERIFY2(waitFor([&] { return x_.readText() == output; }), qPrintable(shown(x_.readText())));
  }

  // Command6: the flattened clipboard text goes back onto the clipboard.
  void flattenRewritesTheClipboard() {
    const QString text = QStringLiteral("我①去\r\n过- 北京②未作答（　）");
    QVERIFY(x_.putText(text));
    click("Command6");
    const QString expected = withXLineEnds(engineFlatten(text));
    QVERIFY2(waitFor([&] { return x_.readText() == expected; }), qPrintable(shown(x_.readText())));
    QCOMPARE(caption(), kCaptionAtStart);
  }

  // Command6 with a screenshot and no text on the clipboard: the message, and
  // the screenshot is still there to paste.
  void flattenWithoutTextKeepsTheClipboard() {
    QVERIFY(x_.putFile(QStringLiteral(QUIZTIDY_PICTURE), QStringLiteral("image/jpeg")));
    click("Command6");
    closeMessageWithAKey();
    const ToolResult targets = x_.run(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
         QStringLiteral("-t"), QStringLiteral("TARGETS")});
    // Still xclip's picture: the program took no ownership of the clipboard.
    QVERIFY2(targets.output.contains("image/jpeg"), targets.output.constData());
    QVERIFY2(!targets.output.contains("UTF8_STRING"), targets.output.constData());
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

    // The pane's lines come back ended by LF, U+2028 and U+2029 as they were;
    // nothing else changes.
    const QString text =
        QStringLiteral("下列说法正确的是（　）。\r\nA、①甲\u00A0乙\rB、丙\u2028丁\u2029戊\n");
    QVERIFY(x_.putText(text));
    click(paste);
    click(copy);
    const QString expected = withXLineEnds(text);
    QVERIFY2(waitFor([&] { return x_.readText() == expected; }), qPrintable(shown(x_.readText())));

    // A clipboard with a picture and no text empties the pane.
    QVERIFY(x_.putFile(QStringLiteral(QUIZTIDY_PICTURE), QStringLiteral("image/jpeg")));
    click(paste);
    click(copy);
    QVERIFY2(waitFor([&] { return x_.readText() == QString(); }), qPrintable(shown(x_.readText())));
    QCOMPARE(caption(), kCaptionAtStart);
  }

 private:
  QString caption() const { return x_.windowName(window_); }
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
  QString whyNot;
  const std::unique_ptr<XSession> x = XSession::start(whyNot);
  if (!x) {
    std::fprintf(stderr, "e2e: SKIPPED, no X server could be started: %s\n", qPrintable(whyNot));
    return kSkipped;
  }
  for (const char* tool : {"xclip", "xdotool"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      std::fprintf(stderr, "e2e: %s is missing (scripts/install-deps installs it)\n", tool);
      return 1;
    }
  }
  std::printf("e2e: running on the private X server %s\n", qPrintable(x->display()));
  EndToEndTest test(*x);
  return QTest::qExec(&test, argc, argv);
}

#include "e2e_test.moc"
