/*
 * Builds the one-page OB history and physical examination report: makeOBReport() fills the
 * report's heading and takes the page from OBForm. build() lays the form out from top to bottom
 * with a running y, which some sections advance through a reference and others leave for build()
 * to advance. Captions and rules are drawn as the page's background and values as its objects,
 * unless a DrawnForm box helper places both. Values are references to dataset fields, so no
 * patient data is read here. The order of calls in build() is the order on paper, and changing one
 * height moves everything below it.
 */
#include "printing/reports/reports.h"

#include "printing/reports/drawnform.h"

namespace tav::report {

namespace {

const QString kOB = QStringLiteral("ds_OB");
const QString kList = QStringLiteral("db_IPD");
const QString kPatient = QStringLiteral("db_Patient");
const QString kCF4 = QStringLiteral("db_RFA1");

constexpr double kLeft = DrawnForm::kLeft;
constexpr double kWidth = DrawnForm::kWidth;
constexpr double kRight = DrawnForm::kRight;

ReportObject verticalRule(double x, double top, double bottom)
{
    // horizontalRule() is called with equal ends only to obtain a rule object of thickness 0.2;
    // the next line replaces its rectangle with one of zero width running from top to bottom.
    ReportObject rule = horizontalRule(x, x, top, 0.2);
    rule.rect = QRectF(QPointF(x, top), QPointF(x, bottom));
    return rule;
}

// The hospital's OB history and physical examination form, top to bottom.
class OBForm {
public:
    Page build()
    {
        double y = m_form.heading(QStringLiteral("OB HISTORY AND PHYSICAL EXAMINATION"));
        // The last width is what the first two leave, 110 + 20 = 130, so this row fills kWidth
        // whatever its value.
        m_form.boxRow(y, 10,
                      {{110, "NAME OF PATIENT", fieldRef(kList, "PATNAME"), "Name of Patient"},
                       {20, "AGE", fieldRef(kPatient, "AGEYY"), "Age"},
                       {kWidth - 130, "DATE/TIME ADMITTED", dateTimeRef(kPatient, "DATETIMEADMITTED"), "Date/Time Admitted"}});
        y += 10;
        // These widths are all fixed and add up to 99.9 + 3 * 32 = 195.9. Unlike the row above,
        // nothing here follows kWidth, so a change of the form's width has to be made in this row
        // by hand.
        m_form.boxRow(y, 10,
                      {{99.9, "ATTENDING PHYSICIAN", fieldRef(kList, "ATNDGPHYSNAME"), "Attending Physician"},
                       {32, "LMP", fieldRef(kOB, "LMP"), "LMP"},
                       {32, "EDC", fieldRef(kOB, "EDC"), "EDC"},
                       {32, "AOG", fieldRef(kOB, "AOG"), "AOG"}});
        y += 10;
        // The score and the history stand side by side, so both take the same y by value and
        // neither moves it. The step below both is made once, by kHistoryHeight, which is also the
        // height of their two boxes.
        obScore(y);
        obHistory(y);
        y += kHistoryHeight;
        paragraph(y, 42, QStringLiteral("HISTORY OF PRESENT ILLNESS"), QStringLiteral("HISTORYOFPRESENTILLNESS"),
                  QStringLiteral("History of Present Illness"));
        paragraph(y, 20, QStringLiteral("PRENATAL HISTORY"), QStringLiteral("PRENATALHISTORY"), QStringLiteral("Prenatal History"));
        paragraph(y, 20, QStringLiteral("PHYSICAL EXAMINATION"), QStringLiteral("PHYSICALEXAM"), QStringLiteral("Physical Examination"));
        vitalSigns(y);
        findings(y);
        // Leaves a gap of 6 under the findings. The signature is the last section, so it takes y
        // by value and reports no new position.
        signature(y + 6);
        return m_form.page();
    }

private:
    static constexpr double kHistoryHeight = 46;
    static constexpr double kScoreWidth = 46;

    Page &page() { return m_form.page(); }

    // Takes y by reference and moves it down by exactly the height of the box, so consecutive
    // paragraphs share an edge without a gap. The field is looked up in kOB, while name is the
    // caption given to the value.
    void paragraph(double &y, double height, const QString &caption, const QString &field, const QString &name)
    {
        m_form.boxedValue(QRectF(kLeft, y, kWidth, height), caption, fieldRef(kOB, field), name, true);
        y += height;
    }

    // Gravida, para and the rest of the OB score, one per line.
    void obScore(double y)
    {
        m_form.captionedBox(QRectF(kLeft, y, kScoreWidth, kHistoryHeight), QStringLiteral("OB SCORE"));
        const QList<std::pair<const char *, const char *>> lines = {{"Gravida", "GRAVIDA"},    {"Para", "PARAGRAVIDA"},
                                                                    {"Full term", "FULLTERM"}, {"Premature", "PREMATURE"},
                                                                    {"Abortion", "ABORTION"},  {"Living", "LIVING"}};
        // Six lines at a pitch of 6.8 start 0.8 below the caption. The last begins 34.8 below it
        // and its rule lies at 40.2, so a seventh line would need a smaller pitch or a taller
        // kHistoryHeight.
        double lineY = y + DrawnForm::kCaptionHeight + 0.8;
        for (const auto &[caption, field] : lines) {
            page().background << text(QRectF(kLeft + 1.5, lineY, 16, 5.6), QLatin1String(caption) + QLatin1Char(':'), labelFont(8))
                              << horizontalRule(kLeft + 17.5, kLeft + kScoreWidth - 1.5, lineY + 5.4, 0.15);
            // The value spans the same 27 as its rule: from kLeft + 17.5, a width of 46 - 19 ends
            // at kLeft + 44.5, which is 1.5 inside the box.
            page().objects << captioned(
                text(QRectF(kLeft + 17.5, lineY + 0.2, kScoreWidth - 19, 5), fieldRef(kOB, QLatin1String(field)), dataFont()),
                QStringLiteral("OB Score, ") + QLatin1String(caption));
            lineY += 6.8;
        }
    }

    // The pregnancies G1 to G5: year, place of confinement, age of gestation, manner of delivery,
    // presentation and complications.
    void obHistory(double y)
    {
        const double left = kLeft + kScoreWidth;
        const double width = kWidth - kScoreWidth;
        m_form.captionedBox(QRectF(left, y, width, kHistoryHeight), QStringLiteral("OB HISTORY"));
        struct Column {
            const char *head;
            const char *field;
            double width;
        };
        constexpr double labelWidth = 7;
        // The last column takes the remainder after the G labels and the five fixed columns, 7 +
        // 12 + 34 + 15 + 27 + 24 = 119. Widening one of the fixed columns therefore narrows
        // COMPLICATIONS and leaves the grid's right edge in place.
        const QList<Column> columns = {{"YEAR", "YEAR", 12},
                                       {"PLACE OF CONFINEMENT", "PLACEOFCONF", 34},
                                       {"AOG", "AOG", 15},
                                       {"MANNER OF DELIVERY", "MANNEROFDEL", 27},
                                       {"PRESENTATION", "PRESENTATION", 24},
                                       {"COMPLICATIONS", "COMPLICATIONS", width - labelWidth - 12 - 34 - 15 - 27 - 24}};
        const double headTop = y + DrawnForm::kCaptionHeight;
        constexpr double headHeight = 5;
        // The column heads and five rows need 5 + 5 * 7.4 = 42 of the 46 in kHistoryHeight, which
        // leaves 4 for the box's caption. A taller row or a sixth pregnancy has to be paid for in
        // that height.
        constexpr double rowHeight = 7.4;
        const double gridTop = headTop + headHeight;
        page().background << horizontalRule(left, left + width, headTop, 0.2);
        double x = left + labelWidth;
        for (const Column &column : columns) {
            // Each rule stands at the left edge of its column, the first one closing off the G
            // labels. No rule is drawn after the last column, because the surrounding box ends
            // there.
            page().background << verticalRule(x, headTop, y + kHistoryHeight)
                              << text(QRectF(x, headTop, column.width, headHeight), QLatin1String(column.head), labelFont(7),
                                      Qt::AlignCenter);
            x += column.width;
        }
        for (int pregnancy = 1; pregnancy <= 5; ++pregnancy) {
            const double rowY = gridTop + (pregnancy - 1) * rowHeight;
            const QString number = QString::number(pregnancy);
            // The rule above G1 separates the rows from the column heads and is a little heavier
            // than those between the pregnancies.
            page().background << horizontalRule(left, left + width, rowY, pregnancy == 1 ? 0.2 : 0.15)
                              << text(QRectF(left, rowY, labelWidth, rowHeight), QLatin1Char('G') + number, labelFont(8), Qt::AlignCenter);
            x = left + labelWidth;
            for (const Column &column : columns) {
                // The field name is the column's field followed by the pregnancy number, so G3
                // under YEAR reads YEAR3. Each column thus needs five numbered fields in kOB. The
                // inset of 0.3 on each side keeps the text off the grid lines.
                page().objects << captioned(wrapped(QRectF(x + 0.3, rowY + 0.3, column.width - 0.6, rowHeight - 0.6),
                                                    fieldRef(kOB, QLatin1String(column.field) + number), dataFont(7), Qt::AlignCenter),
                                            QStringLiteral("OB History G%1, %2").arg(number, QLatin1String(column.head)));
                x += column.width;
            }
        }
    }

    void vitalSigns(double &y)
    {
        m_form.captionedBox(QRectF(kLeft, y, kWidth, 10), QStringLiteral("VITAL SIGNS"));
        const QList<std::pair<const char *, const char *>> signs = {
            {"BP:", "BP"}, {"HR:", "HR"}, {"RR:", "RR"}, {"TEMP:", "TEMP"}, {"WEIGHT:", "PATWEIGHT"}};
        double x = kLeft + 2;
        // The five signs share the width inside a margin of 2 at either end. The step follows the
        // length of the list, so adding a sign narrows them all.
        const double step = (kWidth - 4) / signs.size();
        for (const auto &[caption, field] : signs) {
            page().background << text(QRectF(x, y + 4, 11, 5), QLatin1String(caption), labelFont(8))
                              << horizontalRule(x + 11, x + step - 3, y + 9, 0.15);
            // The printed caption ends in a colon, which chopped(1) drops for the value's caption:
            // "BP:" gives "Vital Signs, BP". A sign listed without its colon would lose its last
            // letter.
            page().objects << captioned(
                text(QRectF(x + 11, y + 4, step - 14, 5), fieldRef(kOB, QLatin1String(field)), dataFont(), Qt::AlignCenter),
                QStringLiteral("Vital Signs, ") + QLatin1String(caption).chopped(1));
            x += step;
        }
        y += 10;
    }

    // One line of findings per system, its caption at the left.
    void findings(double &y)
    {
        const QList<std::pair<const char *, const char *>> systems = {{"SKIN", "SKIN"},
                                                                      {"HEENT", "HEENT"},
                                                                      {"CHEST", "CHEST"},
                                                                      {"CVS", "CVS"},
                                                                      {"ABDOMEN", "ABDOMEN"},
                                                                      {"GENITOURINARY", "GENITOURINARY"},
                                                                      {"EXTREMITIES", "EXTRMITIES"}};
        constexpr double rowHeight = 8;
        constexpr double captionWidth = 28;
        // The box is drawn before its rows, so its height is worked out from the list: seven
        // systems take 7 * 8 + 0.4 = 56.4 below the caption.
        m_form.captionedBox(QRectF(kLeft, y, kWidth, DrawnForm::kCaptionHeight + systems.size() * rowHeight + 0.4),
                            QStringLiteral("PERTINENT FINDINGS"));
        double rowY = y + DrawnForm::kCaptionHeight;
        for (const auto &[caption, field] : systems) {
            page().background << horizontalRule(kLeft, kRight, rowY, 0.15)
                              << text(QRectF(kLeft + 1.5, rowY, captionWidth - 2, rowHeight), QLatin1String(caption) + QLatin1Char(':'),
                                      labelFont(8));
            page().objects << captioned(wrapped(QRectF(kLeft + captionWidth, rowY + 0.3, kWidth - captionWidth - 1, rowHeight - 0.6),
                                                fieldRef(kOB, QLatin1String(field)), dataFont(), Qt::AlignLeft | Qt::AlignVCenter),
                                        QStringLiteral("Findings, ") + QLatin1String(caption));
            rowY += rowHeight;
        }
        // After the loop rowY is the bottom of the last row. The same 0.4 as in the box's height
        // brings y exactly to the lower edge of the box.
        y = rowY + 0.4;
    }

    void signature(double y)
    {
        page().background << horizontalRule(kRight - 90, kRight, y + 5, 0.2)
                          << text(QRectF(kRight - 90, y + 5.3, 90, 4), QStringLiteral("SIGNATURE OVER PRINTED NAME OF PHYSICIAN"),
                                  labelFont(7), Qt::AlignCenter);
        // The name sits directly on the signature line, its box ending at y + 5 where the rule is
        // drawn. It comes from kCF4, not from the OB dataset that fills most of the form.
        page().objects << captioned(text(QRectF(kRight - 90, y, 90, 5), fieldRef(kCF4, "TAVNAME"), dataFont(), Qt::AlignCenter),
                                    QStringLiteral("Physician"));
    }

    // build() adds to this form and never clears it, so one OBForm serves for one page;
    // makeOBReport() uses a fresh temporary.
    DrawnForm m_form;
};

}  // namespace

Report makeOBReport()
{
    Report report;
    report.name = QStringLiteral("frp_OB");
    report.heading.patient = fieldRef(kList, "PATNAME");
    report.heading.form = QStringLiteral("OB History and Physical Examination");
    report.heading.font = dataFont(8);
    report.pages << OBForm().build();
    return report;
}

}  // namespace tav::report
