#pragma once

#include "data/listsearch.h"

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

}  // namespace tav
