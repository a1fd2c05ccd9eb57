/*
 * Builds the two-page discharge summary as a layout whose values are references, such as those
 * from fieldRef, and not patient data. makeDSReport joins formPage, a fixed sheet of boxes drawn
 * through DrawnForm, with continuationPage, which is made of bands and starts hidden. Both pages
 * refer to the same COURSEINTHEWARD field, the first in a box of fixed height and the second in a
 * text that stretches. Places count from the paper's corner on the first page and from the margin
 * on the second.
 */
#include "printing/reports/reports.h"

#include "printing/engine/layout.h"
#include "printing/reports/drawnform.h"

namespace tav::report {

namespace {

// Plain strings, so the compiler cannot catch a misspelt dataset; kRoom alone starts with ds_ and
// not db_.
const QString kSummary = QStringLiteral("db_DS");
const QString kAdmission = QStringLiteral("db_HospRec");
const QString kList = QStringLiteral("db_IPD");
const QString kPatient = QStringLiteral("db_Patient");
const QString kCF4 = QStringLiteral("db_RFA1");
const QString kRoom = QStringLiteral("ds_Room");

// Page 1: the hospital's discharge summary form. The course in the ward has a box of its own that
// shows the course when it is short and "(see page 2)" when page 2 carries it; the print names
// the box "Memo16" and the page number "Memo24".
Page formPage()
{
    DrawnForm form;
    constexpr double x = DrawnForm::kLeft;
    constexpr double width = DrawnForm::kWidth;
    double y = form.heading(QStringLiteral("DISCHARGE SUMMARY"));
    // The last cell takes what the others leave, here 195.9 - 130 = 65.9, so the row ends at
    // kRight. boxRow does not check the sum: changing another cell's width means changing the
    // number subtracted too.
    form.boxRow(y, 10,
                {{110, "LAST NAME", fieldRef(kPatient, "LASTNAME"), "Last Name"},
                 {20, "M.I.", fieldRef(kPatient, "MI"), "Middle Initial"},
                 {width - 130, "CASE NO.", fieldRef(kPatient, "CASENO"), "Case No."}});
    y += 10;
    form.boxRow(y, 10,
                {{90, "FIRST NAME", fieldRef(kPatient, "FIRSTNAME"), "First Name"},
                 {30, "SEX", fieldRef(kPatient, "SEX"), "Sex"},
                 {20, "AGE", fieldRef(kPatient, "AGEYY"), "Age"},
                 {width - 140, "ROOM", fieldRef(kRoom, "ROOM"), "Room"}});
    y += 10;
    form.boxRow(y, 10,
                {{50, "DATE/TIME ADMITTED", dateTimeRef(kPatient, "DATETIMEADMITTED"), "Date/Time Admitted"},
                 {50, "DATE/TIME DISCHARGED", dateTimeRef(kPatient, "DATETIMEDISCHARGED"), "Date/Time Discharged"},
                 {width - 100, "ATTENDING PHYSICIAN", fieldRef(kList, "ATNDGPHYSNAME"), "Attending Physician"}});
    y += 10;

    // y is captured by reference, so each call moves the next box down. Of a height of 13,
    // boxedValue leaves 8.8 for the text, after 3.8 for the caption and 0.4 at the bottom.
    const auto paragraph = [&](double height, const QString &caption, const QString &reference, const QString &name) {
        form.boxedValue(QRectF(x, y, width, height), caption, reference, name, true);
        y += height;
    };
    // The two diagnoses share a row, so they call boxedValue directly; paragraph would move y down
    // after the first.
    form.boxedValue(QRectF(x, y, width / 2, 22), QStringLiteral("ADMITTING DIAGNOSIS"), fieldRef(kPatient, "ADMITINGDIAGNOSIS"),
                    QStringLiteral("Admitting Diagnosis"), true);
    form.boxedValue(QRectF(x + width / 2, y, width / 2, 22), QStringLiteral("FINAL DIAGNOSIS"), fieldRef(kPatient, "PRINCIPALDIAGNOSIS"),
                    QStringLiteral("Final Diagnosis"), true);
    y += 22;
    paragraph(13, QStringLiteral("1. CHIEF COMPLAINT(S)"), fieldRef(kAdmission, "CHIEFCOMPLAINT"), QStringLiteral("Chief Complaint"));
    paragraph(56, QStringLiteral("2. BRIEF CLINICAL HISTORY & PERTINENT P.E."), fieldRef(kSummary, "BRIEFCLINICALHISTORY"),
              QStringLiteral("Brief Clinical History"));
    paragraph(22, QStringLiteral("3. PERTINENT LAB FINDINGS (X-RAY, ECG, AND OTHER DIAGNOSTIC PROCEDURE)"),
              fieldRef(kSummary, "PERTINENTLABFINDINGS"), QStringLiteral("Pertinent Lab Findings"));
    paragraph(40, QStringLiteral("4. COURSE IN THE WARD"), fieldRef(kSummary, "COURSEINTHEWARD"), QStringLiteral("Course in the Ward"));
    // last() is the course's box only because the call above has just added it; after the
    // disposition this would name the wrong box.
    form.page().objects.last().name = QStringLiteral("Memo16");
    paragraph(10, QStringLiteral("5. DISPOSITION"), fieldRef(kAdmission, "DISPOSITION"), QStringLiteral("Disposition"));

    // The date of printing at the left, the duty physician's signature at the right.
    y += 14;
    Page &page = form.page();
    page.background << text(QRectF(x, y, 12, 5), QStringLiteral("DATE:"), labelFont(8)) << horizontalRule(x + 12, x + 60, y + 5, 0.2)
                    << horizontalRule(x + 110, DrawnForm::kRight, y + 5, 0.2)
                    << text(QRectF(x + 110, y + 5.3, width - 110, 4), QStringLiteral("PHYSICIAN ON DUTY (SIGNATURE OVER PRINTED NAME)"),
                            labelFont(7), Qt::AlignCenter);
    page.objects << captioned(text(QRectF(x + 12, y, 48, 5), QString(kPrintDate), dataFont(), Qt::AlignCenter), QStringLiteral("Date"))
                 << captioned(text(QRectF(x + 110, y, width - 110, 5), fieldRef(kCF4, "TAVNAME"), dataFont(), Qt::AlignCenter),
                              QStringLiteral("Physician on Duty"));

    // The page number stays at 266 while everything above it moves with y. The signature's caption
    // ends at kLetterheadHeight + 231.3, so the letterhead and any height added to the boxes must
    // together stay under 34.7.
    ReportObject pageNumber =
        text(QRectF(DrawnForm::kRight - 40, 266, 40, 5), QStringLiteral("Page 1"), labelFont(8), Qt::AlignRight | Qt::AlignVCenter);
    pageNumber.name = QStringLiteral("Memo24");
    page.objects << pageNumber;
    // page refers to a member of form, so the return by value copies it out before form is
    // destroyed.
    return page;
}

Band band(Band::Kind kind, const QString &dataset, double height)
{
    Band made;
    made.kind = kind;
    made.dataset = dataset;
    made.height = height;
    return made;
}

// Page 2: the whole course in the ward, on as many sheets as it needs.
Page continuationPage()
{
    Page page;
    page.paper = QSizeF(215.9, 279.4);
    page.margin = 10;
    page.visible = false;
    const double width = page.paper.width() - 2 * page.margin;

    Band title = band(Band::Kind::Title, {}, kLetterheadHeight + 18);
    title.objects << letterhead(0, 0, width);
    const double y = kLetterheadHeight + 2;
    title.objects << text(QRectF(0, y, 27, 5), QStringLiteral("PATIENT NAME:"), labelFont(9))
                  << captioned(text(QRectF(27, y, 120, 5), fieldRef(kList, "PATNAME"), dataFont(9)), QStringLiteral("Patient Name"))
                  << horizontalRule(27, 147, y + 5, 0.2)
                  << text(QRectF(0, y + 8, width, 7), QStringLiteral("COURSE IN THE WARD (CONT.)"), titleFont(12), Qt::AlignCenter);
    page.bands << title;

    Band course = band(Band::Kind::DetailData, kSummary, 6);
    course.objects << captioned(stretching(QRectF(0, 0.5, width, 5), fieldRef(kSummary, "COURSEINTHEWARD"), dataFont(9)),
                                QStringLiteral("Course in the Ward"));
    // The holder has no height or objects of its own and only carries course as its detail. course
    // has to be filled before it is appended, because the list keeps a copy.
    Band holder = band(Band::Kind::MasterData, kSummary, 0);
    holder.details << course;
    page.bands << holder;

    Band footer = band(Band::Kind::PageFooter, {}, 6);
    // One arg call with both values replaces the two markers in a single pass, so a percent sign
    // inside the first value cannot be taken for a marker.
    footer.objects << text(QRectF(width - 40, 1, 40, 5),
                           QStringLiteral("Page %1 of %2").arg(QLatin1String(kPageNumber), QLatin1String(kTotalPages)), labelFont(8),
                           Qt::AlignRight | Qt::AlignVCenter);
    page.bands << footer;
    return page;
}

}  // namespace

Report makeDSReport()
{
    Report report;
    report.name = QStringLiteral("frp_DS");
    report.heading.patient = fieldRef(kList, "PATNAME");
    report.heading.form = QStringLiteral("Discharge Summary");
    report.heading.font = dataFont(8);
    // The order matters: formPage carries the fixed text "Page 1", and its course box points the
    // reader to page 2.
    report.pages << formPage() << continuationPage();
    return report;
}

}  // namespace tav::report
