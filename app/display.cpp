#include "app/display.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

namespace quiztidy::app {
namespace {

// Qt's messages while the display opens: its only fatal one there is the
// platform's failure, after warnings that would explain it in Qt's own words.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayLine, stderr);
    std::fflush(stderr);
    // The half-made application has nothing to save or to close.
    std::_Exit(kExitNoDisplay);
  }
  heldMessages.emplace_back(type, message);
}

}  // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char* argv[]) {
  const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const auto& [type, message] : std::exchange(heldMessages, {})) {
    previous(type, QMessageLogContext(), message);
  }
  return application;
}

}  // namespace quiztidy::app
