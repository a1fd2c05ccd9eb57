#include "data/dberror.h"
#include "support/controls.h"
#include "support/searchwait.h"
#include "support/ward.h"
#include "ui/datagrid.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::control;

using tav::test::Ward;

class Unposting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ward.addAdmission({5021, "LAST", "FIRST", "MID", QDateTime(QDate(2021, 5, 2), QTime(8, 0)), QDateTime(), "ABC"});
        ward.addAdmission({5022, "DRAFTED", "A", "B", QDateTime(QDate(2021, 5, 3), QTime(8, 0))});
        ward.addSummary(5021, "Y");
        ward.addSummary(5022, "N");
    }
    void start(const QString &login = "ADMIN", const QString &password = "admin")
    {
        ASSERT_EQ(ward.startUp(login, password), tav::Workspace::StartUp::Ready);
        ward.dialogs->messages.clear();
    }
    void select(qint64 admissionId)
    {
        tav::Query &list = ward.workspace->listData().brw_IpdList;
        ASSERT_TRUE(list.locate("ID", admissionId));
        tav::test::control<tav::DataGrid>(ward.workspace->f_Main(), "cxGrid1").setCurrentDataRow(list.recNo());
    }
    // Unposts the selected admission; the remarks window is answered with these remarks, or
    // closed with "Close" when `confirm` is false.
    void unpost(const QString &remarks, bool confirm = true)
    {
        ward.dialogs->modalHandler = [this, remarks, confirm](QDialog &dialog) {
            auto &window = static_cast<tav::Tf_UnpostRemarks &>(dialog);
            caption = window.windowTitle();
            memoWasEmpty = control<QPlainTextEdit>(window, "cxMemo1").toPlainText().isEmpty();
            ++remarksWindowOpenings;
            control<QPlainTextEdit>(window, "cxMemo1").setPlainText(remarks);
            (confirm ? window.unpostButton : window.closeButton)->click();
            return window.result();
        };
        caption.clear();
        ward.workspace->f_Main().Unpost->trigger();
    }
    QVariant summaryColumn(const QString &column, qint64 admissionId = 5021)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id").arg(column),
                              {{":id", admissionId}});
    }
    QVariant admissionColumn(const QString &column, qint64 admissionId = 5021)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_HOSPITALRECORD WHERE ID = :id").arg(column), {{":id", admissionId}});
    }
    void expectStillPosted()
    {
        EXPECT_EQ(summaryColumn("CF4POSTED").toString(), "Y");
        EXPECT_TRUE(summaryColumn("UNPOSTREMARKS").isNull());
        EXPECT_EQ(admissionColumn("CF4POSTED").toString(), "Y");
        EXPECT_EQ(admissionColumn("CF4POSTEDBY").toInt(), 1);
    }

    Ward ward;
    QString caption;
    bool memoWasEmpty = false;
    int remarksWindowOpenings = 0;
};

TEST_F(Unposting, ReturnsThePostedSummaryToDraftWithTheRemarksAsTyped)
{
    start();
    select(5021);
    EXPECT_TRUE(ward.workspace->f_Main().Unpost->isEnabled());
    unpost("  Wrong diagnosis entered; to be corrected.  \n");
    EXPECT_EQ(caption, "(ABC) 5021-LAST, FIRST MID");
    EXPECT_TRUE(memoWasEmpty);
    EXPECT_EQ(summaryColumn("CF4POSTED").toString(), "N");
    EXPECT_EQ(summaryColumn("UNPOSTREMARKS").toString(), "  Wrong diagnosis entered; to be corrected.  \n");
    EXPECT_EQ(admissionColumn("CF4POSTED").toString(), "N");
    EXPECT_TRUE(admissionColumn("CF4POSTEDBY").isNull());
    EXPECT_TRUE(admissionColumn("CF4POSTEDDATETIME").isNull());
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "Record has been unposted successfully!");
    ASSERT_TRUE(tav::test::waitForSearch(ward.workspace->f_Main()));
    tav::Query &list = ward.workspace->listData().brw_IpdList;
    EXPECT_EQ(list.value(list.find("ID", 5021), "CF4POSTED").toString(), "N") << "the list was searched again";
    EXPECT_EQ(list.field("ID").toLongLong(), 5021) << "and the unposted admission is still the selected one";
    EXPECT_EQ(ward.workspace->dm_1().session().posted, 0);
}

TEST_F(Unposting, ADraftOrEmptySummaryIsStillUnposted)
{
    ward.addAdmission({5023, "EMPTY", "A", "B", QDateTime(QDate(2021, 5, 4), QTime(8, 0))});
    start();
    for (qint64 id : {5022, 5023}) {
        select(id);
        ward.dialogs->messages.clear();
        unpost("remarks");
        EXPECT_TRUE(caption.isEmpty()) << "the remarks window does not open";
        ASSERT_EQ(ward.dialogs->messages.size(), 1);
        EXPECT_EQ(ward.dialogs->messages.at(0).text, "Record is still unposted!");
    }
    EXPECT_EQ(summaryColumn("CF4POSTED", 5022).toString(), "N");
    EXPECT_TRUE(summaryColumn("UNPOSTREMARKS", 5022).isNull());
}

TEST_F(Unposting, BlankRemarksOrCloseWriteNothing)
{
    start();
    select(5021);
    unpost(" \n\t \n");
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "warning");
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "Remarks cannot be empty!");
    expectStillPosted();

    ward.dialogs->messages.clear();
    unpost("a real reason", false);
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    expectStillPosted();
    EXPECT_FALSE(ward.workspace->listData().qry_RFA.isEditing());
}

TEST_F(Unposting, NeedsTheUnpostRightEvenWhenCalledDirectly)
{
    start("NURSE", "nurse");
    EXPECT_FALSE(ward.workspace->f_Main().Unpost->isEnabled());
    select(5021);
    unpost("posted by mistake");
    ward.workspace->f_Main().UnpostExecute();
    EXPECT_EQ(remarksWindowOpenings, 0) << "the remarks window never opens";
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "warning");
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "Your account has no right to unpost a clinical summary.");
    expectStillPosted();
}

TEST_F(Unposting, AWriteThatFailsKeepsTheWindowOpenWithTheRemarksAsTyped)
{
    start();
    select(5021);
    ward.db.direct().run("CREATE TRIGGER refuse BEFORE UPDATE ON HIS_HOSPITALRECORD "
                         "BEGIN SELECT RAISE(ABORT, 'admission is locked by billing'); END");
    QString afterFailure;
    bool closedAfterFailure = true;
    ward.dialogs->modalHandler = [&](QDialog &dialog) {
        auto &memo = control<QPlainTextEdit>(dialog, "cxMemo1");
        auto &unpostButton = control<QPushButton>(dialog, "unpostButton");
        memo.setPlainText("posted by mistake");
        dialog.setResult(QDialog::Rejected);
        unpostButton.click();
        closedAfterFailure = dialog.result() == QDialog::Accepted;
        afterFailure = memo.toPlainText();
        expectStillPosted();  // neither row changed
        ward.db.direct().run("DROP TRIGGER refuse");
        unpostButton.click();
        return dialog.result();
    };
    ward.workspace->f_Main().Unpost->trigger();
    EXPECT_FALSE(closedAfterFailure);
    EXPECT_EQ(afterFailure, "posted by mistake");
    ASSERT_EQ(ward.dialogs->messages.size(), 2);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains("admission is locked by billing"));
    EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains("Nothing was saved."));
    EXPECT_EQ(ward.dialogs->messages.at(1).text, "Record has been unposted successfully!");
    EXPECT_EQ(summaryColumn("UNPOSTREMARKS").toString(), "posted by mistake");
    EXPECT_EQ(admissionColumn("CF4POSTED").toString(), "N");
}

TEST_F(Unposting, ASummaryThatCannotBeReadIsReportedAndTheNextUnpostingWorks)
{
    start();
    select(5021);
    ward.db.direct().run("ALTER TABLE HIS_PHICCF4 RENAME TO HIS_PHICCF4_AWAY");
    unpost("wrong diagnosis");
    EXPECT_EQ(remarksWindowOpenings, 0);
    ASSERT_EQ(ward.dialogs->messages.size(), 1) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains("HIS_PHICCF4")) << ward.dialogs->messages.at(0).text.toStdString();
    EXPECT_EQ(ward.workspace->listData().brw_IpdList.recordCount(), 2) << "the list stays";

    ward.db.direct().run("ALTER TABLE HIS_PHICCF4_AWAY RENAME TO HIS_PHICCF4");
    ward.dialogs->messages.clear();
    unpost("wrong diagnosis");
    EXPECT_EQ(remarksWindowOpenings, 1);
    EXPECT_TRUE(memoWasEmpty);
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Record has been unposted successfully!"});
    EXPECT_EQ(summaryColumn("UNPOSTREMARKS").toString(), "wrong diagnosis");
}

TEST_F(Unposting, TheSecondOfTwoWorkstationsIsToldItIsAlreadyUnposted)
{
    start();
    select(5021);
    ward.dialogs->modalHandler = [this](QDialog &dialog) {
        control<QPlainTextEdit>(dialog, "cxMemo1").setPlainText("second workstation's reason");
        // Meanwhile the first workstation unposts the same summary.
        ward.db.direct().run("UPDATE HIS_PHICCF4 SET CF4POSTED = 'N', UNPOSTREMARKS = 'first reason'");
        ward.db.direct().run("UPDATE HIS_HOSPITALRECORD SET CF4POSTED = 'N', CF4POSTEDBY = NULL, CF4POSTEDDATETIME = NULL");
        control<QPushButton>(dialog, "unpostButton").click();
        return dialog.result();
    };
    ward.workspace->f_Main().Unpost->trigger();
    EXPECT_EQ(summaryColumn("UNPOSTREMARKS").toString(), "first reason") << "the first one's remarks stay";
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).text,
              "This clinical summary was unposted on another workstation in the meantime. Your remarks were not saved.");
    EXPECT_FALSE(ward.workspace->listData().qry_RFA.hasPendingUpdates());
}

TEST_F(Unposting, TheRemarksWindowTakesTheTypingEveryTime)
{
    start();
    select(5021);
    tav::Tf_UnpostRemarks &window = ward.workspace->f_UnpostRemarks();
    EXPECT_EQ(control<QPushButton>(window, "closeButton").text(), "Close");
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed-size dialog";
    QList<bool> memoFocused;
    ward.dialogs->modalHandler = [&](QDialog &dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        memoFocused << control<QPlainTextEdit>(dialog, "cxMemo1").hasFocus();
        control<QPushButton>(dialog, "closeButton").setFocus();
        control<QPushButton>(dialog, "closeButton").click();
        return dialog.result();
    };
    for (int opening = 0; opening < 2; ++opening)
        ward.workspace->f_Main().Unpost->trigger();
    EXPECT_EQ(memoFocused, (QList<bool>{true, true})) << "after a Close the caret is in the memo again";
}

TEST_F(Unposting, TheRemarksTakeWhatTheColumnHoldsAndNeverHalfACharacter)
{
    start();
    select(5021);
    QStringList kept;
    ward.dialogs->modalHandler = [&](QDialog &dialog) {
        auto &memo = control<QPlainTextEdit>(dialog, "cxMemo1");
        memo.setPlainText(QString(600, QLatin1Char('x')));
        kept << memo.toPlainText();
        memo.setPlainText(QString(499, QLatin1Char('y')) + QStringLiteral("\U0001F600"));
        kept << memo.toPlainText();
        return int(QDialog::Rejected);
    };
    ward.workspace->f_Main().Unpost->trigger();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0), QString(500, QLatin1Char('x')));
    EXPECT_EQ(kept.at(1), kept.at(0)) << "a character the database cannot store is refused, not cut in half";
    ASSERT_EQ(ward.dialogs->messages.size(), 2);
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "The database holds at most 500 characters here; the rest was not taken.");
    EXPECT_TRUE(ward.dialogs->messages.at(1).text.startsWith("The database cannot store \"\U0001F600\""));
    expectStillPosted();
}

}  // namespace
