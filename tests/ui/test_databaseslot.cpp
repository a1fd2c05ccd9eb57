/*
 * Checks how a DbError thrown by work behind a signal reaches the user and how the change that set
 * the signal off is undone. connectReportingDatabaseErrors() wires a signal to a slot and takes a
 * restore callback; runReportingDatabaseErrors() guards a single call and returns whether it ended
 * without an error. Both tell the user through RecordingDialogs, whose list the tests read back.
 */
#include "ui/databaseslot.h"

#include "data/dberror.h"
#include "support/recordingdialogs.h"

#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace tav {
namespace {

// A window whose slot reaches a database that refuses the statement.
class RefusingWindow : public QObject {
public:
    void store(int tab)
    {
        // Noted before the throw, so that a refused call is counted too.
        storedTabs << tab;
        if (refuse)
            throw DbError(QStringLiteral("Cannot insert the value NULL into column 'ID'."));
    }

    bool refuse = false;
    QList<int> storedTabs;
};

TEST(DatabaseSlot, ARefusedStatementIsShownAndTheSlotsChangeIsPutBack)
{
    test::RecordingDialogs dialogs;
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("CF4"));
    tabs.addTab(new QWidget, QStringLiteral("Doctor's Order"));
    RefusingWindow window;
    int tabBefore = 0;
    connectReportingDatabaseErrors(dialogs, &tabs, &QTabWidget::currentChanged, &window, &RefusingWindow::store, [&] {
        // With the signal left unblocked, going back to tab 1 would call store(1) while refuse is
        // still set and bring a second refusal.
        const QSignalBlocker blocker(tabs);
        tabs.setCurrentIndex(tabBefore);
    });

    tabs.setCurrentIndex(1);
    ASSERT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(window.storedTabs, QList<int>({1}));

    // The restore reads tabBefore by reference, so it has to name the tab shown before the next
    // switch.
    tabBefore = 1;
    window.refuse = true;
    tabs.setCurrentIndex(0);
    EXPECT_EQ(window.storedTabs, QList<int>({1, 0}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.messages[0].caption, kErrorCaption);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Cannot insert the value NULL into column 'ID'."));
    EXPECT_EQ(tabs.currentIndex(), 1);
}

TEST(DatabaseSlot, ARestoreThatTheDatabaseRefusesToo)
{
    struct Case {
        const char *name;
        QString restoreRefusal;
        QStringList told;
    };
    // A restore that fails with the text already shown adds no second message; a different text is
    // told after the first.
    const QList<Case> cases = {
        {"the same refusal", kRecordChangedText, {kRecordChangedText}},
        {"another refusal",
         QStringLiteral("no such table: HIS_DOCTORSORDER"),
         {kRecordChangedText, QStringLiteral("no such table: HIS_DOCTORSORDER")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingDialogs dialogs;
        EXPECT_FALSE(runReportingDatabaseErrors(
            dialogs, [] { throw RecordChangedError(); }, [&c] { throw DbError(c.restoreRefusal); }));
        EXPECT_EQ(dialogs.texts(), c.told);
    }
}

TEST(DatabaseSlot, ReportsWhetherTheWorkEnded)
{
    test::RecordingDialogs dialogs;
    EXPECT_TRUE(runReportingDatabaseErrors(dialogs, [] {}));
    EXPECT_FALSE(runReportingDatabaseErrors(dialogs, [] { throw RecordChangedError(); }));
    EXPECT_EQ(dialogs.texts(), QStringList({kRecordChangedText}));
}

}  // namespace
}  // namespace tav
