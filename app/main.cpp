#include <memory>

#include <QApplication>
#include <QString>

#include "app/command_line.h"
#include "app/display.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  // Before QApplication, which needs a display: --help works without one.
  if (const auto exitCode = quiztidy::app::handleCommandLine(argc, argv)) return *exitCode;

  const auto app = quiztidy::app::openApplication(argc, argv);
  // The name only: a display name would be appended to the window caption.
  QApplication::setApplicationName(QString::fromUtf16(quiztidy::ui::kApplicationName));

  const auto clipboard = quiztidy::ui::makeProgramClipboard();
  quiztidy::ui::Form1 window(*clipboard);
  window.show();
  return QApplication::exec();
}
