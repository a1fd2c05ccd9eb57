#pragma once

#include <QDateTime>
#include <QString>

namespace tav {

// Dates and times as the ward reads them everywhere, on screen and on the printed forms; an
// invalid value is an empty text.
QString dateText(const QDate &date);              // "mm/dd/yyyy"
QString timeText(const QTime &time);              // "hh:mm AM", the 12-hour clock
QString dateTimeText(const QDateTime &dateTime);  // "mm/dd/yyyy hh:mm AM"

}  // namespace tav
