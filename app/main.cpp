#include <QApplication>
#include <QString>
#include <QWidget>

#include "ui/captions.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuizTidy"));

  QWidget window;
  window.setWindowTitle(QString::fromUtf16(quiztidy::ui::kCaptionAtStart));
  window.resize(920, 456);
  window.show();
  return app.exec();
}
