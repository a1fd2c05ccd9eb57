/*
 * Sets a clinical summary and its admission back to unposted in one transaction. The summary in
 * qry_RFA is written first, guarded by its old CF4POSTED value, so a conflict throws before the
 * admission is touched.
 */
#include "app/unposting.h"

#include "app/listdata.h"
#include "data/conditions.h"
#include "data/query.h"
#include "data/transaction.h"

namespace tav {

namespace {

const QString kAdmissionById = listedCondition({"qry_PatRec"}, QStringLiteral("WHERE ID = :id"));

}  // namespace

void unpostSummary(ListData &data, qint64 admissionId, const QString &remarks)
{
    Query &summary = data.qry_RFA;
    Query &admission = data.qry_PatRec;
    Transaction transaction(data.db_1);
    // Edits the current row of qry_RFA, so the caller must have placed it on the right summary.
    summary.edit();
    summary.setField(QStringLiteral("CF4POSTED"), QStringLiteral("N"));
    summary.setField(QStringLiteral("UNPOSTREMARKS"), remarks);
    summary.post();
    // Another workstation may have unposted it since it was read.
    summary.applyUpdates({QStringLiteral("CF4POSTED")});
    admission.openWhere(kAdmissionById, {{QStringLiteral(":id"), admissionId}});
    // An admission that is not found is no error: the summary's change is still committed.
    if (!admission.isEmpty()) {
        admission.edit();
        admission.setField(QStringLiteral("CF4POSTED"), QStringLiteral("N"));
        admission.setField(QStringLiteral("CF4POSTEDBY"), QVariant());
        admission.setField(QStringLiteral("CF4POSTEDDATETIME"), QVariant());
        admission.post();
        admission.applyUpdates();
    }
    transaction.commit();
}

}  // namespace tav
