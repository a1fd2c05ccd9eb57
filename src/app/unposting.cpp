/*
 * Sets a posted summary and its admission back to unposted in one transaction. The caller must
 * already have qry_RFA on the summary's row, since it is edited without being opened here.
 */
#include "app/unposting.h"

#include "data/conditions.h"
#include "data/dm1.h"
#include "data/transaction.h"

namespace tav {

namespace {

const QString kAdmissionById = listedCondition({"qry_PatRec"}, QStringLiteral("WHERE ID = :id"));

}  // namespace

void unpostSummary(Tdm_1 &dm, qint64 admissionId, const QString &remarks)
{
    Query &summary = dm.query(QStringLiteral("qry_RFA"));
    Query &admission = dm.query(QStringLiteral("qry_PatRec"));
    Transaction transaction(dm.db_1());
    summary.edit();
    summary.setField(QStringLiteral("CF4POSTED"), QStringLiteral("N"));
    summary.setField(QStringLiteral("UNPOSTREMARKS"), remarks);
    summary.post();
    // Another workstation may have unposted it since it was read.
    summary.applyUpdates({QStringLiteral("CF4POSTED")});
    // The admission is looked up only after the summary's write went through; a throw above skips
    // it and the commit.
    admission.openWhere(kAdmissionById, {{QStringLiteral(":id"), admissionId}});
    // Without an admission row there is no copy to change, and the summary's change is still
    // committed.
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
