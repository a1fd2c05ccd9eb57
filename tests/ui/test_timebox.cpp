/*
 * Checks a time box that can also be empty, which an ordinary Qt time editor cannot. The fixture
 * counts the edited signal, so the tests can tell the user's changes from the program's. They set
 * values, press keys, and compare the shown text with value() and isNull(), above all where
 * midnight and blank could be confused.
 */
#include "ui/timebox.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TimeBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&box, &tav::TimeBox::edited, [this] { ++edits; });
        box.show();
        box.setFocus();
    }
    // Trimmed, so that a blank box compares equal to "" even if it holds spaces.
    QString shown() const { return box.text().trimmed(); }

    tav::TimeBox box;
    int edits = 0;
};

TEST_F(TimeBoxTest, MidnightIsATimeAndNullIsBlank)
{
    EXPECT_TRUE(box.isNull()) << "a new box is empty";
    EXPECT_EQ(shown(), "");
    struct Case {
        QVariant value;
        QString text;
        QVariant read;
    };
    // A date and time gives its time part alone, and an invalid QTime counts as null. Noon comes
    // after the null cases to show that an emptied box takes a time again.
    const Case cases[] = {
        {QTime(0, 0), "12:00 AM", QTime(0, 0)},
        {QTime(14, 5), "02:05 PM", QTime(14, 5)},
        {QDateTime(QDate(2021, 5, 15), QTime(0, 0)), "12:00 AM", QTime(0, 0)},
        {QVariant(), "", QVariant()},
        {QTime(), "", QVariant()},
        {QTime(12, 0), "12:00 PM", QTime(12, 0)},
    };
    for (const Case &c : cases) {
        box.setValue(c.value);
        EXPECT_EQ(shown(), c.text) << c.value.toString().toStdString();
        EXPECT_EQ(box.value(), c.read) << c.value.toString().toStdString();
        EXPECT_EQ(box.isNull(), c.read.isNull());
    }
    EXPECT_EQ(edits, 0) << "values set by the program are not the user's";
}

TEST_F(TimeBoxTest, SteppingDownToMidnightKeepsATime)
{
    // One hour down from 1:30 is 0:30, shown as 12:30 AM, and thirty minutes down from there is
    // midnight. That is the earliest time of the day, the place where a Qt spin box would show its
    // special text, yet it must remain a time.
    box.setValue(QTime(1, 30));
    box.setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(shown(), "12:30 AM");
    box.setCurrentSection(QDateTimeEdit::MinuteSection);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(shown(), "12:00 AM");
    EXPECT_EQ(box.value(), QVariant(QTime(0, 0)));
    // How many signals the 31 steps give is left open.
    EXPECT_GT(edits, 0);
}

TEST_F(TimeBoxTest, ErasingEmptiesAndTypingIntoAnEmptyBoxStartsFromNow)
{
    box.setValue(QTime(9, 15));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(edits, 1) << "emptying is the user's change";

    box.setValue(QTime(9, 15));
    box.setCurrentSection(QDateTimeEdit::MinuteSection);
    // Only part of the text is selected here, unlike the Delete above with all of it.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_FALSE(box.isNull()) << "Backspace inside the text edits it, it does not empty the box";

    box.setValue(QVariant());
    const QTime before = QTime::currentTime();
    QTest::keyClicks(&box, "08");
    EXPECT_FALSE(box.isNull());
    // The keys set the hour, while the half of the day comes from the clock: 08 may mean 8 or 20,
    // and both leave 8 when divided by 12.
    EXPECT_EQ(box.time().hour() % 12, 8) << shown().toStdString();
    const int minute = box.time().minute();
    // The clock may pass into the next minute during the test, so the minute before and the one
    // after are both accepted.
    EXPECT_TRUE(minute == before.minute() || minute == QTime::currentTime().minute()) << "the minutes of now";

    box.setValue(QVariant());
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_FALSE(box.isNull()) << "a step from an empty box starts from now";
}

}  // namespace
