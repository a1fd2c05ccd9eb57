/*
 * Checks what printing makes of the document on display: the preview's title, the pages of the
 * discharge summary, the rows filled for the CF3 and the medical abstract, and the admissions
 * picked for a range of discharge dates. The fixture opens one discharged admission in the editor.
 * Tests then either click Print and catch the preview through a dialog handler, or call
 * prepareDocument() directly. Input is set on the editor's queries through documents(), and the
 * results are read from the separate rows behind printed() once the document has been prepared.
 */
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "editor/fRFA.h"
#include "editor/pages/dischargesummarypage.h"
#include "printing/batchprint.h"
#include "printing/documents.h"
#include "printing/fReport.h"
#include "printing/printdata.h"
#include "support/ward.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using tav::test::Ward;

constexpr qint64 kAdmission = 9601;

// A discharged mother with a CF4, opened in the editor by the administrator (who may print).
class PrintDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The discharge at 10:30 on 13 May also serves the date range test, where this admission
        // must come between two others.
        ward.addAdmission({kAdmission, "DELA CRUZ", "MARIA", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(15, 7)),
                           QDateTime(QDate(2021, 5, 13), QTime(10, 30))});
        ward.addSummary(kAdmission, "N");
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so no test runs against
        // an editor that did not open.
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        // Discharged admissions are listed once the list shows the discharged.
        ward.workspace->f_Main().admittedOrDischarged->button(1)->click();
        // Searched after the list was switched, so the list is filled with the discharged patients
        // before the editor is asked for one of them.
        ward.workspace->f_Main().search(QString());
        ASSERT_TRUE(ward.openInEditor(kAdmission));
        ward.dialogs->messages.clear();
    }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    tav::Tdm_1 &dm() { return ward.workspace->dm_1(); }
    // The documents as the editor edits them, and the rows printing fills.
    tav::EditorData &documents() { return editor().data(); }
    // Holds the rows of the latest preparation; read it after prepareDocument() or print().
    tav::PrintData &printed() { return dm().holder<tav::PrintData>(); }
    tav::Tf_Report &reports() { return ward.workspace->f_Report(); }
    // Clicks Print and returns the preview's title (empty when none was shown).
    QString print()
    {
        QString title;
        // The handler stands in for the user at the modal preview. It notes the title while the
        // dialog exists, so the title is filled by the time click() returns.
        ward.dialogs->modalHandler = [&title](QDialog &dialog) {
            title = dialog.windowTitle();
            return 0;
        };
        editor().printButton->click();
        return title;
    }
    // Needs the discharge summary on display first, which its caller sees to with
    // cxButton16Click(). The course is set in the editor's row and reaches the report through
    // prepareDocument().
    tav::report::Report preparedSummary(const QString &course)
    {
        tav::Query &summary = documents().qry_DisSum;
        summary.setField("COURSEINTHEWARD", course);
        return *tav::prepareDocument(dm(), reports(), tav::Document::DischargeSummary, kAdmission);
    }

    Ward ward;
};

TEST_F(PrintDispatch, PrintShowsTheDisplayedDocumentInThePreview)
{
    struct Case {
        std::function<void(tav::Tf_RFA &)> show;
        const char *title;
    };
    // All cases run in one editor, each starting from the document the case before left on
    // display, so a title that lags behind the switch shows up as the previous one.
    const QList<Case> cases = {
        {[](tav::Tf_RFA &e) { e.cxButton16Click(); }, "Discharge Summary"},
        {[](tav::Tf_RFA &e) { e.cxButton17Click(); }, "Medical Abstract"},
        {[](tav::Tf_RFA &e) { e.cxButton18Click(); }, "Patient's Clinical Record"},
        {[](tav::Tf_RFA &e) { e.cxButton19Click(); }, "OB History and Physical Examination"},
        {[](tav::Tf_RFA &e) { e.cxButton12Click(); }, "CF3"},
        {[](tav::Tf_RFA &e) { e.REFFERALFORM1Click(); }, "Referral Form"},
        {[](tav::Tf_RFA &e) { e.REFFERALLETTER1Click(); }, "Referral Letter"},
        {[](tav::Tf_RFA &e) { e.cxButton15Click(); }, "Patient's Clinical Summary"},
    };
    for (const Case &c : cases) {
        c.show(editor());
        EXPECT_EQ(print(), c.title);
    }
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
}

TEST_F(PrintDispatch, ACourseLongerThanFourDisplayedLinesContinuesOnPageTwo)
{
    editor().cxButton16Click();
    struct Case {
        QString course;
        bool continues;
    };
    const QString line = "05/11/2021 - ";
    // The date and the entry take a line each, so two days fill exactly four; the closing break
    // adds no fifth, but "FOR DISCHARGE" does. The last course has no break at all and more than
    // 600 characters: lines are counted as the box wraps them, not by their breaks.
    const QList<Case> cases = {
        {line + "\r\nIVF D5LR\r\n" + line + "\r\nCBC\r\n", false},  // four lines and a final break
        {line + "\r\nIVF D5LR\r\n" + line + "\r\nCBC\r\nFOR DISCHARGE", true},
        {QString(), false},
        {"ONE PARAGRAPH SO LONG THAT THE BOX WRAPS IT " + QString("AGAIN AND ").repeated(60), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.course.toStdString());
        tav::report::Report summary = preparedSummary(c.course);
        // The report has two pages in each case. Whether the second is used is told by its visible
        // flag, not by the number of pages.
        ASSERT_EQ(summary.pages.size(), 2);
        EXPECT_EQ(summary.pages.at(1).visible, c.continues);
        ASSERT_NE(tav::report::findObject(summary, "memo16"), nullptr) << "found whatever the letter case";
        // Page one shows either the whole course or the pointer to page two, never a part of the
        // course.
        EXPECT_EQ(tav::report::findObject(summary, "MEMO16")->text, c.continues ? "(see page 2)" : c.course);
        // Laying out leaves the hidden page out, and the total in "Page 1 of 1" has to follow the
        // sheets and not the report's pages.
        const QList<tav::report::Sheet> sheets = tav::report::layoutReport(summary, reports().reportData(dm()));
        ASSERT_EQ(sheets.size(), c.continues ? 2 : 1);
        QStringList texts;
        for (const tav::report::PlacedItem &item : sheets.first().items)
            texts << item.text;
        EXPECT_TRUE(texts.contains(c.continues ? "Page 1 of 2" : "Page 1 of 1"));
    }
}

TEST_F(PrintDispatch, TheCommandLineCountsTheCourseAtTheBoxOfTheEditorMaximizedOnTheUsualScreen)
{
    editor().cxButton16Click();
    // Back to a normal window first, so that the size given next is the one in force.
    editor().showNormal();
    editor().resize(1366, 728);  // maximized on 1366 x 768, below the panel
    // Lets the pending layout run; otherwise the box could be measured at its old width.
    QApplication::processEvents();
    auto *page = editor().findChild<tav::DischargeSummaryPage *>();
    ASSERT_NE(page, nullptr);
    const tav::TextBoxMetrics shown = page->courseInTheWardBox();
    // The width may be off by up to 12, but the font must be the same, since both decide where the
    // text wraps.
    EXPECT_NEAR(shown.width, tav::usualCourseInTheWardBox().width, 12);
    EXPECT_EQ(shown.font, tav::usualCourseInTheWardBox().font);
}

TEST_F(PrintDispatch, PrintingTheDischargeSummaryKeepsWhatWasTyped)
{
    editor().cxButton16Click();
    tav::Query &summary = documents().qry_DisSum;
    // Left unstored on purpose: the print has to store it before reading the summary again, or the
    // typed text would be lost.
    summary.setField("PERTINENTLABFINDINGS", "CBC: WBC 12.5");
    ASSERT_FALSE(print().isEmpty());
    EXPECT_EQ(ward.db.scalar("SELECT PERTINENTLABFINDINGS FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = :id", {{":id", kAdmission}}),
              "CBC: WBC 12.5")
        << "stored before the summary is read again";
    EXPECT_TRUE(summary.isEditing()) << "and edited again";
    EXPECT_EQ(summary.text("PERTINENTLABFINDINGS"), "CBC: WBC 12.5");
    EXPECT_TRUE(editor().state().documentsWithUnstoredChanges().isEmpty());

    // Printed again unchanged, nothing is written.
    const QVariant updated =
        ward.db.scalar("SELECT UPDATEDDATETIME FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = :id", {{":id", kAdmission}});
    // The update stamp read just before serves as the witness; a store that stamps the row would
    // change it.
    ASSERT_FALSE(print().isEmpty());
    EXPECT_EQ(ward.db.scalar("SELECT UPDATEDDATETIME FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = :id", {{":id", kAdmission}}), updated);
}

TEST_F(PrintDispatch, TheCF3PrintRowHoldsItsBoxesAndMarks)
{
    editor().cxButton12Click();
    tav::Query &cf3 = documents().qry_CF3;
    struct Case {
        QVariant deliveryDate;
        QVariant deliveryTime;
        QString am;
        QString pm;
    };
    // One time goes to one of two boxes: 15:07 prints as "03:07 PM" in the afternoon box and 09:45
    // as "09:45 AM" in the morning box, with the other left empty.
    const QList<Case> cases = {
        {QDateTime(QDate(2021, 5, 11), QTime(0, 0)), QTime(15, 7), "", "03:07 PM"},
        {QDateTime(QDate(2021, 5, 11), QTime(0, 0)), QTime(9, 45), "09:45 AM", ""},
        {QVariant(), QTime(9, 45), "", ""},  // no delivery date: no time either
    };
    for (const Case &c : cases) {
        cf3.setField("DELIVERYDATE", c.deliveryDate);
        cf3.setField("DELIVERYTIME", c.deliveryTime);
        cf3.setField("IPC", QDateTime(QDate(2020, 10, 2), QTime(0, 0)));
        cf3.setField("DOV_2", QDateTime(QDate(2021, 1, 9), QTime(0, 0)));
        cf3.setField("DOV_5", QVariant());
        cf3.setField("OB_C", "Y");
        cf3.setField("MEDRISK_K", "Y");
        cf3.setField("CLIN_A", "Y");
        cf3.setField("DEVORIENTATION", "Y");
        ASSERT_TRUE(tav::prepareDocument(dm(), reports(), tav::Document::CF3, kAdmission));
        const tav::MemTable &row = printed().tb_CF3;
        // The row is prepared anew in each pass of the loop, so more than one record would mean
        // that the old row was kept.
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_EQ(row.text("DATEDELTIMEAM"), c.am);
        EXPECT_EQ(row.text("DATEDELTIMEPM"), c.pm);
        EXPECT_EQ(row.text("DATEDELD2"), c.deliveryDate.isNull() ? "" : "1");
        QString ipc;
        // One digit to a box: 2 October 2020 gives 10, 02 and 2020, read back as "10022020".
        for (const char *box : {"IPCM1", "IPCM2", "IPCD1", "IPCD2", "IPCY1", "IPCY2", "IPCY3", "IPCY4"})
            ipc += row.text(box);
        EXPECT_EQ(ipc, "10022020");
        EXPECT_EQ(row.text("DOV2M") + row.text("DOV2D") + row.text("DOV2Y"), "010921") << "the visit's year in two digits";
        EXPECT_EQ(row.text("DOV5M") + row.text("DOV5D") + row.text("DOV5Y"), "");
        // OB_B and VITAL_B were never ticked and add nothing, so five boxes joined give three
        // marks.
        EXPECT_EQ(row.text("OB_C") + row.text("OB_B") + row.text("MED_K") + row.text("VITAL_A") + row.text("VITAL_B"), "PPP");
        // The bar keeps the two boxes apart; without it a mark in the wrong one would read the
        // same.
        EXPECT_EQ(row.text("ORIENT_YES") + "|" + row.text("ORIENT_NO"), "P|");
    }
    // Only "Y" marks the first box. "N" and a missing answer both mark the second.
    for (const QVariant &orientation : {QVariant("N"), QVariant()}) {
        cf3.setField("DEVORIENTATION", orientation);
        tav::prepareDocument(dm(), reports(), tav::Document::CF3, kAdmission);
        EXPECT_EQ(printed().tb_CF3.text("ORIENT_YES") + "|" + printed().tb_CF3.text("ORIENT_NO"), "|P");
    }
    // The accreditation boxes read the hospital profile though no CF4 was printed first.
    EXPECT_TRUE(printed().brw_HCI.isOpen());
}

TEST_F(PrintDispatch, TheMedicalAbstractPrintsItsSevenSectionsInOrder)
{
    editor().cxButton17Click();
    documents().qry_MedAbs.setField("PATPROCEDURE", "NONE");
    ASSERT_TRUE(tav::prepareDocument(dm(), reports(), tav::Document::MedicalAbstract, kAdmission));
    const tav::MemTable &sections = printed().tb_MedAbs;
    QStringList titles;
    for (int row = 0; row < sections.recordCount(); ++row)
        titles << sections.text(row, "TITLE");
    EXPECT_EQ(titles, (QStringList{"1. BRIEF HISTORY", "2. PHYSICAL ASSESSMENT", "3. IMPRESSION", "4. MEDICATION", "5. PROCEDURES",
                                   "6. FINAL DIAGNOSIS", "7. RECOMMENDATION"}));
    // Row 4 is the fifth section, counted from 0, and holds the procedure set above.
    EXPECT_EQ(sections.text(4, "CONTENT"), "NONE");
    EXPECT_TRUE(sections.value(0, "CONTENT").isNull()) << "an empty section still prints";
}

TEST_F(PrintDispatch, TheDischargeRangeTakesTheWholeLastDayInDischargeOrder)
{
    ward.addAdmission({9602, "A", "LATE", "", QDateTime(QDate(2021, 5, 1), QTime(8, 0)), QDateTime(QDate(2021, 5, 13), QTime(23, 59))});
    ward.addAdmission({9603, "B", "EARLY", "", QDateTime(QDate(2021, 5, 1), QTime(8, 0)), QDateTime(QDate(2021, 5, 12), QTime(7, 0))});
    ward.addAdmission({9604, "C", "NEXT DAY", "", QDateTime(QDate(2021, 5, 1), QTime(8, 0)), QDateTime(QDate(2021, 5, 14), QTime(0, 0))});
    ward.addAdmission({9605, "D", "STILL IN", "", QDateTime(QDate(2021, 5, 12), QTime(8, 0))});
    // The range covers 12 May 00:00 up to, but not including, 14 May 00:00. So 23:59 on the 13th
    // is in, midnight of the 14th is out, and a patient without a discharge is out. The result
    // runs by discharge time (12 May 07:00, 13 May 10:30, 13 May 23:59) and not by id.
    EXPECT_EQ(tav::admissionsDischarged(dm(), QDate(2021, 5, 12), QDate(2021, 5, 13)), (QList<qint64>{9603, kAdmission, 9602}));
}

}  // namespace
