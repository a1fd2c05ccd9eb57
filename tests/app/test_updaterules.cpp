#include "app/updaterules.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateRules, ReadsTheServersDateAsTheWorkstationsDo)
{
    const QDateTime build(QDate(2021, 2, 18), QTime(11, 0));
    const struct {
        QByteArray body;
        QDateTime expected;  // invalid: no date
    } cases[] = {
        {"2021-02-18 11:00:00", build},
        {"2021-02-18 11:00:01\r\n", build.addSecs(1)},
        {"\xEF\xBB\xBF"
         "2021-02-18T11:00:00",
         build},
        {"02/18/2021 11:00:01 AM", build.addSecs(1)},
        {"2/18/2021 1:05 PM", QDateTime(QDate(2021, 2, 18), QTime(13, 5))},
        {"2/18/2021 13:05:00", QDateTime(QDate(2021, 2, 18), QTime(13, 5))},
        {"2/18/2021", QDateTime(QDate(2021, 2, 18), QTime(0, 0))},
        {"18/02/2021 11:00:00", {}},  // no 18th month
        {"", {}},
        {"<html><body>404</body></html>", {}},
        {"2021-02-18 11:00:00 and more", {}},
    };
    for (const auto &c : cases) {
        const std::optional<QDateTime> read = tav::readServerDate(c.body);
        EXPECT_EQ(read.has_value(), c.expected.isValid()) << c.body.constData();
        if (read && c.expected.isValid()) {
            EXPECT_EQ(*read, c.expected) << c.body.constData();
        }
    }
}

TEST(UpdateRules, TheUpdateKeyNamesAServerNeverAnythingElse)
{
    const struct {
        QString key;
        QString expected;  // empty: no address
    } cases[] = {
        {"updates.hospital.local", "http://updates.hospital.local/TAV/index.php?id=2"},
        {" 10.0.0.5:8080 ", "http://10.0.0.5:8080/TAV/index.php?id=2"},
        {"http://updates/", "http://updates/TAV/index.php?id=2"},
        {"https://updates/site", "https://updates/site/TAV/index.php?id=2"},
        {"", ""},
        {"ftp://updates", ""},
        {"file:///etc", ""},
        {"http://user:secret@updates", ""},
        {"updates/?id=9", ""},
        {"updates#", ""},
        {"http://", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tav::updateAddress(c.key, tav::kNewestBuildPath).toString(), c.expected) << c.key.toStdString();
}

TEST(UpdateRules, TextsAreReadInTheirCharset)
{
    EXPECT_EQ(tav::decodeAnswer("Se\xF1or", "text/plain; charset=ISO-8859-1"), QString::fromUtf8("Se\xC3\xB1or"));
    EXPECT_EQ(tav::decodeAnswer("Se\xC3\xB1or", "text/plain"), QString::fromUtf8("Se\xC3\xB1or"));
    EXPECT_EQ(tav::decodeAnswer("Se\xF1or", "text/html"), QString::fromUtf8("Se\xC3\xB1or")) << "not UTF-8: Latin-1";
}

TEST(UpdateRules, DatesAreWrittenWithTwelveHourTimes)
{
    const struct {
        QDateTime date;
        QString balloon;
        QString logs;
    } cases[] = {
        {QDateTime(QDate(2021, 3, 5), QTime(14, 30)), "New Update is Available as of 03/05/2021 02:30 PM", "March 05, 2021 02:30 PM"},
        {QDateTime(QDate(2021, 12, 1), QTime(0, 7)), "New Update is Available as of 12/01/2021 12:07 AM", "December 01, 2021 12:07 AM"},
        {QDateTime(QDate(2021, 2, 18), QTime(12, 0, 59)), "New Update is Available as of 02/18/2021 12:00 PM",
         "February 18, 2021 12:00 PM"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tav::balloonText(c.date), c.balloon);
        EXPECT_EQ(tav::changeLogDate(c.date), c.logs);
    }
}

}  // namespace
