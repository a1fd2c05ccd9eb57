/*
 * Builds the single page of the report "frp_RefForm" from absolute coordinates, working from the
 * top of the sheet down. Each section is given the y where it starts; institution() and patient()
 * return the y where they end, and build() places the next section from that. Fixed parts go to
 * the page's background and field values to its objects, both collected in the one m_page. The
 * finished page is then put into a Report together with the heading's patient, form name and font.
 */
#include "printing/engine/textlines.h"
#include "printing/formparts.h"
#include "printing/reports/reports.h"

#include <cmath>

namespace tav::report {

namespace {

// The data set that the values on the form and the report heading's patient are read from.
const QString kForm = QStringLiteral("db_tb_refForm");

constexpr double kLeft = 10;
// The paper's width less a margin on both sides, 216 - 2 * 10, with kLeft equal to that margin.
// build() sets paper and margin as plain numbers, so these constants have to change with them.
constexpr double kWidth = 196;
constexpr double kRight = kLeft + kWidth;

// The referral form on one sheet: the form's boxes, captions and rules are drawn as the page's
// background, the values are placed inside the boxes.
class FormPage {
public:
    // Appends to m_page, so one FormPage serves one build: a second call would add everything
    // again. With the present fields the first section ends at 88.5, the patient frame runs from
    // 90.5 to 227 and the second section from 236 to 314.5. On a sheet 330 high with a margin of
    // 10 that leaves no room for another box of 11.
    Page build()
    {
        m_page.paper = QSizeF(216, 330);
        m_page.margin = 10;
        m_page.background << text(QRectF(kLeft, 11, kWidth, 8), QStringLiteral("REFFERAL FORM"), titleFont(14), Qt::AlignCenter);
        const double referring = institution(21, QStringLiteral("REFFERAL HEALTH CARE INSTITUTION"),
                                             {"DATEOFREFFERAL", "TIMEOFREFFERAL", "Date and Time of Referral"},
                                             {{"HCINAME", "Name of Health Care Institution", true},
                                              {"ACCREDITATIONNO", "PhilHealth Accreditation No. of HCI", false},
                                              {"ADDRESSOFHCI", "Address of HCI", true},
                                              {"ATNDGPHYSICIAN", "Name of Attending Physician", false}});
        const double below = patient(referring + 2);
        separator(below + 1);
        institution(below + 9, QStringLiteral("RECEIVING HEALTH CARE INSTITUTION"),
                    {"DATEOFRECEIPT", "TIMEOFRECEIPT", "Date and Time of Receipt"},
                    {{"RHCIHCI", "Name of Health Care Institution", true},
                     {"RHCIACCREDITATION", "PhilHealth Accreditation No. of HCI", false},
                     {"RHCIADDRESSOFHCI", "Address of HCI", true},
                     {"RHCIRECEIVINGPHYSICIAN", "Name of Receiving Physician", false},
                     {"RHCINURSEONDUTY", "Name of Nurse on Duty", false}});
        return m_page;
    }

private:
    struct DateAndTime {
        const char *date;
        const char *time;
        const char *caption;
    };
    // twoLines does two things in institution(): it makes the box taller and lets the value wrap.
    // The pointers are borrowed, and the calls in build() pass string literals.
    struct Field {
        const char *field;
        const char *caption;
        bool twoLines;
    };

    void captionedBox(const QRectF &rect, const QString &caption)
    {
        // The caption takes the top 3.8 of the box (0.2 + 3.6), which is why institution() starts
        // its values 4 or 4.2 below the box's upper edge.
        m_page.background << box(rect) << text(QRectF(rect.x() + 0.6, rect.y() + 0.2, rect.width() - 1.2, 3.6), caption, labelFont(7.5));
    }
    ReportObject value(const QRectF &rect, const QString &field, const QString &caption, bool wrap = false)
    {
        // A wrapping value starts at the top so that its lines fill the box downwards; a single
        // line is centred on its height instead, which keeps it level with the label beside it.
        ReportObject object = captioned(
            text(rect, fieldRef(kForm, field), dataFont(9), wrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter),
            caption);
        object.wrap = wrap;
        return object;
    }
    void sectionBar(double y, const QString &title)
    {
        m_page.background << shadedBar(QRectF(kLeft, y, kWidth, 5.5)) << text(QRectF(kLeft + 1, y, kWidth - 2, 5.5), title, titleFont(9));
    }

    // An institution's section: its bar, the date and time, then one captioned box a field.
    // Returns where the section ends.
    double institution(double y, const QString &title, const DateAndTime &when, const QList<Field> &fields)
    {
        sectionBar(y, title);
        y += 5.5;
        const QString caption = QLatin1String(when.caption);
        captionedBox(QRectF(kLeft, y, kWidth, 11), caption);
        // Both values share one box and one printed caption, so the suffixes are what tells their
        // captions apart.
        m_page.objects << value(QRectF(kLeft + 1, y + 4.2, 60, 6), QLatin1String(when.date), caption + QStringLiteral(", Date"))
                       << value(QRectF(kLeft + 66, y + 4.2, 60, 6), QLatin1String(when.time), caption + QStringLiteral(", Time"));
        y += 11;
        for (const Field &field : fields) {
            // The value gets the height less 4.5: 10 in a two-line box and 6.5 in a one-line box.
            // As it starts 4 down, 0.5 stays free above the lower edge.
            const double height = field.twoLines ? 14.5 : 11;
            captionedBox(QRectF(kLeft, y, kWidth, height), QLatin1String(field.caption));
            m_page.objects << value(QRectF(kLeft + 1, y + 4, kWidth - 2, height - 4.5), QLatin1String(field.field),
                                    QLatin1String(field.caption), field.twoLines);
            y += height;
        }
        return y;
    }

    // The patient, the diagnoses with their codes and the reason for the referral, framed.
    // Returns where the frame ends.
    double patient(double top)
    {
        double y = top + 1;
        m_page.background << text(QRectF(kLeft + 2, y, 80, 5.5), QStringLiteral("Patient Information"), titleFont(9.5));
        y += 6.5;
        m_page.background << text(QRectF(kLeft + 2, y, 22, 5.5), QStringLiteral("Patient Name:"), labelFont(9))
                          << horizontalRule(kLeft + 24, kRight - 2, y + 5.5, 0.2);
        m_page.objects << value(QRectF(kLeft + 24, y, kWidth - 26, 5.5), QStringLiteral("PATIENTNAME"), QStringLiteral("Patient Name"));
        y += 7.5;
        m_page.background << text(QRectF(kLeft + 2, y, 22, 5.5), QStringLiteral("Date of Birth:"), labelFont(9))
                          << horizontalRule(kLeft + 24, kLeft + 100, y + 5.5, 0.2)
                          << text(QRectF(kLeft + 110, y, 10, 5.5), QStringLiteral("Age:"), labelFont(9))
                          << horizontalRule(kLeft + 120, kRight - 2, y + 5.5, 0.2);
        m_page.objects << value(QRectF(kLeft + 24, y, 76, 5.5), QStringLiteral("DOB"), QStringLiteral("Date of Birth"))
                       << value(QRectF(kLeft + 120, y, kWidth - 122, 5.5), QStringLiteral("AGE"), QStringLiteral("Age"));
        y += 9;
        diagnoses(y, 72);
        // This step has to cover what diagnoses() uses: 6.5 for the heading and its rule plus the
        // 72 passed as the columns' height. That makes 78.5 of the 80 and leaves 1.5 before the
        // next caption; a taller column needs a larger step.
        y += 80;
        m_page.background << text(QRectF(kLeft + 2, y, 80, 5), QStringLiteral("Reason for referral / transfer:"), titleFont(9));
        y += 5.5;
        m_page.objects << value(QRectF(kLeft + 2, y, kWidth - 4, 26), QStringLiteral("REASONFORREFFERAL"),
                                QStringLiteral("Reason for referral / transfer"), true);
        y += 27;
        // The frame comes last because its height is known only now: with top at 90.5 and y at 227
        // it is 136.5 high.
        m_page.background << box(QRectF(kLeft, top, kWidth, y - top), 0.4);
        return y;
    }

    // The codes and the diagnoses in two columns under one heading, each code on the line of
    // its diagnosis: a diagnosis that wraps is followed in the code column by blank lines.
    void diagnoses(double y, double height)
    {
        // The run of spaces sets the width of the code column. The split is measured up to and
        // including the last space, so changing the spaces, the words or the heading's font moves
        // the dividing line and both columns. A second word after "Diagnosis" would move the split
        // to that word.
        const QString heading = QStringLiteral("ICD Code                  Diagnosis");
        const QFont headingFont = titleFont(9);
        const QRectF headingBox(kLeft + 2, y, kWidth - 4, 5.5);
        m_page.background << text(headingBox, heading, headingFont) << horizontalRule(kLeft + 2, kRight - 2, y + 6, 0.2);
        // The diagnosis column begins under "Diagnosis".
        const double split = textArea(headingBox).left() + textWidth(heading.left(heading.lastIndexOf(QLatin1Char(' ')) + 1), headingFont);
        const double top = y + 6.5;
        m_page.background << lineAt(split - 1.5, top, height);
        // The width is chosen so that the column ends at split - 2, half a unit short of the
        // dividing line at split - 1.5.
        ReportObject codes =
            value(QRectF(kLeft + 2, top, split - 1.5 - kLeft - 2.5, height), QStringLiteral("ICD10CODE"), QStringLiteral("ICD Code"), true);
        codes.name = QStringLiteral("IcdCodes");
        // Refers to the other column by name, so it has to match the name given to the
        // descriptions below.
        codes.linesWith = QStringLiteral("Diagnoses");
        // The right edge works out at kRight - 2, where the rule under the heading ends too.
        ReportObject descriptions = value(QRectF(split - 0.4, top, kRight - 2 - split + 0.4, height), QStringLiteral("DIAGNOSIS"),
                                          QStringLiteral("Diagnosis"), true);
        descriptions.name = QStringLiteral("Diagnoses");
        m_page.objects << codes << descriptions;
    }

    static ReportObject lineAt(double x, double top, double height)
    {
        ReportObject line;
        line.kind = ReportObject::Kind::Line;
        // Both corners share the same x, so the rectangle has no width and describes a vertical
        // line.
        line.rect = QRectF(QPointF(x, top), QPointF(x, top + height));
        line.lineWidth = 0.2;
        return line;
    }

    // The line of underscores that parts the referring institution's half from the receiving one's.
    void separator(double y)
    {
        const QFont font = labelFont(9);
        const QRectF line(kLeft, y, kWidth, 5);
        // Rounded down, then one fewer, so that the row stays narrower than its text area. If the
        // area were 195 wide and an underscore 2, 97.5 would become 97 and then 96.
        const int count = int(std::floor(textArea(line).width() / textWidth(QStringLiteral("_"), font))) - 1;
        m_page.background << text(line, QString(count, QLatin1Char('_')), font, Qt::AlignCenter);
    }

    // The page under construction; the private methods add to it and build() returns a copy.
    Page m_page;
};

}  // namespace

Report makeRefFormReport()
{
    Report report;
    report.name = QStringLiteral("frp_RefForm");
    // The same field as the form's "Patient Name" value, so the heading and the sheet name the
    // same patient.
    report.heading.patient = fieldRef(kForm, "PATIENTNAME");
    report.heading.form = QStringLiteral("Refferal Form");
    report.heading.font = dataFont(8);
    report.pages << FormPage().build();
    return report;
}

}  // namespace tav::report
