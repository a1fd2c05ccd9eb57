#pragma once

#include <QDate>
#include <QDateTime>

namespace tav {

struct DateRange {
    QDate start;
    QDate end;
};

// The patient list's range at start-up: from the first day of the month that holds the moment
// 2160 hours (90 days) before now, to the last day of the current month.
DateRange defaultDateRange(const QDateTime &now);

// The end of a range that takes the whole of its last day: the next midnight, not included;
// after 9999-12-31 there is no next day a date-time column can hold, so that day ends at the
// last moment it holds, included.
struct RangeEnd {
    QDateTime bound;
    bool included = false;
};
RangeEnd rangeEnd(const QDate &lastDay);

}  // namespace tav
