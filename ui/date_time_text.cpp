#include "ui/date_time_text.h"

#include <QDateTime>
#include <QLocale>

namespace quiztidy::ui {

QString currentDateTimeText() {
  // One reading of the clock, so that the date and the time belong together
  // even across midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  return locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
         locale.toString(now.time(), QLocale::LongFormat);
}

}  // namespace quiztidy::ui
