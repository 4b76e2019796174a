// The program's command line, run as a user runs it: the real quiztidy with no
// display to open (no DISPLAY, no WAYLAND_DISPLAY, no Qt platform chosen), so
// that whatever must work without one shows that it does.
#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace {

struct Run {
  bool finished = false;
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// `display` is set in the environment as NAME=VALUE entries, after every
// variable that names a display has been taken out.
Run runQuizTidy(const QStringList& arguments, const QStringList& display = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  for (const QString& entry : display) {
    environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(QUIZTIDY_BINARY), arguments);
  Run run;
  if (!process.waitForStarted(10000)) return run;
  run.finished = process.waitForFinished(30000);
  if (!run.finished) {
    process.kill();
    process.waitForFinished(5000);
    return run;
  }
  // A crash (Qt's abort for want of a display) is no exit code.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

const QByteArray kVersionLine = QByteArray("quiztidy " QUIZTIDY_VERSION "\n");

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");  // the help, else the version line
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << true;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << true;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << false;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << false;
    // Qt's own options are let through to the window, and do not stop these.
    QTest::newRow("-platform xcb --help")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")} << true;
    QTest::newRow("-style fusion --version")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--version")} << false;
  }

  void helpAndVersionNeedNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);

    const Run run = runQuizTidy(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    if (!help) {
      QCOMPARE(run.out, kVersionLine);
      return;
    }
    const QString out = QString::fromLocal8Bit(run.out);
    QVERIFY2(out.startsWith(QStringLiteral("Usage: ")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("[options]")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("-h, --help")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("-v, --version")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("quiztidy(1)")), qPrintable(out));
    // Qt's options stay out of the help.
    QVERIFY2(!out.contains(QStringLiteral("platform")), qPrintable(out));
  }

  // No display to open: one line that says so, and exit code 1, not Qt's abort.
  void noDisplaySaysSo_data() {
    QTest::addColumn<QStringList>("display");
    QTest::newRow("no display named") << QStringList();
    QTest::newRow("X display that does not answer") << QStringList{QStringLiteral("DISPLAY=:64999")};
    // In a session whose compositor has gone; without XDG_RUNTIME_DIR the
    // Wayland library prints a line of its own first.
    QTest::newRow("Wayland display that does not answer")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=quiztidy-no-such-display"),
                       QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("XDG_RUNTIME_DIR=") + QDir::tempPath()};
  }

  void noDisplaySaysSo() {
    QFETCH(QStringList, display);
    const Run run = runQuizTidy({}, display);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("quiztidy: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n"));
  }

  void wrongCommandLinePrintsTheUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown long option") << QStringList{QStringLiteral("--bogus")}
                                         << QStringLiteral("quiztidy: Unknown option 'bogus'.");
    QTest::newRow("unknown short option") << QStringList{QStringLiteral("-x")}
                                          << QStringLiteral("quiztidy: Unknown option 'x'.");
    QTest::newRow("unknown option after --version")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--bogus")}
        << QStringLiteral("quiztidy: Unknown option 'bogus'.");
    QTest::newRow("a value for --help")
        << QStringList{QStringLiteral("--help=all")}
        << QStringLiteral("quiztidy: Unexpected value after '--help'.");
    QTest::newRow("an argument") << QStringList{QStringLiteral("question.txt")}
                                 << QStringLiteral("quiztidy: Unexpected argument 'question.txt'.");
    QTest::newRow("Qt's option without its value") << QStringList{QStringLiteral("-platform")}
                                                   << QStringLiteral("quiztidy: Missing value after '-platform'.");
  }

  void wrongCommandLinePrintsTheUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Run run = runQuizTidy(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromLocal8Bit(run.err);
    const QStringList lines = err.split(u'\n');
    QCOMPARE(lines.value(0), error);
    QCOMPARE(lines.value(1), QString());
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("Usage: ")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("-h, --help")), qPrintable(err));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
