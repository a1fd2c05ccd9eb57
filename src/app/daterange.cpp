#include "app/daterange.h"

#include "data/dialect.h"

namespace tav {

DateRange defaultDateRange(const QDateTime &now)
{
    const QDate ninetyDaysBefore = now.addSecs(-qint64(2160) * 3600).date();
    const QDate today = now.date();
    return DateRange{QDate(ninetyDaysBefore.year(), ninetyDaysBefore.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
}

RangeEnd rangeEnd(const QDate &lastDay)
{
    const QDateTime last = lastDateTimeHeld();
    if (lastDay >= last.date())
        return {last, true};
    return {QDateTime(lastDay.addDays(1), QTime(0, 0)), false};
}

}  // namespace tav
