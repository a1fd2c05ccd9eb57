#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace tav {

// What the patient list's upper panel asks for; the batch print asks the same of the discharges.
struct ListSearch {
    enum class Column { LastName, FirstName, HospitalNumber };
    QDate start;
    QDate end;
    Column column = Column::LastName;
    bool discharged = false;
    QString text;  // matched anywhere in the column; % and _ keep their LIKE meaning

    static Column columnForFilter(int filterIndex);
};

// The search condition with the table alias of the admissions ("D" for the list, "HOSP" for the
// summaries), and its values. The range runs from the start date's midnight to the whole of the
// end date (see rangeEnd()).
QString listCondition(const QString &alias, const ListSearch &search);
QVariantMap listValues(const ListSearch &search);

// The end of a range that takes the whole of its last day: the next midnight, not included;
// after 9999-12-31 there is no next day a date-time column can hold, so that day ends at the
// last moment it holds, included.
struct RangeEnd {
    QDateTime bound;
    bool included = false;
};
RangeEnd rangeEnd(const QDate &lastDay);

}  // namespace tav
