#include "app/unposting.h"

#include "data/dm1.h"

namespace tav {

void unpostSummary(Tdm_1 &dm, qint64 admissionId, const QString &remarks)
{
    Query &summary = dm.query(QStringLiteral("qry_RFA"));
    Query &admission = dm.query(QStringLiteral("qry_PatRec"));
    dm.db_1().beginTransaction();
    try {
        summary.edit();
        summary.setField(QStringLiteral("CF4POSTED"), QStringLiteral("N"));
        summary.setField(QStringLiteral("UNPOSTREMARKS"), remarks);
        summary.post();
        summary.applyUpdates();
        admission.openWhere(QStringLiteral("WHERE ID = :id"), {{QStringLiteral(":id"), admissionId}});
        if (!admission.isEmpty()) {
            admission.edit();
            admission.setField(QStringLiteral("CF4POSTED"), QStringLiteral("N"));
            admission.setField(QStringLiteral("CF4POSTEDBY"), QVariant());
            admission.setField(QStringLiteral("CF4POSTEDDATETIME"), QVariant());
            admission.post();
            admission.applyUpdates();
        }
        dm.db_1().commit();
    } catch (...) {
        dm.db_1().rollback();
        // What the two queries hold no longer matches the database.
        summary.close();
        admission.close();
        throw;
    }
}

}  // namespace tav
