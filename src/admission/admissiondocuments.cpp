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

// The stamp of another user on an unposted summary among the admission's summaries as read.
std::optional<OtherHolder> otherHolder(const Query &summaries, qint64 userId)
{
    for (int row = 0; row < summaries.recordCount(); ++row) {
        const QVariant holder = summaries.value(row, QStringLiteral("RECORDHOLDERID"));
        const QVariant posted = summaries.value(row, QStringLiteral("CF4POSTED"));
        if (holder.isNull() || holder.toLongLong() == userId || !(posted.isNull() || posted.toString().trimmed() == QLatin1String("N")))
            continue;
        return OtherHolder{summaries.text(row, QStringLiteral("RECORDHOLDERNAME")).trimmed(),
                           summaries.text(row, QStringLiteral("RECORDHOLDERIP")).trimmed(),
                           summaries.value(row, QStringLiteral("RECORDHOLDERTIME")).toDateTime()};
    }
    return std::nullopt;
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
    const std::optional<OtherHolder> holder = otherHolder(d.storedSummary(admissionId), d.session.userid);

    d.qry_User.openWhere(kActiveAccounts);
    d.brw_DR.openWhere(kActiveAccounts);
    d.brw_TAV.openWhere(kActivePhysicians);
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
