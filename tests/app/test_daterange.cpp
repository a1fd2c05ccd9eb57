/*
 * Checks the default date range, computed from a given time, and the upper bound that a last day
 * turns into for a query. Both functions get their input as arguments, so the results do not
 * depend on the day the tests run.
 */
#include "app/daterange.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
    QDateTime now;
    QDate start;
    QDate end;
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.now.toString(Qt::ISODate).toStdString();
}

class DefaultRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DefaultRange, StartsOnTheFirstOfTheMonthNinetyDaysBackAndEndsThisMonth)
{
    const tav::DateRange range = tav::defaultDateRange(GetParam().now);
    EXPECT_EQ(range.start, GetParam().start) << GetParam().now.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(range.end, GetParam().end);
}

// The start is 90 days back, then moved to the first of that month; the end is the last day of the
// current month. From 15 May 2021 the 90 days lead to 14 February, so the range starts on 1
// February. In 2024, 30 May leads to 1 March but 29 May to 29 February, so a single day moves the
// start by a month.
INSTANTIATE_TEST_SUITE_P(Dates, DefaultRange,
                         ::testing::Values(RangeCase{QDateTime(QDate(2021, 5, 15), QTime(10, 0)), QDate(2021, 2, 1), QDate(2021, 5, 31)},
                                           RangeCase{QDateTime(QDate(2021, 3, 31), QTime(10, 0)), QDate(2020, 12, 1), QDate(2021, 3, 31)},
                                           RangeCase{QDateTime(QDate(2024, 1, 10), QTime(8, 0)), QDate(2023, 10, 1), QDate(2024, 1, 31)},
                                           // leap years: February ends on the 29th, and the 90 days count it
                                           RangeCase{QDateTime(QDate(2024, 2, 29), QTime(23, 59)), QDate(2023, 12, 1), QDate(2024, 2, 29)},
                                           RangeCase{QDateTime(QDate(2024, 5, 30), QTime(12, 0)), QDate(2024, 3, 1), QDate(2024, 5, 31)},
                                           RangeCase{QDateTime(QDate(2024, 5, 29), QTime(12, 0)), QDate(2024, 2, 1), QDate(2024, 5, 31)},
                                           RangeCase{QDateTime(QDate(2023, 5, 30), QTime(12, 0)), QDate(2023, 3, 1), QDate(2023, 5, 31)},
                                           RangeCase{QDateTime(QDate(2023, 2, 28), QTime(0, 0)), QDate(2022, 11, 1), QDate(2023, 2, 28)},
                                           // exactly 2160 hours back lands on midnight of the first of a month
                                           RangeCase{QDateTime(QDate(2021, 4, 1), QTime(0, 0)), QDate(2021, 1, 1), QDate(2021, 4, 30)},
                                           RangeCase{QDateTime(QDate(2021, 3, 31), QTime(23, 59, 59)), QDate(2020, 12, 1),
                                                     QDate(2021, 3, 31)}));

TEST(RangeEnd, IsTheNextMidnightExceptAfterTheLastDayAColumnHolds)
{
    struct Case {
        QDate lastDay;
        QDateTime bound;
        bool included;
    };
    // The bound is normally the next midnight and is itself left out, so times late on the last
    // day still count. After 31 December 9999 there is no next midnight that an SQL Server
    // datetime can hold; its largest value, 23:59:59.997, is used and included instead.
    for (const Case &c : {Case{QDate(2021, 5, 31), QDateTime(QDate(2021, 6, 1), QTime(0, 0)), false},
                          Case{QDate(2024, 2, 28), QDateTime(QDate(2024, 2, 29), QTime(0, 0)), false},
                          Case{QDate(9999, 12, 30), QDateTime(QDate(9999, 12, 31), QTime(0, 0)), false},
                          Case{QDate(9999, 12, 31), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 997)), true}}) {
        const tav::RangeEnd end = tav::rangeEnd(c.lastDay);
        EXPECT_EQ(end.bound, c.bound) << c.lastDay.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(end.included, c.included) << c.lastDay.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
