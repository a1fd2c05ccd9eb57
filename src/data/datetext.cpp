/*
 * Turns dates and times into text with fixed patterns, testing validity first.
 */
#include "data/datetext.h"

namespace tav {

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString timeText(const QTime &time)
{
    // AP makes hh count twelve hours: 13:05 gives 01:05 PM.
    return time.isValid() ? time.toString(QStringLiteral("hh:mm AP")) : QString();
}

QString dateTimeText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateText(dateTime.date()) + QLatin1Char(' ') + timeText(dateTime.time()) : QString();
}

}  // namespace tav
