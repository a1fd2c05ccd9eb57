/*
 * Binds an admission's data sets by name from the data module, then reads them, matches them to
 * documents and answers whether the CF4 is posted. That question has two answers: isPosted() looks
 * at the rows now held in qry_RFA and qry_HospRec, while summaryPostedAsStored() first reads
 * brw_RFA again for the given admission. Every reader of brw_RFA shares that one data set, so a
 * later storedSummary() call changes what an earlier returned reference shows. The two free
 * functions work on a single row around a write: one carries its values across a reread, the other
 * tells whether it holds changes beyond its stamps.
 */
#include "admission/admissiondata.h"

#include "data/conditions.h"
#include "data/dm1.h"
#include "data/query.h"

#include <algorithm>

namespace tav {

namespace {

const QString kSummaryOfAdmission = listedCondition({"brw_RFA"}, QStringLiteral("WHERE HOSP.ID = :id"));
const QString kLiveOrdersOfAdmission = listedCondition({"qry_DocOrder"}, QStringLiteral("where CANCELLED = 'N' and HOSPITALRECNO = :id"));

}  // namespace

AdmissionData::AdmissionData(Tdm_1 &module)
    : dm(module), session(module.session()), brw_IpdList(module.query(QStringLiteral("brw_IpdList"))),
      qry_RFA(module.query(QStringLiteral("qry_RFA"))), brw_RFA(module.query(QStringLiteral("brw_RFA"))),
      qry_HospRec(module.query(QStringLiteral("qry_HospRec"))), qry_RecordHolder(module.query(QStringLiteral("qry_RecordHolder"))),
      qry_User(module.query(QStringLiteral("qry_User"))), brw_DR(module.query(QStringLiteral("brw_DR"))),
      brw_TAV(module.query(QStringLiteral("brw_TAV"))), brw_Patient(module.query(QStringLiteral("brw_Patient"))),
      qry_RoomRec(module.query(QStringLiteral("qry_RoomRec"))), brw_DocOrder(module.query(QStringLiteral("brw_DocOrder"))),
      qry_DocOrder(module.query(QStringLiteral("qry_DocOrder"))), qry_DisSum(module.query(QStringLiteral("qry_DisSum"))),
      qry_OB(module.query(QStringLiteral("qry_OB"))), qry_MedAbs(module.query(QStringLiteral("qry_MedAbs"))),
      qry_PCR(module.query(QStringLiteral("qry_PCR"))), qry_CF3(module.query(QStringLiteral("qry_CF3"))),
      qry_refForm(module.query(QStringLiteral("qry_refForm"))), qry_refLetter(module.query(QStringLiteral("qry_refLetter"))),
      brw_refForm(module.query(QStringLiteral("brw_refForm"))), brw_refLetter(module.query(QStringLiteral("brw_refLetter"))),
      brw_syscompanylist(module.query(QStringLiteral("brw_syscompanylist"))), brw_docorders(module.query(QStringLiteral("brw_docorders"))),
      qry_icdrecord(module.query(QStringLiteral("qry_icdrecord"))), tb_Drugs(module.table(QStringLiteral("tb_Drugs")))
{}

Query &AdmissionData::storedSummary(qint64 admissionId)
{
    brw_RFA.openWhere(kSummaryOfAdmission, {{QStringLiteral(":id"), admissionId}});
    return brw_RFA;
}

bool AdmissionData::summaryPostedAsStored(qint64 admissionId)
{
    const Query &stored = storedSummary(admissionId);
    // An admission without a stored row counts as not posted; the empty test comes first so that
    // no field is read without a row.
    return !stored.isEmpty() && cf4::isPosted([&stored](const QString &column) { return stored.field(column); });
}

Query &AdmissionData::documentRow(Document document) const
{
    switch (document) {
    case Document::CF4:
        return qry_RFA;
    case Document::DischargeSummary:
        return qry_DisSum;
    case Document::MedicalAbstract:
        return qry_MedAbs;
    case Document::ClinicalRecord:
        return qry_PCR;
    case Document::OBHistory:
        return qry_OB;
    case Document::CF3:
        return qry_CF3;
    case Document::ReferralForm:
        return qry_refForm;
    case Document::ReferralLetter:
        // Leaves the switch for the return below it, so every path out of the function returns a
        // row.
        break;
    }
    return qry_refLetter;
}

std::optional<Document> AdmissionData::documentOf(const Query &row) const
{
    for (const Document document : allDocuments()) {
        // Compares addresses, not contents: brw_refForm gives no document even when it holds the
        // same record as qry_refForm.
        if (&documentRow(document) == &row)
            return document;
    }
    return std::nullopt;
}

void AdmissionData::readLiveOrders(qint64 admissionId)
{
    qry_DocOrder.openWhere(kLiveOrdersOfAdmission, {{QStringLiteral(":id"), admissionId}});
}

cf4::RowValue AdmissionData::cf4Row() const
{
    // The function captures this holder and reads the rows at each call, so it sees later edits
    // and must not outlive the holder. The column name is matched with its case: only
    // CHIEFCOMPLAINT in capitals goes to qry_HospRec.
    return [this](const QString &column) -> QVariant {
        if (column == QLatin1String("CHIEFCOMPLAINT")) {
            return qry_HospRec.hasCurrentRow() ? qry_HospRec.field(column) : QVariant();
        }
        return qry_RFA.hasCurrentRow() ? qry_RFA.field(column) : QVariant();
    };
}

bool AdmissionData::isPosted() const
{
    return cf4::isPosted(cf4Row());
}

void carryOverInto(Query &row, const std::function<void()> &reread)
{
    QVariantMap held;
    for (int field = 0; field < row.fieldCount(); ++field) {
        const QString &name = row.fieldNames().at(field);
        // Null columns are left out so that they cannot blank a value the reread brings in.
        if (!row.isCalculated(field) && name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 && !row.field(name).isNull())
            held.insert(name, row.field(name));
    }
    reread();
    // A held value replaces the reread one in the same column; when the reread finds no row,
    // nothing is put back.
    for (auto it = held.constBegin(); it != held.constEnd() && row.hasCurrentRow(); ++it)
        row.setField(it.key(), it.value());
}

bool holdsValueChanges(const Query &row, const QStringList &stampColumns)
{
    const QStringList changed = row.changedFields();
    // With EDITBY as the only stamp column, changes to NOTE and editby give true, editby alone
    // gives false, and so does no change.
    return std::any_of(changed.begin(), changed.end(),
                       [&stampColumns](const QString &field) { return !stampColumns.contains(field, Qt::CaseInsensitive); });
}

}  // namespace tav
