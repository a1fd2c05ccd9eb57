/*
 * Builds the report "frp_RefLetter" as one page made of a stack of bands: the header, nine text
 * sections and the signatures. Coordinates inside a band start at its own upper left corner, so
 * each helper lays out its band without knowing what stands above it. The section bands stretch
 * with their text, which is why positions are not carried from one band to the next. All values
 * come from the one data set kLetter.
 */
#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

namespace {

const QString kLetter = QStringLiteral("db_refLetter");

// Paper width less both margins, matching the 216 and 10 set in makeRefLetterReport(). Here x = 0
// is the left margin, not the edge of the sheet.
constexpr double kWidth = 216 - 2 * 10;

// The height is where a band starts out; one that holds a stretching object can become taller.
Band titleBand(double height)
{
    Band band;
    band.kind = Band::Kind::Title;
    band.height = height;
    return band;
}

// A label and its value over a rule, on one line.
void labelledValue(QList<ReportObject> &objects, double x, double y, double labelWidth, double width, const char *label, const char *field,
                   const char *caption)
{
    // width counts from x and includes the label, so the value gets width - labelWidth. The
    // "DATE:" line has x 136, labelWidth 12 and width 60: its value and the rule run from 148 to
    // 196, the right edge.
    objects << text(QRectF(x, y, labelWidth, 5), QLatin1String(label), titleFont(8.5))
            << captioned(text(QRectF(x + labelWidth, y, width - labelWidth, 5), fieldRef(kLetter, field), dataFont(9)),
                         QLatin1String(caption))
            << horizontalRule(x + labelWidth, x + width, y + 5.2, 0.2);
}

// The letterhead, the title and the addressee and patient lines.
Band header()
{
    // The last line of values starts at y = 58 and its rule lies at 63.2, so 66 just holds the
    // header. A further line needs 7 more here.
    Band band = titleBand(66);
    band.objects << letterhead(0, 0, kWidth)
                 << text(QRectF(0, 19.5, kWidth, 7), QStringLiteral("REFFERAL LETTER"), titleFont(13), Qt::AlignCenter);
    // A reference into the band, so what labelledValue() appends lands in the band that is
    // returned.
    QList<ReportObject> &objects = band.objects;
    constexpr double right = 136;  // where the values of the right column begin
    double y = 30;
    labelledValue(objects, 0, y, 26, right - 4, "REFFERED TO:", "REFFEREDTO", "Reffered To");
    labelledValue(objects, right, y, 12, kWidth - right, "DATE:", "REFFEREDDATE", "Date");
    y += 7;
    labelledValue(objects, 0, y, 26, kWidth, "ADDRESS:", "REFFEREDADDRESS", "Reffered To, Address");
    y += 7;
    labelledValue(objects, 0, y, 29, right - 4, "PATIENT'S NAME:", "PATIENTNAME", "Patient's Name");
    labelledValue(objects, right, y, 17, kWidth - right, "HOSP NO.", "HOSPNO", "Hosp No.");
    y += 7;
    labelledValue(objects, 0, y, 26, kWidth, "ADDRESS:", "ADDRESS", "Patient's Address");
    y += 7;
    // Three values share this line with gaps of 4: 0 to 96, 100 to 152 and 156 to 196.
    labelledValue(objects, 0, y, 23, 96, "OCCUPATION:", "OCCUPATION", "Occupation");
    labelledValue(objects, 100, y, 10, 52, "SEX:", "SEX", "Sex");
    labelledValue(objects, 156, y, 10, kWidth - 156, "AGE:", "AGE", "Age");
    return band;
}

// A section: its heading in bold and its text below, the band growing to the text. One band a
// section lets a long letter continue on further sheets between the lines of its texts.
Band section(const char *heading, const char *field, const char *caption)
{
    // 13 fits one line of text: the heading ends at 6.5, the text runs from 7 to 11.5 and 1.5 is
    // left before the next band.
    Band band = titleBand(13);
    band.objects << text(QRectF(0, 1.5, kWidth, 5), QLatin1String(heading), titleFont(9))
                 << captioned(stretching(QRectF(0, 7, kWidth, 4.5), fieldRef(kLetter, field), dataFont(9)), QLatin1String(caption));
    return band;
}

// The two signatures, each name over a rule and its label.
Band signatures()
{
    // The names start 18 down, which leaves blank space above them; the labels end at 29 of the
    // 32.
    Band band = titleBand(32);
    constexpr double width = 92;
    // Captures the band by reference, which holds because it is called only in this function,
    // before the band is returned.
    const auto signature = [&band](double x, const char *field, const char *caption, const char *label) {
        band.objects << captioned(text(QRectF(x, 18, width, 5), fieldRef(kLetter, field), dataFont(9), Qt::AlignCenter),
                                  QLatin1String(caption))
                     << horizontalRule(x, x + width, 23.4, 0.25) << text(QRectF(x, 24, width, 5), QLatin1String(label), titleFont(8.5));
    };
    signature(0, "MEDICALDIRECTOR", "Medical Director", "NOTED BY:               MEDICAL DIRECTOR");
    // Starts at 196 - 92 = 104, so the block ends at the right edge and 12 stay free between the
    // two signatures.
    signature(kWidth - width, "REFFEREDBY", "Reffered By", "REFFERED BY:      ATTENDING/RESIDENT PHYSICIAN");
    return band;
}

}  // namespace

Report makeRefLetterReport()
{
    Report report;
    report.name = QStringLiteral("frp_RefLetter");
    report.heading.patient = fieldRef(kLetter, "PATIENTNAME");
    report.heading.form = QStringLiteral("Refferal Letter");
    report.heading.font = dataFont(8);
    Page page;
    page.paper = QSizeF(216, 330);
    page.margin = 10;
    // The bands are added in reading order; a new section goes in as one more section() call at
    // its place, with no coordinates to adjust.
    page.bands << header() << section("HISTORY OF PRESENT ILLNESS:", "HISTORYOFPRESENTILLNESS", "History of Present Illness")
               << section("PHYSICAL EXAMINATION:", "PHYSICALEXAMINATION", "Physical Examination")
               << section("COURSE IN THE WARD:", "COURSEINTHEWARD", "Course in the Ward")
               << section("MEDICINE GIVEN:", "MEDICATIONGIVEN", "Medicine Given")
               << section("LABORATORY EXAMINATION:", "LABORATORYEXAMINATION", "Laboratory Examination")
               << section("FINAL DIAGNOSIS", "FINALDIAGNOSIS", "Final Diagnosis")
               << section("LATEST PHYSICAL EXAMINATION", "LATESTPHYSICALEXAMINATION", "Latest Physical Examination")
               << section("PLANS:", "PLANS", "Plans") << section("REASON FOR REFFERAL:", "REASONFORREFFERAL", "Reason for Refferal")
               << signatures();
    report.pages << page;
    return report;
}

}  // namespace tav::report
