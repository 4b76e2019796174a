#include "ui/date_time_text.h"

#include <QChar>
#include <QDateTime>

namespace quiztidy::ui {

QString timeOfDayFormat(const QLocale& locale) {
  // Qt's long time formats end or begin with the zone ("t"), which a caption
  // that shows local time has no use for. Quoted literals are kept as they are.
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString kept;
  bool quoted = false;
  for (const QChar unit : format) {
    if (unit == u'\'') quoted = !quoted;
    if (!quoted && unit == u't') continue;
    kept.append(unit);
  }
  return kept.simplified();
}

QString currentDateTimeText() {
  // One reading of the clock, so that the date and the time belong together
  // even across midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  return locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
         locale.toString(now.time(), timeOfDayFormat(locale));
}

}  // namespace quiztidy::ui
