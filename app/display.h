// Opening the window system. Qt aborts a program that finds no display, with
// a hint about reinstalling it; this program says instead, in one line, what
// is missing, and ends with its own exit code.
#pragma once

#include <memory>

#include <QApplication>

namespace quiztidy::app {

inline constexpr int kExitNoDisplay = 1;
inline constexpr char kNoDisplayLine[] = "quiztidy: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n";

// The application on the platform's display. When none can be opened, prints
// kNoDisplayLine on stderr and ends the program with kExitNoDisplay. Qt's
// messages while the display opens are passed on once it is open.
[[nodiscard]] std::unique_ptr<QApplication> openApplication(int& argc, char* argv[]);

}  // namespace quiztidy::app
