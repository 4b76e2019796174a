// The harness of the end-to-end tests, for the Linux program on X and the
// Windows one under Wine alike: what they know of the window as its user sees
// it (its captions, where its buttons stand, its message boxes), the program
// on a private X server as they drive it (started, its window found, its
// buttons pressed, its caption read, ended), the checks of a conversion, and
// the engine's own results to hold the program's against.
#pragma once

#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "engine/conversion.h"
#include "x_session.h"

namespace quiztidy::e2e {

inline const QString kCaptionAtStart = QStringLiteral("专用于APP《Vantlo》截图微信文字识别剪贴板文字替换工具");
inline const QString kReplacing = QStringLiteral("替换中...- ");
inline const QString kReplaced = QStringLiteral("【成功！】已替换- ");
// The message boxes are the only windows captioned with the application's name.
inline const QString kMessageBoxCaption = QStringLiteral("QuizTidy");

// A question as a chat program's picture-text recognition gives it.
inline const QString kQuestion = QStringLiteral(
    "3.下列哪个城市是中国的首都（　）\nA、上海\nB、北京\nC、广州\nD、深圳\n未作答\n"
    "正确答案：B\n答题结果\n解析：北京是首都。");

// A question as a phone screenshot gives it: the app's header, a stem and an
// option wrapped over two lines, letter badges, the answer panel; and the
// result the student pastes (CRLF line ends, as the engine writes them).
inline const QString kWrappedBadgeQuestion = QStringLiteral(
    "单选题\n3/20\n下列关于长江的说法，正确的是：长江是我国第一长\n河，流经的省级行政区有（ ）\n"
    "A\n11个\nB\n12个，其中包括西\n藏\nC\n13个\n答题结果\n回答错误\n你的答案：B\n正确答案：A\n"
    "上一题 下一题\n");
inline const QString kWrappedBadgeResult = QStringLiteral(
    "下列关于长江的说法，正确的是：长江是我国第一长河，流经的省级行政区有（ ）\r\n"
    "A、11个\r\nB、12个，其中包括西藏\r\nC、13个\r\nD、无\r\n正确答案：A");
// Three questions of a review page, numbered, in badges and inline labels, a
// judgment question last; and the result, the three one after another with a
// blank line between two.
inline const QString kThreeQuestions = QStringLiteral(
    "1.我国的国球是（ ）\nA\n足球\nB\n乒乓球\nC\n篮球\nD\n排球\n正确答案：B\n"
    "2.下列属于可再生能源的有（ ）\nA. 太阳能\nB. 风能\nC. 煤炭\n正确答案：AB\n"
    "解析：煤炭是化石能源，不可再生\n3.水在标准大气压下100℃沸腾。\nA、对\nB、错\n正确答案：A\n");
inline const QString kThreeQuestionsResult = QStringLiteral(
    "1.我国的国球是（ ）\r\nA、足球\r\nB、乒乓球\r\nC、篮球\r\nD、排球\r\n正确答案：B\r\n\r\n"
    "2.下列属于可再生能源的有（ ）\r\nA、太阳能\r\nB、风能\r\nC、煤炭\r\nD、无\r\n正确答案：AB\r\n"
    "解析：煤炭是化石能源，不可再生\r\n\r\n"
    "3.水在标准大气压下100℃沸腾。\r\nA、对\r\nB、错\r\nC、无\r\nD、无\r\n正确答案：A");
inline const QString kReplacedThreeQuestions = QStringLiteral("【成功！】已替换3题- ");

// A text without option letters and without any mark that ends its stem.
inline const QString kNoStemEndText = QStringLiteral("没有结束符的题目\n甲\n乙");

inline ConversionResult engineConversion(const QString& text) {
  return convertChoiceQuestion(text.toStdU16String(), ConversionSettings{});
}

inline QString engineFlatten(const QString& text) {
  return QString::fromStdU16String(flattenQuestionText(text.toStdU16String()));
}

// `text` with each CRLF, lone CR and lone LF written as `lineEnd`, as the
// program puts its texts on a clipboard.
inline QString withLineEnds(QString text, QStringView lineEnd) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(u'\r', u'\n')
      .replace(QStringLiteral("\n"), lineEnd.toString());
}

// For failure messages: a clipboard's text with its line breaks named.
inline QString shown(const std::optional<QString>& text) {
  if (!text) return QStringLiteral("<no text on the clipboard>");
  QString out = *text;
  return out.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>"));
}

// What a step of the harness saw go wrong; empty when the program did what the
// step waits for.
using Fault = QString;

// Verifies a step of the harness, its fault the failure's message.
#define E2E_VERIFY(step)                                  \
  do {                                                    \
    const ::quiztidy::e2e::Fault fault_ = (step);         \
    QVERIFY2(fault_.isEmpty(), qPrintable(fault_));       \
  } while (false)

// The clipboard's text as one side reads it; no value when it holds none.
using ClipboardReader = std::function<std::optional<QString>()>;

// Waits until `read` gives `expected`.
inline Fault waitForText(const ClipboardReader& read, const QString& expected) {
  std::optional<QString> seen;
  if (waitFor([&] { return (seen = read()) == expected; })) return {};
  return QStringLiteral("the clipboard holds %1, not %2").arg(shown(seen), shown(expected));
}

// The rows of a test of the keys that press the focused button.
inline void addEnterKeyRows() {
  QTest::addColumn<QString>("key");
  QTest::newRow("Return") << QStringLiteral("Return");
  QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter");
}

// The rows of a test of each pane's paste button and then its copy button.
inline void addPaneButtonRows() {
  QTest::addColumn<QString>("paste");
  QTest::addColumn<QString>("copy");
  QTest::newRow("txt1") << QStringLiteral("Command4") << QStringLiteral("Command2");
  QTest::newRow("txt2") << QStringLiteral("Command5") << QStringLiteral("Command3");
}

// How a program and its window are started and told from other windows.
struct Launch {
  QString program;
  QStringList arguments;
  // Its window is the one visible window of its process, or the one captioned
  // as at start (a program that Wine starts is not the process it runs in).
  enum class WindowOf { Process, CaptionAtStart } windowOf;
  int startMs;      // the longest wait for the window
  bool showErrors;  // the program's standard error in the test's output
};

// The program under test on the session's display, as its user drives it.
class ProgramOnScreen {
 public:
  explicit ProgramOnScreen(const XSession& x) : x_(x) {}
  ~ProgramOnScreen() { end(); }
  ProgramOnScreen(const ProgramOnScreen&) = delete;
  ProgramOnScreen& operator=(const ProgramOnScreen&) = delete;

  // Starts the program and waits for its one window, captioned as at start.
  Fault start(const Launch& launch) {
    // A program that a start which failed left running ends here.
    if (process_.state() != QProcess::NotRunning) end();
    window_.clear();
    process_.setProcessEnvironment(x_.environment());
    process_.setStandardOutputFile(QProcess::nullDevice());
    if (!launch.showErrors) process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(launch.program, launch.arguments);
    if (!process_.waitForStarted(10000)) return process_.errorString();
    // xdotool gives up on an X error, which a window of the program that the
    // last test closed can cause while the server takes it down: ask again.
    QStringList found;
    const bool appeared = waitFor([&] { return !(found = windowsOf(launch.windowOf)).isEmpty(); },
                                  launch.startMs);
    if (!appeared) return QStringLiteral("the window did not appear");
    if (found.size() != 1) return QStringLiteral("%1 windows appeared").arg(found.size());
    window_ = found.first();
    // Exactly the system's own caption: no application display name after it.
    const QString atStart = caption();
    if (atStart != kCaptionAtStart) return QStringLiteral("the caption at start is ") + atStart;
    return {};
  }

  // Ends the program; a fault when it had already ended on its own.
  Fault stop() {
    const bool stillRunning = process_.state() == QProcess::Running;
    end();
    if (!stillRunning) return QStringLiteral("the program ended during the test");
    return {};
  }

  [[nodiscard]] QString caption() const { return x_.windowName(window_); }

  // Clicks a button of the window by its name, where it stands.
  void click(const QString& button) const {
    // The centre of each button in the window's client area, in pixels.
    static const QHash<QString, QPoint> centres = {
        {QStringLiteral("Command1"), {444, 408}}, {QStringLiteral("Command2"), {840, 204}},
        {QStringLiteral("Command3"), {844, 440}}, {QStringLiteral("Command4"), {680, 204}},
        {QStringLiteral("Command5"), {684, 440}}, {QStringLiteral("Command6"), {444, 436}},
    };
    const QPoint centre = centres.value(button);
    x_.click(window_, centre.x(), centre.y());
  }

  void pressKey(const QString& key) const { x_.pressKey(window_, key); }

  // Waits for the one message box, closes it with the Enter key and waits for
  // it to go.
  [[nodiscard]] Fault closeMessageWithAKey() const {
    QStringList boxes;
    if (!waitFor([&] { return (boxes = x_.visibleWindowsCaptioned(kMessageBoxCaption)).size() == 1; })) {
      return QStringLiteral("no message box opened");
    }
    x_.pressKey(boxes.first(), QStringLiteral("Return"));
    if (!waitFor([&] { return x_.visibleWindowsCaptioned(kMessageBoxCaption).isEmpty(); })) {
      return QStringLiteral("the message box did not close");
    }
    return {};
  }

  // Waits for the caption of a finished conversion (`status`, then the date
  // and time), with no message box open, and until `read` gives `expected`.
  [[nodiscard]] Fault showsConversion(const QString& status, const ClipboardReader& read,
                                      const QString& expected) const {
    if (!waitFor([&] { return caption().startsWith(status); })) {
      return QStringLiteral("the caption is ") + caption();
    }
    const QString shownCaption = caption();
    if (shownCaption.size() <= status.size()) {
      return QStringLiteral("no date and time in the caption ") + shownCaption;
    }
    if (!x_.visibleWindowsCaptioned(kMessageBoxCaption).isEmpty()) {
      return QStringLiteral("a message box opened");
    }
    return waitForText(read, expected);
  }

 private:
  [[nodiscard]] QStringList windowsOf(Launch::WindowOf windowOf) const {
    if (windowOf == Launch::WindowOf::Process) return x_.visibleWindowsOf(process_.processId());
    return x_.visibleWindowsCaptioned(kCaptionAtStart);
  }

  void end() {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  const XSession& x_;
  QProcess process_;
  QString window_;
};

// CTest reads this exit code as "skipped".
inline constexpr int kSkipped = 77;

// Runs the test object `Test` made for a private X server once the X tools
// are there: the run's exit code; `noServerExit` when no X server can be
// started, 1 when a tool is missing.
template <typename Test>
int runOnPrivateX(int argc, char* argv[], const char* name, int noServerExit) {
  QString whyNot;
  const std::unique_ptr<XSession> x = XSession::start(whyNot);
  if (!x) {
    std::fprintf(stderr, "%s: %sno X server could be started: %s\n", name,
                 noServerExit == kSkipped ? "SKIPPED, " : "", qPrintable(whyNot));
    return noServerExit;
  }
  for (const char* tool : {"xclip", "xdotool"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      std::fprintf(stderr, "%s: %s is missing (scripts/install-deps installs it)\n", name, tool);
      return 1;
    }
  }
  std::printf("%s: running on the private X server %s\n", name, qPrintable(x->display()));
  Test test(*x);
  return QTest::qExec(&test, argc, argv);
}

}  // namespace quiztidy::e2e
