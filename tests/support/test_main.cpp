#include <QApplication>
#include <QStandardPaths>
#include <ctime>
#include <gtest/gtest.h>

// Every test executable runs with an application object, as the program does: the database
// drivers and widgets need one. No screen is needed. The tests run in the hospitals' time zone,
// however they are started, so that a date-time stored in UTC instead of local time shows.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Asia/Manila");
    tzset();
    QApplication app(argc, argv);
    // Nothing a test types reaches the journals of the account running it.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
