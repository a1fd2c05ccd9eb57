#include "editor/posting.h"

#include "data/database.h"
#include "data/dm1.h"
#include "data/query.h"
#include "data/transaction.h"
#include "editor/editordata.h"

namespace tav::posting {

namespace {

// The admission's row takes the posting of its CF4 row (the first, as the editor opens it): the
// posted flag, the poster (0 for none) and the posting time when there is one (the admission
// keeps its own otherwise). One statement reads the CF4 row and writes the admission's, so no
// other write can come in between; an admission without a stored CF4 row is left alone.
const QString kCopyPosting = QStringLiteral(
    "UPDATE HIS_HOSPITALRECORD SET "
    "CF4POSTED = (SELECT CF4POSTED FROM HIS_PHICCF4 WHERE ID = (SELECT MIN(ID) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :a1)), "
    "CF4POSTEDBY = COALESCE((SELECT CF4POSTEDBY FROM HIS_PHICCF4 WHERE ID = (SELECT MIN(ID) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :a2)), 0), "
    "CF4POSTEDDATETIME = COALESCE((SELECT CF4POSTEDDATETIME FROM HIS_PHICCF4 WHERE ID = (SELECT MIN(ID) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :a3)), CF4POSTEDDATETIME) "
    "WHERE ID = :a4 AND EXISTS (SELECT ID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :a5)");

}  // namespace

void UpdatePatPosting(EditorData &data, qint64 admissionId)
{
    QVariantMap values;
    for (int i = 1; i <= 5; ++i)
        values.insert(QStringLiteral(":a%1").arg(i), admissionId);
    data.dm.db_1().execute(kCopyPosting, values);
}

void postSummary(EditorData &data, qint64 admissionId, qint64 user)
{
    Query &summary = data.qry_RFA;
    Transaction transaction(data.dm.db_1());
    const QDateTime now = data.dm.serverTime();
    summary.edit();
    summary.setField(QStringLiteral("CF4POSTED"), QStringLiteral("Y"));
    summary.setField(QStringLiteral("CF4POSTEDBY"), user);
    summary.setField(QStringLiteral("CF4POSTEDDATETIME"), now);
    summary.post();
    summary.applyUpdates({QStringLiteral("CF4POSTED")});
    UpdatePatPosting(data, admissionId);
    transaction.commit();
    summary.edit();
}

}  // namespace tav::posting
