// The date and time that follow the status prefixes in the window caption.
#pragma once

#include <QString>

namespace quiztidy::ui {

// The current local date in the system locale's short date format, a space,
// and the time of day in its long time format (to the second). The clock is
// read afresh at each call.
[[nodiscard]] QString currentDateTimeText();

}  // namespace quiztidy::ui
