/*
 * Describes the CF4 claim form as a report: where each caption, rule, tick box and field stands,
 * in mm. FirstPage lays out a fixed sheet from top to bottom, drawing printed matter into the
 * page's background and values into its objects. BandsPage describes the rest as bands, which
 * repeat over rows and can grow with their text. makeCF4Report builds both pages twice, in a short
 * and a long layout, where the long one gives the diagnoses more room and moves the HEENT remarks
 * to the second page. Positions run on from one section to the next, so a changed height shifts
 * what follows.
 */
#include "printing/reports/reports.h"

#include "printing/formparts.h"

namespace tav::report {

namespace {

// These names must match the keys Tf_Report::reportData hands out; a form reaches its data through
// them alone.
const QString kHci = QStringLiteral("db_HCI");
const QString kPatient = QStringLiteral("db_Patient");
const QString kList = QStringLiteral("db_IPD");
// Two sets describe the clinical summary: db_RFA is the print row tb_RFA, which carries marks,
// vital signs and remarks, while db_RFA1 is the query qry_RFA, read for the histories and the
// obstetric counts. A field has to be asked of the right one.
const QString kMarks = QStringLiteral("db_RFA");
const QString kSummary = QStringLiteral("db_RFA1");
const QString kOrders = QStringLiteral("db_DocOrder");
const QString kOrdersCont = QStringLiteral("db_DocOrderCont");
const QString kDrugs = QStringLiteral("db_Drugs");
const QString kNotice = QStringLiteral("frxDBDataset1");

constexpr double kLeft = 10;
// With kLeft free on both sides this makes a sheet 215.9 mm wide.
constexpr double kWidth = 195.9;
constexpr double kRight = kLeft + kWidth;
constexpr double kMarkSize = 3.2;

// The first page of the form: the boxes, rules and captions are drawn as the page's background,
// the values are placed inside them.
class FirstPage {
public:
    // The long layout doubles the height for the two diagnoses from 12 to 24 mm; m_long later
    // shortens the physical examination to make up for it.
    explicit FirstPage(bool longDiagnosis) : m_diagnosisHeight(longDiagnosis ? 24 : 12), m_long(longDiagnosis) {}

    // Call it once per object, because the sections append to m_page and a second run would add
    // them again. patient has to come before reasonForAdmission, which starts from the m_below it
    // leaves behind.
    Page build()
    {
        m_page.margin = 10;
        header();
        hospital();
        patient();
        reasonForAdmission();
        m_page.background << text(QRectF(kLeft, 316, kWidth, 4), QStringLiteral("CF4 - Patient's Clinical Summary"), labelFont(6.5));
        return m_page;
    }

private:
    // A box with its caption in the top left corner.
    void captionedBox(const QRectF &rect, const QString &caption)
    {
        // The caption takes the top 3.5 mm of the box, so a value placed inside should start at
        // about that depth or lower.
        m_page.background << box(rect) << text(QRectF(rect.x() + 0.6, rect.y() + 0.2, rect.width() - 1.2, 3.3), caption, labelFont(7));
    }
    // The caption is not printed beside the value here; it names the text where it continues on a
    // continuation sheet.
    void value(const QRectF &rect, const QString &dataset, const QString &field, const QString &caption,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        m_page.objects << captioned(text(rect, fieldRef(dataset, field), dataFont(), alignment), caption);
    }
    void sectionBar(double y, const QString &title)
    {
        m_page.background << shadedBar(QRectF(kLeft, y, kWidth, 5)) << text(QRectF(kLeft + 1, y, kWidth - 2, 5), title, titleFont(9));
    }
    // A mark with its printed box and its caption to the right.
    double markWithCaption(double x, double y, const QString &dataset, const QString &field, const QString &caption, double captionWidth)
    {
        // The square belongs to the background and the mark lies exactly over it without an
        // outline of its own, so the empty box prints whether or not the field is ticked.
        const QRectF square(x, y + 0.5, kMarkSize, kMarkSize);
        m_page.background << box(square, 0.2) << text(QRectF(x + kMarkSize + 1, y, captionWidth, 4.2), caption, labelFont(7.5));
        m_page.objects << mark(square, dataset, field, false);
        // Answers the x where the caption ends, so the next item on the row can be placed from it.
        return x + kMarkSize + 1 + captionWidth;
    }

    void header()
    {
        m_page.background
            << text(QRectF(kLeft, 10, 60, 8), QStringLiteral("PhilHealth"), titleFont(16))
            << text(QRectF(kLeft, 18, 60, 4), QStringLiteral("Your Partner in Health"), labelFont(7))
            << text(QRectF(70, 10, 76, 7), QStringLiteral("CF4 (Claim Form 4)"), titleFont(13), Qt::AlignCenter)
            << text(QRectF(70, 17, 76, 5), QStringLiteral("PATIENT'S CLINICAL SUMMARY"), titleFont(10), Qt::AlignCenter)
            << text(QRectF(146, 10, kRight - 146, 4), QStringLiteral("This form may be reproduced and"), labelFont(6.5),
                    Qt::AlignRight | Qt::AlignVCenter)
            << text(QRectF(146, 14, kRight - 146, 4), QStringLiteral("is NOT FOR SALE"), labelFont(6.5), Qt::AlignRight | Qt::AlignVCenter)
            << text(QRectF(kLeft, 23, kWidth, 4),
                    QStringLiteral("IMPORTANT REMINDERS: Write legibly in all capital letters and tick the appropriate boxes."),
                    labelFont(6.5));
    }

    void hospital()
    {
        sectionBar(28, QStringLiteral("I. HEALTH CARE INSTITUTION (HCI) INFORMATION"));
        captionedBox(QRectF(kLeft, 33, 140, 10), QStringLiteral("1. Name of HCI"));
        value(QRectF(kLeft + 1, 37, 138, 5.5), kHci, QStringLiteral("HOSPITAL"), QStringLiteral("Name of HCI"));
        captionedBox(QRectF(150, 33, kRight - 150, 10), QStringLiteral("2. Accreditation Number"));
        value(QRectF(151, 37, kRight - 152, 5.5), kHci, QStringLiteral("PHICACCREDITATIONNO"), QStringLiteral("Accreditation Number"),
              Qt::AlignCenter);
        captionedBox(QRectF(kLeft, 43, kWidth, 10),
                     QStringLiteral("3. Address of HCI (Bldg. No. and Street, Barangay, Municipality/City, Province, Zip Code)"));
        // ADDRESS is no stored column but the line calculated by installHospitalAddress; the zip
        // code is added here because that line leaves it out.
        m_page.objects << captioned(text(QRectF(kLeft + 1, 47, kWidth - 2, 5.5),
                                         fieldRef(kHci, "ADDRESS") + QLatin1Char(' ') + fieldRef(kHci, "ZIPCODE"), dataFont(),
                                         Qt::AlignCenter),
                                    QStringLiteral("Address of HCI"));
    }

    // The prefix picks the moment: "ADM" names ADMM1 to ADMY4, ADMH1 and so on, the fields
    // installDateTimeBoxes registers for the admission, and "DIS" does the same for the discharge.
    // From the left edge x, the date boxes run from 2 to 40.64 and the time boxes from 54 to
    // 73.32, just before the AM mark at 75. The PM caption ends at 96.2, inside the 97.95 mm of
    // half a form.
    void dateTimeRow(double x, double y, const QString &prefix, const QString &dateCaption, const QString &timeCaption)
    {
        m_page.background << text(QRectF(x + 1, y + 0.2, 45, 3.5), dateCaption, labelFont(7))
                          << text(QRectF(x + 53, y + 0.2, 30, 3.5), timeCaption, labelFont(7));
        addDigitBoxes(
            m_page.background, m_page.objects, x + 2, y + 4, 4.2, kPatient,
            {{prefix + "M1", prefix + "M2"}, {prefix + "D1", prefix + "D2"}, {prefix + "Y1", prefix + "Y2", prefix + "Y3", prefix + "Y4"}},
            QStringLiteral("/"));
        addDigitBoxes(m_page.background, m_page.objects, x + 54, y + 4, 4.2, kPatient,
                      {{prefix + "H1", prefix + "H2"}, {prefix + "MIN1", prefix + "MIN2"}}, QStringLiteral(":"));
        markWithCaption(x + 75, y + 3.8, kPatient, prefix + "AM", QStringLiteral("AM"), 6);
        markWithCaption(x + 86, y + 3.8, kPatient, prefix + "PM", QStringLiteral("PM"), 6);
    }

    void patient()
    {
        sectionBar(54, QStringLiteral("II. PATIENT'S DATA"));
        captionedBox(QRectF(kLeft, 59, 150, 12), QStringLiteral("1. Name of Patient"));
        // Fields and captions pair up by index, and each pair takes a third of the 150 mm box.
        const QStringList nameFields = {"LASTNAME", "FIRSTNAME", "MIDDLENAME"};
        const QStringList nameCaptions = {"Last Name", "First Name", "Middle Name"};
        for (int i = 0; i < 3; ++i) {
            const double x = kLeft + i * 50;
            value(QRectF(x + 0.5, 62.5, 49, 4.5), kPatient, nameFields.at(i), nameCaptions.at(i), Qt::AlignCenter);
            m_page.background << text(QRectF(x, 67, 50, 3.5), nameCaptions.at(i), labelFont(6.5), Qt::AlignCenter);
        }
        captionedBox(QRectF(160, 59, kRight - 160, 12), QStringLiteral("2. PhilHealth Identification Number (PIN)"));
        value(QRectF(161, 63.5, kRight - 162, 5), kPatient, QStringLiteral("PHICPATIDNO"),
              QStringLiteral("PhilHealth Identification Number"), Qt::AlignCenter);

        captionedBox(QRectF(kLeft, 71, 30, 9), QStringLiteral("3. Age"));
        value(QRectF(kLeft + 1, 74.5, 28, 5), kPatient, QStringLiteral("AGEYY"), QStringLiteral("Age"), Qt::AlignCenter);
        captionedBox(QRectF(40, 71, 50, 9), QStringLiteral("4. Sex"));
        markWithCaption(44, 75, kPatient, QStringLiteral("SEXM"), QStringLiteral("Male"), 12);
        markWithCaption(66, 75, kPatient, QStringLiteral("SEXF"), QStringLiteral("Female"), 14);
        captionedBox(QRectF(90, 71, 58, 9), QStringLiteral("8. a. 1st Case Rate Code"));
        value(QRectF(91, 74.5, 56, 5), kPatient, QStringLiteral("ICDCODE1"), QStringLiteral("1st Case Rate Code"), Qt::AlignCenter);
        captionedBox(QRectF(148, 71, kRight - 148, 9), QStringLiteral("b. 2nd Case Rate Code"));
        value(QRectF(149, 74.5, kRight - 150, 5), kPatient, QStringLiteral("ICDCODE2"), QStringLiteral("2nd Case Rate Code"),
              Qt::AlignCenter);

        captionedBox(QRectF(kLeft, 80, kWidth, 10), QStringLiteral("5. Chief Complaint"));
        m_page.objects << captioned(wrapped(QRectF(kLeft + 1, 83.4, kWidth - 2, 6.4), fieldRef(kPatient, "CHIEFCOMPLAINT"), dataFont()),
                                    QStringLiteral("Chief Complaint"));

        const double half = kWidth / 2;
        // The extra 4 mm hold the caption line: the text starts 3.6 mm below the box's top edge
        // and ends 0.4 mm above its bottom.
        const double diagnosisBox = m_diagnosisHeight + 4;
        captionedBox(QRectF(kLeft, 90, half, diagnosisBox), QStringLiteral("6. Admitting Diagnosis"));
        captionedBox(QRectF(kLeft + half, 90, half, diagnosisBox), QStringLiteral("7. Discharge Diagnosis"));
        // Wrapped but not stretching, as the boxes around these texts are fixed background drawing
        // and could not grow along.
        m_page.objects << captioned(wrapped(QRectF(kLeft + 1, 93.6, half - 2, m_diagnosisHeight), fieldRef(kPatient, "ADMITINGDIAGNOSIS"),
                                            dataFont()),
                                    QStringLiteral("Admitting Diagnosis"))
                       << captioned(wrapped(QRectF(kLeft + half + 1, 93.6, half - 2, m_diagnosisHeight),
                                            fieldRef(kPatient, "PRINCIPALDIAGNOSIS"), dataFont()),
                                    QStringLiteral("Discharge Diagnosis"));

        // All that follows hangs on the diagnosis height: the date row starts at 90 + 16 = 106 in
        // the short layout and at 90 + 28 = 118 in the long one.
        const double y = 90 + diagnosisBox;
        m_page.background << box(QRectF(kLeft, y, half, 10)) << box(QRectF(kLeft + half, y, half, 10));
        dateTimeRow(kLeft, y, QStringLiteral("ADM"), QStringLiteral("9. a. Date Admitted:"), QStringLiteral("Time Admitted:"));
        dateTimeRow(kLeft + half, y, QStringLiteral("DIS"), QStringLiteral("b. Date Discharged:"), QStringLiteral("Time Discharged:"));
        // Hands the lower edge of the date row, 116 or 128, to reasonForAdmission.
        m_below = y + 10;
    }

    // Walks y down the sheet, adding each section's height after placing it. From 116 the bar
    // starts at 117, the present illness at 122, past history at 146, obstetrics at 155, symptoms
    // at 164, referral at 211 and the examination at 223. The long layout puts each of them 12 mm
    // lower. The steps repeat the box heights used inside the called methods, so a height changed
    // there has to be changed here too.
    void reasonForAdmission()
    {
        double y = m_below + 1;
        sectionBar(y, QStringLiteral("III. REASON FOR ADMISSION"));
        y += 5;
        captionedBox(QRectF(kLeft, y, kWidth, 24), QStringLiteral("1. History of Present Illness:"));
        m_page.objects << captioned(
            wrapped(QRectF(kLeft + 1, y + 3.6, kWidth - 2, 20), fieldRef(kSummary, "HISTORYOFPRESENTILLNESS"), dataFont()),
            QStringLiteral("History of Present Illness"));
        y += 24;
        captionedBox(QRectF(kLeft, y, kWidth, 9), QStringLiteral("2. Pertinent Past Medical History:"));
        m_page.objects << captioned(
            wrapped(QRectF(kLeft + 1, y + 3.5, kWidth - 2, 5.4), fieldRef(kSummary, "PERTINENTMEDHISTORY"), dataFont()),
            QStringLiteral("Pertinent Past Medical History"));
        y += 9;
        obstetricHistory(y);
        y += 9;
        signsAndSymptoms(y);
        y += 47;
        referral(y);
        y += 12;
        physicalExamination(y);
    }

    void obstetricHistory(double y)
    {
        captionedBox(QRectF(kLeft, y, kWidth, 9), QStringLiteral("3. OB/GYN History:"));
        const double row = y + 4;
        double x = kLeft + 2;
        // Captures x by reference and moves it on: a 4 mm caption, the box and a 1.5 mm gap. A box
        // of 9 mm thus uses 14.5 mm of the row, one of 8 mm uses 13.5.
        const auto small = [&](const QString &caption, const QString &field, double width) {
            m_page.background << text(QRectF(x, row, 4, 4.5), caption, labelFont(7.5), Qt::AlignCenter);
            x += 4;
            m_page.background << box(QRectF(x, row, width, 4.5), 0.2);
            value(QRectF(x, row, width, 4.5), kSummary, field, QStringLiteral("OB/GYN History, ") + caption, Qt::AlignCenter);
            x += width + 1.5;
        };
        // Gravidity and parity, then the term, premature, abortion and living counts in brackets.
        constexpr int kBracketed = 2;
        for (const cf4::CheckItem &count : cf4::obstetricFields()) {
            if (count.printed.column == kBracketed) {
                m_page.background << text(QRectF(x, row, 2, 4.5), QStringLiteral("("), labelFont(8), Qt::AlignCenter);
                x += 2;
            }
            small(count.printed.cf4Form, count.column, count.printed.column < kBracketed ? 9 : 8);
        }
        // Set back 1 mm into the gap the last box left behind, so the bracket closes close to it.
        m_page.background << text(QRectF(x - 1, row, 2, 4.5), QStringLiteral(")"), labelFont(8), Qt::AlignCenter);
        x += 3;
        m_page.background << text(QRectF(x, row, 8, 4.5), QStringLiteral("LMP"), labelFont(7.5), Qt::AlignCenter);
        x += 8;
        m_page.background << box(QRectF(x, row, 26, 4.5), 0.2);
        value(QRectF(x, row, 26, 4.5), kSummary, cf4::kLmpColumn, QStringLiteral("OB/GYN History, LMP"), Qt::AlignCenter);
        // With two counts before the bracket and four inside, the LMP box ends at x = 134, the
        // mark stands at 138 and its caption ends at 172.2, well inside the form.
        markWithCaption(x + 30, row, kSummary, QStringLiteral("OBGYN_NAY"), QStringLiteral("NA (Not Applicable)"), 30);
    }

    void signsAndSymptoms(double y)
    {
        captionedBox(QRectF(kLeft, y, kWidth, 47),
                     QStringLiteral("4. Pertinent Signs and Symptoms on Admission (tick applicable box/es):"));
        const double columnWidth = kWidth / 4;
        // Each sign carries its own row and column on the paper form, so its place does not depend
        // on the order of this loop. Rows start 4.5 mm into the box and are 4.6 mm apart, which
        // leaves room for nine in its 47 mm.
        for (const cf4::CheckItem *sign : cf4::inFormOrder(cf4::signsAndSymptoms())) {
            const double x = kLeft + 2 + sign->printed.column * columnWidth;
            const double rowY = y + 4.5 + sign->printed.row * 4.6;
            const bool withText = !sign->text.column.isEmpty();
            // A sign with a text of its own gets a 13 mm caption, so that the rest of the column,
            // 48.975 - 3 - 17.2 = 28.775 mm, is free for the ruled entry. Other signs give nearly
            // the whole column to the caption.
            const double captionWidth = withText ? 13 : columnWidth - 6;
            const double end = markWithCaption(x, rowY, kMarks, sign->column, sign->printed.cf4Form, captionWidth);
            if (withText) {
                m_page.background << horizontalRule(end, x + columnWidth - 3, rowY + 4.3, 0.15);
                m_page.objects << captioned(
                    text(QRectF(end, rowY, x + columnWidth - 3 - end, 4.2), fieldRef(kMarks, sign->text.column), dataFont(7)),
                    sign->text.cf4Form);
            }
        }
    }

    void referral(double y)
    {
        captionedBox(QRectF(kLeft, y, kWidth, 12), QStringLiteral("5. Referred from another health care institution (HCI):"));
        double x = markWithCaption(kLeft + 2, y + 3.6, kList, QStringLiteral("TRANSNO"), QStringLiteral("No"), 8);
        x = markWithCaption(x + 2, y + 3.6, kList, QStringLiteral("TRANSYES"), QStringLiteral("Yes, specify reason:"), 24);
        // The reason takes what the row has left after the marks, from 54.4 to 1 mm short of the
        // right edge.
        m_page.objects << captioned(text(QRectF(x, y + 3.6, kRight - x - 1, 4.2), fieldRef(kList, "TRANSREASON"), dataFont()),
                                    QStringLiteral("Reason for Referral"));
        m_page.background << text(QRectF(kLeft + 2, y + 7.6, 32, 4.2), QStringLiteral("Name of Originating HCI:"), labelFont(7.5));
        m_page.objects << captioned(text(QRectF(kLeft + 35, y + 7.6, kWidth - 36, 4.2), fieldRef(kList, "NAMEREFHCI"), dataFont()),
                                    QStringLiteral("Name of Originating HCI"));
    }

    void physicalExamination(double y)
    {
        // The long layout's box is 27 mm because the HEENT remarks are not printed in it. It ends
        // at 235 + 27 = 262, against 223 + 45 = 268 in the short layout, so both stay clear of the
        // footer line at 316.
        const double height = m_long ? 27 : 45;
        captionedBox(QRectF(kLeft, y, kWidth, height),
                     QStringLiteral("6. Physical Examination on Admission (Pertinent Findings per System)"));
        double rowY = y + 4;
        const cf4::ExamSystem &survey = cf4::examSystems().at(cf4::kGeneralSurvey);
        m_page.background << text(QRectF(kLeft + 2, rowY, 24, 4.2), survey.captions.cf4Form, labelFont(7.5));
        // Each finding moves x on by 31.2 mm: a gap of 3, the mark with its space of 4.2 and a
        // caption of 24. The general survey's remarks then get the rest of the line, so a further
        // finding narrows them.
        double x = kLeft + 24;
        for (const cf4::ExamEntry *finding : cf4::inFormOrder(survey))
            x = markWithCaption(x + 3, rowY, kMarks, finding->column, finding->printed.cf4Form, 24);
        m_page.background << horizontalRule(x, kRight - 2, rowY + 4.3, 0.15);
        m_page.objects << captioned(text(QRectF(x, rowY, kRight - 2 - x, 4.2), fieldRef(kMarks, survey.othersColumn), dataFont()),
                                    survey.captions.cf4FormOthers);

        rowY += 5.5;
        m_page.background << text(QRectF(kLeft + 2, rowY, 24, 4.5), QStringLiteral("Vital Signs:"), labelFont(7.5));
        x = kLeft + 27;
        // A sign takes 33 mm and the step is 40, starting from 37. Four signs end at 190; a fifth
        // would run past the form's right edge at 205.9.
        for (const cf4::VitalSign &sign : cf4::printedVitalSigns()) {
            m_page.background << text(QRectF(x, rowY, 9, 4.5), sign.caption, labelFont(7.5)) << box(QRectF(x + 9, rowY, 24, 4.5), 0.2);
            // chopped(1) drops the caption's last character for use as a continuation caption, so
            // a vital sign's caption must not be empty.
            value(QRectF(x + 9, rowY, 24, 4.5), kMarks, sign.printRowColumn, QStringLiteral("Vital Signs, ") + sign.caption.chopped(1),
                  Qt::AlignCenter);
            x += 40;
        }

        rowY += 6;
        const cf4::ExamSystem &heent = cf4::examSystems().at(cf4::kHeent);
        m_page.background << text(QRectF(kLeft + 2, rowY, 24, 4.2), heent.captions.cf4Form, labelFont(7.5));
        // The lines above use 15.5 mm of the box, and each row of findings takes 5 more. In the
        // long layout's 27 mm that leaves room for two rows.
        for (const QList<const cf4::ExamEntry *> &row : cf4::printedRows(heent)) {
            x = kLeft + 27;
            for (const cf4::ExamEntry *finding : row)
                x = markWithCaption(x, rowY, kMarks, finding->column, finding->printed.cf4Form, 38) + 3;
            rowY += 5;
        }
        if (m_long)
            return;  // the HEENT others text of the long layout prints at the top of the next page
        m_page.background << text(QRectF(kLeft + 2, rowY, 24, 4.2), QStringLiteral("Others:"), labelFont(7.5));
        // The text takes what is left of the box, down to 0.7 mm above its lower edge. After two
        // rows of findings that is 45 - 25.5 - 1 = 18.5 mm, and each further row costs it 5.
        m_page.objects << captioned(
            wrapped(QRectF(kLeft + 27, rowY + 0.3, kWidth - 29, y + height - rowY - 1), fieldRef(kMarks, heent.othersColumn), dataFont()),
            heent.captions.cf4FormOthers);
    }

    Page m_page;
    double m_diagnosisHeight;
    bool m_long;
    // Lower edge of the patient section, set by patient and read by reasonForAdmission; 0 until
    // then.
    double m_below = 0;
};

// The bands of the second page: the rest of the physical examination, the course in the ward,
// drugs and medicines, the outcome and the certification.
class BandsPage {
public:
    explicit BandsPage(bool longLayout) : m_long(longLayout) {}

    // m_width has to be set first, as the sections measure their rules and columns by it. The
    // calls then append bands in the order of the printed form. As in FirstPage, one object serves
    // for one build.
    Page build()
    {
        m_page.margin = 5;
        m_width = m_page.paper.width() - 2 * m_page.margin;
        // Takes up the remarks that physicalExamination leaves out in the long layout; both places
        // test the same flag and must agree, or the text would print twice or not at all.
        if (m_long)
            others(cf4::examSystems().at(cf4::kHeent));
        examinationBands();
        courseInTheWard();
        drugs();
        outcome();
        return m_page;
    }

private:
    Band master(const QString &dataset, double height)
    {
        Band band;
        band.kind = Band::Kind::MasterData;
        band.dataset = dataset;
        band.height = height;
        return band;
    }
    // Column heads over the rows of the band that follows, printed again on each sheet the rows
    // continue on.
    Band columnHeader(double height)
    {
        Band band;
        band.kind = Band::Kind::ColumnHeader;
        band.height = height;
        return band;
    }
    // A master band of no height with one detail band over the same data set: the detail band
    // prints once a row.
    Band rowsOf(const QString &dataset, const Band &detail)
    {
        // The holder takes no room itself; the detail band it carries has the height and the
        // objects.
        Band holder = master(dataset, 0);
        holder.details << detail;
        return holder;
    }
    void rowsBand(const QString &dataset, const Band &detail) { m_page.bands << rowsOf(dataset, detail); }
    void others(const cf4::ExamSystem &system)
    {
        // The label width of 33 puts the remarks at x = 34, level with the marks systemBand places
        // above them.
        rowsBand(kMarks, othersBand(kMarks, system.othersColumn, 33, m_width, system.captions.cf4FormOthers));
    }

    // Lays out one body system as a band: its name at the left, its marks from x = 34. The part's
    // title, when asked for, moves both down by 6.5 mm.
    void systemBand(const cf4::ExamSystem &system, bool withPartTitle)
    {
        double top = 0;
        Band band = master(kMarks, 0);
        if (withPartTitle) {
            // The rule separates the title from the HEENT remarks, which only the long layout
            // prints above it.
            if (m_long)
                band.objects << horizontalRule(0, m_width, 0.5);
            band.objects << text(QRectF(0, 1, m_width, 5),
                                 QStringLiteral("5. Physical Examination continued (Pertinent Findings per System)"), titleFont(9));
            top = 6.5;
        }
        band.objects << text(QRectF(0, top, 33, 4.5), system.captions.cf4Form, titleFont(8));
        const int rows = addMarkRows(band.objects, 34, top, 43, kMarks, system, &cf4::PrintedBox::cf4Form);
        // The height is known only once the marks are placed. Three rows under the title give 6.5
        // + 3 x 4.6 + 0.4 = 20.7 mm, without it 14.2. A band whose height did not follow the row
        // count would let marks run into the next one.
        band.height = top + rows * kMarkRowPitch + 0.4;
        m_page.bands << band;
    }

    // The systems the first page leaves, each followed by its Others text, under the part's title.
    void examinationBands()
    {
        // Cleared only after a system has been printed, so the title goes to the first one that is
        // not skipped, wherever the first page's two systems stand in the order.
        bool first = true;
        for (const int number : cf4::systemsInFormOrder()) {
            if (number == cf4::kGeneralSurvey || number == cf4::kHeent)
                continue;
            const cf4::ExamSystem &system = cf4::examSystems().at(number);
            systemBand(system, first);
            others(system);
            first = false;
        }
    }

    void courseInTheWard()
    {
        Band heads = columnHeader(12);
        heads.objects << horizontalRule(0, m_width, 0.8)
                      << text(QRectF(0, 1.2, m_width, 5),
                              QStringLiteral("IV. COURSE IN THE WARD (Attach photocopy of laboratory/imaging results)"), titleFont(9),
                              Qt::AlignCenter)
                      << text(QRectF(0, 6.6, 30, 4.5), QStringLiteral("DATE"), titleFont(8), Qt::AlignCenter)
                      << text(QRectF(30, 6.6, m_width - 30, 4.5), QStringLiteral("DESCRIPTION"), titleFont(8), Qt::AlignCenter)
                      << horizontalRule(0, m_width, 11.5);
        m_page.bands << heads;
        Band line = master(kOrders, 4.8);
        // master fills in the data set and the height; the kind is then changed, because rowsOf
        // needs a detail band to hang under its holder.
        line.kind = Band::Kind::DetailData;
        // The band steps through db_DocOrder while its texts name db_DocOrderCont. That works
        // because reportData binds both names to the same table, so the texts show the row being
        // printed; binding them to different tables would break the pairing. Both columns stretch,
        // so a long description makes its row taller.
        line.objects << stretching(QRectF(0, 0.3, 30, 4.2), fieldRef(kOrdersCont, "DATETIME"), dataFont(), Qt::AlignHCenter | Qt::AlignTop)
                     << stretching(QRectF(31, 0.3, m_width - 31, 4.2), fieldRef(kOrdersCont, "DESCRIPTION"), dataFont());
        rowsBand(kOrders, line);
    }

    void drugs()
    {
        // Set over the summary's print row rather than the drugs, so the title does not repeat
        // with each medicine line.
        Band title = master(kMarks, 11.5);
        title.objects << horizontalRule(0, m_width, 0.8)
                      << text(QRectF(0, 1.2, m_width, 4.5),
                              QStringLiteral("SURGICAL PROCECURE/RVS CODE (Attach photocopy of OR Technique)"), labelFont(8))
                      << text(QRectF(0, 6.2, m_width, 5), QStringLiteral("V. DRUGS/MEDICINES"), titleFont(9), Qt::AlignCenter);
        m_page.bands << title;
        Band heads = columnHeader(6.5);
        heads.objects << text(QRectF(0, 0, 75, 4.5), QStringLiteral("GENERIC NAME"), titleFont(8), Qt::AlignCenter)
                      << text(QRectF(75, 0, 90, 4.5), QStringLiteral("QUANTITY/DOSAGE/ROUTE"), titleFont(8), Qt::AlignCenter)
                      << text(QRectF(165, 0, m_width - 165, 4.5), QStringLiteral("TOTAL COST"), titleFont(8), Qt::AlignCenter)
                      << horizontalRule(0, m_width, 5);
        m_page.bands << heads;
        Band line = master(kDrugs, 4.8);
        line.kind = Band::Kind::DetailData;
        // The columns start at 0, 75 and 165 like the heads above and stop 1 mm short of the next
        // one, so wrapped names do not touch. The total is plain text: it neither wraps nor
        // stretches and stays at the top of a row that grows.
        line.objects << stretching(QRectF(0, 0.3, 74, 4.2), fieldRef(kDrugs, "GENERIC"), dataFont())
                     << stretching(QRectF(75, 0.3, 89, 4.2), fieldRef(kDrugs, "MEDICINE"), dataFont())
                     << captioned(text(QRectF(165, 0.3, m_width - 165, 4.2), fieldRef(kDrugs, "TOTAL"), dataFont(),
                                       Qt::AlignRight | Qt::AlignTop),
                                  QStringLiteral("Total Cost"));
        // In the long layout the lines follow the heads directly and the notice is left out.
        if (m_long) {
            rowsBand(kDrugs, line);
            return;
        }
        // The notice under the heads prints once, before the first line: the heads alone repeat
        // on each further sheet the lines continue on.
        Band notice = master(kMarks, 4.5);
        notice.objects << captioned(text(QRectF(0, 0, m_width, 4.5), fieldRef(kNotice, "NOTICE"), titleFont(9), Qt::AlignCenter),
                                    QStringLiteral("Drugs and Medicines"));
        // The lines hang under the notice instead of following it as a band of their own. Heads
        // belong to the band that comes next, so a separate notice band would take them from the
        // lines.
        notice.details << rowsOf(kDrugs, line);
        m_page.bands << notice;
    }

    void outcome()
    {
        // Height for the whole closing block, from the outcome marks to the date's caption, which
        // ends at 55.3 mm. It neither grows nor repeats within the patient's row.
        Band band = master(kPatient, 58);
        band.objects << horizontalRule(0, m_width, 1.5)
                     << text(QRectF(0, 2, m_width, 5), QStringLiteral("VI. OUTCOME OF PATIENTS"), titleFont(9), Qt::AlignCenter);
        double x = 4;
        // Written out as std::pair, the first entry gives the list its type; the braced ones after
        // it are converted to that. The field names are those installPatientCalculations
        // registers, so an outcome added here needs a calculation there.
        for (const auto &[field, caption] : {std::pair{"IMPROVED", "IMPROVED"},
                                             {"HAMA", "HAMA"},
                                             {"EXPIRED", "EXPIRED"},
                                             {"ABSCONDED", "ABSCONDED"},
                                             {"TRANSFERRED", "TRANSFERRED"}}) {
            // Outlined, unlike the marks of the first page, because no separate box is drawn
            // beneath it here. The five stand 40 mm apart, from 4 to 164.
            band.objects << mark(QRectF(x, 8.4, 4.2, 4.2), kPatient, QLatin1String(field), true)
                         << text(QRectF(x + 5.2, 8, 30, 5), QLatin1String(caption), labelFont(9));
            x += 40;
        }
        band.objects
            << text(QRectF(4, 14.5, 24, 4.5), QStringLiteral("Specify Reason :"), labelFont(8))
            << horizontalRule(28, m_width - 4, 18.6, 0.2) << horizontalRule(0, m_width, 21)
            << text(QRectF(0, 21.5, m_width, 5), QStringLiteral("VII. CERTIFICATION OF HEALTH CARE PROFESSIONAL"), titleFont(9),
                    Qt::AlignCenter)
            << text(QRectF(2, 27, 120, 4.5), QStringLiteral("Certification of Attending Health Care Professional:"), labelFont(8))
            << text(QRectF(0, 31.5, m_width, 4.5),
                    QStringLiteral(
                        "I certify that the above information given in this form, including all attachments, are true and correct."),
                    labelFont(8), Qt::AlignCenter)
            << captioned(text(QRectF(8, 42, 116, 4.5), fieldRef(kList, "ATNDGPHYSNAME"), dataFont(), Qt::AlignCenter),
                         QStringLiteral("Attending Health Care Professional"))
            << horizontalRule(8, 124, 47, 0.2)
            << text(QRectF(8, 47.3, 116, 4), QStringLiteral("Signature over Printed Name of Attending Health Care Professional"),
                    labelFont(7), Qt::AlignCenter);
        QList<ReportObject> boxes;
        // The digits are those of the discharge date, printed above the caption "Date Signed". At
        // size 5 with separators of 3 mm the month covers 142 to 152, the day 155 to 165 and the
        // year 168 to 188. The captions and the rule below repeat these numbers, so a new size or
        // start must be carried over to them.
        addDigitBoxes(boxes, band.objects, 142, 41.5, 5, kPatient,
                      {{"DISM1", "DISM2"}, {"DISD1", "DISD2"}, {"DISY1", "DISY2", "DISY3", "DISY4"}}, QStringLiteral("/"));
        band.objects << boxes << text(QRectF(142, 46.7, 10, 3.5), QStringLiteral("month"), labelFont(6.5), Qt::AlignCenter)
                     << text(QRectF(155, 46.7, 10, 3.5), QStringLiteral("day"), labelFont(6.5), Qt::AlignCenter)
                     << text(QRectF(168, 46.7, 20, 3.5), QStringLiteral("year"), labelFont(6.5), Qt::AlignCenter)
                     << horizontalRule(142, 188, 51, 0.2)
                     << text(QRectF(142, 51.3, 46, 4), QStringLiteral("Date Signed"), labelFont(7.5), Qt::AlignCenter);
        m_page.bands << band;
    }

    Page m_page;
    bool m_long;
    // Width between the margins, worked out in build; 0 before that.
    double m_width = 0;
};

}  // namespace

// The heading joins three field references into "LASTNAME, FIRSTNAME MIDDLENAME". The report holds
// four pages, the short pair first and the long pair after it, so a layout is chosen by taking one
// pair: pages 0 and 1, or 2 and 3. Pages of different pairs do not fit together, since the HEENT
// remarks would be doubled or lost. Fresh builder objects are used for each page, because building
// appends.
Report makeCF4Report()
{
    Report report;
    report.name = QStringLiteral("frp_CF4");
    report.heading.patient = fieldRef(kPatient, "LASTNAME") + QStringLiteral(", ") + fieldRef(kPatient, "FIRSTNAME") + QLatin1Char(' ') +
                             fieldRef(kPatient, "MIDDLENAME");
    report.heading.form = QStringLiteral("CF4 (Claim Form 4) - Patient's Clinical Summary");
    report.heading.font = dataFont(8);
    report.pages << FirstPage(false).build() << BandsPage(false).build() << FirstPage(true).build() << BandsPage(true).build();
    return report;
}

}  // namespace tav::report
