/*
 * Widens the last 90 days to whole months: from 15 May 2024, 1 February to 31 May 2024.
 */
#include "app/daterange.h"

namespace tav {

DateRange defaultDateRange(const QDateTime &now)
{
    const QDate ninetyDaysBefore = now.addSecs(-qint64(2160) * 3600).date();
    const QDate today = now.date();
    return DateRange{QDate(ninetyDaysBefore.year(), ninetyDaysBefore.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
}

}  // namespace tav
