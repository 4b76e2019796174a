// A private X server for the end-to-end tests, and the X tools that act as the
// user and as other programs on it: xclip for the clipboard, xdotool for the
// mouse, the keyboard and the window captions. Nothing here touches the
// display of a desktop the tests may run on.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace quiztidy::e2e {

struct ToolResult {
  bool finished = false;  // false when it did not end in time
  int exitCode = -1;
  QByteArray output;
};

class XSession {
 public:
  // Starts Xvfb on a display number it picks itself. Gives no session, and
  // `whyNot` the reason, when no X server can be started here.
  static std::unique_ptr<XSession> start(QString& whyNot);
  ~XSession();

  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  [[nodiscard]] QString display() const { return display_; }
  // The environment of a program that runs on this display and nowhere else.
  [[nodiscard]] QProcessEnvironment environment() const;

  // Runs an X tool to its end on this display.
  ToolResult run(const QString& program, const QStringList& arguments, int timeoutMs = 20000) const;

  // The clipboard as another program sets it: xclip takes the selection and
  // stays in the background to serve it.
  [[nodiscard]] bool putText(const QString& text) const;
  [[nodiscard]] bool putFile(const QString& path, const QString& mimeType) const;
  // The clipboard's text as another program reads it; no value when the
  // clipboard holds no text.
  [[nodiscard]] std::optional<QString> readText() const;
  // The formats the clipboard's owner offers, one a line, as xclip lists them.
  [[nodiscard]] QByteArray clipboardTargets() const;

  [[nodiscard]] QString windowName(const QString& window) const;
  // The visible windows whose name matches `pattern` (a regular expression).
  [[nodiscard]] QStringList visibleWindowsNamed(const QString& pattern) const;
  // The visible windows named `caption` exactly.
  [[nodiscard]] QStringList visibleWindowsCaptioned(const QString& caption) const;
  // The visible windows of the process `pid`.
  [[nodiscard]] QStringList visibleWindowsOf(qint64 pid) const;
  void click(const QString& window, int x, int y) const;
  void pressKey(const QString& window, const QString& key) const;

 private:
  XSession() = default;

  QTemporaryDir files_;
  QProcess server_;
  QString display_;
};

// Polls `condition` until it holds or `timeoutMs` has passed; true when it held.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

}  // namespace quiztidy::e2e
