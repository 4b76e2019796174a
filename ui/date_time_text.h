// The date and time that follow the status prefixes in the window caption.
#pragma once

#include <QLocale>
#include <QString>

namespace quiztidy::ui {

// The locale's long time format without its time-zone field: the time of day
// to the second, as a desktop clock writes it ("10:21:37", not "10:21:37 UTC").
[[nodiscard]] QString timeOfDayFormat(const QLocale& locale);

// The current local date in the system locale's short date format, a space,
// and the time of day in its long time format (to the second). The clock is
// read afresh at each call.
[[nodiscard]] QString currentDateTimeText();

}  // namespace quiztidy::ui
