/*
 * Drives the clinical summary editor through its own widgets against a ward database built for the
 * test, then checks both what the screen shows and what was stored. The fixture seeds admissions,
 * summaries and a physician's account; a test then calls start() to sign in, open() to reach the
 * editor from the patient list, and types, clicks or closes. Answers to logins and questions are
 * queued before the action that raises them, and the messages shown are read back from the ward's
 * dialogs. Stored values are read with separate SQL, so a value that stayed in the editor's data
 * sets does not pass as saved. A derived fixture adds a second workstation on the same ward for
 * edits that cross.
 */
#include "data/datetext.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/sqllog.h"
#include "data/typedtext.h"
#include "editor/fRFA.h"
#include "platform/workstationaddress.h"
#include "support/controls.h"
#include "support/searchwait.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/markedlook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::Ward;

// Ids of the admissions that SetUp seeds. It gives 7002 a summary row with "N" and 7003 one with
// "Y"; 7001 and 7004 start without a row in HIS_PHICCF4, so opening 7001 has to create one.
constexpr qint64 kNewAdmission = 7001;
constexpr qint64 kDraftAdmission = 7002;
constexpr qint64 kPostedAdmission = 7003;
constexpr qint64 kDischargedAdmission = 7004;

// A control of an editor's CF4 tabs or of its frame: the companion documents' tabs name some of
// theirs after the same columns (HISTORYOFPRESENTILLNESS, CHIEFCOMPLAINT).
template <typename Control>
Control &fieldOf(tav::Tf_RFA &window, const char *name)
{
    // The CF4 tabs run from 0 to kDrugsTab inclusive and are searched in that order, the first
    // match winning. Searching the whole window at once could return the box of a companion
    // document that has the same name.
    for (int tab = 0; tab <= tav::Tf_RFA::kDrugsTab; ++tab) {
        if (auto *found = window.pages->widget(tab)->findChild<Control *>(QLatin1String(name)))
            return *found;
    }
    // Reached for names that no CF4 tab holds, such as btnSave or the document buttons in the
    // frame.
    return control<Control>(window, name);
}

// A ward with three admissions (one without a CF4, one drafted, one posted), a physician who can
// be the TAV, and the editor opened from the patient list as a user would.
class Editor : public ::testing::Test {
protected:
    // Runs before each test of the fixture. The admissions go in first, because the summaries and
    // the chief complaint set further down refer to them by id.
    void SetUp() override
    {
        ward.addAdmission({kNewAdmission, "DELA CRUZ", "JUAN", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(8, 30))});
        ward.addAdmission({kDraftAdmission, "REYES", "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addAdmission({kDischargedAdmission, "TAN", "ROSA", "UY", QDateTime(QDate(2021, 5, 3), QTime(7, 15)),
                           QDateTime(QDate(2021, 5, 14), QTime(15, 45))});
        ward.addAdmission({kPostedAdmission, "SANTOS", "PEDRO", "CRUZ", QDateTime(QDate(2021, 5, 12), QTime(10, 0))});
        ward.addSummary(kDraftAdmission, "N");
        ward.addSummary(kPostedAdmission, "Y");
        // The chief complaint belongs to the hospital record, not to the CF4 row. With FEVER
        // seeded here, the draft's chief complaint is not among the missing fields when a tab is
        // left.
        ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = 'FEVER' WHERE ID = :id", {{":id", kDraftAdmission}});
        ward.addAccount("DOC", "doc", "DR. GARCIA, LUIS");
        // The account needs a PFID to count as a physician: the test of the TAV list expects a
        // single entry and expects it to be DOC.
        ward.db.direct().run("UPDATE USERADMIN SET PFID = 31 WHERE LOGINNAME = 'DOC'");
    }

    // Signs in at the ward's first workstation. A failed ASSERT in a helper ends the helper and
    // not the test that called it, so the first failure reported is the one to look at.
    void start(const QString &login = "ADMIN", const QString &password = "admin")
    {
        ASSERT_EQ(ward.startUp(login, password), tav::Workspace::StartUp::Ready);
        // Messages from the sign-in are dropped here, which lets a test compare the complete list
        // of messages with what its own steps should produce.
        ward.dialogs->messages.clear();
    }
    // Tests that expect the opening to succeed go through here. The one that expects the opening's
    // store to be refused calls ward.openInEditor itself and does not assert its result.
    void open(qint64 admission) { ASSERT_TRUE(ward.openInEditor(admission)); }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    template <typename Control>
    Control &field(const char *name)
    {
        return fieldOf<Control>(editor(), name);
    }
    // The column goes into the SQL as text, since a bound value cannot stand for a column name;
    // the admission's id is bound. This also lets callers pass an expression such as COUNT(*),
    // which gives 0 instead of null when the admission has no summary.
    QVariant summaryColumn(const QString &column, qint64 admission)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id").arg(column), {{":id", admission}});
    }
    qint64 userId(const QString &login)
    {
        return ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = :login", {{":login", login}}).toLongLong();
    }
    // Types into a text control and leaves it, as a user would.
    void type(QWidget &box, const QString &text)
    {
        // Real key events are sent so that the box's own input rules apply, which setPlainText
        // would pass by. Moving the focus to btnSave leaves the box without pressing the button.
        // The text is added to what the box already holds, so a test that replaces a value has to
        // empty the box first.
        box.setFocus();
        QTest::keyClicks(&box, text);
        field<QPushButton>("btnSave").setFocus();
    }

    // Googletest builds a new fixture object for each test, so the ward and its rows start afresh
    // and no test depends on what another one stored.
    Ward ward;
};

// The record holder's name is the account's, which may be longer than the stamp's column: at
// the column's width it is stamped whole, one character more is cut to the width.
TEST_F(Editor, TheRecordHoldersNameIsStampedWholeAtItsWidthAndCutOneCharacterBeyond)
{
    // The width is taken from the schema, so the test follows the column if it is resized. With a
    // width of 50, the first name is 50 letters and is stored whole; the second is 50 times B and
    // a C, 51 in all, and is stored as the 50 B.
    const int width = tav::Schema::textWidth("HIS_PHICCF4", "RECORDHOLDERNAME");
    const QString fits = QString(width, QLatin1Char('A'));
    const QString beyond = QString(width, QLatin1Char('B')) + QLatin1Char('C');
    ward.addAccount("FITS", "fits", fits);
    ward.addAccount("BEYOND", "beyond", beyond);
    start("FITS", "fits");
    open(kNewAdmission);
    // Both accounts stay signed in at the same time, one at each workstation, and each opens a
    // different admission. On the same admission the second stamp would replace the first before
    // it could be checked.
    tav::test::Workstation second(ward);
    ASSERT_EQ(second.startUp("BEYOND", "beyond"), tav::Workspace::StartUp::Ready);
    ASSERT_TRUE(second.openInEditor(kDraftAdmission));
    EXPECT_EQ(summaryColumn("RECORDHOLDERNAME", kNewAdmission).toString(), fits);
    EXPECT_EQ(summaryColumn("RECORDHOLDERNAME", kDraftAdmission).toString(), beyond.left(width));
}

TEST_F(Editor, OpeningANewAdmissionStoresItsSummaryAtOnceSilently)
{
    start();
    open(kNewAdmission);

    EXPECT_EQ(summaryColumn("COUNT(*)", kNewAdmission).toInt(), 1);
    EXPECT_EQ(summaryColumn("CREATEDBY", kNewAdmission).toLongLong(), userId("ADMIN"));
    EXPECT_FALSE(summaryColumn("CREATEDDATETIME", kNewAdmission).isNull());
    // A summary created by the opening carries the CREATED columns alone. A value in UPDATEDBY
    // would mean that the row was written a second time as a change.
    EXPECT_TRUE(summaryColumn("UPDATEDBY", kNewAdmission).isNull());
    EXPECT_EQ(summaryColumn("OBAPPLICABLE", kNewAdmission).toString(), "Y");
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kNewAdmission).toLongLong(), userId("ADMIN"));
    EXPECT_EQ(summaryColumn("RECORDHOLDERNAME", kNewAdmission).toString(), "SYSTEM ADMINISTRATOR");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
    // The companion documents are started, not stored.
    for (const char *table : {"HIS_PHICDISCHARGESUMMARY", "HIS_PHICOB", "HIS_PHICMEDABSTRACT", "HIS_PHICPCR", "HIS_PHICCF3"})
        EXPECT_EQ(ward.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
    // The default is present in the data set although the table was just shown to hold no row, so
    // a started document lives in memory until something stores it.
    EXPECT_EQ(editor().data().qry_CF3.text("DEVORIENTATION"), "N");

    EXPECT_TRUE(field<QCheckBox>("OBAPPLICABLE").isChecked()) << "NOT APPLICABLE starts ticked";
    EXPECT_EQ(editor().patientLabel->text(), "(IPD) 7001-DELA CRUZ, JUAN SANTOS");
    EXPECT_FALSE(editor().dischargedLabel->isVisible()) << "still admitted";
    EXPECT_EQ(editor().pages->currentIndex(), 0);
    // The list's refresh timer rests while the editor is open, so the list does not search again
    // underneath it.
    EXPECT_FALSE(ward.workspace->f_Main().tmr_Refresh.isActive());
    EXPECT_EQ(ward.workspace->dm_1().session().hospid, kNewAdmission);
}

TEST_F(Editor, OpeningAStoredSummaryStampsItAndShowsTheDischarge)
{
    start();
    open(kDraftAdmission);

    EXPECT_EQ(summaryColumn("COUNT(*)", kDraftAdmission).toInt(), 1);
    // Only the holder's stamp: no value of the summary changed.
    EXPECT_TRUE(summaryColumn("UPDATEDBY", kDraftAdmission).isNull());
    // Opening a draft does write to its row, but the holder's columns are kept apart from the
    // audit columns. If the stamp counted as a change, merely looking at a summary would name the
    // reader as its last editor.
    EXPECT_TRUE(summaryColumn("UPDATEDDATETIME", kDraftAdmission).isNull());
    EXPECT_TRUE(summaryColumn("CREATEDBY", kDraftAdmission).isNull());
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kDraftAdmission).toLongLong(), userId("ADMIN"));
    EXPECT_EQ(field<QPlainTextEdit>("CHIEFCOMPLAINT").toPlainText(), "FEVER");
    EXPECT_FALSE(editor().holderNotice->isVisible());
    editor().close();

    // A discharged patient, from the list of discharges.
    tav::Tf_Main &main = ward.workspace->f_Main();
    // The list shows either admitted or discharged patients. The choice alone is not relied on
    // here: the search after it fills the list before the discharged admission is opened from it.
    main.admittedOrDischarged->button(1)->setChecked(true);
    main.search(QString());
    open(kDischargedAdmission);
    EXPECT_TRUE(editor().dischargedLabel->isVisible());
    // SetUp gave this admission a discharge at 15:45 on 14 May 2021; the label shows month first
    // and a twelve-hour clock, hence 03:45 PM.
    EXPECT_EQ(editor().dischargedLabel->text(), "05/14/2021 03:45 PM");
    EXPECT_EQ(editor().admittedLabel->text(), "05/03/2021 07:15 AM");
}

// The opening's own store writes onto the CF4 row the opening has just read and keeps the rows as
// they then stand; a later store reads the row again first, so that what another workstation
// stored meanwhile is written on, and both rows again after it.
TEST_F(Editor, OnlyTheOpeningsOwnStoreTakesTheRowsAsTheOpeningReadThem)
{
    start();
    QStringList statements;
    // Records the text of the statements as they run. simplified() folds line breaks and repeated
    // spaces into single spaces, so the patterns below match however the SQL is laid out in the
    // code.
    tav::setStatementObserver([&statements](const QString &text, const QVariantMap &) { statements << text.simplified(); });
    // Counts the recorded statements that contain a piece of text. It does not look at the kind of
    // statement, so the patterns have to be specific enough to match the reads meant.
    const auto reads = [&statements](const char *text) {
        return std::count_if(statements.begin(), statements.end(), [text](const QString &s) { return s.contains(QLatin1String(text)); });
    };
    // The three patterns tell the reads apart: the summary by its own id, the summary by its
    // admission, and the hospital record. The second includes its ORDER BY, which summaryColumn's
    // similar query lacks.
    const char *summaryById = "FROM HIS_PHICCF4 WHERE ID = :id";
    const char *summaryOfAdmission = "FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id ORDER BY ID";
    const char *admissionRow = "WHERE H.ID = :id";
    open(kDraftAdmission);
    // Counts whatever SELECT touches the summary table, in any form. Together with the exact
    // patterns this catches an additional read that was merely worded differently.
    const auto readsOfSummaries = std::count_if(statements.begin(), statements.end(), [](const QString &s) {
        return s.startsWith(QLatin1String("SELECT")) && s.contains(QLatin1String("FROM HIS_PHICCF4"));
    });
    EXPECT_EQ(readsOfSummaries, 2) << "the admission's summaries (another holder's stamp among them), then the one edited";
    EXPECT_EQ(reads(summaryById), 1) << statements.join('\n').toStdString();
    EXPECT_EQ(reads(summaryOfAdmission), 0);
    EXPECT_EQ(reads(admissionRow), 1);
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kDraftAdmission).toLongLong(), userId("ADMIN"));
    // Cleared after the check above, so that what follows counts the Save's reads and nothing from
    // the opening.
    statements.clear();
    editor().saveButton->click();
    EXPECT_EQ(reads(summaryById), 1) << "the Save reads the row as stored now";
    EXPECT_EQ(reads(summaryOfAdmission), 1);
    EXPECT_EQ(reads(admissionRow), 1);
    // The observer writes into the local list by reference, so it has to be removed before the
    // test returns and the list is gone.
    tav::setStatementObserver({});
    editor().close();
    EXPECT_TRUE(editor().isHidden()) << "nothing unstored is asked about";
    EXPECT_TRUE(summaryColumn("RECORDHOLDERID", kDraftAdmission).isNull()) << "the stamp the opening left is released";
}

TEST_F(Editor, SaveStoresWhatWasTypedAndSaysSoAfterTheWrite)
{
    start();
    open(kDraftAdmission);
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "TWO DAYS OF FEVER");
    // Set without giving the box the focus, so there is no leaving of the box that could write the
    // value; the Save has to pick it up by itself.
    field<QPlainTextEdit>("CHIEFCOMPLAINT").setPlainText("HIGH FEVER");
    field<QCheckBox>("PMH_ASTHMA").click();
    field<QCheckBox>("PMH_HERNIA").click();
    field<QPushButton>("btnSave").click();

    // The medicine record is saved first: this patient has none yet.
    EXPECT_EQ(ward.dialogs->texts(), (QStringList{"No medicine record to save!", "Updated successfully"}));
    EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "TWO DAYS OF FEVER");
    // The history is one text made from the ticked boxes, each adding its word followed by "; ".
    // Asthma and hernia therefore give "ASTHMA; HERNIA; ", the last separator included.
    EXPECT_EQ(summaryColumn("PERTINENTMEDHISTORY", kDraftAdmission).toString(), "ASTHMA; HERNIA; ");
    // The chief complaint is edited on a CF4 tab but stored in the hospital record, so the Save
    // writes two tables. trimmed() keeps padding of the column out of the comparison.
    EXPECT_EQ(
        ward.db.scalar("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = :id", {{":id", kDraftAdmission}}).toString().trimmed(),
        "HIGH FEVER");
}

TEST_F(Editor, APostedSummaryIsReadOnlyAndSaveWritesNothing)
{
    start();
    open(kPostedAdmission);
    // Read after the opening and before the Save, so that an equal value afterwards speaks for the
    // Save alone.
    const QVariant stamped = summaryColumn("UPDATEDDATETIME", kPostedAdmission);
    field<QPushButton>("btnSave").click();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"This clinical summary is posted and cannot be changed: there was nothing to save."})
        << "nothing was saved, and nothing is said to be";
    EXPECT_EQ(summaryColumn("UPDATEDDATETIME", kPostedAdmission), stamped);

    // Each tab is shown before it is checked, so that rules applied when a page comes up have run.
    // Check boxes, one-line boxes and memos are examined; other widgets, such as labels and
    // buttons, are passed over.
    for (int tab = 0; tab < 4; ++tab) {
        editor().pages->setCurrentIndex(tab);
        for (QWidget *input : editor().pages->widget(tab)->findChildren<QWidget *>()) {
            if (qobject_cast<QCheckBox *>(input) || qobject_cast<QLineEdit *>(input) || qobject_cast<QPlainTextEdit *>(input)) {
                EXPECT_FALSE(input->isEnabled()) << "tab " << tab << ": " << input->objectName().toStdString();
            }
        }
    }
}

TEST_F(Editor, ChangingTabsStoresTheSummaryAndWarnsOfWhatTheTabStillNeeds)
{
    start();
    open(kDraftAdmission);
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "COUGH");
    field<QCheckBox>("OBAPPLICABLE").click();  // ticked: the OB/GYN history is not required
    // The change of tab does the work of this test: it stores the row and then checks the tab that
    // was left, with no press of Save.
    editor().pages->setCurrentIndex(1);
    EXPECT_EQ(editor().pages->currentIndex(), 1) << "a warning never stops the tab change";
    EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "COUGH");
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.first().caption, "REASON FOR ADMISSON");
    // One field is missing. The illness history was just typed, the chief complaint was seeded as
    // FEVER and the OB/GYN history is ticked as not applicable, which leaves the past medical
    // history.
    EXPECT_EQ(ward.dialogs->messages.first().text, "The following fields are required: \r\n\r\n*PERTINENT PAST MEDICAL HISTORY\r\n");
}

TEST_F(Editor, ClosingReleasesTheStampAndRefreshesTheList)
{
    start();
    open(kDraftAdmission);
    // Changes the name behind the open editor. The list still holds REYES, so finding REYES-LIM
    // there later proves that it was searched again.
    ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET LASTNAME = 'REYES-LIM' WHERE ID = :id", {{":id", kDraftAdmission}});
    field<QPushButton>("cxButton2").click();

    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << "nothing was typed: no question";
    EXPECT_TRUE(summaryColumn("RECORDHOLDERID", kDraftAdmission).isNull());
    EXPECT_TRUE(summaryColumn("RECORDHOLDERNAME", kDraftAdmission).isNull());
    EXPECT_TRUE(summaryColumn("RECORDHOLDERTIME", kDraftAdmission).isNull());
    // The search that closing starts may still be running when close returns, so the list is read
    // once it has finished.
    ASSERT_TRUE(tav::test::waitForSearch(ward.workspace->f_Main()));
    tav::Query &list = ward.workspace->listData().brw_IpdList;
    EXPECT_EQ(list.text("LASTNAME"), "REYES-LIM") << "the list was searched again, the admission kept selected";

    // The box is ticked while no editor is open, so the timer has reason to run. The opening must
    // halt it and the closing must start it again.
    ward.workspace->f_Main().autoRefreshBox->setChecked(true);
    open(kDraftAdmission);
    EXPECT_FALSE(ward.workspace->f_Main().tmr_Refresh.isActive()) << "resting while the editor is open";
    editor().close();
    EXPECT_TRUE(ward.workspace->f_Main().tmr_Refresh.isActive()) << "with Auto-Refresh the timer takes over";
}

TEST_F(Editor, ClosingWithUnstoredChangesAsks)
{
    // One round for each answer to the question: whether the memo reaches the database and whether
    // the window goes away. Yes stores and closes, No closes without storing, Cancel does neither.
    struct Case {
        tav::Answer answer;
        bool stored;
        bool closed;
    };
    start();
    for (const Case &c :
         {Case{tav::Answer::Yes, true, true}, Case{tav::Answer::No, false, true}, Case{tav::Answer::Cancel, false, false}}) {
        SCOPED_TRACE(int(c.answer));
        // Yes and No leave the editor closed, so the next round opens it again. Cancel comes last
        // because it leaves the editor open with its change still unstored.
        if (!editor().isVisible())
            open(kDraftAdmission);
        ward.dialogs->messages.clear();
        auto &memo = field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS");
        // The text carries the answer's number, so it differs from what an earlier round stored.
        // With one fixed text, the No round would find the stored value equal to the typed one and
        // there would be nothing to ask about.
        memo.setPlainText(QStringLiteral("NOTE %1").arg(int(c.answer)));  // not left yet: still counts
        ward.dialogs->choices = {c.answer};
        editor().close();
        EXPECT_EQ(ward.dialogs->texts(), QStringList{"Save changes?"});
        // Compares two truths: whether the stored text equals the memo, and whether this answer
        // should have stored it. The memo can still be read after the closing because the window
        // is hidden, not destroyed.
        EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString() == memo.toPlainText(), c.stored);
        EXPECT_EQ(editor().isHidden(), c.closed);
    }
}

TEST_F(Editor, ASummaryPostedElsewhereIsNotOverwritten)
{
    start();
    open(kDraftAdmission);
    // The editor read the row as a draft, so its own copy still allows changes. The refusal can
    // come only from checking the stored row at the time of the Save.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kDraftAdmission}});
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "LATE NOTE");
    field<QPushButton>("btnSave").click();

    // After the medicine record's own word, the refusal.
    ASSERT_EQ(ward.dialogs->messages.size(), 2);
    EXPECT_EQ(ward.dialogs->messages.last().kind, "warning");
    EXPECT_TRUE(ward.dialogs->messages.last().text.contains("posted or removed at another workstation"));
    EXPECT_TRUE(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).isNull());
    // After the refusal the editor shows the stored row in place of its own copy: the posting box
    // is ticked, the memo is closed and the late note is gone from it.
    EXPECT_TRUE(editor().postBox->isChecked());
    EXPECT_FALSE(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").isEnabled()) << "shown read-only, as stored";
    EXPECT_TRUE(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").toPlainText().isEmpty());
}

TEST_F(Editor, AccountsWithoutRightsSeeLess)
{
    // ADMIN and NURSE come with the ward; this third account is added here because it must see
    // fewer documents than either of them.
    ward.addAccount("RX", "rx", "PHARMACIST", "N", "N", "Y");
    struct Case {
        const char *login;
        const char *password;
        bool documents;
        bool posting;
    };
    for (const Case &c : {Case{"ADMIN", "admin", true, true}, Case{"NURSE", "nurse", true, false}, Case{"RX", "rx", false, false}}) {
        SCOPED_TRACE(c.login);
        start(c.login, c.password);
        open(kDraftAdmission);
        EXPECT_TRUE(field<QPushButton>("cxButton15").isVisible());
        EXPECT_EQ(field<QPushButton>("cxButton16").isVisible(), c.documents);
        EXPECT_EQ(editor().postBox->isVisible(), c.posting);
        EXPECT_EQ(editor().printButton->isVisible(), c.posting);
        // Closed before the next account signs in, so each round builds the window's rights anew
        // and releases the stamp of the previous user.
        editor().close();
    }
}

TEST_F(Editor, AnotherUsersStampIsShownWithoutStoppingTheOpening)
{
    // The stamp is put in place before the opening. Holder 99 is no account the test adds: the
    // notice is made from the name, address and time kept in the row itself.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = 99, RECORDHOLDERNAME = 'DR. SANTOS', RECORDHOLDERIP = '10.0.0.7', "
                             "RECORDHOLDERTIME = '2021-05-15 08:05:00.000' WHERE HOSPITALRECORDID = :id",
                             {{":id", kDraftAdmission}});
    start();
    open(kDraftAdmission);
    EXPECT_TRUE(editor().holderNotice->isVisible());
    EXPECT_EQ(editor().holderNotice->text(), "Also opened by DR. SANTOS at 10.0.0.7 since 05/15/2021 08:05 AM");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    // Opening replaces the other holder's stamp with the user's own, which is why the notice has
    // to be made from the values as they were before.
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kDraftAdmission).toLongLong(), userId("ADMIN")) << "the last saver holds it";

    // Whoever took the row meanwhile keeps the stamp when this editor closes.
    ward.db.direct().run("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = 99");
    editor().close();
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kDraftAdmission).toLongLong(), 99);
}

TEST_F(Editor, ChoosingTheTavStoresItsName)
{
    start();
    open(kDraftAdmission);
    auto &tav = *editor().tavLookup;
    EXPECT_FALSE(tav.isEnabled()) << "only Override opens the list";
    // The login's answer is set before the click, because the click itself asks for it.
    ward.answerLogin("ADMIN", "admin");
    editor().overrideButton->click();
    ASSERT_TRUE(tav.isEnabled());
    ASSERT_EQ(tav.count(), 1) << "physicians only";
    tav.setCurrentIndex(0);
    // Qt emits activated when a user picks an entry and not when code sets the index, so the
    // signal is sent by hand. The choice is stored at once: no Save follows before the columns are
    // checked.
    emit tav.activated(0);
    EXPECT_EQ(summaryColumn("TAVID", kDraftAdmission).toLongLong(), userId("DOC"));
    EXPECT_EQ(summaryColumn("TAVNAME", kDraftAdmission).toString().trimmed(), "DR. GARCIA, LUIS");
}

TEST_F(Editor, ThePagesFollowTheirRules)
{
    start();
    open(kDraftAdmission);
    // NOT APPLICABLE unticked: the OB/GYN history opens and its empty fields are marked.
    auto &notApplicable = field<QCheckBox>("OBAPPLICABLE");
    // The state of the box in a seeded draft is not taken for granted; the test brings it to
    // unticked whichever way it started.
    if (notApplicable.isChecked())
        notApplicable.click();
    EXPECT_TRUE(field<QLineEdit>("GRAVIDITY").isEnabled());
    EXPECT_TRUE(tav::isMarked(&field<QLineEdit>("GRAVIDITY")));
    type(field<QLineEdit>("GRAVIDITY"), "3");
    EXPECT_FALSE(tav::isMarked(&field<QLineEdit>("GRAVIDITY")));
    // Ticking NOT APPLICABLE again empties the field as well as closing it. The pain site below
    // differs: it is closed but keeps its text.
    notApplicable.click();
    EXPECT_FALSE(field<QLineEdit>("GRAVIDITY").isEnabled());
    EXPECT_TRUE(field<QLineEdit>("GRAVIDITY").text().isEmpty());

    // Pain ticked: its site opens, marked while empty; unticked, it closes and keeps its text.
    editor().pages->setCurrentIndex(1);
    field<QCheckBox>("PAIN").click();
    auto &site = field<QLineEdit>("PAIN_SITE");
    EXPECT_TRUE(site.isEnabled());
    EXPECT_TRUE(tav::isMarked(&site));
    type(site, "EPIGASTRIC");
    field<QCheckBox>("PAIN").click();
    EXPECT_FALSE(site.isEnabled());
    EXPECT_EQ(site.text(), "EPIGASTRIC");

    // The normal box of a system against its findings.
    editor().pages->setCurrentIndex(2);
    // The exclusion works both ways. A finding closes the normal box, removing the finding opens
    // it again, and ticking the normal box then closes the findings and their free text.
    field<QCheckBox>("CVSMURMUR").click();
    EXPECT_FALSE(field<QCheckBox>("CVSEN").isEnabled());
    field<QCheckBox>("CVSMURMUR").click();
    EXPECT_TRUE(field<QCheckBox>("CVSEN").isEnabled());
    field<QCheckBox>("CVSEN").click();
    EXPECT_FALSE(field<QCheckBox>("CVSMURMUR").isEnabled());
    EXPECT_FALSE(field<QPlainTextEdit>("CVSOTHERS").isEnabled());

    // The temperature takes a number only; an apostrophe is warned about.
    auto &temperature = field<QLineEdit>("VITALTEMP");
    ward.dialogs->messages.clear();  // the tabs left warned of their required fields
    temperature.setFocus();
    // Traced key by key: the leading point is refused, 3 and 7 are taken, the letter is refused,
    // the point and the 5 are taken, and the second point and the apostrophe are refused. That
    // leaves 37.5. One message appears, for the apostrophe; the other keys are dropped silently.
    QTest::keyClicks(&temperature, ".37a.5.'");
    EXPECT_EQ(temperature.text(), "37.5");
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"System cannot allow these special characters! [&&,<,\",']"});

    // The temperature box still has the focus here, so the change of tab has to bring its value
    // into the row before storing it.
    editor().pages->setCurrentIndex(3);
    EXPECT_EQ(summaryColumn("VITALTEMP", kDraftAdmission).toString(), "37.5");
    EXPECT_EQ(summaryColumn("CVSEN", kDraftAdmission).toString(), "Y");
    EXPECT_EQ(summaryColumn("PAIN_SITE", kDraftAdmission).toString(), "EPIGASTRIC");
    EXPECT_EQ(summaryColumn("PAINOTH", kDraftAdmission).toString(), "EPIGASTRIC") << "the printed copy";
}

TEST_F(Editor, EscapeClosesAsTheCloseButtonDoes)
{
    start();
    open(kDraftAdmission);
    // The key goes to the window itself, not to a box on a page, and must take the same path as
    // the button, including the release of the stamp.
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_TRUE(editor().isHidden());
    EXPECT_TRUE(summaryColumn("RECORDHOLDERID", kDraftAdmission).isNull()) << "the stamp is released";
}

// Enter in a one-line box of any document moves on to the next field and writes what was typed
// there, as leaving the box does; it never presses a button of the window.
TEST_F(Editor, EnterInABoxMovesToTheNextFieldAndNeverSwitchesTheDocument)
{
    start();
    open(kDraftAdmission);
    // In a Qt dialog, Enter presses the default button, and a push button with autoDefault can
    // take that part. One such button would turn Enter in a box into a click.
    for (const QPushButton *button : editor().findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString() << " presses at Enter";
    // Returns an action to run later, so the button is looked up when a case is shown and not
    // while the table is built. The name is kept as a pointer, which is sound for the string
    // literals passed here.
    const auto click = [this](const char *button) -> std::function<void()> {
        return [this, button] {
            control<QPushButton>(editor(), button).click();
        };
    };
    // One row for each document tried: how to show it, the tab and box to type in, the document
    // number expected to stay, and where the value should be found, first in the data set and then
    // in the table. The key column is listed because the tables name it differently.
    struct Case {
        const char *name;
        std::function<void()> show;  // as its button in the document column does
        int tab;
        const char *box;
        const char *typed;
        int report;
        tav::Query *dataSet;
        const char *table;
        const char *admissionColumn;
        const char *column;
    };
    tav::EditorData &data = editor().data();
    const Case cases[] = {
        {"a vital sign", click("cxButton15"), 2, "SYSTOLIC", "120", 1, &data.qry_RFA, "HIS_PHICCF4", "HOSPITALRECORDID", "SYSTOLIC"},
        {"a box of the patient's clinical record", click("cxButton18"), 10, "BP", "120/80", 4, &data.qry_PCR, "HIS_PHICPCR", "HOSPRECID",
         "BP"},
        {"the nurse on duty of the referral form", [this] { control<QAction>(editor(), "REFFERALFORM1").trigger(); },
         tav::Tf_RFA::kReferralFormTab, "qry_refForm.RHCINURSE", "SANTOS, MARIA RN", 7, &data.qry_refForm, "HIS_REFFERALFORM", "HOSPRECID",
         "RHCINURSE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        editor().pages->setCurrentIndex(c.tab);
        // Cleared after the document and tab are in place, since leaving the earlier tab may have
        // warned of its required fields.
        ward.dialogs->messages.clear();
        // The box is looked up within the page shown, because another document may have a box of
        // the same name.
        QWidget &page = *editor().pages->widget(c.tab);
        auto &box = control<QLineEdit>(page, c.box);
        box.setFocus();
        // Typed without the helper type(), which would move the focus itself and so hide whether
        // Enter did it.
        QTest::keyClicks(&box, QLatin1String(c.typed));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), &box) << "the caret moved on";
        EXPECT_TRUE(page.isAncestorOf(QApplication::focusWidget())) << "to the next field of the page";
        EXPECT_EQ(editor().state().report(), tav::Document(c.report)) << "the document shown stays";
        EXPECT_EQ(editor().pages->currentIndex(), c.tab);
        EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
        // Checked before Save is pressed: Enter alone must have moved the text from the box into
        // the data set. The query after Save then proves that it also reached the table.
        EXPECT_EQ(c.dataSet->field(QLatin1String(c.column)).toString(), c.typed) << "written as leaving the box writes it";
        control<QPushButton>(editor(), "btnSave").click();
        const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(c.column, c.table, c.admissionColumn);
        EXPECT_EQ(ward.db.scalar(stored, {{":id", kDraftAdmission}}).toString(), c.typed);
    }

    // Enter in a memo is a new line.
    click("cxButton15")();
    editor().pages->setCurrentIndex(0);
    auto &memo = field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS");
    memo.setFocus();
    // The memo is emptied first, as keys are added to the text that is there and the comparison is
    // with the whole text.
    memo.clear();
    QTest::keyClicks(&memo, "FEVER");
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "COUGH");
    EXPECT_EQ(memo.toPlainText(), "FEVER\nCOUGH");
    EXPECT_EQ(QApplication::focusWidget(), &memo);

    // Enter on a check box moves on and leaves it as it was: it never posts.
    auto &post = field<QCheckBox>("cxDBCheckBox1");
    post.setFocus();
    // Makes sure that the box really had the focus. Otherwise the later check that the focus is
    // elsewhere would pass without Enter having done anything.
    ASSERT_EQ(QApplication::focusWidget(), &post);
    ward.dialogs->messages.clear();
    QTest::keyClick(&post, Qt::Key_Return);
    EXPECT_FALSE(post.isChecked());
    EXPECT_NE(QApplication::focusWidget(), &post);
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
}

TEST_F(Editor, APasteIntoAVitalSignIsTakenOnlyAsTypingWouldTakeIt)
{
    start();
    open(kDraftAdmission);
    editor().pages->setCurrentIndex(2);
    ward.dialogs->messages.clear();
    for (const char *column : {"HEIGHT", "SYSTOLIC"}) {
        SCOPED_TRACE(column);
        auto &box = field<QLineEdit>(column);
        // Texts that a simple conversion to a number would not sort out: inf, nan and -5 convert
        // to a double, 1e400 lies beyond a double's range and 1,5 uses a comma. Each is refused
        // whole, so 1,5 does not end up as 15.
        for (const char *pasted : {"inf", "-5", "nan", "1e400", "1,5"}) {
            box.setFocus();
            box.clear();
            QGuiApplication::clipboard()->setText(QLatin1String(pasted));
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box.text(), "") << pasted;
        }
        // Five refused pastes give five warnings. The messages are cleared next, so the second
        // column starts its count from zero.
        EXPECT_EQ(ward.dialogs->texts().count(tav::kNumbersOnlyWarning), 5);
        ward.dialogs->messages.clear();
        // The counterpart of the refusals: a plain decimal is pasted, taken and stored, so the box
        // does not simply reject pasting.
        QGuiApplication::clipboard()->setText("152.5");
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        field<QPushButton>("btnSave").click();
        EXPECT_EQ(summaryColumn(QLatin1String(column), kDraftAdmission).toString(), "152.5");
    }
}

TEST_F(Editor, PrintShowsTheDisplayedCf4)
{
    start();
    open(kDraftAdmission);
    QString shown;
    // The handler takes the place of showing the dialog, so the test does not wait for a user. It
    // notes the class name and returns 0, the value of QDialog::Rejected, and nothing is printed.
    ward.dialogs->modalHandler = [&shown](QDialog &dialog) {
        shown = dialog.metaObject()->className();
        return 0;
    };
    ASSERT_EQ(editor().printButton->text(), "Print CF4");
    editor().printButton->click();
    EXPECT_EQ(shown, "QPrintPreviewDialog");
}

TEST_F(Editor, ASummaryCreatedMeanwhileElsewhereIsTheOneContinued)
{
    start();
    tav::Query &list = ward.workspace->listData().brw_IpdList;
    ASSERT_TRUE(list.locate("ID", kNewAdmission));
    // The patient is opened in the editor's state and not through the window, which leaves a
    // summary started but not yet stored. That gap is needed for the other workstation's row to
    // arrive in.
    editor().state().openPatient(kNewAdmission);
    // Another workstation opened the same admission a moment earlier and stored its row.
    ward.addSummary(kNewAdmission, "N");
    ASSERT_TRUE(editor().SaveExecute());
    EXPECT_EQ(summaryColumn("COUNT(*)", kNewAdmission).toInt(), 1);
    // UPDATEDBY is set, so the store continued the row it found. With the count of 1 this rules
    // out a second summary for the admission.
    EXPECT_EQ(summaryColumn("UPDATEDBY", kNewAdmission).toLongLong(), userId("ADMIN"));
}

TEST(WorkstationAddress, TheLastIPv4AddressOfTheListCounts)
{
    using tav::lastIPv4Address;
    // With no address, or with IPv6 ones alone, the result is an empty text. In the mixed list the
    // later of the two IPv4 entries is returned although an IPv6 one follows it: the position
    // among IPv4 addresses decides.
    EXPECT_EQ(lastIPv4Address({}), "");
    EXPECT_EQ(lastIPv4Address({QHostAddress("::1")}), "");
    EXPECT_EQ(lastIPv4Address({QHostAddress("192.168.1.20"), QHostAddress("fe80::1"), QHostAddress("10.0.0.7"), QHostAddress("::1")}),
              "10.0.0.7");
}

TEST_F(Editor, AFailedOverrideClosesTheEditorBeforeTheProgramEnds)
{
    start();
    open(kDraftAdmission);
    field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").setPlainText("SEEN AT 9 AM");
    ward.answerLogin("ADMIN", "wrong");
    // The failed login closes the editor, and the closing asks about the memo set above. Yes is
    // queued here to let it store the text before the program ends.
    ward.dialogs->choices = {tav::Answer::Yes};
    editor().overrideButton->click();
    EXPECT_TRUE(ward.dialogs->texts().contains("Save changes?"));
    EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "SEEN AT 9 AM") << "nothing typed is lost";
    EXPECT_TRUE(summaryColumn("RECORDHOLDERID", kDraftAdmission).isNull()) << "the stamp is released";
    EXPECT_TRUE(ward.workspace->programEnded());
}

TEST_F(Editor, OverrideWithoutAValidLoginLeavesTheTavClosed)
{
    start();
    open(kDraftAdmission);
    field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").setPlainText("PENDING");
    ward.answerLogin("ADMIN", "wrong");
    // The same failed login with the question cancelled. The closing is called off, and with it
    // the end of the program, while the TAV list stays closed because no login succeeded.
    ward.dialogs->choices = {tav::Answer::Cancel};
    editor().overrideButton->click();
    EXPECT_TRUE(editor().isVisible()) << "the user kept the editor open";
    EXPECT_FALSE(ward.workspace->programEnded());
    EXPECT_FALSE(editor().tavLookup->isEnabled());
}

TEST_F(Editor, TheStampIsReleasedAfterAnOverrideByAnotherAccount)
{
    start();
    open(kDraftAdmission);
    ward.answerLogin("DOC", "doc");
    editor().overrideButton->click();
    // The session now belongs to DOC, while the stamp was written for ADMIN. Releasing by the
    // current user would miss it, so the editor has to go by the stamp it wrote.
    ASSERT_EQ(ward.workspace->dm_1().session().userid, userId("DOC"));
    editor().close();
    EXPECT_TRUE(summaryColumn("RECORDHOLDERID", kDraftAdmission).isNull());
}

TEST_F(Editor, OpeningAPostedSummaryOnlyNamesItsHolder)
{
    // The value and its printed copy are made to differ on purpose. If opening a posted summary
    // rebuilt the copies, SYSTOLICBP would turn from 110 into 120.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET SYSTOLIC = '120', SYSTOLICBP = '110' WHERE HOSPITALRECORDID = :id",
                             {{":id", kPostedAdmission}});
    start();
    open(kDraftAdmission);
    // The draft is opened first to put a mark on the empty memo. The memo of the posted summary is
    // the same widget, so a mark that was not cleared would show there.
    EXPECT_TRUE(tav::isMarked(&field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS")));
    editor().close();
    open(kPostedAdmission);
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kPostedAdmission).toLongLong(), userId("ADMIN"));
    EXPECT_TRUE(summaryColumn("UPDATEDBY", kPostedAdmission).isNull()) << "a final document keeps its audit";
    EXPECT_EQ(summaryColumn("SYSTOLICBP", kPostedAdmission).toString(), "110") << "and its printed copies";
    EXPECT_FALSE(tav::isMarked(&field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"))) << "no marks from the last patient";
}

TEST_F(Editor, ATavChosenAfterThePostingElsewhereIsNotStored)
{
    start();
    open(kDraftAdmission);
    ward.answerLogin("ADMIN", "admin");
    editor().overrideButton->click();
    // The list was opened while the summary was still a draft, so the lookup is enabled and lets
    // the choice through. The posting must be noticed when the choice is stored.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kDraftAdmission}});
    auto &tav = *editor().tavLookup;
    tav.setCurrentIndex(0);
    emit tav.activated(0);
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.first().kind, "warning");
    EXPECT_TRUE(summaryColumn("TAVID", kDraftAdmission).isNull());
    EXPECT_TRUE(editor().postBox->isChecked()) << "shown as stored";
}

TEST_F(Editor, EnterOnTheSelectedPatientOpensIt)
{
    start();
    tav::Query &list = ward.workspace->listData().brw_IpdList;
    ASSERT_TRUE(list.locate("ID", kDraftAdmission));
    auto &grid = control<tav::DataGrid>(ward.workspace->f_Main(), "cxGrid1");
    // The data set and the grid are placed on the same row, so that the patient Enter opens is the
    // one the test looked up.
    grid.setCurrentDataRow(list.recNo());
    ward.workspace->f_Main().show();
    // Qt delivers the keyboard focus to the active window, so the main window is made active
    // before its grid asks for the focus.
    QApplication::setActiveWindow(&ward.workspace->f_Main());
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().state().refid, kDraftAdmission);
}

}  // namespace

namespace {

// Empties a text box as a user does (select all, delete) and leaves it.
void empty(QWidget &box, QWidget &next)
{
    // Key events are used so that the box handles the deletion as its own input, and the last step
    // leaves it so that the empty value is written. The next widget must be a different one that
    // can take the focus.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    next.setFocus();
}

TEST_F(Editor, ClosingAsksOnlyWhenAValueDiffersFromTheStoredOneAndAnUnchangedRowIsNotStampedAgain)
{
    start();
    open(kDraftAdmission);
    // Looking at every companion document, and back at the CF4, changes nothing.
    for (const char *button : {"cxButton16", "cxButton17", "cxButton19", "cxButton18", "cxButton12", "cxButton15"})
        field<QPushButton>(button).click();
    // Read after every document has been shown once, when the medical abstract may already have
    // been stored. The second showing is then compared with this value.
    const QVariant abstractStamp = ward.db.scalar("SELECT CREATEDDATETIME FROM HIS_PHICMEDABSTRACT");
    for (const char *button : {"cxButton17", "cxButton16", "cxButton15"})
        field<QPushButton>(button).click();
    EXPECT_TRUE(ward.db.scalar("SELECT UPDATEDBYID FROM HIS_PHICMEDABSTRACT").isNull()) << "shown again, not stamped again";
    EXPECT_EQ(ward.db.scalar("SELECT CREATEDDATETIME FROM HIS_PHICMEDABSTRACT"), abstractStamp);
    // Clears what the visits to the pages reported, so that the messages left after the closing
    // come from the closing.
    ward.dialogs->messages.clear();
    editor().close();
    EXPECT_TRUE(editor().isHidden());
    EXPECT_FALSE(ward.dialogs->texts().contains("Save changes?")) << ward.dialogs->texts().join('|').toStdString();

    // Right after Save nothing differs; a second Save of the same values stamps nothing.
    open(kDraftAdmission);
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "COUGH");
    field<QPushButton>("btnSave").click();
    const QVariant updated = summaryColumn("UPDATEDDATETIME", kDraftAdmission);
    EXPECT_FALSE(updated.isNull());
    field<QPushButton>("btnSave").click();
    // The second Save finds the same values and leaves the time alone, so UPDATEDDATETIME tells
    // when the summary changed and not when the button was last pressed.
    EXPECT_EQ(summaryColumn("UPDATEDDATETIME", kDraftAdmission), updated);
    ward.dialogs->messages.clear();
    editor().close();
    EXPECT_TRUE(editor().isHidden());
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();

    // A value typed and typed back is no change either.
    open(kDraftAdmission);
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "S");
    // The S was written when type() left the box, and the Backspace then restores the earlier
    // text. The closing stays silent only if values are compared, not if a box is merely
    // remembered as touched.
    QTest::keyClick(&field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), Qt::Key_Backspace);
    ward.dialogs->messages.clear();
    editor().close();
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
}

TEST_F(Editor, EmptiedVitalSignsAreStoredAsNullAndCountAsMissing)
{
    // The vital signs are filled in beforehand, so a null afterwards comes from the emptying and
    // was not there from the start.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET SYSTOLIC = '120', DIALOTIC = '80', VITALHR = '88', VITALRR = '20', "
                             "VITALTEMP = '37.5' WHERE HOSPITALRECORDID = :id",
                             {{":id", kDraftAdmission}});
    start();
    open(kDraftAdmission);
    editor().pages->setCurrentIndex(2);
    ward.dialogs->messages.clear();
    const QStringList vitals{"SYSTOLIC", "DIALOTIC", "VITALHR", "VITALRR", "VITALTEMP"};
    // The byte array made from the column's name is a temporary; it lives until the end of this
    // statement, which is long enough for the lookup that reads it.
    for (const QString &column : vitals)
        empty(field<QLineEdit>(column.toLatin1().constData()), field<QPushButton>("btnSave"));
    editor().pages->setCurrentIndex(3);

    for (const QString &column : vitals)
        EXPECT_TRUE(summaryColumn(column, kDraftAdmission).isNull()) << column.toStdString();
    // The printed copy follows its source: once SYSTOLIC is null, SYSTOLICBP must not keep an
    // older reading.
    EXPECT_TRUE(summaryColumn("SYSTOLICBP", kDraftAdmission).isNull());
    const QStringList texts = ward.dialogs->texts();
    // Other messages may accompany the change of tab, so the list is searched for the one about
    // vital signs. Two of its five fields are checked by name, the first and the last emptied.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &text) {
        return text.startsWith("Vital Signs have no data for the ff. required fields: ") && text.contains("*BP SYSTOLIC") &&
               text.contains("*TEMPERATURE");
    })) << texts.join('|').toStdString();
}

TEST_F(Editor, TheFirstStoreOfANewSummaryAfterARefusedOneCreatesIt)
{
    // A SQLite trigger that fails each insert into the table with the given text. The drafts were
    // inserted by SetUp before it exists, and it is dropped later to let the Save through.
    ward.db.direct().run("CREATE TRIGGER REFUSE_CF4 BEFORE INSERT ON HIS_PHICCF4 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    start();
    // The opening's own store is refused: the message, and the editor shows what it started.
    ward.dialogs->messages.clear();
    ward.openInEditor(kNewAdmission);
    ASSERT_FALSE(ward.dialogs->messages.isEmpty());
    EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.last().text.contains("the disk is full")) << ward.dialogs->texts().join('|').toStdString();
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(summaryColumn("COUNT(*)", kNewAdmission).toInt(), 0);

    ward.db.direct().run("DROP TRIGGER REFUSE_CF4");
    ward.dialogs->messages.clear();
    field<QPushButton>("btnSave").click();
    // The Save must still insert. Had the refused attempt been remembered as done, it would try to
    // update a row that does not exist; the message and the CREATED columns show that it did not.
    EXPECT_TRUE(ward.dialogs->texts().contains("Created successfully")) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(summaryColumn("COUNT(*)", kNewAdmission).toInt(), 1);
    EXPECT_EQ(summaryColumn("CREATEDBY", kNewAdmission).toLongLong(), userId("ADMIN"));
    EXPECT_FALSE(summaryColumn("CREATEDDATETIME", kNewAdmission).isNull());
    EXPECT_TRUE(summaryColumn("UPDATEDBY", kNewAdmission).isNull());
    EXPECT_TRUE(summaryColumn("UPDATEDDATETIME", kNewAdmission).isNull());
}

// Two workstations with the same draft open, as the ward has them.
class TwoWorkstations : public Editor {
protected:
    void SetUp() override
    {
        // The base comes first, as it inserts the summary that the next statement changes. Value
        // and copy start equal at 120, so a later difference comes from the test.
        Editor::SetUp();
        ward.db.direct().execute("UPDATE HIS_PHICCF4 SET SYSTOLIC = '120', SYSTOLICBP = '120' WHERE HOSPITALRECORDID = :id",
                                 {{":id", kDraftAdmission}});
    }
    // By default the two users differ, so UPDATEDBY and the texts of messages tell which
    // workstation stored last. One test passes ADMIN twice to take that difference away.
    void startBoth(const QString &secondLogin = "NURSE", const QString &secondPassword = "nurse")
    {
        start();
        ASSERT_EQ(second.startUp(secondLogin, secondPassword), tav::Workspace::StartUp::Ready);
    }
    // The order matters: the second workstation opens last and so holds the stamp. Both editors
    // now have the row as it was before either changed it.
    void openBoth()
    {
        open(kDraftAdmission);
        ASSERT_TRUE(second.openInEditor(kDraftAdmission));
        second.dialogs->messages.clear();
    }
    tav::Tf_RFA &secondEditor() { return second.workspace->f_RFA(); }
    template <typename Control>
    Control &secondField(const char *name)
    {
        return fieldOf<Control>(secondEditor(), name);
    }
    // As type(), but the focus goes to the Save button of the window given. With the first
    // editor's button the second window's box would not be left properly.
    void typeAt(tav::Tf_RFA &window, QWidget &box, const QString &text)
    {
        box.setFocus();
        QTest::keyClicks(&box, text);
        control<QPushButton>(window, "btnSave").setFocus();
    }

    // Declared in the derived class, so it is built after the ward it refers to and destroyed
    // before it.
    tav::test::Workstation second{ward};
};

TEST_F(TwoWorkstations, TheCopiesAndTheHistoryAreMadeFromTheRowAsItWillBeStored)
{
    startBoth();
    openBoth();
    // A ticks Malaria, changes the systolic and saves.
    field<QCheckBox>("PMH_MALARIA").click();
    editor().pages->setCurrentIndex(2);
    auto &systolic = field<QLineEdit>("SYSTOLIC");
    empty(systolic, field<QPushButton>("btnSave"));
    type(systolic, "130");
    field<QPushButton>("btnSave").click();
    ASSERT_EQ(summaryColumn("SYSTOLIC", kDraftAdmission).toString(), "130");

    // B, opened before, changes something else and changes tab.
    typeAt(secondEditor(), secondField<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "COUGH");
    // The second editor read 120 and has not been told of the 130. Its store must take the row as
    // it stands now, write its own memo onto it and make the copies from the result, or the copy
    // would fall back to 120.
    secondEditor().pages->setCurrentIndex(1);

    EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "COUGH");
    EXPECT_EQ(summaryColumn("SYSTOLIC", kDraftAdmission).toString(), "130");
    EXPECT_EQ(summaryColumn("SYSTOLICBP", kDraftAdmission).toString(), "130");
    EXPECT_EQ(summaryColumn("PMH_MALARIA", kDraftAdmission).toString(), "Y");
    EXPECT_TRUE(summaryColumn("PERTINENTMEDHISTORY", kDraftAdmission).toString().contains("MALARIA"));
    EXPECT_EQ(summaryColumn("UPDATEDBY", kDraftAdmission).toLongLong(), userId("NURSE"));
    EXPECT_EQ(secondField<QLineEdit>("SYSTOLIC").text(), "130") << "B shows the row as it is stored now";
    // The two users changed different columns, so the changes fit together and no question is
    // raised. A question is kept for the case where both changed the same value.
    for (const auto &message : second.dialogs->messages)
        EXPECT_NE(message.kind, "confirm") << message.text.toStdString();
}

TEST_F(TwoWorkstations, AValueStoredElsewhereSinceItWasReadIsNotOverwrittenSilently)
{
    // The user's choice after the refusal: true takes over the stored text, false keeps the typed
    // one on the screen. The text is what the memo shows afterwards.
    struct Case {
        bool reload;
        const char *shownAfter;
    };
    startBoth();
    for (const Case &c : {Case{true, "FEVER"}, Case{false, "COUGH"}}) {
        SCOPED_TRACE(c.reload);
        // Each round starts with an empty history that both editors then read. Without this, the
        // second round would begin with the text stored by the first.
        ward.db.direct().execute("UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = NULL WHERE HOSPITALRECORDID = :id",
                                 {{":id", kDraftAdmission}});
        openBoth();
        type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "FEVER");
        field<QPushButton>("btnSave").click();
        ASSERT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "FEVER");

        auto &history = secondField<QPlainTextEdit>("HISTORYOFPRESENTILLNESS");
        typeAt(secondEditor(), history, "COUGH");
        // Queued before the Save, which raises the question.
        second.dialogs->answers = {c.reload};
        second.dialogs->messages.clear();
        control<QPushButton>(secondEditor(), "btnSave").click();

        ASSERT_FALSE(second.dialogs->messages.isEmpty());
        const auto &refusal = second.dialogs->messages.last();
        EXPECT_EQ(refusal.kind, "confirm");
        EXPECT_TRUE(refusal.text.startsWith("SYSTEM ADMINISTRATOR saved this clinical summary at another workstation on "))
            << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.contains(
            tav::dateTimeText(summaryColumn("UPDATEDDATETIME", kDraftAdmission).toDateTime())));
        EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "FEVER") << "nothing overwritten";
        EXPECT_FALSE(second.dialogs->texts().contains("Updated successfully"));
        EXPECT_EQ(history.toPlainText(), c.shownAfter);

        // Kept on the screen, the next save stores it.
        if (!c.reload) {
            // The refusal has told the user of the other text, so saving once more counts as a
            // decision and replaces FEVER with COUGH.
            control<QPushButton>(secondEditor(), "btnSave").click();
            EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "COUGH");
        }
        // Answers the question in case the closing asks about unstored text. Both editors are
        // closed so that the next round opens and reads the row afresh.
        second.dialogs->choices = {tav::Answer::No};
        secondEditor().close();
        editor().close();
    }
}

TEST_F(TwoWorkstations, ClosingReleasesOnlyThisWorkstationsOwnStamp)
{
    // The same account at two workstations that share one address (a shared terminal).
    startBoth("ADMIN", "admin");
    openBoth();
    // The second workstation opened last, so the stamp in the row is its own. Account and address
    // are the same for both, which leaves the time to tell the two stamps apart.
    const QVariant secondStamp = summaryColumn("RECORDHOLDERTIME", kDraftAdmission);
    editor().close();
    EXPECT_TRUE(editor().isHidden());
    EXPECT_EQ(summaryColumn("RECORDHOLDERID", kDraftAdmission).toLongLong(), userId("ADMIN"));
    EXPECT_EQ(summaryColumn("RECORDHOLDERTIME", kDraftAdmission), secondStamp) << "the other workstation still holds it";

    secondEditor().close();
    EXPECT_TRUE(summaryColumn("RECORDHOLDERID", kDraftAdmission).isNull());
    EXPECT_TRUE(summaryColumn("RECORDHOLDERTIME", kDraftAdmission).isNull());
}

}  // namespace

// The server refuses every change of a CF4 row (a locked record, a full disk).
void refuseSummaryUpdates(Ward &ward)
{
    // The trigger fails every update of the table, the holder's stamp included. Tests therefore
    // call this after open(), whose own stamp has to go through. Dropping REFUSE_CF4 makes the
    // table writable again.
    ward.db.direct().run("CREATE TRIGGER REFUSE_CF4 BEFORE UPDATE ON HIS_PHICCF4 BEGIN SELECT RAISE(ABORT, 'the record is locked'); END");
}

TEST_F(Editor, ARefusedStoreAtATabChangeIsToldAndTheTabLeftIsShownAgainWithWhatWasTyped)
{
    start();
    open(kDraftAdmission);
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "COUGH");
    refuseSummaryUpdates(ward);
    ward.dialogs->messages.clear();
    editor().pages->setCurrentIndex(1);

    ASSERT_EQ(ward.dialogs->messages.size(), 1) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(ward.dialogs->messages.first().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.first().text.contains("the record is locked"));
    // Qt has already changed the tab when the store fails, so the editor must go back. Staying on
    // the new tab would suggest that the old one had been stored.
    EXPECT_EQ(editor().pages->currentIndex(), 0) << "the tab left is shown again";
    EXPECT_TRUE(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").isEnabled()) << "its rules ran: an unposted summary is editable";
    EXPECT_EQ(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").toPlainText(), "COUGH");
    EXPECT_NE(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "COUGH");

    // Once the server takes it, the next tab change stores what was typed.
    ward.db.direct().run("DROP TRIGGER REFUSE_CF4");
    ward.dialogs->messages.clear();
    // The same step once more, with nothing retyped: the text must have survived the refusal and
    // still count as unstored.
    editor().pages->setCurrentIndex(1);
    EXPECT_EQ(editor().pages->currentIndex(), 1);
    EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "COUGH");
}

TEST_F(Editor, ARefusedSaveIsToldAndNothingIsSaidToBeSaved)
{
    start();
    open(kDraftAdmission);
    type(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS"), "COUGH");
    refuseSummaryUpdates(ward);
    ward.dialogs->messages.clear();
    field<QPushButton>("btnSave").click();

    ASSERT_FALSE(ward.dialogs->messages.isEmpty());
    // The last message is examined because the Save can report on the medicine record before it
    // comes to the summary.
    EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.last().text.contains("the record is locked"));
    EXPECT_FALSE(ward.dialogs->texts().contains("Updated successfully"));
    // The button and the memo must be usable again after the failure, or the user could not repeat
    // the Save that follows here.
    EXPECT_TRUE(field<QPushButton>("btnSave").isEnabled());
    EXPECT_TRUE(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").isEnabled());
    EXPECT_EQ(field<QPlainTextEdit>("HISTORYOFPRESENTILLNESS").toPlainText(), "COUGH");

    ward.db.direct().run("DROP TRIGGER REFUSE_CF4");
    ward.dialogs->messages.clear();
    field<QPushButton>("btnSave").click();
    EXPECT_TRUE(ward.dialogs->texts().contains("Updated successfully")) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(summaryColumn("HISTORYOFPRESENTILLNESS", kDraftAdmission).toString(), "COUGH");
}

TEST_F(Editor, ARefusedStoreAtADocumentSwitchLeavesTheDocumentColumnAsItWas)
{
    start();
    open(kDraftAdmission);
    editor().pages->setCurrentIndex(2);
    type(field<QLineEdit>("SYSTOLIC"), "120");
    refuseSummaryUpdates(ward);
    ward.dialogs->messages.clear();
    editor().documentButtons.at(1)->click();  // Discharge Summary

    // A switch of document stores the one being left first. When that is refused the switch must
    // not go halfway, so the tabs, the marked button and the print button's text are checked
    // together.
    ASSERT_EQ(ward.dialogs->messages.size(), 1) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(ward.dialogs->messages.first().kind, "error");
    EXPECT_EQ(editor().state().report(), tav::Document::CF4);
    EXPECT_EQ(editor().pages->currentIndex(), 2);
    for (int tab = 0; tab < editor().pages->count(); ++tab)
        EXPECT_EQ(editor().pages->isTabVisible(tab), tab <= tav::Tf_RFA::kDrugsTab) << "tab " << tab;
    // The flat button marks the document shown, so exactly the first of these two may be flat.
    EXPECT_TRUE(editor().documentButtons.at(0)->isFlat()) << "the CF4 stays marked";
    EXPECT_FALSE(editor().documentButtons.at(1)->isFlat());
    EXPECT_EQ(editor().printButton->text(), "Print CF4");
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = :id", {{":id", kDraftAdmission}}).toInt(), 0)
        << "the document was not created";
}
