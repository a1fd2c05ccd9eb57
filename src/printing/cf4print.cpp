/*
 * Builds the in-memory rows that the printed CF4 reads. The two column lists are derived from the
 * form's field tables and drive fillMarks, which turns the stored CF4 row of qry_RFA into the
 * single print row tb_RFA. prepareCF4Print adds the hospital profile, the validated orders and the
 * medicine lines, taking tb_Drugs and the current row of qry_RFA as the caller loaded them. The
 * page layout and the medicine notice are decided separately from the patient and summary rows, so
 * a caller applies them after the preparation.
 */
#include "printing/cf4print.h"

#include "admission/cf4fields.h"
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/dm1.h"
#include "medicines/medicinerecord.h"
#include "printing/dateboxes.h"
#include "printing/printdata.h"

namespace tav {

namespace {

const QString kHospitalProfile = listedCondition({"brw_HCI"}, QStringLiteral("WHERE ID = 1"));
const QString kValidatedOrdersOfAdmission =
    listedCondition({"brw_DocOrder"}, QStringLiteral("where CANCELLED = 'N' and HOSPITALRECNO = :id AND VALIDATE = 'Y'"));

}  // namespace

// The list is built on the first call and kept, so the reference stays valid for the program's
// life. Signs come first, then the examination entries; an entry without a box is left out because
// it has nothing to tick.
const QStringList &cf4MarkColumns()
{
    static const QStringList columns = [] {
        QStringList marks;
        for (const cf4::CheckItem &sign : cf4::signsAndSymptoms())
            marks << sign.column;
        for (const cf4::ExamSystem &system : cf4::examSystems()) {
            for (const cf4::ExamEntry &entry : system.entries) {
                if (entry.hasBox())
                    marks << entry.column;
            }
        }
        return marks;
    }();
    return columns;
}

// Gathers the free texts of the signs that have one, the "others" text of each examination system,
// and the vital signs whose print column has the same name as the stored one. Built once, like the
// mark columns.
const QStringList &cf4CopiedTexts()
{
    static const QStringList columns = [] {
        QStringList texts;
        for (const cf4::CheckItem &sign : cf4::signsAndSymptoms()) {
            if (!sign.text.column.isEmpty())
                texts << sign.text.column;
        }
        for (const cf4::ExamSystem &system : cf4::examSystems())
            texts << system.othersColumn;
        for (const cf4::VitalSign &sign : cf4::vitalSigns()) {
            // A vital sign whose print column differs from its stored column cannot be copied name
            // to name and is left out here; fillMarks composes VITALBP itself.
            if (sign.printRowColumn == sign.column)
                texts << sign.column;
        }
        return texts;
    }();
    return columns;
}

namespace {

// Rebuilds tb_RFA from nothing, so no mark of the admission printed before survives. A column
// holding something other than "Y" is simply not set.
void fillMarks(const PrintData &data)
{
    const Query &summary = data.qry_RFA;
    MemTable &print = data.tb_RFA;
    print.emptyTable();
    print.append();
    for (const QString &column : cf4MarkColumns()) {
        if (summary.field(column).toString() == QLatin1String("Y"))
            print.setField(column, QStringLiteral("P"));
    }
    for (const QString &column : cf4CopiedTexts())
        print.setField(column, summary.field(column));
    // Two stored columns become one printed text: 120 and 80 give "120/80".
    print.setField(QStringLiteral("VITALBP"),
                   summary.text(QStringLiteral("SYSTOLIC")) + QLatin1Char('/') + summary.text(QStringLiteral("DIALOTIC")));
    print.post();
}

}  // namespace

void fillCF4Marks(const Tdm_1 &dm)
{
    fillMarks(dm.holder<PrintData>());
}

// Load the admission first: the CF4 row and tb_Drugs are read as they stand, while the orders are
// queried here by admission id. With Profiles::AlreadyRead, brw_HCI must already be open, since it
// is not read again.
void prepareCF4Print(const Tdm_1 &dm, qint64 admissionId, Profiles profiles)
{
    const PrintData &data = dm.holder<PrintData>();
    if (profiles == Profiles::Read)
        data.brw_HCI.openWhere(kHospitalProfile);
    fillMarks(data);
    Query &orders = data.brw_DocOrder;
    orders.openWhere(kValidatedOrdersOfAdmission, {{QStringLiteral(":id"), admissionId}});
    MemTable &course = data.tb_DocOrders;
    MemTable &medicines = data.tb_Meds;
    // Both tables are emptied before filling, because they are reused from one admission to the
    // next and would otherwise add its lines to the earlier ones.
    course.emptyTable();
    medicines.emptyTable();
    for (int row = 0; row < orders.recordCount(); ++row) {
        course.append();
        course.setField(QStringLiteral("DATETIME"), dateText(orders.value(row, QStringLiteral("DATEORDERED")).toDate()));
        course.setField(QStringLiteral("DESCRIPTION"), orders.value(row, QStringLiteral("DOCTORSORDER")));
        course.post();
    }
    const MemTable &drugs = data.tb_Drugs;
    for (int row = 0; row < drugs.recordCount(); ++row) {
        medicines.append();
        medicines.setField(QStringLiteral("GENERIC"), drugs.value(row, QStringLiteral("GENERICDESCRIPTION")));
        medicines.setField(QStringLiteral("MEDICINE"), drugs.value(row, QStringLiteral("DOSAGEDESC")));
        medicines.setField(QStringLiteral("COST"), amountText(drugs.value(row, QStringLiteral("COST")).toDouble()));
        medicines.setField(QStringLiteral("TOTAL"), amountText(drugs.value(row, QStringLiteral("TOTAL")).toDouble()));
        medicines.post();
    }
    // An admission may have no orders or no medicines; first() is called just for a table that has
    // a row to stand on.
    if (!course.isEmpty())
        course.first();
    if (!medicines.isEmpty())
        medicines.first();
}

// The limit itself still fits the standard layout: 108 characters after trimming give false, 109
// give true. Either diagnosis alone is enough to switch.
bool usesLongDiagnosisLayout(const DataSet &patient)
{
    return patient.text(QStringLiteral("ADMITINGDIAGNOSIS")).trimmed().size() > kLongDiagnosis ||
           patient.text(QStringLiteral("PRINCIPALDIAGNOSIS")).trimmed().size() > kLongDiagnosis;
}

void setMedicineNotice(const DataSet &summary, MemTable &notice)
{
    bool noMedicine = false;
    for (const char *category : {"OPD", "WB", "NB"})
        noMedicine = noMedicine || summary.field(QLatin1String(category)).toString() == QLatin1String("Y");
    // The notice table keeps a single row: it is appended the first time and edited afterwards.
    // Writing the empty string matters too, as it clears the notice of an earlier admission.
    if (notice.isEmpty())
        notice.append();
    else
        notice.edit();
    notice.setField(QStringLiteral("NOTICE"), noMedicine ? QLatin1String(kNoMedicineNotice) : QString());
    notice.post();
}

}  // namespace tav
