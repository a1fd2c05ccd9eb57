/*
 * Builds the search of the patient list in two halves: listCondition() writes the SQL text with
 * named placeholders and listValues() supplies their values. Both take the end of the range from
 * rangeEnd(), one its comparison and the other its bound, so they must be given the same search.
 * The search text and dates are bound, never written into the SQL.
 */
#include "data/listsearch.h"

#include "data/conditions.h"
#include "data/dialect.h"

namespace tav {

// Any index other than 0 or 1, a negative one included, searches by hospital number, which is the
// ID column.
ListSearch::Column ListSearch::columnForFilter(int filterIndex)
{
    switch (filterIndex) {
    case 0:
        return Column::LastName;
    case 1:
        return Column::FirstName;
    default:
        return Column::HospitalNumber;
    }
}

QString listCondition(const QString &alias, const ListSearch &search)
{
    const QString dateColumn = search.discharged ? QStringLiteral("DATETIMEDISCHARGED") : QStringLiteral("DATETIMEADMITTED");
    const QString searched = search.column == ListSearch::Column::LastName    ? QStringLiteral("LASTNAME")
                             : search.column == ListSearch::Column::FirstName ? QStringLiteral("FIRSTNAME")
                                                                              : QStringLiteral("ID");
    const QString endComparison = rangeEnd(search.end).included ? QStringLiteral("<=") : QStringLiteral("<");
    QString condition = QStringLiteral("WHERE (%1.%2 >= :rangestart AND %1.%2 %4 :rangeend) AND %1.CANCELLED = 'N' AND %1.%3 LIKE :search")
                            .arg(alias, dateColumn, searched, endComparison);
    // Open admissions need this test of their own. A search of discharges does not, since a null
    // DATETIMEDISCHARGED never satisfies the date range.
    if (!search.discharged)
        condition += QStringLiteral(" AND %1.DATETIMEDISCHARGED IS NULL").arg(alias);
    return condition;
}

namespace {

// Every form the list's condition takes, for the listing of the program's statements.
[[maybe_unused]] const bool kListConditionsListed = [] {
    // The two days give the two end comparisons, "<" for the ordinary day and "<=" for the last
    // one; with both discharge settings and three columns that makes 12 conditions. A new branch
    // in listCondition() needs a matching loop here.
    for (const QDate lastDay : {QDate(2021, 5, 31), lastDateTimeHeld().date()}) {
        for (const bool discharged : {false, true}) {
            for (const auto column : {ListSearch::Column::LastName, ListSearch::Column::FirstName, ListSearch::Column::HospitalNumber}) {
                ListSearch search;
                search.end = lastDay;
                search.discharged = discharged;
                search.column = column;
                listedCondition({QStringLiteral("brw_IpdList")}, listCondition(QStringLiteral("D"), search));
            }
        }
    }
    return true;
}();

}  // namespace

QVariantMap listValues(const ListSearch &search)
{
    // The text "an" is bound as "%an%".
    return {{QStringLiteral(":rangestart"), QDateTime(search.start, QTime(0, 0))},
            {QStringLiteral(":rangeend"), rangeEnd(search.end).bound},
            {QStringLiteral(":search"), QLatin1Char('%') + search.text + QLatin1Char('%')}};
}

RangeEnd rangeEnd(const QDate &lastDay)
{
    const QDateTime last = lastDateTimeHeld();
    // Dates beyond the last day are also cut back to the last moment held.
    if (lastDay >= last.date())
        return {last, true};
    // For 2021-05-31 the bound is 2021-06-01 00:00, excluded, so no moment of the 31st is lost
    // whatever its fraction of a second.
    return {QDateTime(lastDay.addDays(1), QTime(0, 0)), false};
}

}  // namespace tav
