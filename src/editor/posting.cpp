#include "editor/posting.h"

#include "data/database.h"
#include "data/dm1.h"
#include "data/query.h"
#include "data/transaction.h"
#include "editor/editordata.h"

namespace tav::posting {

namespace {

const QString kPosted = QStringLiteral("CF4POSTED");
const QString kPostedBy = QStringLiteral("CF4POSTEDBY");
const QString kPostedAt = QStringLiteral("CF4POSTEDDATETIME");

// The admission's row takes the posting of its CF4 row (the first, as the editor opens it): the
// posted flag, the poster (0 for none) and the posting time when there is one (the admission
// keeps its own otherwise). One statement reads the CF4 row and writes the admission's, so no
// other write can come in between; it touches the row only when the copy differs, and leaves an
// admission without a stored CF4 row alone.
class PostingCopy {
public:
    explicit PostingCopy(qint64 admissionId) : m_admissionId(admissionId) {}

    QString statement()
    {
        const QString posted = QStringLiteral("COALESCE(CF4POSTED, '') <> COALESCE(%1, '')").arg(ofSummary(kPosted));
        const QString poster = QStringLiteral("CF4POSTEDBY IS NULL OR CF4POSTEDBY <> COALESCE(%1, 0)").arg(ofSummary(kPostedBy));
        const QString postedAt = QStringLiteral("(%1 IS NOT NULL AND (CF4POSTEDDATETIME IS NULL OR CF4POSTEDDATETIME <> %2))")
                                     .arg(ofSummary(kPostedAt), ofSummary(kPostedAt));
        const QString stored = QStringLiteral("EXISTS (SELECT ID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = %1)").arg(admission());
        return QStringLiteral("UPDATE HIS_HOSPITALRECORD SET CF4POSTED = %1, CF4POSTEDBY = COALESCE(%2, 0), "
                              "CF4POSTEDDATETIME = COALESCE(%3, CF4POSTEDDATETIME) WHERE ID = %4 AND %5 AND (%6 OR %7 OR %8)")
            .arg(ofSummary(kPosted), ofSummary(kPostedBy), ofSummary(kPostedAt), admission(), stored, posted, poster, postedAt);
    }
    const QVariantMap &values() const { return m_values; }

private:
    // A column of the admission's first CF4 row.
    QString ofSummary(const QString &column)
    {
        return QStringLiteral("(SELECT %1 FROM HIS_PHICCF4 WHERE ID = (SELECT MIN(ID) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = %2))")
            .arg(column, admission());
    }
    QString admission()
    {
        const QString placeholder = QStringLiteral(":a%1").arg(m_values.size());
        m_values.insert(placeholder, m_admissionId);
        return placeholder;
    }

    qint64 m_admissionId;
    QVariantMap m_values;
};

}  // namespace

QString postingCopyStatement()
{
    return PostingCopy(0).statement();
}

void UpdatePatPosting(EditorData &data, qint64 admissionId)
{
    PostingCopy copy(admissionId);
    const QString statement = copy.statement();
    data.dm.db_1().execute(statement, copy.values());
}

void postSummary(EditorData &data, qint64 admissionId, qint64 user)
{
    Query &summary = data.qry_RFA;
    Transaction transaction(data.dm.db_1());
    const QDateTime now = data.dm.serverTime();
    summary.edit();
    summary.setField(kPosted, QStringLiteral("Y"));
    summary.setField(kPostedBy, user);
    summary.setField(kPostedAt, now);
    summary.post();
    summary.applyUpdates({kPosted});
    UpdatePatPosting(data, admissionId);
    transaction.commit();
    summary.edit();
}

}  // namespace tav::posting
