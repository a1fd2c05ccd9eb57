/*
 * Plays the user on the editor's companion document pages and checks that what is typed, ticked or
 * picked reaches the right column, survives a save or a copy from the CF4, and shows under the
 * right caption. The fixture stores its rows first, then starts the workspace and opens the
 * admission, so the editor loads them. A test brings a document's tab to the front, finds controls
 * by tab and name, acts on them, and reads the result from the editor's datasets or the database.
 * Dialog answers are queued before the click that asks.
 */
#include "data/query.h"
#include "editor/fRFA.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::Ward;

// The one key that ties the rows together: it is bound as ID, HOSPRECID and HOSPITALRECORDID,
// depending on the table.
constexpr qint64 kAdmission = 9001;

// An admitted patient with a drafted CF4 and every companion document stored once, opened in the
// editor from the patient list.
class CompanionPages : public ::testing::Test {
protected:
    // The rows must be stored before startUp and openInEditor, because the editor reads them as it
    // opens. A failed assertion here keeps the test body from running, so the tests may take an
    // open editor for granted.
    void SetUp() override
    {
        ward.addAdmission({kAdmission, "REYES", "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addSummary(kAdmission, "N");
        // The chief complaint lives in the hospital record, not in a companion table. The test of
        // the shared complaint starts from this FEVER and types on after it.
        ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = 'FEVER' WHERE ID = :id", {{":id", kAdmission}});
        // The rows get nothing but their key, so the texts, dates and ticks checked later have to
        // come from the pages.
        for (const char *table : {"HIS_PHICDISCHARGESUMMARY", "HIS_PHICOB", "HIS_PHICMEDABSTRACT", "HIS_PHICPCR", "HIS_PHICCF3"})
            ward.db.direct().execute(QStringLiteral("INSERT INTO %1 (HOSPRECID) VALUES (:id)").arg(table), {{":id", kAdmission}});
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ASSERT_TRUE(ward.openInEditor(kAdmission));
    }

    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    tav::EditorPage &page(int tab)
    {
        // A tab holds a scroll area and the page sits inside it, hence the two steps. Neither cast
        // is checked, so callers pass the index of a tab built that way.
        return *qobject_cast<tav::EditorPage *>(static_cast<QScrollArea *>(editor().pages->widget(tab))->widget());
    }
    template <typename Control>
    Control &inTab(int tab, const char *name)
    {
        // The search is limited to one page because a name can occur on several: CHIEFCOMPLAINT is
        // on tab 0 and on tab 6.
        return control<Control>(page(tab), name);
    }
    // The editor shows a companion document's tabs, as its button in the document column does.
    void showDocument(int document, int tab)
    {
        // The state learns of the document first, then the tabs are arranged for it, and then one
        // is selected. The assertion stops this helper alone, not the test that called it.
        editor().state().showDocument(tav::Document(document));
        editor().manageui2(tav::Document(document));
        editor().pages->setCurrentIndex(tab);
        ASSERT_EQ(editor().pages->currentIndex(), tab);
        // Whatever the change of page reported is dropped, so that a test can count the messages
        // of its own clicks from zero.
        ward.dialogs->messages.clear();
    }

    Ward ward;
};

// What the user does to a control: types text, ticks or chooses (no input), or picks a date.
void enter(QWidget &control, const QVariant &input)
{
    // A date box takes its value whole, and a button ignores the input and is clicked, which
    // toggles a check box: it must start unticked to end as Y. Other controls get real key events,
    // so their own handling of input applies, which setting the text directly could bypass.
    if (auto *date = qobject_cast<tav::DateBox *>(&control))
        date->setValue(input);
    else if (auto *button = qobject_cast<QAbstractButton *>(&control))
        button->click();
    else
        QTest::keyClicks(&control, input.toString());
}

// The caption a user reads for a control: its own text, or the label that names it.
QString captionOf(QWidget &control)
{
    // A button without a text of its own falls through to the search for a label.
    if (auto *button = qobject_cast<QAbstractButton *>(&control); button && !button->text().isEmpty())
        return button->text();
    // Labels are matched by their buddy pointer, not by name, so a control of the same name on
    // another page cannot be mistaken for this one although the whole window is searched.
    for (QLabel *label : control.window()->findChildren<QLabel *>()) {
        if (label->buddy() == &control)
            return label->text();
    }
    // An empty result means that no label names the control. Grid cells are in that position, and
    // their cases skip the caption check.
    return {};
}

// Runs one table of cases through the same steps: show the tab, compare the caption, enter the
// input, commit the page, read the column back. To cover another control, add a row beside the
// others of its tab.
TEST_F(CompanionPages, EachControlWritesItsColumnOfTheDocumentsRow)
{
    struct Case {
        int tab;
        const char *control;
        const char *caption;  // empty: a cell of a grid, named by its row and column heads
        tav::Query *dataSet;
        const char *column;
        // Left invalid for buttons, which are clicked and take no value.
        QVariant input;
        // Its type picks the comparison below: a QDate is compared as a date, anything else as
        // text.
        QVariant stored;
    };
    // The second date in the table lies 70 days later, on 2021-05-13, so the first and the twelfth
    // visit cannot be mixed up unnoticed.
    const QDate visit(2021, 3, 4);
    tav::EditorData &data = editor().data();
    // Control and column usually share a name, but DEVORIENTATION_Y is one of two radio buttons
    // that write the single column DEVORIENTATION. The doubled ampersand in a caption is how a
    // label's text escapes a plain one, and the text is compared in that raw form.
    const QList<Case> cases = {
        {6, "PERTINENTLABFINDINGS", "3. PERTINENT LAB FINDINGS (X-RAY, ECG, AND OTHER DIAGNOSTIC PROCEDURE)", &data.qry_DisSum,
         "PERTINENTLABFINDINGS", "CBC NORMAL", "CBC NORMAL"},
        {6, "BRIEFCLINICALHISTORY", "2. BRIEF CLINICAL HISTORY && PERTINENT P.E.", &data.qry_DisSum, "BRIEFCLINICALHISTORY", "FEVER 3 DAYS",
         "FEVER 3 DAYS"},
        {7, "PARAGRAVIDA", "P (PARAGRAVIDA)", &data.qry_OB, "PARAGRAVIDA", "2", "2"},
        {7, "PATWEIGHT", "WEIGHT:", &data.qry_OB, "PATWEIGHT", "58", "58"},
        {7, "CVS", "CARDIOVASCULAR:", &data.qry_OB, "CVS", "NO MURMUR", "NO MURMUR"},
        {7, "EXTRMITIES", "EXTREMITIES:", &data.qry_OB, "EXTRMITIES", "NO EDEMA", "NO EDEMA"},
        {7, "YEAR3", "", &data.qry_OB, "YEAR3", "2019", 2019},
        {7, "PLACEOFCONF5", "", &data.qry_OB, "PLACEOFCONF5", "DAVAO DOCTORS", "DAVAO DOCTORS"},
        {7, "COMPLICATIONS1", "", &data.qry_OB, "COMPLICATIONS1", "NONE", "NONE"},
        {8, "PATPROCEDURE", "5. PROCEDURES", &data.qry_MedAbs, "PATPROCEDURE", "APPENDECTOMY", "APPENDECTOMY"},
        {8, "MEDICATION", "4. MEDICATION", &data.qry_MedAbs, "MEDICATION", "CEFUROXIME", "CEFUROXIME"},
        {9, "CHIEFCOMP", "Chief Complaint", &data.qry_PCR, "CHIEFCOMP", "COUGH", "COUGH"},
        {10, "HT", "HT", &data.qry_PCR, "HT", "150", "150"},
        {10, "NEUROEXAM", "Neurologic Exam (if applicable)", &data.qry_PCR, "NEUROEXAM", "GCS 15", "GCS 15"},
        {11, "IPC", "1. Initial Prenatal Consultation", &data.qry_CF3, "IPC", visit, visit},
        {11, "CLIN_C_AOM", "Age of Menarche", &data.qry_CF3, "CLIN_C_AOM", "13", "13"},
        {11, "CLIN_LIVING", "Living", &data.qry_CF3, "CLIN_LIVING", "1", "1"},
        {11, "OB_I", "i. Premature contraction", &data.qry_CF3, "OB_I", {}, "Y"},
        {11, "MEDRISK_F", "f. Moderate to server asthma", &data.qry_CF3, "MEDRISK_F", {}, "Y"},
        {11, "MEDRISK_K", "k. History of uterine myomectomy", &data.qry_CF3, "MEDRISK_K", {}, "Y"},
        {11, "DEVORIENTATION_Y", "YES", &data.qry_CF3, "DEVORIENTATION", {}, "Y"},
        {11, "DOV_2", "", &data.qry_CF3, "DOV_2", visit, visit},
        {11, "DOV_12", "", &data.qry_CF3, "DOV_12", visit.addDays(70), visit.addDays(70)},
        {11, "AOG_8", "", &data.qry_CF3, "AOG_8", "20", "20"},
        {11, "RESPRATE_7", "", &data.qry_CF3, "RESPRATE_7", "18", "18"},
        {11, "BP_12", "", &data.qry_CF3, "BP_12", "110/70", "110/70"},
        {11, "TEMP_5", "", &data.qry_CF3, "TEMP_5", "37", "3"},  // the column holds one character
        {12, "DELIVERYDATE", "8. Date and Time of Delivery", &data.qry_CF3, "DELIVERYDATE", visit, visit},
        {12, "APGARSCORE", "APGAR Score", &data.qry_CF3, "APGARSCORE", "9", "9"},
        {12, "PERINEALWOUNDCARE_DONE", "13. Perineal wound care", &data.qry_CF3, "PERINEALWOUNDCARE_DONE", {}, "Y"},
        {12, "FAMPLANNING_DONE", "b. Family Planning", &data.qry_CF3, "FAMPLANNING_DONE", {}, "Y"},
        {12, "FAMPLANNING_REMARKS", "", &data.qry_CF3, "FAMPLANNING_REMARKS", "PILLS", "PILLS"},
        {12, "SCHEDOFFOLLOWUP_DONE", "18. Schedule the next postpartum follow-up", &data.qry_CF3, "SCHEDOFFOLLOWUP_DONE", {}, "Y"},
        {12, "SCHEDOFFOLLOWUP_REMARKS", "", &data.qry_CF3, "SCHEDOFFOLLOWUP_REMARKS", "JUNE 1", "JUNE 1"},
    };
    // The document each tab belongs to.
    const QMap<int, int> documents = {{6, 2}, {7, 5}, {8, 3}, {9, 4}, {10, 4}, {11, 6}, {12, 6}};
    for (const Case &c : cases) {
        // Names the control in a failure, since all cases fail at the same few lines.
        SCOPED_TRACE(c.control);
        // The page changes only where the tab differs from the case before, which is why the table
        // is grouped by tab. A tab absent from the map would yield document 0, so a new tab needs
        // an entry there too.
        if (editor().pages->currentIndex() != c.tab)
            showDocument(documents.value(c.tab), c.tab);
        QWidget &box = inTab<QWidget>(c.tab, c.control);
        if (*c.caption) {
            EXPECT_EQ(captionOf(box), c.caption);
        }
        enter(box, c.input);
        // The page is told to write its controls, so the check does not depend on the focus
        // leaving the box. What is read next is the dataset's field; nothing has been saved to the
        // database.
        page(c.tab).commit();
        const QVariant stored = c.dataSet->field(c.column);
        // toDate() drops a time of day if the column returns one. As text, the number 2019 and the
        // string 2019 compare equal, so the column's type does not matter.
        if (c.stored.typeId() == QMetaType::QDate) {
            EXPECT_EQ(stored.toDate(), c.stored.toDate());
        } else {
            EXPECT_EQ(stored.toString(), c.stored.toString());
        }
    }
}

TEST_F(CompanionPages, TheOrientationShowsTheRowsChoiceAndNoneWhenItHoldsNone)
{
    // The fixture's row has no orientation, so neither button may be checked at first; a default
    // of NO would look like an answer nobody gave.
    showDocument(6, 11);
    auto &yes = inTab<QRadioButton>(11, "DEVORIENTATION_Y");
    auto &no = inTab<QRadioButton>(11, "DEVORIENTATION_N");
    EXPECT_FALSE(yes.isChecked());
    EXPECT_FALSE(no.isChecked()) << "a stored row without a choice shows none";
    // The dataset is read right after each click without a commit(), so a choice has to be written
    // at once.
    no.click();
    EXPECT_EQ(editor().data().qry_CF3.text("DEVORIENTATION"), "N");
    yes.click();
    EXPECT_EQ(editor().data().qry_CF3.text("DEVORIENTATION"), "Y");
    EXPECT_FALSE(no.isChecked());
    // Here the value travels the other way, from the dataset to the buttons. Clearing both needs
    // care, because exclusive radio buttons normally keep one checked once a choice was made.
    editor().data().qry_CF3.setField("DEVORIENTATION", QVariant());
    EXPECT_FALSE(yes.isChecked());
    EXPECT_FALSE(no.isChecked());
}

TEST_F(CompanionPages, TheDischargeSummarysChiefComplaintIsTheAdmissionsAndStaysInStepWithTheCF4s)
{
    showDocument(2, 6);
    auto &summaryComplaint = inTab<QPlainTextEdit>(6, "CHIEFCOMPLAINT");
    EXPECT_EQ(summaryComplaint.toPlainText(), "FEVER");
    summaryComplaint.setFocus();
    // The caret of a freshly filled box stands at the start, where the typed words would land
    // before FEVER.
    summaryComplaint.moveCursor(QTextCursor::End);
    QTest::keyClicks(&summaryComplaint, " AND CHILLS");
    // The user leaves the box. No commit() is called, so the complaint must be written by typing
    // or by losing the focus.
    inTab<QWidget>(6, "BRIEFCLINICALHISTORY").setFocus();
    EXPECT_EQ(editor().data().qry_HospRec.text("CHIEFCOMPLAINT"), "FEVER AND CHILLS");
    EXPECT_EQ(inTab<QPlainTextEdit>(0, "CHIEFCOMPLAINT").toPlainText(), "FEVER AND CHILLS") << "the CF4's first page shows it too";

    // Each store writes what every box shows: the CF4's box writes nothing older back.
    editor().btnSaveClick();
    // The second save catches a box that still held the old text after the first one and would now
    // write FEVER back.
    editor().btnSaveClick();
    // Reads the table itself, past the dataset, and trims the value so that padding in the column
    // does not count.
    EXPECT_EQ(ward.db.scalar("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = :id", {{":id", kAdmission}}).toString().trimmed(),
              "FEVER AND CHILLS");
}

TEST_F(CompanionPages, SavingWritesWhatACompanionPageShowsIntoItsRow)
{
    showDocument(6, 12);
    // The text is neither committed nor left before the save, so btnSaveClick has to collect it
    // from the page itself.
    QTest::keyClicks(&inTab<QLineEdit>(12, "OBINDEX"), "G2P1");
    editor().btnSaveClick();
    EXPECT_EQ(editor().data().qry_CF3.text("OBINDEX"), "G2P1");
}

TEST_F(CompanionPages, CopyInfoFromCF4AsksItsQuestionAfterWritingWhatThePageShows)
{
    struct Case {
        int document;
        int tab;
        const char *button;
        const char *question;
        tav::Query *dataSet;
        const char *kept;  // a text the copy leaves alone
    };
    tav::EditorData &data = editor().data();
    // The kept column is one the copy does not fill, so a changed value there would mean that
    // typed text was lost.
    const QList<Case> cases = {
        {2, 6, "cxButton6", "Overwrite Brief Clinical History and Course in the Ward?", &data.qry_DisSum, "PERTINENTLABFINDINGS"},
        {5, 7, "cxButton11", "Overwrite Physical Examination, Vital Signs, OB/GYN History, and History of Present Illness.?", &data.qry_OB,
         "PRENATALHISTORY"},
        {3, 8, "cxButton5", "Overwrite Physical Assessment and Brief History?", &data.qry_MedAbs, "RECOMMENDATION"},
        {4, 9, "cxButton9", "Overwrite Past Medical History, Neuro Examination and Vital Signs?", &data.qry_PCR, "FAMHISTORY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        showDocument(c.document, c.tab);
        auto &button = inTab<QPushButton>(c.tab, c.button);
        EXPECT_EQ(button.text(), "Copy Info from CF4");
        // Typed once, outside the loop over the answers: the second round also proves that the
        // copy made in the first left the text alone. click() moves no focus, so the button's own
        // handler must write the text before it asks.
        QTest::keyClicks(&inTab<QPlainTextEdit>(c.tab, c.kept), "SEEN");
        for (const bool answer : {true, false}) {
            // The question is answered while click() runs, so the answer has to be waiting
            // beforehand.
            ward.dialogs->answers = {answer};
            button.click();
            // Fatal when the count is wrong, because the lines below take the first message of the
            // list.
            ASSERT_EQ(ward.dialogs->messages.size(), 1);
            EXPECT_EQ(ward.dialogs->messages.first().kind, "confirm");
            EXPECT_EQ(ward.dialogs->messages.first().caption, "Confirm");
            EXPECT_EQ(ward.dialogs->messages.first().text, c.question);
            EXPECT_EQ(c.dataSet->text(c.kept), "SEEN") << "written before the question, kept either way";
            // Without this the second answer's round would find two messages instead of one.
            ward.dialogs->messages.clear();
        }
    }
}

TEST_F(CompanionPages, ACopyFromCF4TheDatabaseRefusesIsToldAndKeepsWhatThePageShows)
{
    struct Case {
        int document;
        int tab;
        const char *button;
        const char *table;
        tav::Query *dataSet;
        const char *kept;
    };
    tav::EditorData &data = editor().data();
    const QList<Case> cases = {
        {2, 6, "cxButton6", "HIS_PHICDISCHARGESUMMARY", &data.qry_DisSum, "PERTINENTLABFINDINGS"},
        {5, 7, "cxButton11", "HIS_PHICOB", &data.qry_OB, "PRENATALHISTORY"},
        {3, 8, "cxButton5", "HIS_PHICMEDABSTRACT", &data.qry_MedAbs, "RECOMMENDATION"},
        {4, 9, "cxButton9", "HIS_PHICPCR", &data.qry_PCR, "FAMHISTORY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        showDocument(c.document, c.tab);
        // From here on any UPDATE of a row in this table aborts with the given text, which stands
        // for a failing disk. The SELECTs still work, so the page shows as usual.
        ward.db.direct().run(
            QStringLiteral("CREATE TRIGGER REFUSE_COPY BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END").arg(c.table));
        QTest::keyClicks(&inTab<QPlainTextEdit>(c.tab, c.kept), "SEEN");
        ward.dialogs->answers = {true};
        inTab<QPushButton>(c.tab, c.button).click();
        // The copy is confirmed first and fails afterwards, so the error is looked for at the end
        // of the list.
        ASSERT_FALSE(ward.dialogs->messages.isEmpty());
        EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
        EXPECT_TRUE(ward.dialogs->messages.last().text.contains("the disk is full")) << ward.dialogs->messages.last().text.toStdString();
        // The table refused the write, yet the dataset must still hold the text, or a later save
        // would have nothing to store.
        EXPECT_EQ(c.dataSet->text(c.kept), "SEEN") << "what was typed stays for the next store";
        EXPECT_EQ(editor().pages->currentIndex(), c.tab);
        // The next case creates a trigger of the same name, which would fail while this one
        // exists.
        ward.db.direct().run("DROP TRIGGER REFUSE_COPY");
    }
}

}  // namespace

// The obstetric index copied from the CF4 stands in the box its caption names, on the OB
// history's page and on the CF3's: each count is a number of its own, so a count shown under the
// caption of another shows.
TEST_F(CompanionPages, EachCopiedObstetricCountStandsUnderItsOwnCaption)
{
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET GRAVIDITY = '7', PARITY = '6', FULLTERM = '5', PREMATURE = '4', ABORTION = '3', "
                             "LIVING = '2' WHERE HOSPITALRECORDID = :id",
                             {{":id", kAdmission}});
    // The counts went straight to the table after the editor had opened, so the CF4's dataset is
    // read again before anything is copied from it.
    editor().data().qry_RFA.refresh();
    // Goes from the caption to the box, the reverse of captionOf, because finding the box by its
    // object name would not notice a wrong caption. Gives null when no label has exactly this text
    // or its buddy is not a line edit.
    const auto boxCaptioned = [this](int tab, const QString &caption) -> QLineEdit * {
        for (QLabel *label : page(tab).findChildren<QLabel *>()) {
            if (label->text() == caption)
                return qobject_cast<QLineEdit *>(label->buddy());
        }
        return nullptr;
    };
    struct Shown {
        int tab;
        const char *caption;
        const char *count;
    };
    // PARITY, stored as 6, is expected under P (PARAGRAVIDA) on tab 7 and under Parity on tab 11.
    // The rows of tab 7 come first, since the loop moves on to the CF3 once and never back.
    const Shown shown[] = {
        {7, "G (GRAVIDA)", "7"},  {7, "P (PARAGRAVIDA)", "6"}, {7, "F (FULL TERM)", "5"},
        {7, "P (PREMATURE)", "4"}, {7, "A (ABORTION)", "3"},   {7, "L (CHILDREN ALIVE)", "2"},
        {11, "Gravidity", "7"},   {11, "Parity", "6"},         {11, "Full Term", "5"},
        {11, "Premature", "4"},   {11, "Abortion", "3"},       {11, "Living", "2"},
    };
    // The OB history copies at its "Copy Info from CF4", the CF3 at its button.
    editor().documentButtons.at(4)->click();
    // The list of buttons counts from 0, so at(4) opened document 5, the OB history. The
    // confirmation is answered in advance, as the click below asks for it.
    ward.dialogs->answers = {true};
    editor().findChild<QPushButton *>("cxButton11")->click();
    for (const Shown &s : shown) {
        // True for the first CF3 row alone. The document has tabs 11 and 12, so the wanted one is
        // selected explicitly.
        if (s.tab == 11 && editor().pages->currentIndex() != 11) {
            editor().documentButtons.at(5)->click();
            editor().pages->setCurrentIndex(11);
        }
        SCOPED_TRACE(s.caption);
        const QLineEdit *box = boxCaptioned(s.tab, QLatin1String(s.caption));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), s.count);
    }
}
