// A clipboard that a test scripts: it holds one text, counts its uses and
// fails (or throws) where the test says, as a clipboard held by another
// program would.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>

#include "ui/clipboard.h"

namespace quiztidy::testing {

class FakeClipboard final : public ui::Clipboard {
 public:
  QString held;
  // What the next readings give, first to last, before `held` again: another
  // program changing the clipboard between two readings.
  QStringList nextReadings;
  int reads = 0;
  int writes = 0;
  // Readings number from 1; this one and every later one fail.
  int failReadsFrom = std::numeric_limits<int>::max();
  bool failWrites = false;
  // A failure throws instead of being returned.
  bool throwOnFailure = false;
  // Runs at each writing before the text is taken, and may throw: a clipboard
  // that runs out of memory leaves what it held.
  std::function<void()> onWrite;
  // Runs at each reading, given its number, and may throw: a text too large
  // for memory while it is read.
  std::function<void(int reading)> onRead;

  std::optional<QString> readText() override {
    ++reads;
    if (onRead) onRead(reads);
    if (reads >= failReadsFrom) {
      if (throwOnFailure) throw std::runtime_error("clipboard gone");
      return std::nullopt;
    }
    return nextReadings.isEmpty() ? held : nextReadings.takeFirst();
  }

  bool clearAndWriteText(const QString& text) override {
    ++writes;
    if (onWrite) onWrite();
    if (failWrites) {
      if (throwOnFailure) throw std::runtime_error("clipboard gone");
      return false;
    }
    held = text;
    return true;
  }
};

}  // namespace quiztidy::testing
