#include "data/dberror.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datagrid.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
        tav::Query &list = ward.workspace->dm_1().query("brw_IpdList");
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
            memoWasEmpty = window.cxMemo1->toPlainText().isEmpty();
            window.cxMemo1->setPlainText(remarks);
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
    tav::Query &list = ward.workspace->dm_1().query("brw_IpdList");
    EXPECT_EQ(list.value(list.find("ID", 5021), "CF4POSTED").toString(), "N") << "the list was searched again";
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
    EXPECT_FALSE(ward.workspace->dm_1().query("qry_RFA").isEditing());
}

TEST_F(Unposting, NeedsTheUnpostRightEvenWhenCalledDirectly)
{
    start("NURSE", "nurse");
    EXPECT_FALSE(ward.workspace->f_Main().Unpost->isEnabled());
    select(5021);
    ward.dialogs->modalHandler = [](QDialog &) {
        return int(QDialog::Accepted);
    };
    ward.workspace->f_Main().UnpostExecute();
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "warning");
    expectStillPosted();
}

TEST_F(Unposting, BothRowsChangeOrNeither)
{
    start();
    select(5021);
    ward.db.direct().run("CREATE TRIGGER refuse BEFORE UPDATE ON HIS_HOSPITALRECORD "
                         "BEGIN SELECT RAISE(ABORT, 'admission is locked by billing'); END");
    EXPECT_THROW(unpost("posted by mistake"), tav::DbError);
    expectStillPosted();
    EXPECT_FALSE(ward.dialogs->texts().contains("Record has been unposted successfully!"));

    ward.db.direct().run("DROP TRIGGER refuse");
    unpost("posted by mistake");
    EXPECT_EQ(summaryColumn("CF4POSTED").toString(), "N");
    EXPECT_EQ(admissionColumn("CF4POSTED").toString(), "N");
}

TEST_F(Unposting, TheRemarksTakeAtMostTheColumnsWidth)
{
    tav::Tf_UnpostRemarks &window = ward.workspace->f_UnpostRemarks();
    window.cxMemo1->setPlainText(QString(600, QLatin1Char('x')));
    EXPECT_EQ(window.remarks().size(), 500);
    EXPECT_EQ(window.closeButton->text(), "Close");
    EXPECT_EQ(window.unpostButton->text(), "Unpost");
}

}  // namespace
