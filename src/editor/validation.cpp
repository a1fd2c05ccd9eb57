/*
 * Checks the required fields of one CF4 section and turns what is missing into warning boxes.
 * checkSection picks the check by section number; the checks read the row, the orders or the
 * medicine lines without changing them. They share no state, so sections can be checked in any
 * order. A default SectionCheck passes without warnings, and that is how a check reports that
 * nothing is missing.
 */
#include "editor/validation.h"

#include "data/dataset.h"
#include "admission/cf4fields.h"

namespace tav::cf4 {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The match is exact: a null, an empty text or a lowercase "y" counts as not ticked.
bool isYes(const RowValue &row, const QString &column)
{
    return row(column).toString() == QLatin1String("Y");
}

// Null, empty and spaces-only values are alike blank.
bool isBlank(const RowValue &row, const QString &column)
{
    return row(column).toString().trimmed().isEmpty();
}

// The heading is followed by an empty line, and each item ends with a break, so a caller can
// append a last line of its own. With no items the heading still stands, which reasonForAdmission
// needs when the date alone is missing.
QString listWarning(const QString &heading, const QStringList &items)
{
    QString text = heading + kLineBreak + kLineBreak;
    for (const QString &item : items)
        text += item + kLineBreak;
    return text;
}

SectionCheck fails(const QString &caption, const QString &text)
{
    return {false, {{caption, text}}};
}

SectionCheck reasonForAdmission(const RowValue &row)
{
    QStringList missing;
    if (isBlank(row, QStringLiteral("CHIEFCOMPLAINT")))
        missing << QStringLiteral("*CHIEF COMPLAINT");
    if (isBlank(row, QStringLiteral("HISTORYOFPRESENTILLNESS")))
        missing << QStringLiteral("*HISTORY OF PRESENT ILLNESS");
    if (isBlank(row, QStringLiteral("PERTINENTMEDHISTORY")))
        missing << QStringLiteral("*PERTINENT PAST MEDICAL HISTORY");
    // Kept apart from `missing` because its line is appended after the list; the test for "nothing
    // missing" must therefore look at both.
    bool lmpMissing = false;
    // The OB/GYN history counts unless it is "not applicable"; the premature births may stay empty.
    if (!isYes(row, QStringLiteral("OBAPPLICABLE"))) {
        // A Y in OBAPPLICABLE skips these fields; any other value, null included, makes them
        // required.
        for (const CheckItem &field : obstetricFields()) {
            if (field.column != QLatin1String("PREMATURE") && isBlank(row, field.column))
                missing << QLatin1Char('*') + field.caption;
        }
        lmpMissing = row(kLmpColumn).isNull();
    }
    if (missing.isEmpty() && !lmpMissing)
        return {};
    QString text = listWarning(QStringLiteral("The following fields are required: "), missing);
    if (lmpMissing)
        text += QStringLiteral("*LAST MENSTRUATION PERIOD");  // the box's last line, without a break after it
    return fails(QStringLiteral("REASON FOR ADMISSON"), text);
}

SectionCheck signsAndSymptomsSection(const RowValue &row)
{
    const QString caption = QStringLiteral("PERTINENT SIGNS AND SYMPTOMS");
    // The two tests below are independent, and each can add a box of its own.
    int ticked = 0;
    for (const CheckItem &sign : signsAndSymptoms()) {
        if (isYes(row, sign.column))
            ++ticked;
    }
    QStringList missing;
    // A ticked PAIN with a PAIN_SITE of spaces gives the line "*PAIN"; an unticked one asks for no
    // site.
    if (isYes(row, QStringLiteral("PAIN")) && isBlank(row, QStringLiteral("PAIN_SITE")))
        missing << QStringLiteral("*PAIN");
    if (isYes(row, QStringLiteral("PERTINENT_OTHERS")) && isBlank(row, QStringLiteral("PERTINENT_OTHERS_STATE")))
        missing << QStringLiteral("*OTHERS");
    SectionCheck check;
    if (ticked == 0) {
        check.passes = false;
        check.warnings << SectionWarning{caption, QStringLiteral("Required to check atleast one signs/symptoms")};
    }
    if (!missing.isEmpty()) {
        check.passes = false;
        check.warnings << SectionWarning{caption, listWarning(QStringLiteral("Please input required fields: "), missing)};
    }
    return check;
}

// Text in the others column is enough on its own; otherwise one ticked box is needed. Entries
// without a box are passed over, as they have no tick to read.
bool systemPasses(const ExamSystem &system, const RowValue &row)
{
    if (!isBlank(row, system.othersColumn))
        return true;
    for (const ExamEntry &entry : system.entries) {
        if (entry.hasBox() && isYes(row, entry.column))
            return true;
    }
    return false;
}

SectionCheck physicalExamination(int tab, const RowValue &row)
{
    SectionCheck check;
    QStringList missing;
    // The numbers are positions in examSystems(), so the two lists must be changed together.
    for (const int number : systemsOfTab(tab)) {
        const ExamSystem &system = examSystems().at(number);
        if (!systemPasses(system, row))
            missing << QLatin1Char('*') + system.label;
    }
    if (!missing.isEmpty()) {
        check.passes = false;
        check.warnings << SectionWarning{
            QStringLiteral("PHYSICAL EXAMINATION"),
            listWarning(QStringLiteral("The ff. systems are required and need to have at least one field to be checked:"), missing)};
    }
    // Vital signs are asked for in section 2 alone; section 3 ends here with the result of its
    // systems.
    if (tab != 2)
        return check;
    QStringList vitals;
    // The first entry names std::pair so that the braced ones after it take its type. The column
    // names must stay spelled as the row has them, DIALOTIC included.
    for (const auto &[column, item] : {std::pair{"SYSTOLIC", "*BP SYSTOLIC"},
                                       {"DIALOTIC", "*BP DIATOLIC"},
                                       {"VITALHR", "*HEART RATE"},
                                       {"VITALRR", "*RESPIRATORY RATE"},
                                       {"VITALTEMP", "*TEMPERATURE"}}) {
        if (isBlank(row, QLatin1String(column)))
            vitals << QLatin1String(item);
    }
    if (!vitals.isEmpty()) {
        check.passes = false;
        check.warnings << SectionWarning{QStringLiteral("PHYSICAL EXAMINATION (A)"),
                                         listWarning(QStringLiteral("Vital Signs have no data for the ff. required fields: "), vitals)};
    }
    return check;
}

// Orders that are null or not open pass, while an open set without rows fails: not loaded is not
// the same as none written.
SectionCheck doctorsOrders(const DataSet *orders)
{
    const QString caption = QStringLiteral("COURSE IN THE WARD");
    if (!orders || !orders->isOpen())
        return {};
    if (orders->isEmpty())
        return fails(caption, QStringLiteral("No data provided for Doctor's order!"));
    // find gives a row position, so 0 is a match too; one order marked N among ten fails the
    // section.
    if (orders->find(QStringLiteral("VALIDATE"), QStringLiteral("N")) >= 0)
        return fails(caption, QStringLiteral("There is/are still invalidated Dr's order found! Pls. validate all orders."));
    return {};
}

SectionCheck drugsAndMedicines(const RowValue &row, const DataSet *drugs)
{
    const QString caption = QStringLiteral("DRUGS AND MEDICINES");
    if (!drugs || !drugs->isOpen())
        return {};
    if (drugs->isEmpty()) {
        // The box is shown in either case; these three marks decide only whether the section
        // passes. With OPD at Y the result is a pass with one warning, with none of them at Y a
        // failure with the same warning.
        const bool noMedicineCategory =
            isYes(row, QStringLiteral("OPD")) || isYes(row, QStringLiteral("NB")) || isYes(row, QStringLiteral("WB"));
        return {noMedicineCategory, {{caption, QStringLiteral("No medicine has been generated!")}}};
    }
    // The first empty cell ends the search, so many incomplete lines still give one box.
    for (int line = 0; line < drugs->recordCount(); ++line) {
        for (const char *column : {"FREQ", "ROUTE", "DOSAGE"}) {
            if (drugs->text(line, QLatin1String(column)).trimmed().isEmpty())
                return fails(caption, QStringLiteral("Dosage, Frequency and Route must not be empty!"));
        }
    }
    return {};
}

}  // namespace

// The section number is also handed on as the tab whose systems are examined, so 2 and 3 must keep
// matching systemsOfTab.
SectionCheck checkSection(int section, const RowValue &row, const DataSet *orders, const DataSet *drugs)
{
    switch (section) {
    case 0:
        return reasonForAdmission(row);
    case 1:
        return signsAndSymptomsSection(row);
    case 2:
    case 3:
        return physicalExamination(section, row);
    case 4:
        return doctorsOrders(orders);
    case 5:
        return drugsAndMedicines(row, drugs);
    default:
        return {};
    }
}

}  // namespace tav::cf4
