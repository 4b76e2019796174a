#include "app/command_line.h"

#include <cstdio>
#include <optional>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "ui/captions.h"

namespace quiztidy::app {
namespace {

// The options that QGuiApplication and QApplication read and take out of the
// arguments themselves, each with whether it takes a value. They are accepted
// here and not shown in the help.
struct QtOption {
  const char* name;
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},        {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true},  {"reverse", false},           {"session", true},
    {"display", true},       {"geometry", true},           {"style", true},
    {"stylesheet", true},    {"widgetcount", false},       {"nograb", false},
    {"dograb", false},       {"sync", false},
};

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

std::optional<int> handleCommandLine(int argc, char* argv[]) {
  if (argc <= 1) return std::nullopt;

  // Gives the help its program name and the arguments in the system's
  // encoding; it opens no display, and it is gone before QApplication comes.
  QCoreApplication core(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quiztidy"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUIZTIDY_VERSION));

  QCommandLineParser parser;
  // Qt's own options are single-dash words, as in "-platform xcb".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Tidies a multiple-choice question copied from picture-text recognition: press\n"
      "\"%1\" in the window and the clipboard's text comes back as the stem,\n"
      "the options A、 to D、 and the answer line. The window's boxes are its settings;\n"
      "see the manual page quiztidy(1).").arg(QString::fromUtf16(ui::kConvertChoiceButton)));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name));
    if (qt.takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  const bool parsed = parser.parse(QCoreApplication::arguments());
  if (parsed && parser.isSet(help)) {
    print(stdout, parser.helpText());
    return kExitSuccess;
  }
  if (parsed && parser.isSet(version)) {
    print(stdout, QStringLiteral("quiztidy %1\n").arg(QCoreApplication::applicationVersion()));
    return kExitSuccess;
  }
  if (!parsed || !parser.positionalArguments().isEmpty()) {
    const QString error = parsed ? QStringLiteral("Unexpected argument '%1'.")
                                       .arg(parser.positionalArguments().constFirst())
                                 : parser.errorText();
    print(stderr, QStringLiteral("quiztidy: %1\n\n%2").arg(error, parser.helpText()));
    return kExitUsage;
  }
  return std::nullopt;
}

}  // namespace quiztidy::app
