// The program's command line, read before any window or display exists:
// --help and --version print and end the program, anything unknown prints the
// usage and ends it with an error; no argument at all opens the window.
#pragma once

#include <optional>

namespace quiztidy::app {

// How the program ends when a command line handled here says so.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 2;  // an unknown option or an argument

// Reads the arguments. Gives the exit code when the program must end here,
// after it has printed what was asked for; no value when the window opens.
// The standard options of Qt programs (-platform, -style, -display, ...) are
// let through to QApplication.
[[nodiscard]] std::optional<int> handleCommandLine(int argc, char* argv[]);

}  // namespace quiztidy::app
