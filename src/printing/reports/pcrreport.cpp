#include "printing/engine/textfit.h"
#include "printing/engine/textlines.h"
#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

namespace {

// The record is gathered from eight datasets, and a field is found by the dataset's name together
// with its own. The same kind of value may therefore have two sources: the blood pressure on the
// first page is BP in kRecord, that on the second is VITALBP in kMarks.
const QString kPatient = QStringLiteral("db_Patient");
const QString kAdmission = QStringLiteral("db_HospRec");
const QString kList = QStringLiteral("db_IPD");
const QString kRecord = QStringLiteral("db_PCR");
const QString kMarks = QStringLiteral("db_RFA");
const QString kSummary = QStringLiteral("db_RFA1");
const QString kAbstract = QStringLiteral("db_MedAbs1");
const QString kRoom = QStringLiteral("ds_Room");

// Letter paper in millimetres, 8.5 by 11 inches. The widths of both pages are derived from it.
constexpr QSizeF kLetter(215.9, 279.4);

// The dataset may be empty, as it is for the title bands and the page footer, which are not tied
// to the rows of one dataset. Their objects can still refer to fields of named datasets.
Band bandOf(Band::Kind kind, const QString &dataset, double height)
{
    Band band;
    band.kind = kind;
    band.dataset = dataset;
    band.height = height;
    return band;
}

ReportObject value(const QRectF &rect, const QString &dataset, const QString &field, const QString &caption, const QFont &font = dataFont(),
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return captioned(text(rect, fieldRef(dataset, field), font, alignment), caption);
}

// A value of several lines in a fixed box.
ReportObject wrappedValue(const QRectF &rect, const QString &dataset, const QString &field, const QString &caption)
{
    return captioned(wrapped(rect, fieldRef(dataset, field), dataFont()), caption);
}

// The first page: the patient, the histories, the review of systems, the complaint and the vital
// signs. The page has no margin of its own (its content is placed from the paper's edge), so every
// object keeps the inner margin below, well inside what a printer prints.
class FirstPage {
public:
    Page build()
    {
        m_page.paper = kLetter;
        // With no margin x = 0 is the edge of the paper, so every object in this class has to add
        // kLeft itself.
        m_page.margin = 0;
        header();
        histories();
        rest();
        return m_page;
    }

private:
    static constexpr double kLeft = 12;
    // 215.9 - 24 = 191.9, leaving 12 free on both sides of the paper. The histories split this
    // into 50 for the labels and 141.9 for the texts.
    static constexpr double kWidth = kLetter.width() - 2 * kLeft;
    static constexpr double kLabelWidth = 50;  // the labels of the histories, left of their texts
    static constexpr double kTextLeft = kLeft + kLabelWidth;
    static constexpr double kTextWidth = kWidth - kLabelWidth;

    void header()
    {
        Band band = bandOf(Band::Kind::Title, {}, 50);
        band.objects << letterhead(kLeft, 10, kWidth)
                     << text(QRectF(kLeft, 28.5, kWidth, 7), QStringLiteral("PATIENT'S CLINICAL RECORD"), titleFont(12), Qt::AlignCenter);
        struct Column {
            const char *label;
            QString dataset;
            const char *field;
            const char *caption;
            double width;
        };
        // The first five widths add up to 46 + 46 + 14 + 12 + 34 = 152, and the date takes the
        // remaining 39.9. The 152 is written out, so it has to follow when one of the other widths
        // changes.
        const QList<Column> columns = {{"SURNAME", kPatient, "LASTNAME", "Surname", 46},
                                       {"FIRST NAME", kPatient, "FIRSTNAME", "First Name", 46},
                                       {"AGE", kPatient, "AGEYY", "Age", 14},
                                       {"SEX", kAdmission, "GENDER", "Sex", 12},
                                       {"RM.#", kRoom, "ROOM", "Room", 34},
                                       {"DATE ADMITTED", kList, "ADMITTED", "Date Admitted", kWidth - 152}};
        double x = kLeft;
        for (const Column &column : columns) {
            // The label, the value and the rule are stacked at 38, 42 and 47.2 inside the band's
            // height of 50. The value and the rule stop 1.5 short of the column, which keeps
            // neighbouring entries apart.
            band.objects << text(QRectF(x, 38, column.width, 3.8), QLatin1String(column.label), labelFont(7.5))
                         << value(QRectF(x, 42, column.width - 1.5, 5), column.dataset, QLatin1String(column.field),
                                  QLatin1String(column.caption))
                         << horizontalRule(x + 0.4, x + column.width - 1.5, 47.2, 0.2);
            x += column.width;
        }
        m_page.bands << band;
    }

    // A label at the left and its text beside it, growing to its text: one band each, so that a
    // long history pushes the next down.
    void histories()
    {
        struct History {
            const char *label;
            const char *note;  // a second line under the label
            const char *field;
            const char *caption;
        };
        const QList<History> list = {{"PAST MEDICAL HISTORY:", nullptr, "PASTMEDHISTORY", "Past Medical History"},
                                     {"FAMILY HISTORY", "(INDICATE RELATIONSHIP)", "FAMHISTORY", "Family History"},
                                     {"OB-GYNE/PEDIATRIC/SURGICAL HISTORY", nullptr, "OBSHISTORY", "OB-Gyne/Pediatric/Surgical History"},
                                     {"NUTRITIONAL STATUS", nullptr, "NUTSTATUS", "Nutritional Status"}};
        for (const History &history : list) {
            // The band's 10.5 is the least height, enough for the text's starting box from 1 to
            // 9.5. Each history has its own band because a stretching text could otherwise run
            // over the next label.
            Band band = bandOf(Band::Kind::Title, {}, 10.5);
            // A label without a note may take two lines.
            band.objects << wrapped(QRectF(kLeft, 1, kLabelWidth - 2, history.note ? 4.5 : 8.5), QLatin1String(history.label),
                                    titleFont(7.5));
            // With a note the label is held to a height of 4.5, so that the note has room from 5.2
            // to 9 beneath it. Without one the label gets the full 8.5.
            if (history.note)
                band.objects << text(QRectF(kLeft, 5.2, kLabelWidth - 2, 3.8), QLatin1String(history.note), labelFont(7));
            band.objects << captioned(stretching(QRectF(kTextLeft, 1, kTextWidth, 8.5), fieldRef(kRecord, history.field), dataFont()),
                                      QLatin1String(history.caption));
            m_page.bands << band;
        }
    }

    void rest()
    {
        // The height is unknown until the last row is placed, so it starts at 0 and is set at the
        // end. Everything in this band is in fixed boxes, which is what allows the positions to be
        // computed with one running y.
        Band band = bandOf(Band::Kind::Title, {}, 0);
        QList<ReportObject> &objects = band.objects;
        objects << text(QRectF(kLeft, 1, kLabelWidth - 2, 4.5), QStringLiteral("IMMUNIZATIONS"), titleFont(7.5),
                        Qt::AlignLeft | Qt::AlignTop)
                << wrappedValue(QRectF(kTextLeft, 1, kTextWidth, 8.5), kRecord, QStringLiteral("IMMUNIZATIONS"),
                                QStringLiteral("Immunizations"));
        double y = 11;
        objects << text(QRectF(kLeft, y, kWidth, 5), QStringLiteral("REVIEW OF SYSTEMS:"), titleFont(8));
        y += 5.5;
        reviewOfSystems(objects, y);
        // The nine is the number of signs in each column of reviewOfSystems(), which takes y by
        // value and does not report where it ended. A tenth sign in a column would run into the
        // chief complaint unless this number changes too.
        y += 9 * kMarkRowPitch + 2;

        objects << text(QRectF(kLeft, y, kLabelWidth - 2, 4.5), QStringLiteral("CHIEF COMPLAINT(S)"), titleFont(7.5),
                        Qt::AlignLeft | Qt::AlignTop);
        objects << wrappedValue(QRectF(kTextLeft, y, kTextWidth, 14), kRecord, QStringLiteral("CHIEFCOMP"),
                                QStringLiteral("Chief Complaint(s)"));
        y += 15.5;
        objects << text(QRectF(kLeft, y, kWidth, 4.5), QStringLiteral("BREIF HISTORY OF PRESENT ILLNESS/MEDICO LEGAL CASE:"),
                        titleFont(7.5));
        y += 5;
        // A fixed box of 58 within a step of 60. A longer text does not push the vital signs down,
        // unlike the histories, which grow.
        objects << wrappedValue(QRectF(kLeft, y, kWidth, 58), kRecord, QStringLiteral("NOI"),
                                QStringLiteral("Brief History of Present Illness/Medico Legal Case"));
        y += 60;

        objects << text(QRectF(kLeft, y, 24, 5), QStringLiteral("VITAL SIGNS:"), titleFont(7.5));
        double x = kLeft + 24;
        // Six signs share what the heading leaves: (191.9 - 24) / 6 is about 27.98 each. Of that,
        // 8 goes to the label and 2 to the gap, so value and rule are both about 17.98 wide.
        const double step = (kWidth - 24) / 6;
        // Only the first entry names std::tuple: the type of the list is deduced from it, and the
        // plain braces of the others are converted to that type.
        for (const auto &[label, field, caption] : {std::tuple{"BP", "BP", "Vital Signs, BP"},
                                                    {"HR", "HR", "Vital Signs, HR"},
                                                    {"RR", "RR", "Vital Signs, RR"},
                                                    {"TEMP", "TEMP", "Vital Signs, Temp"},
                                                    {"WT", "WT", "Vital Signs, WT"},
                                                    {"HT", "HT", "Vital Signs, HT"}}) {
            objects << text(QRectF(x, y, 8, 5), QLatin1String(label), labelFont(7.5))
                    << value(QRectF(x + 8, y, step - 10, 5), kRecord, QLatin1String(field), QLatin1String(caption), dataFont(),
                             Qt::AlignCenter)
                    << horizontalRule(x + 8, x + step - 2, y + 5, 0.2);
            x += step;
        }
        // y is still the top of the vital signs row, whose rule lies 5 below it, so 6 closes the
        // band just under the rule. In all the band is 105 plus nine mark rows high.
        band.height = y + 6;
        m_page.bands << band;
    }

    // The text written on the blank of a label (its run of underscores), inside the blank's ends
    // and standing on it: its last line's baseline is the label's, so that the underscores stay
    // under it. A text too long for one line takes a second one above, at the smallest size; what
    // two lines cannot hold continues on a continuation sheet.
    static ReportObject onTheBlank(const QRectF &label, const QString &printed, const QFont &labelFont, const QString &content,
                                   const QString &caption)
    {
        const QFont font = dataFont(6.5);
        const QFont floor = sizedFont(font, kFloorPoints);
        const QRectF area = textArea(label);
        const double baseline =
            setLines(printed, breakLines(printed, labelFont, area.width()), labelFont, area, Qt::AlignLeft | Qt::AlignVCenter)
                .first()
                .baseline;
        const qsizetype blankStart = printed.indexOf(QLatin1Char('_'));
        const qsizetype blankEnd = printed.lastIndexOf(QLatin1Char('_')) + 1;
        const double left = area.left() + textWidth(printed.left(blankStart), labelFont);
        const double width = textWidth(printed.mid(blankStart, blankEnd - blankStart), labelFont);
        // At the smallest size the last line's baseline is the label's; at a larger size it stands higher.
        const double bottom = baseline + lineHeight(floor) - ascent(floor);
        const double height = 2 * lineHeight(floor);
        return captioned(text(QRectF(left - 0.4, bottom - height, width + 0.8, height), content, font, Qt::AlignLeft | Qt::AlignBottom),
                         caption);
    }

    // The 36 signs and symptoms in four columns, each mark followed by its label as the record
    // prints it; the pain site and the other sign are written on the blanks of their labels.
    static void reviewOfSystems(QList<ReportObject> &objects, double y)
    {
        constexpr double markSize = 3.2;
        const QFont font = labelFont(7.5);
        const double columnWidth = kWidth / 4;
        for (const cf4::CheckItem *sign : cf4::inFormOrder(cf4::signsAndSymptoms())) {
            const double x = kLeft + 1 + sign->printed.column * columnWidth;
            const double top = y + sign->printed.row * kMarkRowPitch;
            const QRectF label(x + markSize + 1, top, columnWidth - markSize - 2, 4.5);
            objects << mark(QRectF(x, top + 0.6, markSize, markSize), kMarks, sign->column, false)
                    << text(label, sign->printed.clinicalRecord, font);
            if (sign->text.column.isEmpty())
                continue;
            objects << onTheBlank(label, sign->printed.clinicalRecord, font, fieldRef(kMarks, sign->text.column),
                                  sign->text.clinicalRecord);
        }
    }

    Page m_page;
};

// The second page: the physical examination per system, the pain assessment and neurologic exam,
// the admitting diagnosis and the physicians, over the CF4 print row's one row.
class SecondPage {
public:
    Page build()
    {
        m_page.paper = kLetter;
        m_page.margin = 10;
        // 215.9 - 20 = 195.9. This has to be set before the sections run: they place their
        // right-hand parts by it, and with the initial 0 columnWidth() would be negative.
        m_width = kLetter.width() - 2 * m_page.margin;
        generalSurvey();
        vitalSigns();
        systems();
        assessments();
        diagnosis();
        physicians();
        Band footer = bandOf(Band::Kind::PageFooter, {}, 6);
        // The box ends at m_width and its text is aligned right, so the text stays at the right
        // margin when the paper or the margin changes.
        footer.objects << text(QRectF(m_width - 40, 1, 40, 4.5), QStringLiteral("F-ER-16.00"), labelFont(8),
                               Qt::AlignRight | Qt::AlignVCenter);
        m_page.bands << footer;
        return m_page;
    }

private:
    static constexpr double kTitleWidth = 30;  // the system's title, left of its marks
    static constexpr double kMarksLeft = kTitleWidth + 1;

    // Four equal columns to the right of the titles, (195.9 - 31) / 4 = 41.225. The general
    // survey, the vital signs and the systems all use them, which keeps their entries in line down
    // the page.
    double columnWidth() const { return (m_width - kMarksLeft) / 4; }

    void generalSurvey()
    {
        Band band = bandOf(Band::Kind::MasterData, kMarks, 11.5);
        constexpr double markSize = 3.2;
        const cf4::ExamSystem &survey = cf4::examSystems().at(cf4::kGeneralSurvey);
        const QList<const cf4::ExamEntry *> findings = cf4::inFormOrder(survey);
        band.objects << text(QRectF(0, 0, m_width, 5), QStringLiteral("PHYSICAL EXAMINATION:"), titleFont(9))
                     << text(QRectF(0, 6, kTitleWidth, 4.5), survey.captions.clinicalRecord, titleFont(8));
        // The findings stand a column apart; the last one's label is followed by the text.
        for (int index = 0; index < findings.size(); ++index) {
            const double left = kMarksLeft + index * columnWidth();
            const bool last = index == findings.size() - 1;
            band.objects << mark(QRectF(left, 6.6, markSize, markSize), kMarks, findings.at(index)->column, true)
                         << text(QRectF(left + markSize + 1, 6, last ? 22 : columnWidth() - markSize - 2, 4.5),
                                 findings.at(index)->printed.clinicalRecord, labelFont(7.5));
        }
        const double lastLeft = kMarksLeft + (findings.size() - 1) * columnWidth();
        band.objects << captioned(stretching(QRectF(lastLeft + markSize + 24, 6.3, m_width - lastLeft - markSize - 24, 4.2),
                                             fieldRef(kMarks, survey.othersColumn), dataFont()),
                                  survey.captions.clinicalRecordOthers);
        m_page.bands << band;
    }

    void vitalSigns()
    {
        Band band = bandOf(Band::Kind::MasterData, kMarks, 6.5);
        band.objects << text(QRectF(0, 0.5, kTitleWidth, 4.5), QStringLiteral("VITAL SIGNS:"), titleFont(8));
        double x = kMarksLeft;
        for (const cf4::VitalSign &sign : cf4::printedVitalSigns()) {
            band.objects << text(QRectF(x, 0.5, 8, 4.5), sign.caption, labelFont(7.5))
                         << value(QRectF(x + 8, 0.5, columnWidth() - 11, 4.5), kMarks, sign.printRowColumn,
                                  QStringLiteral("Vital Signs, ") + sign.caption.chopped(1), dataFont(), Qt::AlignCenter)
                         << horizontalRule(x + 8, x + columnWidth() - 3, 5.2, 0.2);
            x += columnWidth();
        }
        m_page.bands << band;
    }

    // A system's marks over their printed boxes, then its "Others:" text, growing, below them.
    void system(const cf4::ExamSystem &system)
    {
        Band band = bandOf(Band::Kind::MasterData, kMarks, 0);
        band.objects << text(QRectF(0, 0, kTitleWidth, 4.5), system.captions.clinicalRecord, titleFont(8));
        const int rows = addMarkRows(band.objects, kMarksLeft, 0, columnWidth(), kMarks, system, &cf4::PrintedBox::clinicalRecord);
        band.height = rows * kMarkRowPitch + 0.4;
        band.details << othersBand(kMarks, system.othersColumn, kTitleWidth, m_width, system.captions.clinicalRecordOthers);
        m_page.bands << band;
    }

    // The systems below the general survey and the vital signs, in the paper form's order.
    void systems()
    {
        for (const int number : cf4::systemsInFormOrder()) {
            if (number != cf4::kGeneralSurvey)
                system(cf4::examSystems().at(number));
        }
    }

    // The pain assessment and the neurologic exam side by side, the band growing to the longer.
    void assessments()
    {
        Band band = bandOf(Band::Kind::MasterData, kMarks, 16);
        // Half of 195.9 is 97.95. The left part ends 2 before the middle and the right part starts
        // 2 after it, which leaves a gutter of 4, and both are 95.95 wide. The band runs over
        // kMarks although both texts come from kRecord.
        const double half = m_width / 2;
        band.objects << horizontalRule(0, m_width, 1, 0.2)
                     << text(QRectF(0, 2, half - 2, 4.5), QStringLiteral("PAIN ASSESSMENT (IF APPLICABLE)"), titleFont(8))
                     << captioned(stretching(QRectF(0, 7, half - 2, 8.5), fieldRef(kRecord, "PAINASSESS"), dataFont()),
                                  QStringLiteral("Pain Assessment"))
                     << text(QRectF(half + 2, 2, half - 2, 4.5), QStringLiteral("NUEROLOGIC EXAM (IF APPLICABLE)"), titleFont(8))
                     << captioned(stretching(QRectF(half + 2, 7, half - 2, 8.5), fieldRef(kRecord, "NEUROEXAM"), dataFont()),
                                  QStringLiteral("Neurologic Exam"));
        m_page.bands << band;
    }

    void diagnosis()
    {
        // The only data band on this page that runs over kAbstract instead of kMarks. Its text has
        // a fixed box from 2 to 13 inside the height of 14, so a long diagnosis does not enlarge
        // the band.
        Band band = bandOf(Band::Kind::MasterData, kAbstract, 14);
        band.objects << horizontalRule(0, m_width, 1, 0.2)
                     << text(QRectF(0, 2, 39, 4.5), QStringLiteral("ADMITTING DIAGNOSIS:"), titleFont(8))
                     << wrappedValue(QRectF(40, 2, m_width - 40, 11), kAbstract, QStringLiteral("IMPRESSION"),
                                     QStringLiteral("Admitting Diagnosis"));
        m_page.bands << band;
    }

    void physicians()
    {
        // Three lines at a pitch of 7.5 start at 3, 10.5 and 18, and the last rule lies at 23.3. A
        // fourth line would start at 25.5 and need a taller band than 26.
        Band band = bandOf(Band::Kind::MasterData, kMarks, 26);
        band.objects << horizontalRule(0, m_width, 1, 0.2);
        double y = 3;
        // The dataset is part of each entry because the lines do not share one: the admitting
        // physician is read from kSummary, the attending physician and the discharge date from
        // kList.
        for (const auto &[label, dataset, field, caption] :
             {std::tuple{"ADMITTING PHYSICIAN:", kSummary, "TAVNAME", "Admitting Physician"},
              {"ATTENDING PHYSICIAN'S NAME & SIGNATURE:", kList, "ATNDGPHYSNAME", "Attending Physician's Name & Signature"},
              {"DATE DISCHARGED:", kList, "DATE", "Date Discharged"}}) {
            band.objects << text(QRectF(0, y, 62, 5), QLatin1String(label), titleFont(8))
                         << value(QRectF(63, y, 100, 5), dataset, QLatin1String(field), QLatin1String(caption))
                         << horizontalRule(63, 163, y + 5.3, 0.2);
            y += 7.5;
        }
        m_page.bands << band;
    }

    Page m_page;
    // Width between the margins, known only once build() has set the paper and the margin.
    double m_width = 0;
};

}  // namespace

Report makePCRReport()
{
    Report report;
    report.name = QStringLiteral("frp_PCR");
    // The name is put together from two field references with a comma between them, surname first,
    // because this dataset is read here by separate name fields.
    report.heading.patient = fieldRef(kPatient, "LASTNAME") + QStringLiteral(", ") + fieldRef(kPatient, "FIRSTNAME");
    report.heading.form = QStringLiteral("Patient's Clinical Record");
    report.heading.font = dataFont(8);
    // The pages are printed in this order. Each comes from a fresh builder, since a second build()
    // on the same object would add its bands again.
    report.pages << FirstPage().build() << SecondPage().build();
    return report;
}

}  // namespace tav::report
