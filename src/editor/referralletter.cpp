#include "editor/referralletter.h"

#include "admission/cf4fields.h"
#include "admission/composedtext.h"
#include "admission/referral.h"
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/memtable.h"
#include "data/query.h"
#include "editor/editordata.h"

namespace tav::referral {

namespace {

// Only an explicit 'N' counts as live: an order whose CANCELLED is null does not match and stays
// out of the letter.
const QString kLiveOrdersOfAdmission = listedCondition({"brw_docorders"}, QStringLiteral("WHERE HOSPITALRECNO = :id AND CANCELLED = 'N'"));

const QString kCrLf = QStringLiteral("\r\n");

// A system's line: the first of its findings held "Y", in the paper form's order, or else its
// Others text under the system's heading.
QString examinationLine(const cf4::ExamSystem &system, const cf4::RowValue &cf4)
{
    for (const cf4::ExamEntry *finding : cf4::inFormOrder(system)) {
        if (cf4(finding->column).toString() == QLatin1String("Y"))
            return finding->printed.referralLetter;
    }
    const QVariant others = cf4(system.othersColumn);
    return others.isNull() ? QString() : system.captions.referralLetter + others.toString();
}

QString vitalSignsLine(const cf4::RowValue &cf4)
{
    const auto text = [&cf4](const char *column) {
        return cf4(QLatin1String(column)).toString();
    };
    // The labels stay when values are null, so this line is never empty. With only 120 and 80
    // stored it reads "Vital Signs BP: 120/80 HR:  RR:  TEMP: ".
    return QStringLiteral("Vital Signs BP: ") + text("SYSTOLIC") + QLatin1Char('/') + text("DIALOTIC") + QStringLiteral(" HR: ") +
           text("VITALHR") + QStringLiteral(" RR: ") + text("VITALRR") + QStringLiteral(" TEMP: ") + text("VITALTEMP");
}

// A quantity as a number is written: 10, 1.5.
QString quantityText(const QVariant &quantity)
{
    // The 'g' format drops trailing zeros, so 10.0 gives 10 and 1.50 gives 1.5. Fifteen digits
    // keep a large quantity out of exponent form: with the default six, 1234567 would come out as
    // 1.23457e+06. A null gives no text, not 0.
    return quantity.isNull() ? QString() : QString::number(quantity.toDouble(), 'g', 15);
}

}  // namespace

QStringList physicalExaminationLines(const cf4::RowValue &cf4)
{
    // One line a system in the paper form's order, the vital signs second.
    QStringList lines;
    for (const int number : cf4::systemsInFormOrder())
        lines << examinationLine(cf4::examSystems().at(number), cf4);
    lines.insert(1, vitalSignsLine(cf4));
    return lines;
}

QString physicalExaminationText(const cf4::RowValue &cf4)
{
    return physicalExaminationLines(cf4).join(kCrLf);
}

QString medicinesGiven(const DataSet &drugs)
{
    QString medicines;
    for (int row = 0; drugs.isOpen() && row < drugs.recordCount(); ++row) {
        // A row with PARACETAMOL, 2, 500MG, Q4H and ORAL gives "PARACETAMOL 2 500MG, Q4H, ORAL,",
        // and the next medicine starts right after that last comma. Spaces and commas are written
        // even where a column is empty.
        medicines += drugs.text(row, QStringLiteral("GENERICDESCRIPTION")) + QLatin1Char(' ') +
                     quantityText(drugs.value(row, QStringLiteral("QTY"))) + QLatin1Char(' ') + drugs.text(row, QStringLiteral("DOSAGE")) +
                     QStringLiteral(", ") + drugs.text(row, QStringLiteral("FREQ")) + QStringLiteral(", ") +
                     drugs.text(row, QStringLiteral("ROUTE")) + QLatin1Char(',');
    }
    return medicines;
}

QStringList CopyCF4ToReferralLetter(EditorData &data, qint64 admissionId, const QString &presentIllness, bool confirmed)
{
    Query &letter = data.qry_refLetter;
    QStringList shortened;
    // Tested before anything is read, so an unconfirmed copy neither changes the letter nor
    // reopens the orders.
    if (!confirmed || !letter.isEditing())
        return shortened;
    const QVariantMap admission{{QStringLiteral(":id"), admissionId}};
    assignText(letter, QStringLiteral("HISTORYOFPRESENTILLNESS"), presentIllness, shortened);
    const DataSet &patient = data.brw_IpdList;
    // Without a current patient the diagnosis is assigned as empty text; it is not skipped.
    assignText(letter, QStringLiteral("FINALDIAGNOSIS"),
               patient.hasCurrentRow() ? patient.text(QStringLiteral("PRINCIPALDIAGNOSIS")) : QString(), shortened);
    Query &orders = data.brw_docorders;
    // The orders are queried anew for this admission, so the text does not depend on which rows
    // brw_docorders held before.
    orders.openWhere(kLiveOrdersOfAdmission, admission);
    if (!orders.isEmpty())
        assignText(letter, QStringLiteral("COURSEINTHEWARD"), courseInTheWard(orders, QStringLiteral("-")), shortened);
    // Assigned without a test for rows, unlike the course in the ward: an empty medicine record
    // hands over an empty text.
    assignText(letter, QStringLiteral("MEDICATIONGIVEN"), medicinesGiven(data.tb_Drugs), shortened);
    const Query &stored = data.storedSummary(admissionId);
    if (!stored.isEmpty()) {
        // Holds a reference to the stored row, so it must not be kept beyond this block;
        // physicalExaminationText uses it only during the call.
        const cf4::RowValue cf4 = [&stored](const QString &column) {
            return stored.field(column);
        };
        assignText(letter, QStringLiteral("PHYSICALEXAMINATION"), physicalExaminationText(cf4), shortened);
    }
    return shortened;
}

}  // namespace tav::referral
