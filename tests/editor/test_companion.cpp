/*
 * Drives the admission editor against a test database and checks how the documents beside the CF4
 * are created, filled from it, shortened to their columns and stored. A typical test prepares rows
 * with direct SQL, opens the admission, then clicks a document button or calls a save function
 * from tav::companion, and finally reads the tables back. The editor works on loaded copies of the
 * rows, so SQL run after opening reaches the CF4 copies only once qry_RFA is refreshed.
 * Expectations therefore separate what the editor's queries hold from what the database holds, and
 * the scripted dialogs show what the user was asked or told.
 */
#include "admission/cf4fields.h"
#include "admission/companion.h"
#include "admission/composedtext.h"
#include "data/dberror.h"
#include "data/memtable.h"
#include "data/query.h"
#include "editor/fRFA.h"
#include "support/ward.h"

#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using tav::test::Ward;

// The helpers below all bind this one id, so a test deals with a single admission and a count over
// a whole document table can be compared with 1.
constexpr qint64 kAdmission = 9501;

// An admitted patient with a CF4 and diagnoses on the admission, opened in the editor.
class CompanionDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The admission row has to exist before the UPDATE below, which fills its remaining
        // columns by ID.
        ward.addAdmission({kAdmission, "REYES", "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addSummary(kAdmission, "N");
        // The address is in lower case with a blank barangay, and the sex is a whole word, because
        // the calculated ADDRESS and GENDER are checked against these values. The two diagnoses
        // and the chief complaint are the admission's own contribution to the documents; the rest
        // of a copy comes from the CF4.
        ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = 'FEVER', ADMITINGDIAGNOSIS = 'PNEUMONIA', "
                                 "PRINCIPALDIAGNOSIS = 'CAP-MR', NOSTREET = '12 rizal st', BARANGAY = ' ', CITY = 'tagum', "
                                 "PROVINCE = 'davao del norte', SEX = 'FEMALE' WHERE ID = :id",
                                 {{":id", kAdmission}});
        // Default CF4 values that a test overrides by calling summary() again: a blood pressure
        // composed as 120/80, and an obstetric index in which several numbers are equal. The test
        // that must tell the sources apart sets distinct ones.
        summary("HISTORYOFPRESENTILLNESS = 'THREE DAYS OF COUGH', SYSTOLIC = '120', DIALOTIC = '80', VITALHR = '88', "
                "VITALRR = '20', VITALTEMP = '37.8', GRAVIDITY = '2', PARITY = '1', FULLTERM = '1', PREMATURE = '0', "
                "ABORTION = '1', LIVING = '1'");
    }
    // Puts the assignments into the SET clause as they are, so the caller writes the quotes and
    // one call can set many columns. It bypasses the editor: call it before open(), or refresh
    // qry_RFA afterwards, or the editor goes on composing from the old CF4.
    void summary(const QString &assignments)
    {
        ward.db.direct().execute(QStringLiteral("UPDATE HIS_PHICCF4 SET %1 WHERE HOSPITALRECORDID = :id").arg(assignments),
                                 {{":id", kAdmission}});
    }
    // Logs in and opens the admission. A failing ASSERT leaves only this helper, not the test that
    // called it, so the first failure reported is the one to read. Messages shown while opening
    // are dropped, which lets a test treat whatever is recorded later as caused by its own steps.
    void open(const QString &login = "ADMIN", const QString &password = "admin")
    {
        ASSERT_EQ(ward.startUp(login, password), tav::Workspace::StartUp::Ready);
        ASSERT_TRUE(ward.openInEditor(kAdmission));
        ward.dialogs->messages.clear();
    }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    tav::EditorData &data() { return editor().data(); }
    // Reads the database and not the editor's query, so a value found here has really been stored.
    // The result is null when the admission has no row in the table as well as when the column is
    // NULL; the tests use both. Table and column names cannot be bound as parameters, hence the
    // text substitution.
    QVariant stored(const QString &table, const QString &column)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE HOSPRECID = :id").arg(column, table), {{":id", kAdmission}});
    }
    // Collects page indexes in ascending order. A hidden tab keeps its index, so the numbers
    // expected by the tests stay the same whichever document is shown.
    QList<int> visibleTabs()
    {
        QList<int> tabs;
        for (int tab = 0; tab < editor().pages->count(); ++tab) {
            if (editor().pages->isTabVisible(tab))
                tabs << tab;
        }
        return tabs;
    }
    // Adds a validated order, live unless cancelled is "Y". The orders are linked to the admission
    // through HOSPITALRECNO, not the HOSPRECID that stored() uses for the documents.
    void addOrder(const QString &text, const QDateTime &ordered, const QString &cancelled = "N")
    {
        ward.db.direct().execute("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DOCTORSORDER, DATEORDERED, VALIDATE, CANCELLED) "
                                 "VALUES (:id, :text, :ordered, 'Y', :cancelled)",
                                 {{":id", kAdmission}, {":text", text}, {":ordered", ordered}, {":cancelled", cancelled}});
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own Ward
    // and the rows SetUp() puts there.
    Ward ward;
};

// Clicks through the documents in turn. Each row must be missing before its button is clicked and
// present once afterwards, with its creator and creation time, while the pages and the print
// caption follow the document.
TEST_F(CompanionDocuments, EachSwitchStoresTheDocumentAndShowsItsTabs)
{
    struct Case {
        int button;  // in the document column, from the top
        int report;
        const char *table;
        const char *creator;
        QList<int> tabs;
        const char *printCaption;
    };
    // The report number is the button's position plus one, as the CF4 has the first button. The
    // creator's column is CREATEDBYID in three tables and CREATEDBY in HIS_PHICPCR and
    // HIS_PHICCF3. The doubled ampersand is how Qt writes a literal one in a button text, since a
    // single one marks a shortcut key.
    const QList<Case> cases = {
        {1, 2, "HIS_PHICDISCHARGESUMMARY", "CREATEDBYID", {6}, "Print Discharge Summary"},
        {2, 3, "HIS_PHICMEDABSTRACT", "CREATEDBYID", {8}, "Print Medical Abstract"},
        {3, 4, "HIS_PHICPCR", "CREATEDBY", {9, 10}, "Print PCR"},
        {4, 5, "HIS_PHICOB", "CREATEDBYID", {7}, "Print OB History && PE"},
        {5, 6, "HIS_PHICCF3", "CREATEDBY", {11, 12}, "Print CF3"},
    };
    open();
    // The creator is compared by account id, looked up here because the id is given by the
    // database and not by the test.
    const qint64 admin = ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = 'ADMIN'").toLongLong();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_TRUE(stored(c.table, "ID").isNull()) << "nothing is stored before the document is shown";
        editor().documentButtons.at(c.button)->click();
        EXPECT_EQ(editor().state().report(), tav::Document(c.report));
        EXPECT_EQ(visibleTabs(), c.tabs);
        // A document with two tabs, such as 9 and 10, opens on the first of them.
        EXPECT_EQ(editor().pages->currentIndex(), c.tabs.first());
        EXPECT_EQ(editor().printButton->text(), c.printCaption);
        EXPECT_EQ(stored(c.table, c.creator).toLongLong(), admin);
        EXPECT_FALSE(stored(c.table, "CREATEDDATETIME").isNull());
        // Counts the whole table without a filter, so a second row would show even if it were
        // stored under another admission.
        EXPECT_EQ(ward.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)).toInt(), 1);
    }
    // Going back to the CF4 must bring back its six tabs and hide those of the last document.
    editor().documentButtons.first()->click();
    EXPECT_EQ(visibleTabs(), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(editor().printButton->text(), "Print CF4");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
}

// Going from one document to another leaves the typed text in the editor's query without storing
// it, except when the CF3 is the one being opened. Text left behind is stored when its document is
// shown again.
TEST_F(CompanionDocuments, OnlyTheCF3ButtonStoresTheDocumentBeingLeft)
{
    open();
    editor().documentButtons.at(1)->click();
    // setField changes the editor's copy of the row only; the next two expectations compare the
    // database, still NULL, with that copy.
    data().qry_DisSum.setField("PERTINENTLABFINDINGS", "CXR: PNEUMONIA");
    editor().documentButtons.at(2)->click();
    EXPECT_TRUE(stored("HIS_PHICDISCHARGESUMMARY", "PERTINENTLABFINDINGS").isNull());
    EXPECT_EQ(data().qry_DisSum.text("PERTINENTLABFINDINGS"), "CXR: PNEUMONIA") << "kept, to be stored when next shown";

    data().qry_MedAbs.setField("RECOMMENDATION", "FOLLOW UP IN 1 WEEK");
    // Opening the CF3 from the abstract stores the abstract first, so the recommendation reaches
    // its table without a save.
    editor().documentButtons.at(5)->click();
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "RECOMMENDATION").toString(), "FOLLOW UP IN 1 WEEK");
    // Showing the discharge summary again sends the text that has been waiting since the first
    // switch.
    editor().documentButtons.at(1)->click();
    EXPECT_EQ(stored("HIS_PHICDISCHARGESUMMARY", "PERTINENTLABFINDINGS").toString(), "CXR: PNEUMONIA");
}

// The row is inserted after the editor has loaded, so the editor still takes the document for a
// new one. Showing it must find the existing row and update it, not insert a second.
TEST_F(CompanionDocuments, ADocumentAnotherWorkstationCreatedMeanwhileIsContinued)
{
    open();
    ward.db.direct().execute("INSERT INTO HIS_PHICDISCHARGESUMMARY (HOSPRECID, PERTINENTLABFINDINGS) VALUES (:id, 'CBC: NORMAL')",
                             {{":id", kAdmission}});
    // A different column from the one the other workstation filled: both must survive, which shows
    // that the store neither drops what was typed nor blanks what it did not know of.
    data().qry_DisSum.setField("BRIEFCLINICALHISTORY", "TYPED HERE");
    editor().documentButtons.at(1)->click();
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDISCHARGESUMMARY").toInt(), 1);
    EXPECT_EQ(stored("HIS_PHICDISCHARGESUMMARY", "BRIEFCLINICALHISTORY").toString(), "TYPED HERE");
    EXPECT_EQ(stored("HIS_PHICDISCHARGESUMMARY", "PERTINENTLABFINDINGS").toString(), "CBC: NORMAL");
}

// For this account the document buttons do not change the visible pages: whichever of the four is
// clicked, the medicine tab is the only one left, and its caption says that the access is limited.
TEST_F(CompanionDocuments, APharmacistSeesOnlyTheMedicineRecord)
{
    ward.addAccount("PHARMA", "pharma", "LIM, ROSE RPH", "N", "N", "Y");
    open("PHARMA", "pharma");
    for (int button : {0, 1, 2, 5}) {
        editor().documentButtons.at(button)->click();
        EXPECT_EQ(visibleTabs(), QList<int>{tav::Tf_RFA::kDrugsTab});
        EXPECT_EQ(editor().pages->tabText(tav::Tf_RFA::kDrugsTab), "Drugs and Medicine (Rx Access)");
    }
}

// The last argument, true, asks for the copy from the CF4; the course in the ward is rebuilt from
// the orders on each such call, so orders added between two calls appear in the second.
TEST_F(CompanionDocuments, TheDischargeSummaryTakesTheLiveOrdersAsTheCourseInTheWard)
{
    open();
    tav::companion::SaveDischargeSummary(data(), kAdmission, true);
    EXPECT_EQ(stored("HIS_PHICDISCHARGESUMMARY", "COURSEINTHEWARD").toString(), "") << "no order: empty text";
    EXPECT_EQ(stored("HIS_PHICDISCHARGESUMMARY", "BRIEFCLINICALHISTORY").toString(), "THREE DAYS OF COUGH");

    // The cancelled order lies between the two live ones, on the same day as the first, so it
    // would show in the middle of the text if it were not filtered out.
    addOrder("CBC", QDateTime(QDate(2021, 5, 11), QTime(10, 0)));
    addOrder("CANCELLED ORDER", QDateTime(QDate(2021, 5, 11), QTime(11, 0)), "Y");
    addOrder("DISCHARGE", QDateTime(QDate(2021, 5, 14), QTime(8, 0)));
    tav::companion::SaveDischargeSummary(data(), kAdmission, true);
    // Each order gives two lines, its date followed by " - " and then its text, both ended by
    // "\r\n". Orders of 11 and 14 May therefore make four lines, in the order of their dates.
    EXPECT_EQ(stored("HIS_PHICDISCHARGESUMMARY", "COURSEINTHEWARD").toString(), "05/11/2021 - \r\nCBC\r\n05/14/2021 - \r\nDISCHARGE\r\n");
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDISCHARGESUMMARY").toInt(), 1) << "the second store updates";
    // The first store creates the row and the second fills in who updated it.
    EXPECT_FALSE(stored("HIS_PHICDISCHARGESUMMARY", "UPDATEDBYID").isNull());
}

// The findings become one line for each section that has a ticked box, and the medicines one line
// each. CVSEN = 'N' must give no CVS line, and ABDOTHERS must not appear.
TEST_F(CompanionDocuments, TheMedicalAbstractWritesOutTheFindingsAndTheMedicines)
{
    summary("ABDEN = 'Y', CHESTRALES = 'Y', CHESTWHEEZING = 'Y', CVSEN = 'N', ABDOTHERS = 'SOFT'");
    open();
    // The medicine is added to the editor's in-memory table and is not stored first: the abstract
    // takes the medicines from there.
    tav::MemTable &drugs = data().tb_Drugs;
    drugs.append();
    drugs.setField("GENERICDESCRIPTION", "PARACETAMOL");
    drugs.setField("QTY", 6.0);
    drugs.setField("FORMDESCRIPTION", "TABLET");
    drugs.setField("DOSAGE", "500 MG");
    drugs.setField("FREQ", "Q4H");
    drugs.setField("ROUTE", "ORAL");
    drugs.post();
    // The test never sets DOSAGEDESC; the table derives it from the fields above. Reading it back
    // keeps the wording of the dosage out of this test, which checks only that the abstract uses
    // it after the generic name.
    const QString dosage = drugs.text("DOSAGEDESC");

    // Switching to the abstract copies nothing but the admission's diagnoses.
    editor().documentButtons.at(2)->click();
    EXPECT_TRUE(stored("HIS_PHICMEDABSTRACT", "PHYSICALASSESSMENT").isNull());
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "IMPRESSION").toString(), "PNEUMONIA");
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "FINALDIAGNOSIS").toString(), "CAP-MR");

    tav::companion::SaveMedicalAbstract(data(), kAdmission, true);
    // Within a section each finding ends with ";", so the two chest boxes give
    // "Rales/crackles/rhonchi;Wheezes;" on one line. The sections follow the order of the findings
    // table, not the order in which the boxes were set.
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "PHYSICALASSESSMENT").toString(),
              "ABDOMINAL: Essentially normal;\r\nCHEST/LUNGS: Rales/crackles/rhonchi;Wheezes;\r\n")
        << "the Others texts are not used";
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "BRIEFHISTORY").toString(), "THREE DAYS OF COUGH");
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "MEDICATION").toString(), "PARACETAMOL " + dosage + "\r\n");

    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET ABDEN = 'N', CHESTRALES = NULL, CHESTWHEEZING = 'N'");
    // The UPDATE went straight to the database; without this refresh the abstract would be
    // composed from the old ticks again.
    data().qry_RFA.refresh();
    tav::companion::SaveMedicalAbstract(data(), kAdmission, true);
    // The row held two lines from the copy before, so this also shows that a copy without findings
    // replaces the old text instead of leaving it. NULL and 'N' both count as not ticked.
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "PHYSICALASSESSMENT").toString(), "") << "no finding: empty text";
}

// Each body section of the history joins its ticked findings and its free text in one column.
// NEUROOTHERS is the exception and is left out, and the altered sensorium's text is taken even
// when its box is not ticked.
TEST_F(CompanionDocuments, TheOBHistoryTakesTheFindingsOthersIndexAndVitalSigns)
{
    summary("CHESTEN = 'Y', HEENTICTERIC = 'Y', HEENTPALE = 'Y', CHESOTHERS = 'CLEAR', GUOTHERS = 'NO BLEEDING', "
            "GENALTEREDSENSORIUMTXT = 'DROWSY', NEUROOTHERS = 'NOT COPIED', LMP = '2021-02-01 00:00:00.000'");
    open();
    editor().documentButtons.at(4)->click();
    // Two fields typed before the copy, with opposite outcomes: SKIN is replaced although the CF4
    // has nothing for it, while EDC has no source in the CF4 and keeps what was typed.
    data().qry_OB.setField("SKIN", "TYPED BEFORE");
    data().qry_OB.setField("EDC", "11/08/2021");
    // The save returns the names of the columns it had to shorten; here everything fits, so the
    // list is empty.
    const QStringList shortened = tav::companion::SaveOBHistory(data(), kAdmission, true);
    const QList<std::pair<const char *, QVariant>> expected = {
        {"CHEST", "Essentially normal;CLEAR"},
        {"HEENT", "Icteric sclerae;Pale conjunctivae;"},
        {"GENITOURINARY", "NO BLEEDING"},
        {"GENSURVEY", "DROWSY"},
        {"SKIN", QVariant()},
        {"NEURO", QVariant()},
        {"LMP", "02/01/2021"},
        {"GRAVIDA", "2"},
        {"PARAGRAVIDA", "1"},
        {"ABORTION", "1"},
        {"HISTORYOFPRESENTILLNESS", "THREE DAYS OF COUGH"},
        {"BP", "120/80"},
        {"HR", "88"},
        {"TEMP", "37.8"},
        {"EDC", "11/08/2021"},
    };
    // Compared as text, in which NULL and an empty string look the same; the separate check below
    // settles that the cleared SKIN is NULL.
    for (const auto &[column, value] : expected)
        EXPECT_EQ(stored("HIS_PHICOB", column).toString(), value.toString()) << column;
    EXPECT_TRUE(stored("HIS_PHICOB", "SKIN").isNull());
    EXPECT_TRUE(shortened.isEmpty());

    // A CF4 without LMP keeps the history's; a blood pressure longer than its field is cut and named.
    summary("LMP = NULL, SYSTOLIC = '120 SITTING', DIALOTIC = '80 LEFT ARM'");
    data().qry_RFA.refresh();
    const QStringList cut = tav::companion::SaveOBHistory(data(), kAdmission, true);
    EXPECT_EQ(stored("HIS_PHICOB", "LMP").toString(), "02/01/2021");
    EXPECT_EQ(stored("HIS_PHICOB", "BP").toString(), "120 SITTING/80 LEFT ");
    EXPECT_EQ(cut, QStringList{"BP"});
}

// Checks both sides of the limit: 10 + 1 + 9 = 20 characters fit, 10 + 1 + 10 = 21 lose the last
// one and are reported, and 9 + 1 + 8 = 18 are left alone.
TEST_F(CompanionDocuments, AComposedTextIsCutExactlyAtItsColumnsWidth)
{
    // The OB history's BP (varchar(20)) is the systolic, "/" and the diastolic.
    open();
    editor().documentButtons.at(4)->click();
    struct Case {
        const char *systolic;
        const char *diastolic;
        const char *stored;
        bool shortened;
    };
    for (const Case &c : {Case{"1234567890", "123456789", "1234567890/123456789", false},
                          Case{"1234567890", "1234567890", "1234567890/123456789", true},
                          Case{"123456789", "12345678", "123456789/12345678", false}}) {
        SCOPED_TRACE(c.stored);
        summary(QStringLiteral("SYSTOLIC = '%1', DIALOTIC = '%2'").arg(c.systolic, c.diastolic));
        // Each round changes the CF4 behind the editor's back, so it has to be loaded again before
        // the save composes from it.
        data().qry_RFA.refresh();
        const QStringList cut = tav::companion::SaveOBHistory(data(), kAdmission, true);
        EXPECT_EQ(stored("HIS_PHICOB", "BP").toString(), c.stored);
        EXPECT_EQ(cut, c.shortened ? QStringList{"BP"} : QStringList{});
    }
}

// Every copy the companion documents compose from the CF4 whose column is narrower than what it
// can be made of: at the column's width it is stored whole and nobody is told; one character
// more (a character outside the basic plane counting two) is cut to the width, between
// characters, and the field is named.
TEST_F(CompanionDocuments, EveryComposedCopyIsStoredWholeAtItsWidthAndCutAndNamedOneCharacterBeyond)
{
    // Ten characters of systolic and the "/" take 11 of the blood pressure's 20, which leaves
    // exactly 9 for the diastolic that the cases vary.
    summary("SYSTOLIC = '1234567890'");
    open();
    // Showing both documents creates their rows, so the saves in the loop below are updates.
    for (const int document : {3, 4})
        editor().documentButtons.at(document)->click();
    // Unlike summary(), this binds the value, so a text of any content needs no quoting, and it
    // refreshes the editor's CF4 at once. Only the column name goes into the statement as text.
    const auto setSummaryColumn = [this](const char *column, const QString &value) {
        ward.db.direct().execute(QStringLiteral("UPDATE HIS_PHICCF4 SET %1 = :value WHERE HOSPITALRECORDID = :id").arg(QLatin1String(column)),
                                 {{":value", value}, {":id", kAdmission}});
        data().qry_RFA.refresh();
    };
    using Save = QStringList (*)(tav::AdmissionData &, qint64, bool);
    struct Copy {
        Save save;
        const char *table;
        const char *target;
        int width;
        const char *source;  // the CF4 column making it; the blood pressure's systolic is 10 characters
    };
    // The widths are those of the target columns and must follow any change to them, since the
    // sources are generated from these numbers.
    const Copy copies[] = {
        {tav::companion::SaveClinicalRecord, "HIS_PHICPCR", "BP", 20, "DIALOTIC"},
        {tav::companion::SaveClinicalRecord, "HIS_PHICPCR", "HR", 20, "VITALHR"},
        {tav::companion::SaveClinicalRecord, "HIS_PHICPCR", "RR", 20, "VITALRR"},
        {tav::companion::SaveClinicalRecord, "HIS_PHICPCR", "TEMP", 20, "VITALTEMP"},
        {tav::companion::SaveClinicalRecord, "HIS_PHICPCR", "NEUROEXAM", 500, "NEUROOTHERS"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "BP", 20, "DIALOTIC"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "HR", 20, "VITALHR"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "RR", 20, "VITALRR"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "TEMP", 20, "VITALTEMP"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "SKIN", 200, "SKINOTHERS"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "HEENT", 200, "HEENOTH"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "CHEST", 200, "CHESOTHERS"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "CVS", 200, "CVSOTHERS"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "ABDOMEN", 200, "ABDOTHERS"},
        {tav::companion::SaveOBHistory, "HIS_PHICOB", "GENITOURINARY", 200, "GUOTHERS"},
    };
    const QString pill = QString::fromUtf8("\xF0\x9F\x92\x8A");
    for (const Copy &copy : copies) {
        const bool bloodPressure = QLatin1String(copy.target) == QLatin1String("BP");
        // For the blood pressure 20 - 11 = 9 characters of diastolic fill the column; elsewhere
        // the source is copied alone and may use the full width.
        const int made = bloodPressure ? copy.width - 11 : copy.width;  // what the source holds at the width
        for (const int extra : {0, 1}) {
            for (const bool endsInPill : {false, true}) {
                if (bloodPressure && endsInPill)
                    continue;  // the diastolic's 10 characters hold no pair
                SCOPED_TRACE(QStringLiteral("%1.%2 at %3 + %4%5")
                                 .arg(copy.table, copy.target)
                                 .arg(copy.width)
                                 .arg(extra)
                                 .arg(endsInPill ? ", a pill" : "")
                                 .toStdString());
                // The pill is one character held as two QChars. At width 20 the source is 18 nines
                // and the pill, 20 in all, and fits; with one extra it is 19 nines and the pill,
                // 21 in all, and position 20 falls inside the pair.
                const QString source = endsInPill ? QString(made - 2 + extra, QLatin1Char('9')) + pill
                                                  : QString(made + extra, QLatin1Char('9'));
                setSummaryColumn(copy.source, source);
                const QStringList shortened = copy.save(data(), kAdmission, true);
                const QString whole = bloodPressure ? "1234567890/" + source : source;
                const QString kept = stored(QLatin1String(copy.table), QLatin1String(copy.target)).toString();
                // size() counts QChars, the same unit as the widths in the table, so a pill takes
                // up two of them.
                EXPECT_LE(kept.size(), copy.width);
                if (extra == 0) {
                    EXPECT_EQ(kept, whole);
                    EXPECT_TRUE(shortened.isEmpty()) << shortened.join(", ").toStdString();
                } else {
                    // Cutting between characters drops the whole pill and leaves 19 of 20, one
                    // less than the width; plain text keeps the full 20.
                    EXPECT_EQ(kept, endsInPill ? whole.left(copy.width - 1) : whole.left(copy.width));
                    EXPECT_EQ(shortened, QStringList{QLatin1String(copy.target)});
                }
            }
        }
        // A save composes all fields of its document, not only the one under test. Unless the
        // source is made short again, the next round would report this field as well and the
        // expected list of one name would fail.
        setSummaryColumn(copy.source, "1");
    }

    // A line break that other programs store as "\r\n" is not cut in half.
    setSummaryColumn("NEUROOTHERS", QString(499, QLatin1Char('9')) + "\r\nGCS 15");
    EXPECT_EQ(tav::companion::SaveClinicalRecord(data(), kAdmission, true), QStringList{"NEUROEXAM"});
    EXPECT_EQ(stored("HIS_PHICPCR", "NEUROEXAM").toString(), QString(499, QLatin1Char('9')));
}

// Each source of the CF4 (or of the admission) holds a value of its own, so a value copied into
// the column of another shows: every "Copy Info from CF4", and the CF3's copy at its button.
TEST_F(CompanionDocuments, EveryCopyFromTheCF4PutsEachSourceIntoItsOwnColumn)
{
    // The obstetric index counts down from 7 to 2, the vital signs differ from the defaults, and
    // each Others text names its section, so two exchanged columns cannot give the expected result
    // by chance.
    summary("HISTORYOFPRESENTILLNESS = 'ILLNESS', SYSTOLIC = '121', DIALOTIC = '81', VITALHR = '89', VITALRR = '21', "
            "VITALTEMP = '37.9', GRAVIDITY = '7', PARITY = '6', FULLTERM = '5', PREMATURE = '4', ABORTION = '3', LIVING = '2', "
            "LMP = '2021-02-01 00:00:00.000', NEUROOTHERS = 'NEURO OTHERS', PMH_OTHERS = 'Y', PMH_OTHERSTEXT = 'PAST HISTORY', "
            "ABDMASS = 'Y', ABDOTHERS = 'ABD OTHERS', CHESTWHEEZING = 'Y', CHESOTHERS = 'CHEST OTHERS', CVSMURMUR = 'Y', "
            "CVSOTHERS = 'CVS OTHERS', HEENTPALE = 'Y', HEENOTH = 'HEENT OTHERS', SKINCOLD = 'Y', SKINOTHERS = 'SKIN OTHERS', "
            "GUBLOOD = 'Y', GUOTHERS = 'GU OTHERS', GENALTEREDSENSORIUM = 'Y', GENALTEREDSENSORIUMTXT = 'SENSORIUM', "
            "NEUROGAIT = 'Y'");
    // Added for the discharge summary, whose course in the ward comes from the orders and not from
    // the CF4.
    addOrder("CBC", QDateTime(QDate(2021, 5, 11), QTime(10, 0)));
    open();
    tav::MemTable &drugs = data().tb_Drugs;
    drugs.append();
    drugs.setField("GENERICDESCRIPTION", "PARACETAMOL");
    drugs.setField("DOSAGE", "500 MG");
    drugs.post();
    const QString dosage = drugs.text("DOSAGEDESC");

    struct Copy {
        int document;            // its button in the document column, from the top
        const char *copyButton;  // "Copy Info from CF4" on its first tab; none: the button copies
    };
    // The buttons are found by object name, so renaming one in the form has to be followed here.
    // The CF3 has no such button, because showing it is enough to make the copy.
    for (const Copy &copy : {Copy{1, "cxButton6"}, Copy{2, "cxButton5"}, Copy{3, "cxButton9"}, Copy{4, "cxButton11"}, Copy{5, nullptr}}) {
        editor().documentButtons.at(copy.document)->click();
        if (copy.copyButton) {
            // Queues the "yes" for the confirmation that the copy button opens; the answer must be
            // in place before the click.
            ward.dialogs->answers = {true};
            editor().findChild<QPushButton *>(QLatin1String(copy.copyButton))->click();
        }
    }
    EXPECT_TRUE(ward.dialogs->answers.isEmpty()) << "every copy asked";

    // The source is only a label for the failure message. The check itself reads the target column
    // and compares it with the copied value.
    struct Pair {
        const char *table;
        const char *source;
        const char *target;
        QVariant copied;
    };
    // The same findings are worded differently by document: the abstract prefixes the section's
    // name and leaves out the Others texts, while the OB history stores one section for each
    // column and adds them. "SENSORIUM" is therefore expected in GENSURVEY only, and not in
    // PHYSICALASSESSMENT.
    const Pair pairs[] = {
        {"HIS_PHICDISCHARGESUMMARY", "HISTORYOFPRESENTILLNESS", "BRIEFCLINICALHISTORY", "ILLNESS"},
        {"HIS_PHICDISCHARGESUMMARY", "the live orders", "COURSEINTHEWARD", "05/11/2021 - \r\nCBC\r\n"},
        {"HIS_PHICMEDABSTRACT", "HISTORYOFPRESENTILLNESS", "BRIEFHISTORY", "ILLNESS"},
        {"HIS_PHICMEDABSTRACT", "the findings", "PHYSICALASSESSMENT",
         "ABDOMINAL: Palpable mass(es);\r\nCHEST/LUNGS: Wheezes;\r\nCVS: Murmur;\r\nGENERAL SURVEY: Altered sensorium;\r\n"
         "GU (IE): Blood stained in examining finger;\r\nHEENT: Pale conjunctivae;\r\nNEURO-EXAM: Abnormal gait;\r\n"
         "SKIN: Cold clammy;\r\n"},
        {"HIS_PHICMEDABSTRACT", "the medicines", "MEDICATION", "PARACETAMOL " + dosage + "\r\n"},
        {"HIS_PHICMEDABSTRACT", "ADMITINGDIAGNOSIS", "IMPRESSION", "PNEUMONIA"},
        {"HIS_PHICMEDABSTRACT", "PRINCIPALDIAGNOSIS", "FINALDIAGNOSIS", "CAP-MR"},
        {"HIS_PHICPCR", "PERTINENTMEDHISTORY", "PASTMEDHISTORY", "PAST HISTORY"},
        {"HIS_PHICPCR", "NEUROOTHERS", "NEUROEXAM", "NEURO OTHERS"},
        {"HIS_PHICPCR", "SYSTOLIC, DIALOTIC", "BP", "121/81"},
        {"HIS_PHICPCR", "VITALHR", "HR", "89"},
        {"HIS_PHICPCR", "VITALRR", "RR", "21"},
        {"HIS_PHICPCR", "VITALTEMP", "TEMP", "37.9"},
        {"HIS_PHICPCR", "HISTORYOFPRESENTILLNESS", "NOI", "ILLNESS"},
        {"HIS_PHICPCR", "CHIEFCOMPLAINT", "CHIEFCOMP", "FEVER"},
        {"HIS_PHICOB", "ABDMASS, ABDOTHERS", "ABDOMEN", "Palpable mass(es);ABD OTHERS"},
        {"HIS_PHICOB", "CHESTWHEEZING, CHESOTHERS", "CHEST", "Wheezes;CHEST OTHERS"},
        {"HIS_PHICOB", "CVSMURMUR, CVSOTHERS", "CVS", "Murmur;CVS OTHERS"},
        {"HIS_PHICOB", "HEENTPALE, HEENOTH", "HEENT", "Pale conjunctivae;HEENT OTHERS"},
        {"HIS_PHICOB", "SKINCOLD, SKINOTHERS", "SKIN", "Cold clammy;SKIN OTHERS"},
        {"HIS_PHICOB", "GUBLOOD, GUOTHERS", "GENITOURINARY", "Blood stained in examining finger;GU OTHERS"},
        {"HIS_PHICOB", "GENALTEREDSENSORIUM, GENALTEREDSENSORIUMTXT", "GENSURVEY", "Altered sensorium;SENSORIUM"},
        {"HIS_PHICOB", "NEUROGAIT", "NEURO", "Abnormal gait;"},
        {"HIS_PHICOB", "LMP", "LMP", "02/01/2021"},
        {"HIS_PHICOB", "GRAVIDITY", "GRAVIDA", "7"},
        {"HIS_PHICOB", "PARITY", "PARAGRAVIDA", "6"},
        {"HIS_PHICOB", "FULLTERM", "FULLTERM", "5"},
        {"HIS_PHICOB", "PREMATURE", "PREMATURE", "4"},
        {"HIS_PHICOB", "ABORTION", "ABORTION", "3"},
        {"HIS_PHICOB", "LIVING", "LIVING", "2"},
        {"HIS_PHICOB", "HISTORYOFPRESENTILLNESS", "HISTORYOFPRESENTILLNESS", "ILLNESS"},
        {"HIS_PHICOB", "SYSTOLIC, DIALOTIC", "BP", "121/81"},
        {"HIS_PHICOB", "VITALHR", "HR", "89"},
        {"HIS_PHICOB", "VITALRR", "RR", "21"},
        {"HIS_PHICOB", "VITALTEMP", "TEMP", "37.9"},
        {"HIS_PHICCF3", "LMP", "CLIN_C_LMP", QDateTime(QDate(2021, 2, 1), QTime(0, 0))},
        {"HIS_PHICCF3", "GRAVIDITY", "CLIN_GRAVIDA", "7"},
        {"HIS_PHICCF3", "PARITY", "CLIN_PARITY", "6"},
        {"HIS_PHICCF3", "FULLTERM", "CLIN_FULLTERM", "5"},
        {"HIS_PHICCF3", "PREMATURE", "CLIN_PREMATURE", "4"},
        {"HIS_PHICCF3", "ABORTION", "CLIN_ABORTION", "3"},
        {"HIS_PHICCF3", "LIVING", "CLIN_LIVING", "2"},
    };
    for (const Pair &pair : pairs) {
        SCOPED_TRACE(std::string(pair.source) + " -> " + pair.table + "." + pair.target);
        const QVariant value = stored(QLatin1String(pair.table), QLatin1String(pair.target));
        // The CF3 keeps the LMP as a date and time, so it is compared as such and not by its text
        // form; the OB history keeps it as the text "02/01/2021".
        if (pair.copied.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(value.toDateTime(), pair.copied.toDateTime());
        else
            EXPECT_EQ(value.toString(), pair.copied.toString());
    }
    // One confirmation for each of the four copy buttons and none for the CF3, which copies
    // without asking.
    const auto asked = std::count_if(ward.dialogs->messages.begin(), ward.dialogs->messages.end(),
                                     [](const auto &message) { return message.kind == QLatin1String("confirm"); });
    EXPECT_EQ(asked, 4) << ward.dialogs->texts().join('\n').toStdString();
}

// With every box ticked the abstract's assessment is too long for its 500 characters, while the OB
// history's sections still fit and only its blood pressure is cut. The notice must name the
// screen's caption and not the column.
TEST_F(CompanionDocuments, ACopyLongerThanItsFieldIsCutAndNamedByTheCaptionTheUserReads)
{
    QStringList everyFinding;
    // The list is built from the application's own findings table, so a finding added there is
    // ticked here too.
    for (const tav::cf4::FindingsSection &section : tav::cf4::findingsTable()) {
        for (const tav::cf4::CheckItem &finding : section.findings)
            everyFinding << finding.column + QStringLiteral(" = 'Y'");
    }
    summary(everyFinding.join(", ") + ", SYSTOLIC = '120 SITTING', DIALOTIC = '80 LEFT ARM'");
    open();
    for (const auto &[document, copyButton] : {std::pair{2, "cxButton5"}, {4, "cxButton11"}}) {
        editor().documentButtons.at(document)->click();
        // Cleared in each round, so after the loop only the OB history's two messages remain: the
        // question and the notice.
        ward.dialogs->messages.clear();
        ward.dialogs->answers = {true};
        editor().findChild<QPushButton *>(QLatin1String(copyButton))->click();
    }
    EXPECT_EQ(stored("HIS_PHICMEDABSTRACT", "PHYSICALASSESSMENT").toString().size(), 500) << "cut to its field";
    const QStringList texts = ward.dialogs->texts();
    // A fatal check, because the next line reads the second message and must not run when there is
    // none.
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.at(1), "These texts were longer than their fields and were shortened: BP.");

    // The abstract's messages were cleared by the second round above, so its copy is made again to
    // read its notice.
    ward.dialogs->messages.clear();
    editor().documentButtons.at(2)->click();
    ward.dialogs->answers = {true};
    editor().findChild<QPushButton *>("cxButton5")->click();
    ASSERT_EQ(ward.dialogs->messages.size(), 2) << ward.dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(ward.dialogs->messages.at(1).kind, "information");
    EXPECT_EQ(ward.dialogs->messages.at(1).text, "These texts were longer than their fields and were shortened: Physical Assessment.");
}

// Needs neither database nor editor: the message is built from the column names alone, keeps their
// order and joins the captions with commas.
TEST(ShortenedTexts, TheNoticeNamesTheCaptionsTheUserReads)
{
    EXPECT_EQ(tav::shortenedFieldsMessage({"PHYSICALASSESSMENT", "COURSEINTHEWARD", "RFHCIADDRESS", "CHEST"}),
              "These texts were longer than their fields and were shortened: Physical Assessment, Course in the Ward, Address of "
              "HCI, Chest/Lungs.");
}

// The clinical record takes the chief complaint as soon as it is shown and the rest only with the
// copy; the CF3 takes the obstetric index each time it is shown.
TEST_F(CompanionDocuments, TheClinicalRecordAndTheCF3)
{
    // The past history is composed from its boxes when the CF4 is stored.
    summary(QStringLiteral("%1 = 'Y', NEUROOTHERS = 'GCS 15', LMP = NULL").arg(tav::cf4::pastHistory().first().column));
    open();
    editor().documentButtons.at(3)->click();
    EXPECT_EQ(stored("HIS_PHICPCR", "CHIEFCOMP").toString(), "FEVER") << "the chief complaint, copy or not";
    EXPECT_TRUE(stored("HIS_PHICPCR", "NOI").isNull());
    tav::companion::SaveClinicalRecord(data(), kAdmission, true);
    // The composed wording is read from the CF4 and not spelled out here; it must be non-empty, or
    // comparing it with the copy would prove nothing.
    const QString pastHistory = ward.db.scalar("SELECT PERTINENTMEDHISTORY FROM HIS_PHICCF4").toString();
    EXPECT_FALSE(pastHistory.isEmpty());
    EXPECT_EQ(stored("HIS_PHICPCR", "PASTMEDHISTORY").toString(), pastHistory);
    for (const auto &[column, value] : {std::pair{"NEUROEXAM", "GCS 15"}, {"BP", "120/80"}, {"RR", "20"}, {"NOI", "THREE DAYS OF COUGH"}})
        EXPECT_EQ(stored("HIS_PHICPCR", column).toString(), value) << column;

    // Every switch to the CF3 takes the obstetric index again, without asking; a CF4 without LMP
    // keeps the CF3's.
    editor().documentButtons.at(5)->click();
    // Typed between two clicks on the CF3's button: the second click replaces the 9 with the CF4's
    // 2, but the LMP stays because the CF4 has none to put in its place.
    data().qry_CF3.setField("CLIN_C_LMP", QDateTime(QDate(2021, 1, 20), QTime(0, 0)));
    data().qry_CF3.setField("CLIN_GRAVIDA", "9");
    editor().documentButtons.at(5)->click();
    EXPECT_EQ(stored("HIS_PHICCF3", "CLIN_GRAVIDA").toString(), "2");
    EXPECT_EQ(stored("HIS_PHICCF3", "CLIN_LIVING").toString(), "1");
    EXPECT_EQ(stored("HIS_PHICCF3", "CLIN_C_LMP").toDateTime(), QDateTime(QDate(2021, 1, 20), QTime(0, 0)));
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
}

// Follows one field through a store that works, one that the database refuses and one that works
// again. A refusal must reach the caller as DbError and leave both the typed text and its pending
// state, or there would be nothing to send later.
TEST_F(CompanionDocuments, ATabChangeStoresTheShownDocumentAndARefusedStoreKeepsWhatWasTyped)
{
    open();
    editor().documentButtons.at(3)->click();
    data().qry_PCR.setField("FAMHISTORY", "HYPERTENSION");
    // Page 10 is the second tab of the same document, so moving between a document's own tabs is
    // enough to store it.
    editor().pages->setCurrentIndex(10);
    EXPECT_EQ(stored("HIS_PHICPCR", "FAMHISTORY").toString(), "HYPERTENSION");
    EXPECT_FALSE(stored("HIS_PHICPCR", "UPDATEDBY").isNull());

    // The trigger makes each UPDATE of the table fail while reads still work, so stored() can show
    // that the old value is untouched.
    ward.db.direct().run("CREATE TRIGGER REFUSE_PCR BEFORE UPDATE ON HIS_PHICPCR BEGIN SELECT RAISE(ABORT, 'the record is locked'); END");
    data().qry_PCR.setField("FAMHISTORY", "DIABETES");
    EXPECT_THROW(tav::companion::SaveCompanionDocument(data(), kAdmission, tav::Document::ClinicalRecord), tav::DbError);
    EXPECT_EQ(data().qry_PCR.text("FAMHISTORY"), "DIABETES") << "what was typed stays, to be stored again";
    EXPECT_TRUE(data().qry_PCR.hasPendingUpdates());
    EXPECT_EQ(stored("HIS_PHICPCR", "FAMHISTORY").toString(), "HYPERTENSION");

    // Save says nothing of success when the document shown was refused.
    ward.dialogs->messages.clear();
    // The exception leaves the save before it can report anything, hence no message at all.
    EXPECT_THROW(editor().btnSaveClick(), tav::DbError);
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();

    // Once the server takes it, the next Save sends what was typed.
    ward.db.direct().run("DROP TRIGGER REFUSE_PCR");
    // Nothing is typed again before this call: "DIABETES" comes from the update still pending
    // since the refusal.
    editor().btnSaveClick();
    EXPECT_EQ(stored("HIS_PHICPCR", "FAMHISTORY").toString(), "DIABETES");
}

// These fields are worked out when the rows are read: the address is put in capitals and joined
// with commas, and FEMALE becomes F.
TEST_F(CompanionDocuments, CalculatedFieldsOfTheAdmissionAndTheDocuments)
{
    // Taken before the editor opens, so that the abstract's day is checked against a range. Were
    // midnight to pass during the test, comparing with a single day could fail.
    const QDate dayBefore = QDate::currentDate();
    open();
    const tav::Query &admission = data().qry_HospRec;
    EXPECT_EQ(admission.text("ADDRESS"), "12 RIZAL ST, TAGUM, DAVAO DEL NORTE") << "a blank barangay is left out";
    EXPECT_EQ(admission.text("GENDER"), "F");
    const QDate abstractDay = data().qry_MedAbs.field("DATE").toDate();
    EXPECT_GE(abstractDay, dayBefore) << "not stored yet: the server's day";
    EXPECT_LE(abstractDay, QDate::currentDate()) << "not stored yet: the server's day";
    editor().documentButtons.at(1)->click();
    // The row stores only the creator's id; the name of the logged-in account is available through
    // the query once the document has been stored.
    EXPECT_EQ(data().qry_DisSum.text("CREATEDBYNAME"), "SYSTEM ADMINISTRATOR");
}

}  // namespace
