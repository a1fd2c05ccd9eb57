#include "app/transferpace.h"
#include "app/updaterules.h"

#include <gtest/gtest.h>
#include <vector>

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

// A download must bring 10 KB in any 30 s: the moment it falls behind, should nothing more come.
TEST(TransferPace, FallsBehindOnceTheLastThirtySecondsHoldFewerThanTenKilobytes)
{
    struct Arrival {
        qint64 atMs;
        qint64 totalBytes;
    };
    const auto steadily = [](int seconds) {
        std::vector<Arrival> arrivals;
        for (int second = 1; second <= seconds; ++second)
            arrivals.push_back({second * 1000, second * 1024});
        return arrivals;
    };
    const struct {
        const char *what;
        std::vector<Arrival> arrivals;
        qint64 fallsBehindAt;
    } cases[] = {
        {"nothing arrives", {}, 30000},
        {"a byte every 10 s", {{10000, 1}, {20000, 2}, {30000, 3}}, 30000},
        {"too little in the first 30 s", {{10000, 10239}}, 30000},
        {"10 KB at 10 s", {{10000, 10240}}, 40000},
        {"two halves: the pace holds while both are within 30 s", {{10000, 6000}, {25000, 12000}}, 40000},
        {"two halves, then the first leaves the window", {{10000, 6000}, {25000, 12000}, {45000, 17000}}, 55000},
        {"plenty early, then nothing", {{5000, 20480}}, 35000},
        {"1 KB a second for a minute: the last 10 s bring 10 KB", steadily(60), 81000},
        {"a report of no new bytes changes nothing", {{10000, 10240}, {20000, 10240}}, 40000},
    };
    for (const auto &c : cases) {
        tav::TransferPace pace(30000, 10240);
        for (const Arrival &arrival : c.arrivals)
            pace.received(arrival.atMs, arrival.totalBytes);
        EXPECT_EQ(pace.fallsBehindAt(), c.fallsBehindAt) << c.what;
    }
}

}  // namespace
