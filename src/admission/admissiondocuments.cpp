#include "admission/admissiondocuments.h"

#include "admission/admissiondata.h"
#include "admission/companion.h"
#include "admission/icd.h"
#include "admission/referral.h"
#include "data/conditions.h"
#include "data/dm1.h"
#include "data/query.h"

namespace tav::admission {

namespace {

const QString kId = QStringLiteral(":id");

const QString kHeldByAnotherUser =
    listedCondition({"qry_RecordHolder"}, QStringLiteral("WHERE HOSPITALRECORDID = :id AND (RECORDHOLDERID <> :user AND RECORDHOLDERID IS "
                                                         "NOT NULL) AND (CF4POSTED = 'N' OR CF4POSTED IS NULL)"));
const QString kLiveAdmissionRow = listedCondition({"qry_HospRec"}, QStringLiteral("WHERE H.ID = :id AND H.CANCELLED = 'N'"));
const QString kActiveAccounts = listedCondition({"qry_User", "brw_DR"}, QStringLiteral("WHERE CANCELLED = 'N'"));
const QString kActivePhysicians = listedCondition({"brw_TAV"}, QStringLiteral("WHERE PFID > 0 AND CANCELLED = 'N'"));
const QString kPatientOfAdmission = listedCondition({"brw_Patient"}, QStringLiteral("WHERE D.ID = :id"));
const QString kRoomsOfAdmission = listedCondition({"qry_RoomRec"}, QStringLiteral("WHERE HIS_ROOMRECORD.HOSPITALRECORDID = :id"));
const QString kLiveOrdersOfAdmission = listedCondition({"brw_DocOrder"}, QStringLiteral("where CANCELLED = 'N' and HOSPITALRECNO = :id"));
const QString kSummaryById = listedCondition({"qry_RFA"}, QStringLiteral("WHERE ID = :id"));
const QString kNoSummary = listedCondition({"qry_RFA"}, QStringLiteral("WHERE ID = 0"));
const QString kCompanionCondition =
    listedCondition({"qry_DisSum", "qry_OB", "qry_MedAbs", "qry_PCR", "qry_CF3"}, QStringLiteral("WHERE HOSPRECID = :id"));

// A document the admission has not got yet starts as a new row, stored when first shown.
void openCompanionDocuments(AdmissionData &data, qint64 admissionId)
{
    for (Query *document : data.companionDocuments()) {
        openRowForEditing(*document, kCompanionCondition, admissionId);
        if (!document->hasCurrentRow())
            document->append();
    }
}

}  // namespace

QVariantMap admissionParameter(qint64 id)
{
    return {{kId, id}};
}

void openRowForEditing(Query &query, const QString &condition, qint64 id)
{
    query.openWhere(condition, admissionParameter(id));
    if (query.hasCurrentRow())
        query.edit();
}

std::optional<OtherHolder> openForEditing(AdmissionData &d, qint64 admissionId)
{
    // Someone else's stamp on the unposted summary: shown, never a reason to refuse.
    d.qry_RecordHolder.openWhere(kHeldByAnotherUser, {{kId, admissionId}, {QStringLiteral(":user"), d.session.userid}});
    std::optional<OtherHolder> holder;
    if (!d.qry_RecordHolder.isEmpty()) {
        holder = OtherHolder{d.qry_RecordHolder.text(QStringLiteral("RECORDHOLDERNAME")).trimmed(),
                             d.qry_RecordHolder.text(QStringLiteral("RECORDHOLDERIP")).trimmed(),
                             d.qry_RecordHolder.field(QStringLiteral("RECORDHOLDERTIME")).toDateTime()};
    }

    d.qry_User.openWhere(kActiveAccounts);
    d.brw_DR.openWhere(kActiveAccounts);
    d.brw_TAV.openWhere(kActivePhysicians);
    d.storedSummary(admissionId);
    d.brw_Patient.openWhere(kPatientOfAdmission, admissionParameter(admissionId));
    d.qry_RoomRec.openWhere(kRoomsOfAdmission, admissionParameter(admissionId));
    d.brw_DocOrder.openWhere(kLiveOrdersOfAdmission, admissionParameter(admissionId));
    openRowForEditing(d.qry_HospRec, kLiveAdmissionRow, admissionId);

    if (d.brw_RFA.isEmpty()) {
        d.qry_RFA.openWhere(kSummaryById, admissionParameter(0));
        d.qry_RFA.append();
        d.qry_RFA.setField(QStringLiteral("OBAPPLICABLE"), QStringLiteral("Y"));
        openCompanionDocuments(d, admissionId);
        if (d.qry_CF3.state() == DataSetState::Insert)
            d.qry_CF3.setField(QStringLiteral("DEVORIENTATION"), QStringLiteral("N"));
    } else {
        openRowForEditing(d.qry_RFA, kSummaryById, d.brw_RFA.field(QStringLiteral("ID")).toLongLong());
        openCompanionDocuments(d, admissionId);
    }
    return holder;
}

void openSummaryAsStarted(AdmissionData &data, qint64 admissionId)
{
    data.brw_Patient.openWhere(kPatientOfAdmission, admissionParameter(admissionId));
    Query &summary = data.qry_RFA;
    if (data.storedSummary(admissionId).isEmpty()) {
        // What the editor starts with for an admission without a summary; nothing is stored here.
        summary.openWhere(kNoSummary);
        summary.append();
        summary.setField(QStringLiteral("OBAPPLICABLE"), QStringLiteral("Y"));
        summary.post();
    } else {
        summary.openWhere(kSummaryById, {{kId, data.brw_RFA.field(QStringLiteral("ID"))}});
    }
}

void openAsShown(AdmissionData &data, qint64 admissionId, Document document)
{
    openForEditing(data, admissionId);
    companion::fillAsShown(data, document);
    if (!isReferral(document))
        return;
    referral::REFERRALUI(data);
    referral::GETREFFERALRECORD(data, admissionId);
    if (document == Document::ReferralForm) {
        icd::GETICDRECORD(data.qry_icdrecord, admissionId);
        referral::fillFormColumns(data, admissionId, tavName(data), data.dm.serverTime());
    } else {
        referral::fillLetterColumns(data, admissionId, data.dm.serverTime());
    }
}

QString tavName(const AdmissionData &data)
{
    const QVariant tav = data.qry_RFA.field(QStringLiteral("TAVID"));
    const Query &doctors = data.brw_TAV;
    for (int row = 0; !tav.isNull() && row < doctors.recordCount(); ++row) {
        if (doctors.value(row, QStringLiteral("ID")) == tav)
            return doctors.text(row, QStringLiteral("NAME"));
    }
    return {};
}

}  // namespace tav::admission
