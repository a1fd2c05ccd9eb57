#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

namespace {

// These names must match the keys that Tf_Report::reportData() inserts, since the field references
// below are looked up by them. Two are easily confused: db_CF3 is the query qry_CF3, and db_CF31
// is the table tb_CF3 that holds the boxes and marks.
const QString kHci = QStringLiteral("db_HCI");
const QString kPatient = QStringLiteral("db_Patient");
const QString kList = QStringLiteral("db_IPD");
const QString kAdmission = QStringLiteral("db_HospRec");
const QString kObHistory = QStringLiteral("ds_OB");
const QString kDischarge = QStringLiteral("db_DS");
const QString kCF3 = QStringLiteral("db_CF3");
const QString kBoxes = QStringLiteral("db_CF31");

// Legal paper, 8.5 by 14 inches: 8.5 x 25.4 = 215.9 and 14 x 25.4 = 355.6.
constexpr QSizeF kLegal{215.9, 355.6};
constexpr double kLeft = 10;
// 215.9 less 10 mm at either side. Keep it in step with kLeft, or the form no longer stands
// centred on the sheet. kRight comes to 205.9.
constexpr double kWidth = 195.9;
constexpr double kRight = kLeft + kWidth;
constexpr double kMarkSize = 3.4;  // a tick of about 10 point
// A date of eight boxes and two separators is 8 x 4.2 + 2 x 2.52 = 38.64 mm wide. The fixed
// positions to the right of the dates rely on this, so a larger box needs them moved as well.
constexpr double kDigit = 4.2;     // the side of a date box

// A page of the form: its boxes, rules and printed captions are the page's background, the values
// stand inside the boxes. The paper's edge is the page's origin.
class FormPage {
public:
    FormPage()
    {
        m_page.paper = kLegal;
        // With no margin the coordinates count from the paper's edge, so kLeft alone makes the
        // left border.
        m_page.margin = 0;
    }

    // Returns a copy of the page, which the helpers only ever add to. A second build() on the same
    // object would repeat the whole content, so makeCF3Report() uses a fresh object for each page.
    Page take() { return m_page; }

protected:
    void caption(const QRectF &rect, const QString &words, double points = 7.5, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        m_page.background << text(rect, words, labelFont(points), alignment);
    }
    // A box with its caption in its top left corner.
    void captionedBox(const QRectF &rect, const QString &words)
    {
        m_page.background << box(rect);
        // The caption ends 3.6 mm below the box's top. Values placed in such a box start at 3.6 or
        // lower, so that they do not print over it.
        caption(QRectF(rect.x() + 0.6, rect.y() + 0.2, rect.width() - 1.2, 3.4), words, 7.5);
    }
    // A box with its caption at its left, centred on its height.
    void leftCaptionedBox(const QRectF &rect, const QString &words, double captionWidth)
    {
        m_page.background << box(rect);
        // The caller picks captionWidth so that the caption ends before the first box to its
        // right. For the discharge date in Part II it ends at 10.6 + 40 = 50.6, and the digits
        // start at 52.
        caption(QRectF(rect.x() + 0.6, rect.y(), captionWidth, rect.height()), words);
    }
    void partBar(double y, const QString &title)
    {
        m_page.background << shadedBar(QRectF(kLeft, y, kWidth, 5)) << text(QRectF(kLeft + 1, y, kWidth - 2, 5), title, titleFont(9.5));
    }
    void sectionBar(double y, const QString &title)
    {
        m_page.background << shadedBar(QRectF(kLeft, y, kWidth, 4.5))
                          << text(QRectF(kLeft, y, kWidth, 4.5), title, titleFont(8.5), Qt::AlignCenter);
    }
    // The footer takes 342 to 346 mm on both pages, so the sections above have to end by 342.
    void footer(const QString &words) { m_page.background << text(QRectF(kLeft, 342, kWidth, 4), words, labelFont(6.5)); }

    // A value on one line, named by `name` where it continues on a continuation sheet.
    void value(const QRectF &rect, const QString &dataset, const QString &field, const QString &name,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        // The text neither wraps nor grows, so the rectangle must suit a usual value.
        m_page.objects << captioned(text(rect, fieldRef(dataset, field), dataFont(), alignment), name);
    }
    // A value in a box of its own, centred.
    void boxedValue(const QRectF &rect, const QString &dataset, const QString &field, const QString &name)
    {
        // The frame is part of the printed form and goes into the background; the value follows as
        // an object of the same rectangle.
        m_page.background << box(rect, 0.2);
        value(rect, dataset, field, name, Qt::AlignCenter);
    }
    void wrappedValue(const QRectF &rect, const QString &dataset, const QString &field, const QString &name, double points = 8)
    {
        // The text breaks into lines but the object does not grow, because the printed box around
        // it has a fixed height. The name is what identifies the rest of a long text on a
        // continuation sheet.
        m_page.objects << captioned(wrapped(rect, fieldRef(dataset, field), dataFont(points)), name);
    }

    // A mark in its printed box, its caption to the right.
    void markWithCaption(double x, double y, const QString &dataset, const QString &field, const QString &words, double captionWidth)
    {
        // 0.55 mm centres the 3.4 mm square on the 4.5 mm caption line: 0.55 + 1.7 = 2.25, half
        // the line.
        const QRectF square(x, y + 0.55, kMarkSize, kMarkSize);
        m_page.background << box(square, 0.2);
        caption(QRectF(x + kMarkSize + 1, y, captionWidth, 4.5), words);
        // The square is already in the background, so the mark is made without an outline of its
        // own.
        m_page.objects << mark(square, dataset, field, false);
    }

    // The boxes of a date, month / day / year, from the fields `prefix`M1 … `prefix`Y4.
    void dateBoxes(double x, double y, const QString &dataset, const QString &prefix, double size = kDigit)
    {
        // The digits are objects, and so are the slashes, because addDigitBoxes() puts separators
        // with the values. The groups must keep the order month, day, year, as the form's captions
        // say. For prefix ADM on db_Patient the fields are those installDateTimeBoxes()
        // calculates.
        addDigitBoxes(
            m_page.background, m_page.objects, x, y, size, dataset,
            {{prefix + "M1", prefix + "M2"}, {prefix + "D1", prefix + "D2"}, {prefix + "Y1", prefix + "Y2", prefix + "Y3", prefix + "Y4"}},
            QStringLiteral("/"));
    }
    // The two time boxes of the form: the time is written in the AM box or in the PM box.
    void timeBoxes(double x, double y, const QString &dataset, const QString &amField, const QString &pmField, const QString &name)
    {
        // The whole group is 60.5 mm wide: the AM box runs from x + 8 to x + 27, the PM box from x
        // + 35 to x + 54, and the last caption ends at x + 60.5. Started at 62 it ends at 122.5,
        // inside the 128 mm box that begins at 10.
        caption(QRectF(x, y, 8, kDigit), QStringLiteral("Time:"));
        boxedValue(QRectF(x + 8, y, 19, kDigit), dataset, amField, name + QStringLiteral(", AM"));
        caption(QRectF(x + 27.5, y, 6, kDigit), QStringLiteral("AM"));
        boxedValue(QRectF(x + 35, y, 19, kDigit), dataset, pmField, name + QStringLiteral(", PM"));
        caption(QRectF(x + 54.5, y, 6, kDigit), QStringLiteral("PM"));
    }

    static ReportObject verticalRule(double x, double y1, double y2)
    {
        ReportObject line;
        line.kind = ReportObject::Kind::Line;
        // The counterpart of horizontalRule(): here the rectangle has no width.
        line.rect = QRectF(QPointF(x, y1), QPointF(x, y2));
        line.lineWidth = 0.25;
        return line;
    }

    Page m_page;
};

// Part I: the admission, from the hospital's own records and the companion documents.
class PatientsClinicalRecord : public FormPage {
public:
    // The tops passed here follow from the heights inside the sections: 72 + 54 = 126, 126 + 84 =
    // 210, and the last section adds 82 + 38 + 10 to end at 340, just above the footer. A section
    // that changes height needs the numbers after it changed too.
    Page build()
    {
        header();
        partBar(28, QStringLiteral("PART I - PATIENT'S CLINICAL RECORD"));
        admission();
        history(72);
        physicalExamination(126);
        courseInTheWard(210);
        footer(QStringLiteral("CF3 (Claim Form 3) - Part I"));
        return take();
    }

private:
    void header()
    {
        m_page.background
            << text(QRectF(kLeft, 8, 60, 8), QStringLiteral("PhilHealth"), titleFont(16))
            << text(QRectF(kLeft, 16, 60, 4), QStringLiteral("Your Partner in Health"), labelFont(7))
            << text(QRectF(70, 9, 76, 8), QStringLiteral("CF3 (Claim Form 3)"), titleFont(14), Qt::AlignCenter)
            << text(QRectF(146, 9, kRight - 146, 4), QStringLiteral("This form may be reproduced and"), labelFont(6.5),
                    Qt::AlignRight | Qt::AlignVCenter)
            << text(QRectF(146, 13, kRight - 146, 4), QStringLiteral("is NOT FOR SALE"), labelFont(6.5), Qt::AlignRight | Qt::AlignVCenter)
            << text(QRectF(kLeft, 22, kWidth, 4),
                    QStringLiteral("IMPORTANT REMINDERS: Write legibly in all capital letters and tick the appropriate boxes."),
                    labelFont(6.5));
    }

    void admission()
    {
        leftCaptionedBox(QRectF(kLeft, 33, kWidth, 9),
                         QStringLiteral("1. PhilHealth Accreditation No. (PAN) - Institutional Health Care Provider:"), 125);
        QStringList accreditation;
        // Builds ACC1 to ACC9, the fields installHospitalCalculations() adds to brw_HCI, one
        // character a box.
        for (int digit = 1; digit <= 9; ++digit)
            accreditation << QStringLiteral("ACC%1").arg(digit);
        // One group holds the nine fields, so the empty separator is not printed. The boxes run
        // from 152 to 152 + 9 x 5 = 197.
        addDigitBoxes(m_page.background, m_page.objects, 152, 35, 5, kHci, {accreditation}, {});

        captionedBox(QRectF(kLeft, 42, 128, 10), QStringLiteral("2. Name of Patient (Last Name, First Name, Middle Name)"));
        value(QRectF(kLeft + 1, 46, 126, 5.5), kList, QStringLiteral("PATNAME"), QStringLiteral("Name of Patient"));
        // This box stands beside three rows of 10 mm at the left: the name and the two dates. Its
        // 30 mm must equal their sum, so that both sides end at 72.
        captionedBox(QRectF(138, 42, kRight - 138, 30), QStringLiteral("3. Chief Complaint / Reason for Admission:"));
        wrappedValue(QRectF(139, 45.8, kRight - 140, 25.8), kAdmission, QStringLiteral("CHIEFCOMPLAINT"),
                     QStringLiteral("Chief Complaint"));

        dateTimeRow(52, QStringLiteral("4. Date Admitted (month / day / year):"), QStringLiteral("ADM"), QStringLiteral("ADMTIME"),
                    QStringLiteral("ADMTIMEPM"), QStringLiteral("Time Admitted"));
        dateTimeRow(62, QStringLiteral("5. Date Discharged (month / day / year):"), QStringLiteral("DIS"), QStringLiteral("DISTIME"),
                    QStringLiteral("DISTIMEPM"), QStringLiteral("Time Discharged"));
    }

    void dateTimeRow(double y, const QString &words, const QString &prefix, const QString &amField, const QString &pmField,
                     const QString &name)
    {
        // Admission and discharge differ in the prefix and the time fields alone. The digits start
        // at y + 4.5, below the caption, and end at y + 8.7 within the 10 mm box.
        captionedBox(QRectF(kLeft, y, 128, 10), words);
        dateBoxes(kLeft + 2, y + 4.5, kPatient, prefix);
        timeBoxes(62, y + 4.5, kPatient, amField, pmField, name);
    }

    // The sections below the admission follow one another down the page from y.
    void history(double y)
    {
        captionedBox(QRectF(kLeft, y, kWidth, 54), QStringLiteral("6. Brief History of Present Illness / OB History:"));
        // The height of 49.8 is the box's 54 less 3.8 for the caption and 0.4 at the bottom.
        wrappedValue(QRectF(kLeft + 1, y + 3.8, kWidth - 2, 49.8), kObHistory, QStringLiteral("HISTORYOFPRESENTILLNESS"),
                     QStringLiteral("Brief History of Present Illness"));
    }

    void physicalExamination(double y)
    {
        captionedBox(QRectF(kLeft, y, kWidth, 84), QStringLiteral("7. Physical Examination (Pertinent Findings per System)"));
        caption(QRectF(kLeft + 2, y + 4, 26, 4.5), QStringLiteral("General Survey:"));
        // Ends at y + 16.6, just above the rule at y + 17 that closes the survey.
        wrappedValue(QRectF(kLeft + 28, y + 4, kWidth - 29, 12.6), kObHistory, QStringLiteral("GENSURVEY"),
                     QStringLiteral("General Survey"));
        m_page.background << horizontalRule(kLeft, kRight, y + 17, 0.2);

        caption(QRectF(kLeft + 2, y + 18, 26, 5), QStringLiteral("Vital Signs:"));
        double x = kLeft + 28;
        // The first entry spells out std::pair so that the list gets an element type; the others
        // convert to it.
        for (const auto &[field, words] : {std::pair{"BP", "BP:"}, {"HR", "HR:"}, {"RR", "RR:"}, {"TEMP", "Temp:"}}) {
            caption(QRectF(x, y + 18, 8, 5), QLatin1String(words));
            // chopped(1) drops the colon of the printed caption, so "BP:" gives the name "Vital
            // Signs, BP".
            value(QRectF(x + 8, y + 18, 31, 5), kObHistory, QLatin1String(field),
                  QStringLiteral("Vital Signs, ") + QLatin1String(words).chopped(1));
            m_page.background << horizontalRule(x + 8, x + 39, y + 23, 0.15);
            // Starting at 38, the four signs stand at 38, 79.5, 121 and 162.5. The last underline
            // ends at 201.5, inside the right border at 205.9.
            x += 41.5;
        }
        m_page.background << horizontalRule(kLeft, kRight, y + 24.5, 0.2);

        // Two columns of findings, each finding's caption at its left.
        const double half = kWidth / 2;
        // Both columns start at the rule under the vital signs, which leaves 84 - 24.5 = 59.5 mm
        // for them.
        const double top = y + 24.5;
        m_page.background << verticalRule(kLeft + half, top, y + 84);
        // In the left column three rows of 20 put the end of the last value at 59.4 mm. In the
        // right one four rows of 14.875 fill the 59.5 exactly. Another finding in a column means a
        // new row height for it.
        findings(kLeft, top, half, 20, {{"HEENT", "HEENT:", "HEENT"}, {"CHEST", "Chest/Lungs:", "Chest/Lungs"}, {"CVS", "CVS:", "CVS"}});
        findings(kLeft + half, top, half, 14.875,
                 {{"ABDOMEN", "Abdomen:", "Abdomen"},
                  {"GENITOURINARY", "GU (IE):", "GU (IE)"},
                  {"SKIN", "Skin/Extremities:", "Skin/Extremities"},
                  {"NEURO", "Neuro Examination:", "Neuro Examination"}});
    }

    struct Finding {
        const char *field;
        const char *caption;
        // The caption without its colon, used to name the text on a continuation sheet.
        const char *name;
    };
    void findings(double left, double top, double width, double height, const QList<Finding> &list)
    {
        double y = top;
        for (const Finding &finding : list) {
            // The first row is already closed above by the vital signs rule, so a rule is drawn
            // from the second row on.
            if (y > top)
                m_page.background << horizontalRule(left, left + width, y, 0.15);
            caption(QRectF(left + 1.5, y + 0.6, 25, 4.2), QLatin1String(finding.caption));
            // The caption ends at left + 26.5, where the value begins. The value keeps 0.6 mm free
            // above and below and 1 mm at the right.
            wrappedValue(QRectF(left + 26.5, y + 0.6, width - 27.5, height - 1.2), kObHistory, QLatin1String(finding.field),
                         QLatin1String(finding.name));
            y += height;
        }
    }

    void courseInTheWard(double y)
    {
        captionedBox(QRectF(kLeft, y, kWidth, 82), QStringLiteral("8. Course in the Ward (attach additional sheets if necessary):"));
        wrappedValue(QRectF(kLeft + 1, y + 3.8, kWidth - 2, 77.8), kDischarge, QStringLiteral("COURSEINTHEWARD"),
                     QStringLiteral("Course in the Ward"));
        // From here y is the top of the next box. This parameter moves down by each box's height,
        // so the boxes share their borders.
        y += 82;
        captionedBox(QRectF(kLeft, y, kWidth, 38),
                     QStringLiteral("Pertinent Laboratory and Diagnostic Findings: (CBC, Urinalysis, Fecalysis, X-ray, Biopsy, etc.)"));
        wrappedValue(QRectF(kLeft + 1, y + 3.8, kWidth - 2, 33.8), kDischarge, QStringLiteral("PERTINENTLABFINDINGS"),
                     QStringLiteral("Pertinent Laboratory and Diagnostic Findings"));
        y += 38;

        leftCaptionedBox(QRectF(kLeft, y, kWidth, 10), QStringLiteral("9. Disposition on Discharge:"), 40);
        // Five marks 30 mm apart stand at 55 to 175. The last caption ends at 175 + 3.4 + 1 + 22 =
        // 201.4, within the form.
        double x = 55;
        // These are the fields installPatientCalculations() adds. At most one is ticked for a
        // patient, and none before a discharge date is entered.
        for (const auto &[field, words] : {std::pair{"IMPROVED", "Improved"},
                                           {"TRANSFERRED", "Transferred"},
                                           {"HAMA", "HAMA"},
                                           {"ABSCONDED", "Absconded"},
                                           {"EXPIRED", "Expired"}}) {
            markWithCaption(x, y + 2.75, kPatient, QLatin1String(field), QLatin1String(words), 22);
            x += 30;
        }
    }
};

// Part II: the maternity care package, from the CF3 document and its print row.
class MaternityCarePackage : public FormPage {
public:
    // Traced down the page, the consultations begin at 21, the delivery outcome bar stands at 171,
    // the postpartum bar at 222.5 and the certification at 301, ending at 339. That leaves 3 mm
    // before the footer, so a row added anywhere needs height taken from another.
    Page build()
    {
        partBar(10, QStringLiteral("PART II - MATERNITY CARE PACKAGE"));
        // Must be set before the first section() call, as the sections below read and advance it.
        // The bar above ends at 15.
        m_y = 16;
        section(QStringLiteral("PRENATAL CONSULTATION"));
        consultation();
        riskFactors();
        deliveryPlan();
        followUps();
        section(QStringLiteral("DELIVERY OUTCOME"));
        deliveryOutcome();
        section(QStringLiteral("POSTPARTUM CARE"));
        postpartumCare();
        certification();
        footer(QStringLiteral("CF3 (Claim Form 3) - Part II"));
        return take();
    }

private:
    // The sections follow one another down the page from m_y.
    void section(const QString &title)
    {
        sectionBar(m_y, title);
        // The bar is 4.5 mm high, so half a millimetre stays free below it.
        m_y += 5;
    }

    void consultation()
    {
        leftCaptionedBox(QRectF(kLeft, m_y, kWidth, 8), QStringLiteral("1. Initial Prenatal Consultation (month / day / year):"), 70);
        dateBoxes(82, m_y + 1.9, kBoxes, QStringLiteral("IPC"));
        m_y += 8;

        captionedBox(QRectF(kLeft, m_y, kWidth, 25), QStringLiteral("2. Clinical History and Physical Examination"));
        // A position within this box. m_y itself stays at the box's top and moves on once, at the
        // end of the method.
        double y = m_y + 4;
        markWithCaption(13, y, kBoxes, QStringLiteral("VITAL_A"), QStringLiteral("a. Vital signs are normal"), 70);
        caption(QRectF(90, y, 28, 4.5), QStringLiteral("c. Menstrual History:"));
        caption(QRectF(118, y, 7, 4.5), QStringLiteral("LMP"));
        // The boxes end at 125 + 38.64 = 163.64, just before the next caption at 165.
        dateBoxes(125, y + 0.15, kBoxes, QStringLiteral("LMP"));
        caption(QRectF(165, y, 21, 4.5), QStringLiteral("Age of Menarche"));
        boxedValue(QRectF(186, y + 0.15, kRight - 187, kDigit), kCF3, QStringLiteral("CLIN_C_AOM"), QStringLiteral("Age of Menarche"));
        y += 7;
        markWithCaption(13, y, kBoxes, QStringLiteral("VITAL_B"), QStringLiteral("b. Ascertain the present Pregnancy is low-Risk"), 72);
        y += 7;
        // Each box wide enough for the note that sends a long value to a continuation sheet.
        caption(QRectF(13, y, 28, 4.5), QStringLiteral("d. Obstetric History:"));
        double x = 42;
        // Captures x and y by reference and moves x on by 25.5 after each box, so the calls below
        // must stay in the order of the printed line. The first box spans 46 to 66, and the next
        // letter stands at 67.5.
        const auto small = [&](const QString &letter, const QString &field, const QString &name) {
            caption(QRectF(x, y, 4, 4.5), letter, 7.5, Qt::AlignCenter);
            boxedValue(QRectF(x + 4, y + 0.15, 20, kDigit), kCF3, field, QStringLiteral("Obstetric History, ") + name);
            x += 25.5;
        };
        small(QStringLiteral("G"), QStringLiteral("CLIN_GRAVIDA"), QStringLiteral("Gravidity"));
        small(QStringLiteral("P"), QStringLiteral("CLIN_PARITY"), QStringLiteral("Parity"));
        caption(QRectF(x, y, 2, 4.5), QStringLiteral("("), 8, Qt::AlignCenter);
        // Makes room for the bracket, after which T starts at 95. The four boxes inside the
        // brackets bring x to 197, and the closing one is set 1 mm back, at 196.
        x += 2;
        small(QStringLiteral("T"), QStringLiteral("CLIN_FULLTERM"), QStringLiteral("Full Term"));
        small(QStringLiteral("P"), QStringLiteral("CLIN_PREMATURE"), QStringLiteral("Premature"));
        small(QStringLiteral("A"), QStringLiteral("CLIN_ABORTION"), QStringLiteral("Abortion"));
        small(QStringLiteral("L"), QStringLiteral("CLIN_LIVING"), QStringLiteral("Living"));
        caption(QRectF(x - 1, y, 2, 4.5), QStringLiteral(")"), 8, Qt::AlignCenter);
        m_y += 25;
    }

    // Columns of marks, each with its caption, under a numbered caption.
    using Risk = std::pair<const char *, const char *>;
    // Both lists must be equally long, since a column's width is taken by its index. The widths
    // may add up to no more than about 192 mm, because the columns start 3 mm inside the 195.9 mm
    // box. A column has room for three marks: the third line begins at 13.2 and ends at 17.7 of 18
    // mm.
    void riskColumns(const QString &title, const QList<double> &columnWidths, const QList<QList<Risk>> &columns)
    {
        captionedBox(QRectF(kLeft, m_y, kWidth, 18), title);
        double x = kLeft + 3;
        for (int c = 0; c < columns.size(); ++c) {
            for (int r = 0; r < columns.at(c).size(); ++r) {
                const auto &[field, words] = columns.at(c).at(r);
                // The caption starts 4.4 mm into the column and ends 1 mm before the next one: in
                // a 40 mm column it is 34.6 wide and reaches 39.
                markWithCaption(x, m_y + 4 + r * 4.6, kBoxes, QLatin1String(field), QLatin1String(words),
                                columnWidths.at(c) - kMarkSize - 2);
            }
            x += columnWidths.at(c);
        }
        m_y += 18;
    }

    // The lists are written column by column, so the letters run downwards: a to c in the first
    // column, d to f in the second. The widths of either call add up to 192.
    void riskFactors()
    {
        riskColumns(QStringLiteral("3. Obstetric risk factors"), {64, 64, 64},
                    {{{"OB_A", "a. Multiple pregnancy"}, {"OB_B", "b. Ovarian cyst"}, {"OB_C", "c. Myoma uteri"}},
                     {{"OB_D", "d. Placenta previa"}, {"OB_E", "e. History of 3 miscarriages"}, {"OB_F", "f. History of stillbirth"}},
                     {{"OB_G", "g. History of pre-eclampsia"}, {"OB_H", "h. History of eclampsia"}, {"OB_I", "i. Premature contraction"}}});
        riskColumns(QStringLiteral("4. Medical/Surgical risk factors"), {40, 46, 42, 64},
                    {{{"MED_A", "a. Hypertension"}, {"MED_B", "b. Heart Disease"}, {"MED_C", "c. Diabetes"}},
                     {{"MED_D", "d. Thyroid Disorder"}, {"MED_E", "e. Obesity"}, {"MED_F", "f. Moderate to severe asthma"}},
                     {{"MED_G", "g. Epilepsy"}, {"MED_H", "h. Renal disease"}, {"MED_I", "i. Bleeding disorders"}},
                     {{"MED_J", "j. History of previous cesarian section"}, {"MED_K", "k. History of uterine myomectomy"}}});
    }

    void deliveryPlan()
    {
        captionedBox(QRectF(kLeft, m_y, kWidth, 13), QStringLiteral("5. Admitting Diagnosis:"));
        // Starts directly below the caption and ends at 12.8 of the box's 13 mm.
        wrappedValue(QRectF(kLeft + 1, m_y + 3.6, kWidth - 2, 9.2), kList, QStringLiteral("ADMITINGDIAGNOSIS"),
                     QStringLiteral("Admitting Diagnosis"));
        m_y += 13;

        captionedBox(QRectF(kLeft, m_y, kWidth, 15), QStringLiteral("6. Delivery Plan"));
        caption(QRectF(kLeft + 3, m_y + 4, 60, 4.5), QStringLiteral("a. Orientation to MCP/Availment of Benefits:"));
        markWithCaption(74, m_y + 4, kBoxes, QStringLiteral("ORIENT_YES"), QStringLiteral("YES"), 8);
        markWithCaption(90, m_y + 4, kBoxes, QStringLiteral("ORIENT_NO"), QStringLiteral("NO"), 8);
        caption(QRectF(kLeft + 3, m_y + 9.5, 63, 4.5), QStringLiteral("b. Expected date of delivery (month / day / year):"));
        // The caption ends at 13 + 63 = 76, so the digits at 77 stand clear of it. The extra 0.15
        // centres a 4.2 mm box on the 4.5 mm line.
        dateBoxes(77, m_y + 9.65, kBoxes, QStringLiteral("EDOD"));
        m_y += 15;
    }

    // The follow-up visits 2 to 12 in eleven columns, one row a measure.
    void followUps()
    {
        constexpr double labelWidth = 50;
        // 145.9 / 11 gives about 13.26 mm a visit.
        constexpr double columnWidth = (kWidth - labelWidth) / 11;
        struct Row {
            const char *caption;
            double height;
            const char *field = nullptr;  // the CF3 column without its visit number; null: no values
            const char *name = nullptr;   // names a value on a continuation sheet
        };
        // The order matters beyond the print: the loop below recognises the first two rows by
        // index, as visit numbers and dates. A new row belongs after them. Row d. has no field and
        // leaves its cells empty, as a heading for d.1 to d.5.
        const QList<Row> rows = {{"a. Prenatal Consultation No.", 5},
                                 {"b. Date of visits (mm/dd/yy)", 6},
                                 {"c. AOG in weeks", 5.5, "AOG", "AOG in weeks"},
                                 {"d. Weight & Vital Signs:", 4.5},
                                 {"d.1 Weight", 5.5, "WEIGHT", "Weight"},
                                 {"d.2 Cardiac Rate", 5.5, "CARDIAC", "Cardiac Rate"},
                                 {"d.3 Respiratory Rate", 5.5, "RESPRATE", "Respiratory Rate"},
                                 {"d.4 Blood Pressure", 5.5, "BP", "Blood Pressure"},
                                 {"d.5 Temperature", 5.5, "TEMP", "Temperature"}};
        // Keeps 4 mm free for the title, whose box is added after the rows.
        double y = m_y + 4;
        for (int r = 0; r < rows.size(); ++r) {
            const Row &row = rows.at(r);
            m_page.background << box(QRectF(kLeft, y, labelWidth, row.height), 0.15);
            caption(QRectF(kLeft + 1.5, y, labelWidth - 2, row.height), QLatin1String(row.caption), 7.5);
            for (int visit = 2; visit <= 12; ++visit) {
                // Visits start at 2, so visit - 2 is the column's index: visit 2 starts at 60 and
                // visit 12 ends at the right border.
                const QRectF cell(kLeft + labelWidth + (visit - 2) * columnWidth, y, columnWidth, row.height);
                m_page.background << box(cell, 0.15);
                if (r == 0) {
                    caption(cell, ordinal(visit), 7.5, Qt::AlignCenter);
                } else if (r == 1) {
                    // Here a box holds a whole part of the date rather than one digit: visit 3
                    // reads DOV3M, DOV3D and DOV3Y. The smaller font makes the part fit.
                    const QString prefix = QStringLiteral("DOV%1").arg(visit);
                    // Three boxes take 12.6 of the 13.26 mm, and the rest is split evenly, about
                    // 0.33 at either side.
                    double x = cell.x() + (columnWidth - 3 * kDigit) / 2;
                    for (const QString &part : {QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("Y")}) {
                        m_page.background << box(QRectF(x, y + 0.9, kDigit, kDigit), 0.15);
                        m_page.objects << text(QRectF(x, y + 0.9, kDigit, kDigit), fieldRef(kBoxes, prefix + part), dataFont(6.5),
                                               Qt::AlignCenter);
                        x += kDigit;
                    }
                } else if (row.field) {
                    // For AOG and visit 3 this reads AOG_3 and names it "AOG in weeks, 3rd visit".
                    // A row without a field stops at its empty box.
                    value(cell, kCF3, QStringLiteral("%1_%2").arg(QLatin1String(row.field)).arg(visit),
                          QStringLiteral("%1, %2 visit").arg(QLatin1String(row.name), ordinal(visit)), Qt::AlignCenter);
                }
            }
            y += row.height;
        }
        // Drawn last because its height is known only now: 4 for the title plus 48.5 for the rows,
        // 52.5 in all. It must come before m_y moves, as it starts at the old value.
        captionedBox(QRectF(kLeft, m_y, kWidth, y - m_y), QStringLiteral("7. Follow-up Prenatal Consultation"));
        m_y = y + 0.5;
    }
    static QString ordinal(int visit)
    {
        // Correct for the visits 2 to 12 used here; numbers such as 1, 21 or 22 would need endings
        // of their own.
        return QString::number(visit) + (visit == 2 ? QStringLiteral("nd") : visit == 3 ? QStringLiteral("rd") : QStringLiteral("th"));
    }

    void deliveryOutcome()
    {
        leftCaptionedBox(QRectF(kLeft, m_y, kWidth, 9), QStringLiteral("8. Date and Time of Delivery:"), 40);
        dateBoxes(52, m_y + 2.4, kBoxes, QStringLiteral("DATEDEL"));
        // These time fields come from the CF3 print row, not from the patient's calculated ones,
        // so the AM field carries its own suffix.
        timeBoxes(98, m_y + 2.4, kBoxes, QStringLiteral("DATEDELTIMEAM"), QStringLiteral("DATEDELTIMEPM"),
                  QStringLiteral("Time of Delivery"));
        m_y += 9;

        outcomeRow(QStringLiteral("9. Maternal Outcome:"), {{"OBINDEX", "Obstetric Index"},
                                                            {"AOGBYLMP", "AOG by LMP"},
                                                            {"MANNEROFDELIVERY", "Manner of Delivery"},
                                                            {"PRESENTATION", "Presentation"}});
        outcomeRow(
            QStringLiteral("10. Birth Outcome:"),
            {{"FETALOUTCOME", "Fetal Outcome"}, {"SEX", "Sex"}, {"BIRTHWEIGHT", "Birth Weight (grm)"}, {"APGARSCORE", "APGAR Score"}});

        leftCaptionedBox(QRectF(kLeft, m_y, kWidth, 8),
                         QStringLiteral("11. Scheduled Postpartum follow-up consultation 1 week after delivery (month / day / year):"),
                         118);
        dateBoxes(132, m_y + 1.9, kBoxes, QStringLiteral("SCHED"));
        m_y += 8;
        leftCaptionedBox(QRectF(kLeft, m_y, kWidth, 8), QStringLiteral("12. Date and Time of Discharge:"), 40);
        // The discharge comes from the patient's admission record, so it agrees with item 5 of
        // Part I.
        dateBoxes(52, m_y + 1.9, kPatient, QStringLiteral("DIS"));
        timeBoxes(98, m_y + 1.9, kPatient, QStringLiteral("DISTIME"), QStringLiteral("DISTIMEPM"), QStringLiteral("Time of Discharge"));
        // The box is 8 mm high; the extra half millimetre separates it from the bar that follows.
        m_y += 8.5;
    }

    // Four values side by side, each under its own caption.
    void outcomeRow(const QString &title, const QList<std::pair<const char *, const char *>> &cells)
    {
        constexpr double labelWidth = 32;
        constexpr double height = 10.5;
        leftCaptionedBox(QRectF(kLeft, m_y, kWidth, height), title, labelWidth - 1);
        // Four cells get 163.9 / 4 = 40.975 mm each. The list must not be empty, as its size is
        // the divisor.
        const double width = (kWidth - labelWidth) / cells.size();
        double x = kLeft + labelWidth;
        for (const auto &[field, words] : cells) {
            m_page.background << box(QRectF(x, m_y, width, height), 0.15);
            caption(QRectF(x + 0.6, m_y + 0.2, width - 1.2, 3.2), QLatin1String(words), 6.5);
            // The value lies between 3.4 and 10.3 of the 10.5 mm row. The printed caption also
            // names it on a continuation sheet.
            wrappedValue(QRectF(x + 0.5, m_y + 3.4, width - 1, height - 3.6), kCF3, QLatin1String(field), QLatin1String(words), 7.5);
            x += width;
        }
        m_y += height;
    }

    void postpartumCare()
    {
        constexpr double captionWidth = 115;
        constexpr double doneWidth = 14;
        // The three columns start at 10, 125 and 139, which leaves 66.9 mm for the remarks. They
        // take their positions from these constants, so a change of one width keeps the table
        // closed.
        constexpr double remarksX = kLeft + captionWidth + doneWidth;
        m_page.background << box(QRectF(kLeft, m_y, captionWidth, 5), 0.15) << box(QRectF(kLeft + captionWidth, m_y, doneWidth, 5), 0.15)
                          << box(QRectF(remarksX, m_y, kRight - remarksX, 5), 0.15);
        caption(QRectF(kLeft + captionWidth, m_y, doneWidth, 5), QStringLiteral("DONE"), 7.5, Qt::AlignCenter);
        caption(QRectF(remarksX, m_y, kRight - remarksX, 5), QStringLiteral("REMARKS"), 7.5, Qt::AlignCenter);
        m_y += 5;

        struct Care {
            const char *caption;
            // The loop tests this alone and then reads remarks as well, so an entry with a mark
            // must also name its remarks column.
            const char *mark;  // null: a heading of the lines below
            const char *remarks;
            double indent = 0;
        };
        const QList<Care> lines = {
            {"13. Perineal wound care", "PERINEAL", "PERINEALWOUNDCARE_REMARKS"},
            {"14. Signs of Maternal Postpartum Complications", "SIGNS", "SIGNSOFPOSTPARTUM_REMARKS"},
            {"15. Counselling and Education", nullptr, nullptr},
            {"a. Breastfeeding and Nutrition", "BREASTFEED", "BREASTFEEDING_REMARKS", 5},
            {"b. Family Planning", "FAMPLANNING", "FAMPLANNING_REMARKS", 5},
            {"16. Provided family planning service to patient (as requested by pt.)", "PROVIDED", "PROVFAMPLANNING_REMARKS"},
            {"17. Referred to partner physician for Voluntary Surgical Sterilization (as requested by pt.)", "REFERRED",
             "REFERREDTOPHYSICIAN_REMARKS"},
            {"18. Schedule the next postpartum follow-up", "SCHEDULE", "SCHEDOFFOLLOWUP_REMARKS"}};
        for (const Care &line : lines) {
            // Seven marked lines of 9 mm and one heading of 4.5 make the table body 67.5 mm high.
            const double height = line.mark ? 9 : 4.5;
            m_page.background << box(QRectF(kLeft, m_y, captionWidth, height), 0.15);
            caption(QRectF(kLeft + 1 + line.indent, m_y, captionWidth - 2 - line.indent, height), QLatin1String(line.caption));
            if (line.mark) {
                // Centres the square in its cell: (14 - 3.4) / 2 = 5.3 mm from the left and (9 -
                // 3.4) / 2 = 2.8 from the top.
                const QRectF square(kLeft + captionWidth + (doneWidth - kMarkSize) / 2, m_y + (height - kMarkSize) / 2, kMarkSize,
                                    kMarkSize);
                m_page.background << box(QRectF(kLeft + captionWidth, m_y, doneWidth, height), 0.15) << box(square, 0.2)
                                  << box(QRectF(remarksX, m_y, kRight - remarksX, height), 0.15);
                m_page.objects << mark(square, kBoxes, QLatin1String(line.mark), false);
                // The printed caption with its number becomes the name, as in "13. Perineal wound
                // care, Remarks".
                wrappedValue(QRectF(remarksX + 0.5, m_y + 0.3, kRight - remarksX - 1, height - 0.6), kCF3, QLatin1String(line.remarks),
                             QLatin1String(line.caption) + QStringLiteral(", Remarks"), 7.5);
            } else {
                // A heading has neither mark nor remarks, so one empty box spans both columns.
                m_page.background << box(QRectF(kLeft + captionWidth, m_y, kRight - kLeft - captionWidth, height), 0.15);
            }
            m_y += height;
        }
        m_y += 1;
    }

    void certification()
    {
        const double y = m_y;
        captionedBox(QRectF(kLeft, y, kWidth, 38), QStringLiteral("19. Certification of Attending Physician/Midwife:"));
        caption(QRectF(kLeft, y + 5, kWidth, 4.5),
                QStringLiteral("I certify that the above information given in this form are true and correct."), 8, Qt::AlignCenter);
        // The name stands just above the signature rule at y + 24.5 and is centred over its full
        // width of 110 mm.
        value(QRectF(20, y + 19, 110, 5), kList, QStringLiteral("ATNDGPHYSNAME"), QStringLiteral("Attending Physician/Midwife"),
              Qt::AlignCenter);
        m_page.background << horizontalRule(20, 130, y + 24.5, 0.2);
        caption(QRectF(20, y + 25, 110, 4), QStringLiteral("Signature over Printed Name of Attending Physician/Midwife"), 7,
                Qt::AlignCenter);

        // Larger boxes of 5 mm make the date 46 mm wide, from 146 to 192, the length of the rule
        // below. The month takes 146 to 156, the day 159 to 169 and the year 172 to 192, and the
        // three captions repeat these numbers. The date shown is the discharge date, so it is
        // blank until there is one.
        dateBoxes(146, y + 18.5, kPatient, QStringLiteral("DIS"), 5);
        caption(QRectF(146, y + 23.7, 10, 3.5), QStringLiteral("month"), 6.5, Qt::AlignCenter);
        caption(QRectF(159, y + 23.7, 10, 3.5), QStringLiteral("day"), 6.5, Qt::AlignCenter);
        caption(QRectF(172, y + 23.7, 20, 3.5), QStringLiteral("year"), 6.5, Qt::AlignCenter);
        m_page.background << horizontalRule(146, 192, y + 28, 0.2);
        caption(QRectF(146, y + 28.3, 46, 4), QStringLiteral("Date Signed"), 7.5, Qt::AlignCenter);
    }

    // The top of the next section; each section moves it past its own height, except the
    // certification, which is last.
    double m_y = 0;
};

}  // namespace

Report makeCF3Report()
{
    Report report;
    report.name = QStringLiteral("frp_CF3");
    // A field reference and not a name, because the report is built in the Tf_Report constructor,
    // before a patient is known.
    report.heading.patient = fieldRef(kList, "PATNAME");
    report.heading.form = QStringLiteral("CF3 (Claim Form 3)");
    report.heading.font = dataFont(8);
    // The order of the pages is the order of the parts.
    report.pages << PatientsClinicalRecord().build() << MaternityCarePackage().build();
    return report;
}

}  // namespace tav::report
