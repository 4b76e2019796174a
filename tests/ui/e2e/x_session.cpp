/*
 * Keeps one Xvfb process for the life of a session and does everything else through short-lived
 * xclip and xdotool processes pointed at its display. A session reaches callers only once the
 * display number has been read back from the server, and both environment() and putFile() rely on
 * that number. Reads of the clipboard and of windows go through run(), which waits for the tool to
 * end. Clicks and keys report no failure, so callers poll with waitFor() for the effect they
 * expect.
 */
#include "x_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace quiztidy::e2e {
namespace {

// Spent twice at most: once on starting the shell, then afresh on waiting for the display number.
// The timeout message in start() spells out 15 s and has to change with it.
constexpr int kServerStartMs = 15000;

// Gives the last 600 bytes of a log, or nothing when it cannot be opened, to end a failure message
// with.
QString tail(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLocal8Bit(file.readAll().right(600)).trimmed();
}

}  // namespace

// Every early return destroys the session, and its destructor stops a server that is already
// running.
std::unique_ptr<XSession> XSession::start(QString& whyNot) {
  std::unique_ptr<XSession> session(new XSession);
  if (!session->files_.isValid()) {
    whyNot = QStringLiteral("no temporary directory for the X server's files");
    return nullptr;
  }
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    whyNot = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
    return nullptr;
  }

  // -displayfd: the server picks a free display number itself and writes it
  // on descriptor 3 once it accepts connections, so two test runs never meet.
  const QString displayFile = session->files_.filePath(QStringLiteral("display"));
  const QString logFile = session->files_.filePath(QStringLiteral("xvfb.log"));
  QProcess& server = session->server_;
  server.setProgram(QStringLiteral("/bin/sh"));
  // The shell is there to open descriptor 3 on the display file. "$0" is the Xvfb path and "$1"
  // the file, so neither needs quoting. exec puts Xvfb in the shell's own process, so terminate()
  // and waitForFinished() act on the server itself.
  server.setArguments({QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>\"$1\""),
                       xvfb, displayFile});
  server.setStandardOutputFile(QProcess::nullDevice());
  server.setStandardErrorFile(logFile);
  server.start();
  // This proves only that the shell started; an Xvfb that fails shows up in the loop below.
  if (!server.waitForStarted(kServerStartMs)) {
    whyNot = QStringLiteral("Xvfb could not be run: ") + server.errorString();
    return nullptr;
  }

  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kServerStartMs) {
    QFile file(displayFile);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray written = file.readAll();
      // The newline marks the number as complete: without this check a half-written "12" could be
      // taken as display 1. "12\n" becomes ":12".
      if (written.endsWith('\n')) {
        session->display_ = QLatin1Char(':') + QString::fromLatin1(written.trimmed());
        return session;
      }
    }
    // Doubles as the pause between two looks at the file, cut short if the server ends.
    if (server.waitForFinished(50)) {
      whyNot = QStringLiteral("Xvfb stopped at once: ") + tail(logFile);
      return nullptr;
    }
  }
  whyNot = QStringLiteral("Xvfb did not accept connections within 15 s: ") + tail(logFile);
  return nullptr;
}

XSession::~XSession() {
  // Every client of this display, the background xclip processes included,
  // ends with its server.
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
      server_.kill();
      server_.waitForFinished(5000);
    }
  }
}

QProcessEnvironment XSession::environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display_);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return environment;
}

// The time limit applies to starting and to finishing separately. A tool that did not start or ran
// out of time leaves the result at its defaults, with no partial output; one that crashed counts
// as finished with exit code -1.
ToolResult XSession::run(const QString& program, const QStringList& arguments, int timeoutMs) const {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  ToolResult result;
  if (!process.waitForStarted(timeoutMs)) return result;
  result.finished = process.waitForFinished(timeoutMs);
  if (!result.finished) {
    process.kill();
    process.waitForFinished(5000);
    return result;
  }
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.output = process.readAllStandardOutput();
  return result;
}

bool XSession::putFile(const QString& path, const QString& mimeType) const {
  // xclip forks a server for the selection that keeps its parent's output
  // open: with its output going nowhere, its parent's exit is the end.
  QProcess process;
  process.setProcessEnvironment(environment());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                         QStringLiteral("-t"), mimeType, QStringLiteral("-i"), path});
  return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

bool XSession::putText(const QString& text) const {
  // Each call writes a new file, so a later text never overwrites one handed to an earlier xclip.
  static int count = 0;
  const QString path = files_.filePath(QStringLiteral("clip-%1.txt").arg(++count));
  QFile file(path);
  // Sizes are compared in UTF-8 bytes, not in QString units: "题" is one unit but three bytes.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size()) {
    return false;
  }
  // Closing flushes QFile's buffer; xclip could otherwise read a shortened text.
  file.close();
  return putFile(path, QStringLiteral("UTF8_STRING"));
}

std::optional<QString> XSession::readText() const {
  const ToolResult result =
      run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                    QStringLiteral("clipboard"), QStringLiteral("-t"),
                                    QStringLiteral("UTF8_STRING")});
  // An empty text that xclip reads successfully is still a value, distinct from no text.
  if (!result.finished || result.exitCode != 0) return std::nullopt;
  return QString::fromUtf8(result.output);
}

QByteArray XSession::clipboardTargets() const {
  return run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                       QStringLiteral("-o"), QStringLiteral("-t"),
                                       QStringLiteral("TARGETS")})
      .output;
}

QString XSession::windowName(const QString& window) const {
  QByteArray name = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).output;
  // Only xdotool's own newline goes. Trimming would also eat the space that captions such as
  // "替换中...- " end with.
  if (name.endsWith('\n')) name.chop(1);
  return QString::fromUtf8(name);
}

// The exit code is ignored: no match and a failed search both give an empty list.
QStringList XSession::visibleWindowsNamed(const QString& pattern) const {
  const ToolResult result = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), pattern});
  return QString::fromUtf8(result.output).split(u'\n', Qt::SkipEmptyParts);
}

QStringList XSession::visibleWindowsCaptioned(const QString& caption) const {
  // xdotool takes a POSIX regular expression: only its special characters are
  // escaped, since a backslash before any other is undefined there.
  QString pattern;
  for (const QChar unit : caption) {
    // "替换中...- " becomes "替换中\.\.\.- ", so its dots match only dots.
    if (QStringLiteral("[]\\.*^$(){}?+|").contains(unit)) pattern += u'\\';
    pattern += unit;
  }
  return visibleWindowsNamed(QLatin1Char('^') + pattern + QLatin1Char('$'));
}

// For a process that never shows a window, the call blocks until run() gives up after its default
// 20 s.
QStringList XSession::visibleWindowsOf(qint64 pid) const {
  // --sync waits for a window to show; a failed search finds none.
  const ToolResult result = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--sync"),
                                 QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(pid)});
  if (!result.finished || result.exitCode != 0) return {};
  return QString::fromLatin1(result.output).split(u'\n', Qt::SkipEmptyParts);
}

void XSession::click(const QString& window, int x, int y) const {
  // No --sync: it waits for a motion that never comes when the pointer is
  // already there. The server handles the move before the click anyway.
  run(QStringLiteral("xdotool"),
      {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
       QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// --sync holds the key back until the focus has moved, or it could land in another window.
void XSession::pressKey(const QString& window, const QString& key) const {
  // There is no window manager: give the window the keyboard focus directly.
  run(QStringLiteral("xdotool"),
      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"),
       QStringLiteral("--clearmodifiers"), key});
}

// The condition is tried once more after the time is up, so a change during the last sleep still
// counts. The limit is checked only between tries, so a slow condition can overrun it.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  do {
    if (condition()) return true;
    QThread::msleep(50);
  } while (clock.elapsed() < timeoutMs);
  return condition();
}

}  // namespace quiztidy::e2e
