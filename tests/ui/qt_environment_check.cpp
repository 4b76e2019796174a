// Checks that the settings a window test is given through its environment reach
// the program: the Qt platform, the screen's scale factor and the locale.
// Under Wine they travel under other names (see quiztidy_qt_test_environment in
// CMakeLists.txt), so beside each window test of a Windows build this program
// runs with the same environment and the values that test is meant to see:
//   qt_environment_check PLATFORM SCALE LOCALE      (LOCALE "any": not checked)
// It fails, naming what arrived, when anything differs.
#include <QApplication>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 4) {
    std::fprintf(stderr, "usage: qt_environment_check PLATFORM SCALE LOCALE\n");
    return 2;
  }
  const QString& platform = arguments.at(1);
  const double scale = arguments.at(2).toDouble();
  const QString& locale = arguments.at(3);

  QWidget window;
  window.resize(100, 100);
  window.show();

  int faults = 0;
  const auto check = [&faults](bool good, const char* what, const QString& seen, const QString& meant) {
    if (good) return;
    std::fprintf(stderr, "FAULT: %s is '%s', the test is meant to see '%s'\n", what, qPrintable(seen),
                 qPrintable(meant));
    ++faults;
  };
  check(QApplication::platformName() == platform, "the platform", QApplication::platformName(), platform);
  check(window.devicePixelRatioF() == scale, "the scale factor", QString::number(window.devicePixelRatioF()),
        QString::number(scale));
  if (locale != QStringLiteral("any")) {
    check(QLocale::system().name() == locale, "the system locale", QLocale::system().name(), locale);
  }
  if (faults == 0) {
    std::printf("platform %s, scale %s, locale %s\n", qPrintable(platform), qPrintable(QString::number(scale)),
                qPrintable(locale));
  }
  return faults == 0 ? 0 : 1;
}
