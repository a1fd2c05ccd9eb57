/*
 * Searches the ICD code table and keeps an admission's list of diagnoses. Each read opens the
 * caller's query or the shared qry_icdrecord with one of the conditions below, and adding and
 * cancelling then change the row through that same query. Both changes first read the table anew,
 * so they judge the rows as they are now and not as the screen last showed them.
 */
#include "admission/icd.h"

#include "admission/admissiondata.h"
#include "data/conditions.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/query.h"

namespace tav::icd {

namespace {

// The conditions take their values as parameters, so a quote in a filter cannot end the SQL text.
const QString kCodesLike = listedCondition({"brw_icdcode"}, QStringLiteral("WHERE UPPER(CODE) LIKE :filter AND CANCELLED = 'N'"));
const QString kDescriptionsLike =
    listedCondition({"brw_icdcode"}, QStringLiteral("WHERE UPPER(DESCRIPTION) LIKE :filter AND CANCELLED = 'N'"));
const QString kDiagnosesOfAdmission = listedCondition({"qry_icdrecord"}, QStringLiteral("WHERE HOSPITALRECORDID = :id"));
const QString kDiagnosisById = listedCondition({"qry_icdrecord"}, QStringLiteral("WHERE ID = :id"));

const QString kCancelled = QStringLiteral("CANCELLED");
const QString kCode = QStringLiteral("CODE");

// An ICD code is the same code in either case, as the hospital's server compares it: a09 is A09.
bool sameCode(const QString &stored, const QString &chosen)
{
    return stored.compare(chosen, Qt::CaseInsensitive) == 0;
}

}  // namespace

void SearchCodes(Query &codes, SearchMode mode, const QString &filter)
{
    // Without a mode the query is not touched and keeps what it held.
    if (mode == SearchMode::None)
        return;
    // The filter is upper-cased to match UPPER in the condition: "a09" becomes "%A09%", which
    // finds A09 and also A09.0.
    codes.openWhere(mode == SearchMode::Code ? kCodesLike : kDescriptionsLike,
                    {{QStringLiteral(":filter"), QStringLiteral("%") + filter.toUpper() + QStringLiteral("%")}});
}

void GETICDRECORD(Query &diagnoses, qint64 admissionId)
{
    diagnoses.openWhere(kDiagnosesOfAdmission, {{QStringLiteral(":id"), admissionId}});
}

bool isCancelled(const DataSet &diagnoses, int row)
{
    return diagnoses.text(row, kCancelled) == QLatin1String("Y");
}

bool addDiagnosis(AdmissionData &data, qint64 admissionId, const ChosenCode &chosen, qint64 user)
{
    Query &diagnoses = data.qry_icdrecord;
    GETICDRECORD(diagnoses, admissionId);
    for (int row = 0; row < diagnoses.recordCount(); ++row) {
        // Only live rows count, so a code that was cancelled earlier can be added again as a new
        // row.
        if (!isCancelled(diagnoses, row) && sameCode(diagnoses.text(row, kCode), chosen.code))
            return false;
    }
    const QDateTime now = data.dm.serverTime();
    diagnoses.append();
    diagnoses.setField(QStringLiteral("HOSPITALRECORDID"), admissionId);
    diagnoses.setField(QStringLiteral("ICDID"), chosen.id);
    diagnoses.setField(kCode, chosen.code);
    diagnoses.setField(QStringLiteral("DESCRIPTION"), chosen.description);
    diagnoses.setField(QStringLiteral("CREATEDBY"), user);
    diagnoses.setField(QStringLiteral("CREATEDDATETIME"), now);
    diagnoses.setField(kCancelled, QStringLiteral("N"));
    diagnoses.post();
    diagnoses.applyUpdates();
    return true;
}

void cancelDiagnosis(AdmissionData &data, qint64 diagnosisId, qint64 user)
{
    Query &diagnoses = data.qry_icdrecord;
    diagnoses.openWhere(kDiagnosisById, {{QStringLiteral(":id"), diagnosisId}});
    // The empty test comes first, because isCancelled reads row 0 and needs a row there.
    if (diagnoses.isEmpty() || isCancelled(diagnoses, 0))
        throw RecordChangedError();
    const QDateTime now = data.dm.serverTime();
    diagnoses.edit();
    diagnoses.setField(kCancelled, QStringLiteral("Y"));
    diagnoses.setField(QStringLiteral("CANCELLEDBY"), user);
    diagnoses.setField(QStringLiteral("CANCELLEDDATETIME"), now);
    diagnoses.post();
    // Another workstation may have deleted it since it was read here.
    diagnoses.applyUpdates({kCancelled});
}

}  // namespace tav::icd
