/*
 * Posts CF4 summaries by clicking the editor's tick box, then checks the dialogs that were shown
 * and the columns that were stored. The fixture seeds complete summaries. A test spoils or changes
 * one thing, calls open() and then post(), and compares the recorded texts with CF4POSTED and its
 * companions. Those columns exist twice, in HIS_PHICCF4 and as a copy in HIS_HOSPITALRECORD, and
 * the tests hold the two in step. Direct statements on the ward's database run before open() to
 * shape the case, or after it to play another workstation or a refusing database.
 */
#include "admission/cf4fields.h"
#include "app/fmain.h"
#include "data/query.h"
#include "editor/fRFA.h"
#include "editor/pages/doctororderspage.h"
#include "support/controls.h"
#include "support/ward.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using tav::test::Ward;

// Distinct keys shared by the seeding and the queries. open() compares against kAdmitted to decide
// which patient list to show, so a further admitted patient would need that choice extended.
constexpr qint64 kDischarged = 9001;
constexpr qint64 kAdmitted = 9002;
constexpr qint64 kOtherDischarged = 9003;

// These texts are compared whole and in order with dialogs->texts(), so a changed word or a
// changed sequence in the editor fails the tests.
const QString kFillRequired = QStringLiteral("Pls. fill in all required fields! Cannot post CF4 at the moment.");
const QString kConfirmation = QStringLiteral("Note: No changes can be made after posting. Do you want to continue?");
const QString kPosted = QStringLiteral("Patient Clinical Summary has been posted successfully!");
const QString kNoMedicine = QStringLiteral("No medicine has been generated!");

// Discharged patients whose CF4s are complete (a well baby: no medicine needed) with a validated
// order, and a patient still admitted; the administrator may post.
class Posting : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QDateTime admitted(QDate(2021, 5, 3), QTime(7, 15));
        const QDateTime discharged(QDate(2021, 5, 14), QTime(15, 45));
        // The first two rows carry a discharge time. The third leaves it out, and that alone makes
        // kAdmitted the patient who is still in.
        ward.addAdmission({kDischarged, "TAN", "ROSA", "UY", admitted, discharged});
        ward.addAdmission({kOtherDischarged, "LIM", "ANA", "GO", admitted, discharged});
        ward.addAdmission({kAdmitted, "REYES", "ANA", "LIM", admitted});
        for (qint64 admission : {kDischarged, kOtherDischarged, kAdmitted}) {
            // The summary has to exist before completeSummary(): its UPDATE would match no row and
            // raise no error, and the tests would then fail far from the cause.
            ward.addSummary(admission, "N");
            completeSummary(admission);
            addOrder(admission, "Y");
        }
    }

    // Every section of the CF4 filled in as the hospital requires.
    void completeSummary(qint64 admission)
    {
        // Collects the SET list of one UPDATE: the fixed columns, then a single tick from each
        // group in the CF4 field tables. WB = 'Y' is what lets a summary without medicine go on to
        // the confirmation; the case that sets it to 'N' stops there.
        QStringList assignments{"HISTORYOFPRESENTILLNESS = 'THREE DAYS OF FEVER'", "OBAPPLICABLE = 'Y'", "WB = 'Y'",
                                QStringLiteral("%1 = 'Y'").arg(tav::cf4::pastHistory().first().column),
                                QStringLiteral("%1 = 'Y'").arg(tav::cf4::signsAndSymptoms().first().column)};
        // Walks the field tables rather than a written list, so an examined system added there is
        // filled here too.
        for (const tav::cf4::ExamSystem &system : tav::cf4::examSystems())
            assignments << QStringLiteral("%1 = 'Y'").arg(system.entries.first().column);
        for (const tav::cf4::VitalSign &vital : tav::cf4::vitalSigns())
            assignments << QStringLiteral("%1 = 80").arg(vital.column);
        // Column names cannot be bound as parameters, so they are put into the text; the id is
        // bound.
        ward.db.direct().execute(QStringLiteral("UPDATE HIS_PHICCF4 SET %1 WHERE HOSPITALRECORDID = :id").arg(assignments.join(", ")),
                                 {{":id", admission}});
        // The chief complaint is kept on the admission's row, not on the CF4's, hence a second
        // statement.
        ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = 'FEVER' WHERE ID = :id", {{":id", admission}});
    }
    void addOrder(qint64 admission, const QVariant &validated)
    {
        ward.db.direct().execute("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DOCTORSORDER, VALIDATE, CANCELLED) "
                                 "VALUES (:id, 'CBC', :validated, 'N')",
                                 {{":id", admission}, {":validated", validated}});
    }
    // Can be called several times in a test, but the login counts only in the first call, because
    // the workspace starts once. A failed ASSERT here leaves just this helper; the test body
    // carries on after it.
    void open(qint64 admission, const QString &login = "ADMIN", const QString &password = "admin")
    {
        if (!started) {
            ASSERT_EQ(ward.startUp(login, password), tav::Workspace::StartUp::Ready);
            started = true;
        }
        // The discharged patients are on the list of discharges.
        tav::Tf_Main &main = ward.workspace->f_Main();
        // Button 0 goes with kAdmitted and button 1 with the two discharged patients. The list is
        // chosen first, then searched, and only then is the admission opened.
        main.admittedOrDischarged->button(admission == kAdmitted ? 0 : 1)->setChecked(true);
        main.search(QString());
        ASSERT_TRUE(ward.openInEditor(admission));
        // Drops whatever starting and opening reported, so that texts() later holds the messages
        // of the posting alone.
        ward.dialogs->messages.clear();
    }
    // Ticks "POST CLINICAL SUMMARY" and answers the confirmation.
    void post(bool answer = true)
    {
        // Assigning replaces an answer left over from an earlier post() that stopped before its
        // confirmation.
        ward.dialogs->answers = {answer};
        editor().postBox->click();
    }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    // Reads the database and not the editor's row, so it tells what is really stored.
    QVariant summaryColumn(const QString &column, qint64 admission)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id").arg(column), {{":id", admission}});
    }
    QVariant admissionColumn(const QString &column, qint64 admission)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_HOSPITALRECORD WHERE ID = :id").arg(column), {{":id", admission}});
    }
    // Expects the given admission to be the one open in the editor, since the box is read there.
    // Comparing for "not Y" lets both 'N' and NULL count as unposted.
    void expectUnposted(qint64 admission)
    {
        EXPECT_NE(summaryColumn("CF4POSTED", admission).toString(), "Y");
        EXPECT_NE(admissionColumn("CF4POSTED", admission).toString(), "Y");
        EXPECT_FALSE(editor().postBox->isChecked());
    }
    qint64 userId(const QString &login)
    {
        // An unknown login yields 0 here, because a null value converts to 0.
        return ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = :login", {{":login", login}}).toLongLong();
    }

    Ward ward;
    // GoogleTest builds a new fixture for each test, so every test begins with a fresh ward and
    // this flag false.
    bool started = false;
};

TEST_F(Posting, ACompleteSummaryIsPostedWithTheAdmissionsCopyAtOnce)
{
    open(kDischarged);
    // The second taken off tolerates a stored time slightly behind the clock read here.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    post();
    // The missing medicine is announced even for a well baby, but it does not stop the posting.
    EXPECT_EQ(ward.dialogs->texts(), (QStringList{kNoMedicine, kConfirmation, kPosted}));

    EXPECT_EQ(summaryColumn("CF4POSTED", kDischarged).toString(), "Y");
    EXPECT_EQ(summaryColumn("CF4POSTEDBY", kDischarged).toLongLong(), userId("ADMIN"));
    const QDateTime postedAt = summaryColumn("CF4POSTEDDATETIME", kDischarged).toDateTime();
    EXPECT_GE(postedAt, before);
    // Other modules read the admission's copy: it is there before the editor closes.
    EXPECT_EQ(admissionColumn("CF4POSTED", kDischarged).toString(), "Y");
    EXPECT_EQ(admissionColumn("CF4POSTEDBY", kDischarged).toLongLong(), userId("ADMIN"));
    // Compared with the summary's own time, not with the clock: both rows must carry the same
    // moment.
    EXPECT_EQ(admissionColumn("CF4POSTEDDATETIME", kDischarged).toDateTime(), postedAt);

    // Read-only from now on.
    EXPECT_TRUE(editor().postBox->isChecked());
    EXPECT_FALSE(editor().postBox->isEnabled());
    EXPECT_EQ(editor().pages->currentIndex(), 0);
    EXPECT_FALSE(tav::test::control<QPlainTextEdit>(*editor().pages->widget(0), "HISTORYOFPRESENTILLNESS").isEnabled());
    EXPECT_FALSE(editor().findChild<tav::DoctorOrdersPage *>()->addButton->isEnabled());
    // Cleared so that the check after close() sees only what closing itself reports.
    ward.dialogs->messages.clear();
    editor().close();
    EXPECT_EQ(admissionColumn("CF4POSTED", kDischarged).toString(), "Y");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << "nothing was left unstored";
}

TEST_F(Posting, StopsAtTheFirstSectionThatFailsOrWhenThePatientIsStillAdmitted)
{
    struct Case {
        const char *name;
        qint64 admission;
        const char *change;  // run on the database before the editor opens
        QStringList messages;
    };
    // In the second case both the complaint and the pain site are missing, yet the expected text
    // names the complaint alone: the checks end at the first failing section. The complaint is a
    // single blank there, so blanks count as empty.
    const QList<Case> cases = {
        {"still admitted", kAdmitted, "", {"Patient is not yet discharged! Cannot post CF4 at the moment."}},
        {"no chief complaint, and a pain without its site",
         kDischarged,
         "UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = ' '; UPDATE HIS_PHICCF4 SET PAIN = 'Y', PAIN_SITE = NULL",
         {"The following fields are required: \r\n\r\n*CHIEF COMPLAINT\r\n", kFillRequired}},
        {"an order not validated",
         kDischarged,
         "UPDATE HIS_DOCTORSORDER SET VALIDATE = 'N'",
         {"There is/are still invalidated Dr's order found! Pls. validate all orders.", kFillRequired}},
        {"no medicine and no category", kDischarged, "UPDATE HIS_PHICCF4 SET WB = 'N'", {kNoMedicine, kFillRequired}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second case splits into two statements, and the empty change of the first case gives
        // none. No literal in these statements may hold a semicolon.
        for (const QString &statement : QString(c.change).split(';', Qt::SkipEmptyParts))
            ward.db.direct().run(statement.trimmed());
        open(c.admission);
        post();
        EXPECT_EQ(ward.dialogs->texts(), c.messages);
        expectUnposted(c.admission);
        // A failed check must leave the box usable, so the user can correct the CF4 and tick
        // again.
        EXPECT_TRUE(editor().postBox->isEnabled());
        editor().close();
        // Undoes the case just run: PAIN and VALIDATE here, WB and the chief complaint through
        // completeSummary(). A new case that spoils another column needs its own repair.
        ward.db.direct().run("UPDATE HIS_PHICCF4 SET PAIN = 'N'");
        ward.db.direct().run("UPDATE HIS_DOCTORSORDER SET VALIDATE = 'Y'");
        completeSummary(kDischarged);
    }
}

TEST_F(Posting, AnnouncesItsStoreOnlyWhileTheSaveButtonStoredLast)
{
    struct Case {
        const char *name;
        std::function<void(tav::Tf_RFA &)> before;  // what the user does after opening
        QStringList messages;
    };
    // The store made while posting is announced only in the "Save" case. A change of page or a
    // trip to another document after Save silences it.
    const QList<Case> cases = {
        {"nothing", [](tav::Tf_RFA &) {}, {kNoMedicine, kConfirmation}},
        {"Save", [](tav::Tf_RFA &editor) { editor.saveButton->click(); }, {kNoMedicine, "Updated successfully", kConfirmation}},
        {"Save, then another CF4 page",
         [](tav::Tf_RFA &editor) {
             editor.saveButton->click();
             editor.pages->setCurrentIndex(1);
         },
         {kNoMedicine, kConfirmation}},
        {"Save, then the discharge summary and back",
         [](tav::Tf_RFA &editor) {
             editor.saveButton->click();
             tav::test::control<QPushButton>(editor, "cxButton16").click();
             tav::test::control<QPushButton>(editor, "cxButton15").click();
         },
         {kNoMedicine, kConfirmation}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(kDischarged);
        c.before(editor());
        // Removes the message of the Save click itself; an "Updated successfully" found later
        // comes from the posting.
        ward.dialogs->messages.clear();
        // Answering No keeps the summary a draft, so the next case can try to post the same
        // admission.
        post(false);
        EXPECT_EQ(ward.dialogs->texts(), c.messages);
        editor().close();
    }
}

TEST_F(Posting, TheTickIsTakenBackBeforeTheUserIsToldWhy)
{
    open(kAdmitted);
    // Starts as true so that the test also fails when no message appears and the hook never runs.
    bool tickedUnderTheWarning = true;
    ward.dialogs->onMessage = [&](const tav::test::RecordingDialogs::Message &) {
        tickedUnderTheWarning = editor().postBox->isChecked();
    };
    post();
    EXPECT_EQ(ward.dialogs->texts(), QStringList({"Patient is not yet discharged! Cannot post CF4 at the moment."}));
    EXPECT_FALSE(tickedUnderTheWarning);
    EXPECT_FALSE(editor().postBox->isChecked());
}

TEST_F(Posting, NoAtTheConfirmationLeavesTheSummaryADraft)
{
    open(kDischarged);
    post(false);
    EXPECT_EQ(ward.dialogs->texts(), (QStringList{kNoMedicine, kConfirmation}));
    expectUnposted(kDischarged);
    EXPECT_TRUE(editor().postBox->isEnabled());
}

TEST_F(Posting, TheChecksReadTheOpenAdmissionsOrders)
{
    // The orders of the admission opened before are loaded when the next one opens.
    open(kOtherDischarged);
    editor().pages->setCurrentIndex(tav::Tf_RFA::kOrdersTab);
    editor().close();
    // Only the second admission loses its orders. Had the checks used the rows loaded for the
    // first one, they would find its validated order and go on to the confirmation.
    ward.db.direct().execute("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = :id", {{":id", kDischarged}});
    open(kDischarged);
    post();
    EXPECT_EQ(ward.dialogs->texts(), (QStringList{"No data provided for Doctor's order!", kFillRequired}));
    expectUnposted(kDischarged);
}

TEST_F(Posting, OnlyAnAccountThatMayPostPosts)
{
    open(kDischarged, "NURSE", "nurse");
    EXPECT_FALSE(editor().postBox->isVisible());
    // click() ignores visibility, so the silence that follows shows that more than hiding the box
    // keeps this account from posting.
    post();
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    expectUnposted(kDischarged);
}

TEST_F(Posting, ARefusedCopyLeavesBothUnposted)
{
    open(kDischarged);
    // The trigger fails the update of the admission's copy. SQLite's ABORT undoes only the failing
    // statement, so if the summary was written first, the posting has to take that back itself.
    ward.db.direct().run("CREATE TRIGGER REFUSE_COPY BEFORE UPDATE OF CF4POSTED ON HIS_HOSPITALRECORD WHEN NEW.CF4POSTED = 'Y' "
                         "BEGIN SELECT RAISE(ABORT, 'the admission is locked'); END");
    post();
    // The notice, the question and then the error; the size is asserted before last() is used.
    ASSERT_EQ(ward.dialogs->messages.size(), 3);
    EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.last().text.contains("the admission is locked"));
    expectUnposted(kDischarged);
    EXPECT_TRUE(editor().postBox->isEnabled());
}

TEST_F(Posting, AStaleDraftOnAnotherWorkstationDoesNotUnpostTheAdmission)
{
    ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CF4POSTEDBY = NULL, CF4POSTEDDATETIME = '2021-05-01 10:00:00.000' "
                             "WHERE ID = :id",
                             {{":id", kDischarged}});
    open(kDischarged);
    // NULL was seeded and 0 is found, so the copying has already run by now, while the seeded time
    // stayed as it was.
    EXPECT_EQ(admissionColumn("CF4POSTEDBY", kDischarged), 0) << "a summary never posted copies no poster as 0";
    EXPECT_EQ(admissionColumn("CF4POSTEDDATETIME", kDischarged).toDateTime(), QDateTime(QDate(2021, 5, 1), QTime(10, 0)))
        << "nor a posting time";
    // Another workstation posts the summary while this one still shows it as a draft.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y', CF4POSTEDBY = 5 WHERE HOSPITALRECORDID = :id",
                             {{":id", kDischarged}});
    ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CF4POSTED = 'Y', CF4POSTEDBY = 5 WHERE ID = :id", {{":id", kDischarged}});
    // The editor still holds the draft. Copying it on closing would overwrite the 'Y' and the
    // poster 5 set above.
    editor().close();
    EXPECT_EQ(admissionColumn("CF4POSTED", kDischarged).toString(), "Y");
    EXPECT_EQ(admissionColumn("CF4POSTEDBY", kDischarged).toLongLong(), 5);
}

}  // namespace
