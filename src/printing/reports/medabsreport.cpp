/*
 * Builds the medical abstract as one page of bands whose values are references into datasets.
 * titleBand lays out the letterhead and the patient's details, and makeMedAbsReport adds below it
 * a repeated column header, one row for each record of kSections and a footer for the signature.
 * The sections' titles and contents both come from the data, so a further section needs a record
 * there and no new band here. Places count from the page's margin.
 */
#include "printing/reports/reports.h"

#include "printing/formparts.h"

namespace tav::report {

namespace {

const QString kList = QStringLiteral("db_IPD");
const QString kPatient = QStringLiteral("db_Patient");
const QString kAdmission = QStringLiteral("db_HospRec");
const QString kAbstract = QStringLiteral("db_MedAbs1");
const QString kSections = QStringLiteral("db_MedAbstract");

constexpr double kMargin = 10;
// 195.9. The paper's width is written again in makeMedAbsReport, so a change of paper has to be
// made in both places.
constexpr double kWidth = 215.9 - 2 * kMargin;
constexpr double kTitleWidth = 52;  // the sections' titles, left of their contents

Band band(Band::Kind kind, const QString &dataset, double height)
{
    Band made;
    made.kind = kind;
    made.dataset = dataset;
    made.height = height;
    return made;
}

// A label and its value over a rule, from x to right.
void labelledValue(Band &band, double x, double right, double y, double labelWidth, const QString &label, const QString &reference,
                   const QString &name)
{
    // right is an edge and not a width. For NAME, x 0, right 128 and a label of 13 give a value
    // 115 wide, ruled from 13 to 128; right must therefore lie beyond x + labelWidth.
    band.objects << text(QRectF(x, y, labelWidth, 5), label, labelFont(8.5))
                 << captioned(text(QRectF(x + labelWidth, y, right - x - labelWidth, 5), reference, dataFont(8.5)), name)
                 << horizontalRule(x + labelWidth, right, y + 5, 0.2);
}

// The letterhead, the title and the patient.
Band titleBand()
{
    // The height starts at 0 and is set at the end, once y has passed all the rows.
    Band title = band(Band::Kind::Title, {}, 0);
    title.objects << letterhead(0, 0, kWidth);
    double y = kLetterheadHeight + 1;
    title.objects << text(QRectF(0, y, kWidth, 7), QStringLiteral("MEDICAL ABSTRACT"), titleFont(13), Qt::AlignCenter);
    y += 10;
    labelledValue(title, 0, 128, y, 13, QStringLiteral("NAME:"), fieldRef(kList, "PATNAME"), QStringLiteral("Name"));
    labelledValue(title, 132, 158, y, 10, QStringLiteral("AGE:"), fieldRef(kPatient, "AGEYY"), QStringLiteral("Age"));
    labelledValue(title, 162, kWidth, y, 10, QStringLiteral("SEX:"), fieldRef(kPatient, "SEX"), QStringLiteral("Sex"));
    // A value is 5 high with its rule at the bottom, so a step of 7.5 leaves 2.5 clear above the
    // next row.
    y += 7.5;
    labelledValue(title, 0, 140, y, 17, QStringLiteral("ADDRESS:"), fieldRef(kAdmission, "ADDRESS"), QStringLiteral("Address"));
    labelledValue(title, 144, kWidth, y, 11, QStringLiteral("DATE:"), fieldRef(kAbstract, "DATE"), QStringLiteral("Date"));
    y += 7.5;
    labelledValue(title, 0, 94, y, 35, QStringLiteral("DATE OF ADMISSION:"), fieldRef(kList, "ADMITTED"),
                  QStringLiteral("Date of Admission"));
    labelledValue(title, 100, kWidth, y, 35, QStringLiteral("DATE OF DISCHARGE:"), fieldRef(kList, "MEDABSDISCHARGE"),
                  QStringLiteral("Date of Discharge"));
    // y is the top of the last row and its rule lies at y + 5, so 9 leaves 4 free before the
    // column header. A row added above needs its own step of y to be counted here.
    title.height = y + 9;
    return title;
}

}  // namespace

Report makeMedAbsReport()
{
    Report report;
    report.name = QStringLiteral("frp_MedAbs");
    report.heading.patient = fieldRef(kList, "PATNAME");
    report.heading.form = QStringLiteral("Medical Abstract");
    report.heading.font = dataFont(8);

    Page page;
    page.paper = QSizeF(215.9, 279.4);
    page.margin = kMargin;
    page.bands << titleBand();

    // Printed again above the sections on every sheet they continue on.
    Band heads = band(Band::Kind::ColumnHeader, {}, 8);
    heads.objects << horizontalRule(0, kWidth, 0.5, 0.3)
                  << text(QRectF(0, 1, kWidth, 6), QStringLiteral("ORDER OF RECORDING"), titleFont(10), Qt::AlignCenter)
                  << horizontalRule(0, kWidth, 7.5, 0.3);
    page.bands << heads;

    // One row a section: its title at the left, its content at the right, as long as it runs.
    Band section = band(Band::Kind::DetailData, kSections, 8);
    // The title is 2 narrower than its column to keep a gap before the content, which gets the
    // remaining 143.9. Both start at 1.5, so their tops are level however far the content
    // stretches.
    section.objects << captioned(wrapped(QRectF(0, 1.5, kTitleWidth - 2, 5), fieldRef(kSections, "TITLE"), titleFont(8.5)),
                                 QStringLiteral("Section"))
                    << captioned(stretching(QRectF(kTitleWidth, 1.5, kWidth - kTitleWidth, 5), fieldRef(kSections, "CONTENT"), dataFont(9)),
                                 QStringLiteral("Section content"));
    // Without height or objects, the holder adds no space of its own; it names the same dataset as
    // the detail it carries.
    Band holder = band(Band::Kind::MasterData, kSections, 0);
    holder.details << section;
    page.bands << holder;

    // The physician's signature and numbers, and the form code, at the foot of every sheet.
    Band footer = band(Band::Kind::PageFooter, {}, 34);
    const double signatureLeft = kWidth - 90;
    // Only labels and rules, with no reference to a dataset, so the name, license and PTR lines
    // print empty. The 10 above the first rule is the room for the signature, and the form code
    // ends at 33.5, just inside the band's 34.
    footer.objects << horizontalRule(signatureLeft, kWidth, 10, 0.2)
                   << text(QRectF(signatureLeft, 10.3, 90, 4), QStringLiteral("PHYSICIAN SIGNATURE OVER PRINTED NAME"), labelFont(8),
                           Qt::AlignCenter)
                   << text(QRectF(signatureLeft, 15.5, 22, 5), QStringLiteral("LICENSE NO."), labelFont(8))
                   << horizontalRule(signatureLeft + 22, kWidth, 20.5, 0.2)
                   << text(QRectF(signatureLeft, 22, 22, 5), QStringLiteral("PTR NO."), labelFont(8))
                   << horizontalRule(signatureLeft + 22, kWidth, 27, 0.2)
                   << text(QRectF(kWidth - 40, 29.5, 40, 4), QStringLiteral("F-HD-07.00"), labelFont(7.5),
                           Qt::AlignRight | Qt::AlignVCenter);
    page.bands << footer;

    // The list keeps a copy of the page, so every band has to be added before this line.
    report.pages << page;
    return report;
}

}  // namespace tav::report
