/*
 * Follows the referral form and the referral letter from the switch that shows them, through
 * storing, to the rows they print from. The fixture seeds the admission, the hospital profile, an
 * account and the CF4, from which the editor fills its automatic columns; open() then starts the
 * editor, so a test can alter the database first. Typed text passes from a box to the editor's
 * query and, on a store, to HIS_REFFERALFORM or HIS_REFFERALLETTER, where stored() reads it back.
 * A table of cases runs the same checks on both documents, and a derived fixture adds orders and
 * medicines for copying the CF4 into the letter.
 */
#include "admission/icd.h"
#include "admission/referral.h"
#include "data/datetext.h"
#include "data/memtable.h"
#include "data/query.h"
#include "editor/editordata.h"
#include "editor/fRFA.h"
#include "editor/pages/reasonforadmissionpage.h"
#include "editor/pages/referralletterpage.h"
#include "editor/referralletter.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datebox.h"
#include "ui/timebox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::Tf_RFA;
using tav::test::control;
using tav::test::Ward;

// The same number stands as the text "8201" in kDocuments; change both together.
constexpr qint64 kAdmission = 8201;
const QString kCrLf = QStringLiteral("\r\n");

// An admitted patient with the patient list's details, a hospital profile with its address, a
// physician who is the summary's TAV, and the editor open on the patient.
class Referral : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No discharge time is given, so the patient is an admitted one and open() need not switch
        // the patient list.
        ward.addAdmission({kAdmission, "REYES", "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addSummary(kAdmission, "N");
        // These values come back in kDocuments and in the print row checks, the address joined
        // from five columns with ", " between them.
        ward.db.direct().execute(
            "UPDATE HIS_HOSPITALRECORD SET ATNDGPHYSNAME = 'GARCIA, LUIS MD', AGEYY = 45, DOB = '1976-03-02 00:00:00.000', "
            "OCCUPATION = 'TEACHER', SEX = 'FEMALE', NOSTREET = '7 MABINI ST', BARANGAY = 'SAN MIGUEL', CITY = 'TAGUM', "
            "PROVINCE = 'DAVAO DEL NORTE', ZIPCODE = '8100', PRINCIPALDIAGNOSIS = 'COMMUNITY ACQUIRED PNEUMONIA' WHERE ID = :id",
            {{":id", kAdmission}});
        ward.db.direct().run(
            "UPDATE SYS_COMPANYLIST SET NOSTREET = '12 RIZAL ST', BARANGAY = 'POBLACION', CITY = 'TAGUM', PROVINCE = "
            "'DAVAO DEL NORTE', ZIPCODE = '8100', PHICACCREDITATIONNO = 'H11004567', PHIC_REPRESENTATIVE = 'DR. ELENA MARCOS'");
        // The account comes before the CF4's TAVID is set: userId() gives 0 for a login that does
        // not exist, and the summary would then point to no one.
        ward.addAccount("DOC", "doc", "DR. GARCIA, LUIS");
        ward.db.direct().run("UPDATE USERADMIN SET PFID = 31 WHERE LOGINNAME = 'DOC'");
        ward.db.direct().execute("UPDATE HIS_PHICCF4 SET TAVID = :doc WHERE HOSPITALRECORDID = :id",
                                 {{":doc", userId("DOC")}, {":id", kAdmission}});
    }

    // Kept out of SetUp() so that a test can change rows or add a trigger before the editor reads
    // anything. It starts the workspace on each call; a test that opens the editor a second time
    // calls openInEditor() instead.
    void open()
    {
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ASSERT_TRUE(ward.openInEditor(kAdmission));
        ward.dialogs->messages.clear();
    }
    Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    tav::EditorData &data() { return editor().data(); }
    // The index must be that of an existing tab, because QTabWidget::widget() gives null for
    // others.
    QWidget &tab(int index) { return *editor().pages->widget(index); }
    qint64 userId(const QString &login)
    {
        return ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = :login", {{":login", login}}).toLongLong();
    }
    // The table and the column go into the text, so an expression such as COUNT(*) works as a
    // column. The table needs a HOSPRECID column, as both referral tables have.
    QVariant stored(const QString &table, const QString &column)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE HOSPRECID = :id").arg(column, table), {{":id", kAdmission}});
    }
    // Types into a box and leaves it, as a user does.
    void type(QWidget &box, const QString &text)
    {
        // The keys are typed at the cursor, so typing twice adds to the text: "SANTOS, MARIA RN"
        // and then " 2" give "SANTOS, MARIA RN 2". The focus then moves to the Save button without
        // pressing it, so leaving the box stores nothing by way of Save.
        box.setFocus();
        QTest::keyClicks(&box, text);
        editor().saveButton->setFocus();
    }
    // Empties a time box and types midnight into it.
    static void typeMidnight(tav::TimeBox &box)
    {
        // The old time is deleted first, so the digits do not mix with sections already filled.
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        // Fills the hour with 12 and the minutes with 00. Together with AM that is 00:00, the
        // value the tests expect as QTime(0, 0).
        QTest::keyClicks(&box, "1200");
        // Typed over whole: the box keeps the half of the day it started with, which is this
        // moment's when it was empty.
        box.setSelectedSection(QDateTimeEdit::AmPmSection);
        QTest::keyClicks(&box, "AM");
    }

    Ward ward;
};

// A referral document, how the editor switches to it and what it fills in.
struct Document {
    const char *name;
    // Shows this document.
    void (Tf_RFA::*open)();
    // Shows the other referral document, so calling other and then open leaves this one and comes
    // back to it.
    void (Tf_RFA::*other)();
    // Used for the page index and, less 6, for the value of tav::Document.
    int tab;
    const char *printCaption;
    // A function and not a reference, because the table is built before any editor exists.
    tav::Query &(*query)(tav::EditorData &);
    // The date and the time are separate columns. Both start from the server's clock, and a value
    // once set is kept.
    const char *dateField;
    const char *timeField;
    // Columns the editor writes at each switch, with the text expected from the seeds. The last
    // pair has a second use: the test types over that column and expects it back, so put a column
    // there that is rewritten on every switch.
    std::vector<std::pair<const char *, const char *>> automatic;
};

// Column names and captions stand here exactly as the database and the editor spell them. RFHCI is
// the one hospital value that SetUp() does not set itself; the ward brings it along.
const Document kDocuments[] = {
    {"form",
     &Tf_RFA::REFFERALFORM1Click,
     &Tf_RFA::REFFERALLETTER1Click,
     Tf_RFA::kReferralFormTab,
     "Print Refferal Form",
     [](tav::EditorData &d) -> tav::Query & { return d.qry_refForm; },
     "RFDATE",
     "RFTIME",
     {{"HOSPRECID", "8201"},
      {"RFATNDNGPHYSICIAN", "GARCIA, LUIS MD"},
      {"PIPATIENTNAME", "REYES, ANA LIM"},
      {"PIAGE", "45"},
      {"PIDOB", "1976-03-02T00:00:00.000"},
      {"RFHCIADDRESS", "12 RIZAL ST, POBLACION, TAGUM, DAVAO DEL NORTE, 8100"},
      {"RFHCI", "DAVAO NORTE MERCY HOSPITAL"},
      {"RFHCIPHICNO", "H11004567"},
      {"RHCIRECIEVINGPHYSCIAN", "DR. GARCIA, LUIS"}}},
    {"letter",
     &Tf_RFA::REFFERALLETTER1Click,
     &Tf_RFA::REFFERALFORM1Click,
     Tf_RFA::kReferralLetterTab,
     "Print Refferal Letter",
     [](tav::EditorData &d) -> tav::Query & { return d.qry_refLetter; },
     "REFFEREDDATE",
     "REFFEREDTIME",
     {{"HOSPRECID", "8201"},
      {"PATIENTNAME", "REYES, ANA LIM"},
      {"HOSPNO", "8201"},
      {"OCCUPATION", "TEACHER"},
      {"AGE", "45"},
      {"SEX", "FEMALE"},
      {"ADDRESS", "7 MABINI ST, SAN MIGUEL, TAGUM, DAVAO DEL NORTE, 8100"},
      {"MEDICALDIRECTOR", "DR. ELENA MARCOS"}}},
};

TEST_F(Referral, EachSwitchWritesTheAutomaticColumnsAgainAndKeepsADateAndTimeOnceSet)
{
    open();
    for (const Document &document : kDocuments) {
        SCOPED_TRACE(document.name);
        (editor().*document.open)();
        // Ties the order of the tabs to that of tav::Document. Inserting a tab or a document on
        // one side alone breaks this subtraction.
        EXPECT_EQ(editor().state().report(), tav::Document(document.tab - 6));
        EXPECT_EQ(editor().printButton->text(), document.printCaption);
        EXPECT_EQ(editor().pages->currentIndex(), document.tab);
        // The check on every tab shows that the displayed document hides all others, not merely
        // that it is the current one.
        for (int index = 0; index < editor().pages->count(); ++index)
            EXPECT_EQ(editor().pages->isTabVisible(index), index == document.tab) << index;

        // The reference is kept over the switches below, so the later checks read the same query
        // after it has been left and shown again.
        tav::Query &row = document.query(data());
        for (const auto &[column, value] : document.automatic)
            EXPECT_EQ(row.text(QLatin1String(column)), QLatin1String(value)) << column;
        // Taken after the switch and compared exactly: the document must use this one reading and
        // not ask the clock again.
        const QDateTime serverTime = editor().state().serverTime;
        ASSERT_TRUE(serverTime.isValid());
        // The date column holds a date at midnight; the time of day goes to the other column.
        EXPECT_EQ(row.field(QLatin1String(document.dateField)).toDateTime(), QDateTime(serverTime.date(), QTime(0, 0)));
        EXPECT_EQ(row.field(QLatin1String(document.timeField)).toTime(), serverTime.time());

        // The user gives the date and midnight, and something else where an automatic column was.
        auto &dateBox = control<tav::DateBox>(tab(document.tab), qPrintable(document.query(data()).name() + "." + document.dateField));
        // The box is found by the query's name, a dot and the column, the naming that the other
        // lookups here rely on as well.
        dateBox.setFocus();
        dateBox.setValue(QDate(2021, 5, 1));
        // The letter's time has no box: it holds what a stored letter would.
        auto *timeBox = tab(document.tab).findChild<tav::TimeBox *>(document.query(data()).name() + "." + document.timeField);
        // The form's time is typed through its box. For the letter the pointer is null, and the
        // value is set on the row.
        if (timeBox)
            typeMidnight(*timeBox);
        else
            row.setField(QLatin1String(document.timeField), QTime(0, 0));
        // Midnight is the awkward value: QTime(0, 0) is a valid time, but code that treats zero as
        // empty would fill in the server's time again.
        EXPECT_EQ(row.field(QLatin1String(document.timeField)), QVariant(QTime(0, 0))) << "a time is written at once";
        // For the form this overwrites the receiving physician, for the letter the medical
        // director.
        row.setField(QLatin1String(document.automatic.back().first), "TYPED OVER");

        (editor().*document.other)();
        (editor().*document.open)();
        // After leaving and returning, the automatic column is back to its seeded value, while the
        // date is still 1 May 2021 and not the server's day.
        EXPECT_EQ(row.text(QLatin1String(document.automatic.back().first)), QLatin1String(document.automatic.back().second));
        EXPECT_EQ(row.field(QLatin1String(document.dateField)).toDateTime(), QDateTime(QDate(2021, 5, 1), QTime(0, 0)));
        EXPECT_EQ(row.field(QLatin1String(document.timeField)), QVariant(QTime(0, 0))) << "midnight is a time, kept";
        if (timeBox) {
            EXPECT_EQ(timeBox->text(), "12:00 AM");
        }
    }
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
    // Both tables are counted after all switches. Moving between form and letter stores nothing,
    // in contrast to leaving through the CF4 button, which the next test covers.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_REFFERALFORM").toInt() +
                  ward.db.scalar("SELECT COUNT(*) FROM HIS_REFFERALLETTER").toInt(),
              0)
        << "a switch stores nothing";
}

TEST_F(Referral, ADocumentIsStoredStampedBySaveOrByLeavingItThroughADocumentButton)
{
    struct Case {
        void (Tf_RFA::*open)();
        int tab;
        const char *table;
        const char *column;
        const char *box;
    };
    const Case cases[] = {
        {&Tf_RFA::REFFERALFORM1Click, Tf_RFA::kReferralFormTab, "HIS_REFFERALFORM", "RHCINURSE", "qry_refForm.RHCINURSE"},
        {&Tf_RFA::REFFERALLETTER1Click, Tf_RFA::kReferralLetterTab, "HIS_REFFERALLETTER", "REFFEREDBY", "qry_refLetter.REFFEREDBY"}};
    open();
    // The second taken off tolerates a stamp slightly behind the clock read here.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        (editor().*c.open)();
        auto &box = control<QLineEdit>(tab(c.tab), c.box);
        type(box, "SANTOS, MARIA RN");
        editor().btnSaveClick();
        // One row now and one row after the second store: the later store must update the row and
        // not insert another.
        EXPECT_EQ(stored(c.table, "COUNT(*)").toInt(), 1);
        EXPECT_EQ(stored(c.table, c.column).toString(), "SANTOS, MARIA RN");
        EXPECT_EQ(stored(c.table, "CREATEDBY").toLongLong(), userId("ADMIN"));
        const QDateTime created = stored(c.table, "CREATEDDATETIME").toDateTime();
        EXPECT_GE(created, before);
        // Saving fills the CREATED columns and leaves UPDATEDBY empty. The second store below
        // renews CREATEDDATETIME as well, so that column tells the last store and not the first.
        EXPECT_TRUE(stored(c.table, "UPDATEDBY").isNull());
        tav::Query &document = c.tab == Tf_RFA::kReferralFormTab ? data().qry_refForm : data().qry_refLetter;
        // The set holds pointers to queries, so the document is looked up by address.
        EXPECT_FALSE(editor().state().documentsWithUnstoredChanges().contains(&document));
        EXPECT_EQ(document.state(), tav::DataSetState::Edit) << "the stored row is read again for editing";

        // Leaving it through the CF4 button stores it again, stamped anew: once the clock has
        // passed the first stamp, the second lies between the moment of leaving and now.
        type(box, " 2");
        // Two stores within one tick of the clock would carry equal stamps and the comparison for
        // "later" would fail. qWaitFor() keeps events running meanwhile and gives up after its
        // default timeout.
        ASSERT_TRUE(QTest::qWaitFor([&created] { return QDateTime::currentDateTime() > created; }));
        const QDateTime leaving = QDateTime::currentDateTime();
        editor().cxButton15Click();
        EXPECT_EQ(stored(c.table, "COUNT(*)").toInt(), 1);
        EXPECT_EQ(stored(c.table, c.column).toString(), "SANTOS, MARIA RN 2");
        const QDateTime restamped = stored(c.table, "CREATEDDATETIME").toDateTime();
        EXPECT_GT(restamped, created);
        EXPECT_GE(restamped, leaving);
        EXPECT_LE(restamped, QDateTime::currentDateTime());
    }
}

TEST_F(Referral, ClosingAsksOnlyAboutWhatTheUserTyped)
{
    open();
    editor().REFFERALFORM1Click();
    // Both documents have been shown by now, so both rows hold automatic columns that were never
    // stored. Closing must still ask nothing.
    editor().REFFERALLETTER1Click();
    editor().close();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << "the columns the editor fills are no edit";

    // The workspace is already running, so the admission is only opened again.
    ASSERT_TRUE(ward.openInEditor(kAdmission));
    editor().REFFERALFORM1Click();
    type(control<QLineEdit>(tab(Tf_RFA::kReferralFormTab), "qry_refForm.RHCINURSE"), "SANTOS, MARIA RN");
    // The typed name is left unstored by this switch, and the letter gets nothing but its
    // automatic columns. At closing one document is edited and one is merely filled.
    editor().REFFERALLETTER1Click();
    ward.dialogs->messages.clear();
    // Yes has to be queued before close(), as the question comes up inside that call.
    ward.dialogs->choices = {tav::Answer::Yes};
    editor().close();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Save changes?"});
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(stored("HIS_REFFERALFORM", "RHCINURSE").toString(), "SANTOS, MARIA RN");
    // Yes stores the edited form alone; no letter row may come of having looked at it.
    EXPECT_EQ(stored("HIS_REFFERALLETTER", "COUNT(*)").toInt(), 0) << "the letter was only looked at";
}

TEST_F(Referral, AMidnightReceiptIsStoredAsATimeAndAnEmptyOneAsNull)
{
    open();
    editor().REFFERALFORM1Click();
    auto &receipt = control<tav::TimeBox>(editor(), "qry_refForm.RHCIRECEIPTTIME");
    typeMidnight(receipt);
    editor().btnSaveClick();
    // The column holds text with hours, minutes, seconds and milliseconds, so midnight stays
    // distinguishable from NULL.
    EXPECT_EQ(stored("HIS_REFFERALFORM", "RHCIRECEIPTTIME").toString(), "00:00:00.000");
    EXPECT_EQ(data().qry_refForm.field("RHCIRECEIPTTIME"), QVariant(QTime(0, 0)));
    EXPECT_EQ(receipt.text(), "12:00 AM");

    // The reverse way: emptying a box that held midnight has to give NULL and not 00:00 again.
    receipt.setFocus();
    receipt.selectAll();
    QTest::keyClick(&receipt, Qt::Key_Delete);
    editor().btnSaveClick();
    EXPECT_TRUE(stored("HIS_REFFERALFORM", "RHCIRECEIPTTIME").isNull());
    // Trimmed because an empty time box may still show blanks.
    EXPECT_TRUE(receipt.text().trimmed().isEmpty());
}

TEST_F(Referral, TheReceivingPhysicianIsTheTavsAndATypedOneStaysWhileThereIsNoTav)
{
    // Done before open(), so the editor starts with a CF4 that names no TAV.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET TAVID = NULL WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
    open();
    editor().REFFERALFORM1Click();
    auto &receiving = control<QLineEdit>(tab(Tf_RFA::kReferralFormTab), "qry_refForm.RHCIRECIEVINGPHYSCIAN");
    type(receiving, "DR. TAN, ROSA");
    // The round trip makes the editor write its automatic columns again. With no TAV there is no
    // name to write, and the typed one must survive.
    editor().REFFERALLETTER1Click();
    editor().REFFERALFORM1Click();
    EXPECT_EQ(receiving.text(), "DR. TAN, ROSA") << "switching back does not wipe it";
    editor().btnSaveClick();
    EXPECT_EQ(stored("HIS_REFFERALFORM", "RHCIRECIEVINGPHYSCIAN").toString(), "DR. TAN, ROSA");

    // The TAV is now set in the editor's CF4 row, not in the database. The next switch has to take
    // the name from that row and replace "DR. TAN, ROSA", so a typed name lasts only until a TAV
    // is chosen.
    data().qry_RFA.edit();
    data().qry_RFA.setField("TAVID", userId("DOC"));
    data().qry_RFA.setField("TAVNAME", "DR. GARCIA, LUIS");
    editor().REFFERALLETTER1Click();
    editor().REFFERALFORM1Click();
    EXPECT_EQ(data().qry_refForm.text("RHCIRECIEVINGPHYSCIAN"), "DR. GARCIA, LUIS") << "a TAV chosen is the receiving physician";
}

TEST_F(Referral, ARefusedStoreSaysWhyAndKeepsWhatWasTyped)
{
    // Refuses inserts only. It is created before the editor opens and stays until it is dropped
    // below, so the first Save fails and the second can succeed.
    ward.db.direct().run("CREATE TRIGGER refuse BEFORE INSERT ON HIS_REFFERALLETTER BEGIN SELECT RAISE(ABORT, 'letter refused'); END");
    open();
    editor().REFFERALLETTER1Click();
    auto &referredBy = control<QLineEdit>(tab(Tf_RFA::kReferralLetterTab), "qry_refLetter.REFFEREDBY");
    type(referredBy, "DR. GARCIA");
    editor().btnSaveClick();
    // Asserted, because first() must not be called on an empty list.
    ASSERT_FALSE(ward.dialogs->messages.isEmpty());
    EXPECT_EQ(ward.dialogs->messages.first().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.first().text.contains("letter refused")) << ward.dialogs->messages.first().text.toStdString();
    EXPECT_EQ(stored("HIS_REFFERALLETTER", "COUNT(*)").toInt(), 0);
    // The row stays in edit after the refusal with the typed text in it, which is what allows the
    // retry below without typing again.
    EXPECT_TRUE(data().qry_refLetter.isEditing());
    EXPECT_EQ(data().qry_refLetter.text("REFFEREDBY"), "DR. GARCIA");
    EXPECT_EQ(referredBy.text(), "DR. GARCIA");

    ward.db.direct().run("DROP TRIGGER refuse");
    editor().btnSaveClick();
    EXPECT_EQ(stored("HIS_REFFERALLETTER", "REFFEREDBY").toString(), "DR. GARCIA") << "the next save stores it";
    // A single row shows that the refused attempt left nothing behind.
    EXPECT_EQ(stored("HIS_REFFERALLETTER", "COUNT(*)").toInt(), 1);
}

TEST_F(Referral, AFormStoredAtAnotherWorkstationMeanwhileIsShownInsteadOfASecondOne)
{
    open();
    // Inserted once the editor is open, so the store that follows meets a row made by someone
    // else.
    ward.db.direct().execute("INSERT INTO HIS_REFFERALFORM (HOSPRECID, RHCINURSE) VALUES (:id, 'CRUZ, JOY RN')", {{":id", kAdmission}});
    editor().REFFERALFORM1Click();
    auto &nurse = control<QLineEdit>(tab(Tf_RFA::kReferralFormTab), "qry_refForm.RHCINURSE");
    type(nurse, "SANTOS, MARIA RN");
    editor().btnSaveClick();
    EXPECT_EQ(ward.dialogs->messages.first().kind, "warning");
    EXPECT_EQ(stored("HIS_REFFERALFORM", "COUNT(*)").toInt(), 1);
    // The stored form wins: the user is warned, and the name typed here gives way to the other
    // workstation's.
    EXPECT_EQ(nurse.text(), "CRUZ, JOY RN");
}

// Calls the examination functions directly, with no ward or editor; a map of columns stands in for
// the CF4 row.
TEST(ReferralLetterExamination, NineLinesEachTheFirstFindingElseTheOthersText)
{
    struct Case {
        QVariantMap cf4;
        int line;
        QString text;
    };
    // A line takes its first ticked finding, and the free text counts only when none is ticked:
    // CHESTEN 'Y' hides the wheezing, and CHESTEN 'N' with wheezing gives "Wheezes" without
    // "CREPITANT". A lower-case "y" is no tick, so the skin line moves on to the turgor. An empty
    // but present ABDOTHERS still prints "Abdomen: ", and the vital signs keep their labels even
    // with no values.
    const Case cases[] = {
        {{{"CHESTEN", "Y"}, {"CHESTWHEEZING", "Y"}}, 3, "Chest/Lungs: Essentially Normal"},
        {{{"CHESTEN", "N"}, {"CHESTWHEEZING", "Y"}, {"CHESOTHERS", "CREPITANT"}}, 3, "Chest/Lungs: Wheezes"},
        {{{"ABDOTHERS", "DISTENDED"}}, 5, "Abdomen: DISTENDED"},
        {{{"ABDUTERINE", "Y"}}, 5, "Uterine contraction"},
        {{{"ABDOTHERS", ""}}, 5, "Abdomen: "},
        {{{"SKINEN", "y"}, {"SKINPOOR", "Y"}}, 7, "Skin: Poor skin turgor"},
        {{{"GENALTEREDSENSORIUM", "Y"}, {"GENALTEREDSENSORIUMTXT", "DROWSY"}}, 0, "General Survey: Altered Sensoriom"},
        {{{"GENALTEREDSENSORIUMTXT", "DROWSY"}}, 0, "General Survey: DROWSY"},
        {{{"GUBLOOD", "Y"}}, 6, "GU(IE):Blood stained in examining finger"},
        {{{"NEUROPOORCOORDINATION", "Y"}}, 8, "Neuro-Exam: Poor coordination"},
        {{{"HEENTSUNKENEB", "Y"}, {"HEENSUNKENFON", "Y"}}, 2, "Heen: Sunken eyeballs"},
        {{{"CVSPERI", "Y"}}, 4, "Cvs: Pericardial bulge"},
        {{{"SYSTOLIC", "120"}, {"DIALOTIC", "80"}, {"VITALHR", "88"}, {"VITALRR", "20"}, {"VITALTEMP", "37.5"}},
         1,
         "Vital Signs BP: 120/80 HR: 88 RR: 20 TEMP: 37.5"},
        {{}, 1, "Vital Signs BP: / HR:  RR:  TEMP: "},
    };
    for (const Case &c : cases) {
        const QVariantMap values = c.cf4;
        const tav::cf4::RowValue row = [values](const QString &column) {
            // A column missing from the map gives an invalid QVariant, which plays the part of
            // NULL in the database.
            return values.value(column);
        };
        const QStringList lines = tav::referral::physicalExaminationLines(row);
        // Nine lines come back whatever is filled in, so a line's index always means the same part
        // of the examination.
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines.at(c.line), c.text) << c.text.toStdString();
    }
    // Lines with nothing to say stay, between their line breaks; none follows the last.
    const QString text = tav::referral::physicalExaminationText(
        [](const QString &column) { return column == QLatin1String("CHESTEN") ? QVariant("Y") : QVariant(); });
    // Nine lines need eight breaks: one before the vital signs at index 1, two up to the chest at
    // index 3 and five for the empty lines after it.
    EXPECT_EQ(text, QStringLiteral("\r\nVital Signs BP: / HR:  RR:  TEMP: \r\n\r\nChest/Lungs: Essentially Normal\r\n\r\n\r\n\r\n\r\n"));
}

// The admission's stored CF4, its orders (two live, one cancelled) and its medicine record.
class LetterCopy : public Referral {
protected:
    void SetUp() override
    {
        // The base creates the admission and its summary, which the UPDATE below needs to find.
        Referral::SetUp();
        // Both the normal chest and the wheezing are ticked, so the copied letter has to show the
        // normal finding, the first of the two.
        ward.db.direct().execute(
            "UPDATE HIS_PHICCF4 SET GENAWAKE = 'Y', SYSTOLIC = '120', DIALOTIC = '80', VITALHR = '88', VITALRR = '20', "
            "VITALTEMP = '37.5', CHESTEN = 'Y', CHESTWHEEZING = 'Y', ABDOTHERS = 'DISTENDED' WHERE HOSPITALRECORDID = :id",
            {{":id", kAdmission}});
        // The first element names the tuple type and the braces after it convert to that type, so
        // each entry needs the same three texts.
        for (const auto &[text, date, cancelled] : {std::tuple{"CBC, URINALYSIS", "2021-05-11 09:30:00.000", "N"},
                                                    {"CHEST X-RAY PA VIEW", "2021-05-12 14:00:00.000", "N"},
                                                    {"BLOOD CULTURE", "2021-05-12 15:00:00.000", "Y"}})
            ward.db.direct().execute(
                "INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DOCTORSORDER, DATEORDERED, CANCELLED) VALUES (:id, :text, "
                ":date, :cancelled)",
                {{":id", kAdmission}, {":text", text}, {":date", date}, {":cancelled", cancelled}});
        open();
        // The medicines go into the editor's in-memory table and not into the database, so they
        // are added after open().
        tav::MemTable &drugs = data().tb_Drugs;
        for (const auto &[generic, quantity, dosage, frequency] :
             {std::tuple{"PARACETAMOL", 10.0, "500MG", "Q4H"}, {"AMOXICILLIN", 1.5, "250MG/5ML", "TID"}}) {
            // Each line is appended, filled and posted by itself. The quantities 10.0 and 1.5 are
            // chosen to show that a whole number prints without decimals.
            drugs.append();
            drugs.setField("GENERICDESCRIPTION", generic);
            drugs.setField("QTY", quantity);
            drugs.setField("DOSAGE", dosage);
            drugs.setField("FREQ", frequency);
            drugs.setField("ROUTE", "ORAL");
            drugs.post();
        }
        editor().REFFERALLETTER1Click();
    }
    tav::ReferralLetterPage &page() { return *editor().findChild<tav::ReferralLetterPage *>(); }
    // Gives what the box displays, while letter() gives what the row holds; comparing both shows
    // that a copy also reaches the screen.
    QString letterBox(const char *column)
    {
        return control<QPlainTextEdit>(page(), qPrintable(QStringLiteral("qry_refLetter.") + column)).toPlainText();
    }
    tav::Query &letter() { return data().qry_refLetter; }
};

TEST_F(LetterCopy, YesFillsTheLetterFromTheCF4TheLiveOrdersAndTheMedicines)
{
    // The question is first answered No, and the course must still be null, so nothing was copied
    // ahead of the answer.
    ward.dialogs->answers = {false};
    page().cxButton20Click();
    EXPECT_EQ(ward.dialogs->messages.last().text, "Copy into from CF4?");
    EXPECT_TRUE(letter().field("COURSEINTHEWARD").isNull()) << "No copies nothing";

    // The CF4's history as its box shows it; its examination as stored.
    editor().findChild<tav::ReasonForAdmissionPage *>()->presentIllnessMemo->setPlainText("TWO DAYS OF COUGH");
    // Changed in the editor's row without a store. The letter must still say "Essentially Normal",
    // since the examination is taken from the stored CF4, where CHESTEN is 'Y'.
    data().qry_RFA.setField("CHESTEN", "N");
    ward.dialogs->answers = {true};
    page().cxButton20Click();
    EXPECT_EQ(letter().text("HISTORYOFPRESENTILLNESS"), "TWO DAYS OF COUGH");
    EXPECT_EQ(letter().text("FINALDIAGNOSIS"), "COMMUNITY ACQUIRED PNEUMONIA");
    // For each live order, its date with a dash, a break, the text and another break. The
    // cancelled culture of 12 May is left out.
    EXPECT_EQ(letter().text("COURSEINTHEWARD"), "05/11/2021-\r\nCBC, URINALYSIS\r\n05/12/2021-\r\nCHEST X-RAY PA VIEW\r\n");
    // Name, quantity and dosage are parted by spaces, then frequency and route by ", ". A comma
    // ends each medicine, the last one included.
    EXPECT_EQ(letter().text("MEDICATIONGIVEN"), "PARACETAMOL 10 500MG, Q4H, ORAL,AMOXICILLIN 1.5 250MG/5ML, TID, ORAL,");
    const QStringList lines = letter().text("PHYSICALEXAMINATION").split(kCrLf);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(0), "General Survey: Awake and Alert");
    EXPECT_EQ(lines.at(1), "Vital Signs BP: 120/80 HR: 88 RR: 20 TEMP: 37.5");
    EXPECT_EQ(lines.at(3), "Chest/Lungs: Essentially Normal");
    EXPECT_EQ(lines.at(5), "Abdomen: DISTENDED");
    EXPECT_EQ(letterBox("FINALDIAGNOSIS"), "COMMUNITY ACQUIRED PNEUMONIA") << "the boxes show the copy";
    EXPECT_EQ(stored("HIS_REFFERALLETTER", "COUNT(*)").toInt(), 0) << "the copy stores nothing";

    // With no live order the course stays; with no medicine line the medicines are emptied.
    ward.db.direct().run("UPDATE HIS_DOCTORSORDER SET CANCELLED = 'Y'");
    // Orders and medicines are now both gone, but the two columns react differently: the course
    // keeps its earlier text and the medicines are cleared.
    data().tb_Drugs.emptyTable();
    ward.dialogs->answers = {true};
    page().cxButton20Click();
    EXPECT_EQ(letter().text("COURSEINTHEWARD"), "05/11/2021-\r\nCBC, URINALYSIS\r\n05/12/2021-\r\nCHEST X-RAY PA VIEW\r\n");
    // Emptied means an empty string and not NULL; the text comparison below could not tell the two
    // apart.
    EXPECT_FALSE(letter().field("MEDICATIONGIVEN").isNull());
    EXPECT_EQ(letter().text("MEDICATIONGIVEN"), "");
}

TEST_F(LetterCopy, TheLetterPrintsAsStored)
{
    auto &referredBy = control<QLineEdit>(page(), "qry_refLetter.REFFEREDBY");
    type(referredBy, "DR. GARCIA");
    editor().btnSaveClick();
    // Typed after the save and left unstored, so the box and the stored letter now differ.
    type(referredBy, " AND DR. TAN");
    tav::Query &printed = ward.workspace->f_Report().brw_refLetter();
    // Fills the report's own query from the database by the admission's key, so the unstored
    // addition must not appear in print.
    tav::referral::refLetter(printed, kAdmission);
    ASSERT_EQ(printed.recordCount(), 1);
    EXPECT_EQ(printed.text("REFFEREDBY"), "DR. GARCIA");
    EXPECT_EQ(printed.text("PATIENTNAME"), "REYES, ANA LIM");
}

TEST_F(Referral, TheFormsPrintRowListsTheLiveDiagnosesAndCutsNothing)
{
    struct Case {
        std::vector<std::tuple<const char *, const char *, const char *>> diagnoses;
        QString descriptions;
        QString codes;
    };
    // Each live diagnosis adds a break, a blank and its text, so a filled list starts with a break
    // and an empty one gives "". Descriptions and codes keep the same order, which lets the two
    // columns pair up line by line; the cancelled A09 is missing from both.
    const Case cases[] = {
        {{}, "", ""},
        {{{"J18.9", "PNEUMONIA, UNSPECIFIED ORGANISM", "N"},
          {"A09", "DIARRHOEA AND GASTROENTERITIS", "Y"},
          {"I10", "ESSENTIAL HYPERTENSION", "N"}},
         "\r\n PNEUMONIA, UNSPECIFIED ORGANISM\r\n ESSENTIAL HYPERTENSION",
         "\r\n J18.9\r\n I10"},
    };
    open();
    editor().REFFERALFORM1Click();
    typeMidnight(control<tav::TimeBox>(editor(), "qry_refForm.RFTIME"));
    // The text of 33 characters is repeated ten times. All 330 must reach the print row, the
    // trailing blank included.
    const QString longName = QString("ST. JUDE REGIONAL MEDICAL CENTER ").repeated(10);
    data().qry_refForm.setField("RHCIHCI", longName);
    tav::MemTable &printRow = ward.workspace->f_Report().tb_refForm();
    for (const Case &c : cases) {
        // Removes the diagnoses of the case before, so each case lists only its own.
        ward.db.direct().run("DELETE FROM HIS_ICDRECORD");
        for (const auto &[code, description, cancelled] : c.diagnoses)
            ward.db.direct().execute("INSERT INTO HIS_ICDRECORD (HOSPITALRECORDID, CODE, DESCRIPTION, CANCELLED) VALUES (:id, :code, "
                                     ":description, :cancelled)",
                                     {{":id", kAdmission}, {":code", code}, {":description", description}, {":cancelled", cancelled}});
        // refForm() takes the diagnoses from the editor's data, so they are read again after each
        // change in the table; otherwise the row would show the case before.
        tav::icd::GETICDRECORD(data().qry_icdrecord, kAdmission);
        tav::referral::refForm(data(), printRow);
        // The same print table is filled in both passes; one record shows that the earlier row was
        // replaced.
        ASSERT_EQ(printRow.recordCount(), 1);
        EXPECT_EQ(printRow.text("DIAGNOSIS"), c.descriptions);
        EXPECT_EQ(printRow.text("ICD10CODE"), c.codes);
    }
    // Checks the row left by the last case. The birth date stored as 1976-03-02 prints month first
    // as "03/02/1976", the midnight typed above prints as "12:00 AM", and the receipt date that
    // was never given prints as an empty text.
    for (const auto &[field, value] : {std::pair{"DATEOFREFFERAL", tav::dateText(editor().state().serverTime.date())},
                                       {"TIMEOFREFFERAL", QString("12:00 AM")},
                                       {"DOB", QString("03/02/1976")},
                                       {"AGE", QString("45")},
                                       {"HCINAME", QString("DAVAO NORTE MERCY HOSPITAL")},
                                       {"ATNDGPHYSICIAN", QString("GARCIA, LUIS MD")},
                                       {"RHCIRECEIVINGPHYSICIAN", QString("DR. GARCIA, LUIS")},
                                       {"DATEOFRECEIPT", QString()},
                                       {"RHCIHCI", longName}})
        EXPECT_EQ(printRow.text(QLatin1String(field)), value) << field;
}

}  // namespace
