/*
 * Carries an admission's clinical summary from opening through storing to release, and tracks
 * which rows hold changes not stored yet. openPatient sets refid, reads the lists and puts the
 * CF4, admission and companion rows in edit or insert; the later steps work on that refid and
 * those shared data sets. storeSummary writes the CF4 row together with a changed admission row
 * and remembers whose stamp it left, which releaseRecordHolder needs to clear it again. Unstored
 * changes are found by comparing a row with the copy of its values taken by markStored, so that
 * copy has to be renewed after a store or a reread.
 */
#include "editor/editorstate.h"

#include "data/conditions.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "data/typedtext.h"
#include "editor/editordata.h"
#include "medicines/medicinesave.h"

namespace tav {

namespace {

const QString kHeldByAnotherUser =
    listedCondition({"qry_RecordHolder"}, QStringLiteral("WHERE HOSPITALRECORDID = :id AND (RECORDHOLDERID <> :user AND RECORDHOLDERID IS "
                                                         "NOT NULL) AND (CF4POSTED = 'N' OR CF4POSTED IS NULL)"));
// Opening requires an admission that is not cancelled; the rereads after a store or a refusal use
// kAdmissionRow, which does not look at that.
const QString kLiveAdmissionRow = listedCondition({"qry_HospRec"}, QStringLiteral("WHERE H.ID = :id AND H.CANCELLED = 'N'"));
const QString kActiveAccounts = listedCondition({"qry_User", "brw_DR"}, QStringLiteral("WHERE CANCELLED = 'N'"));
const QString kActivePhysicians = listedCondition({"brw_TAV"}, QStringLiteral("WHERE PFID > 0 AND CANCELLED = 'N'"));
const QString kPatientOfAdmission = listedCondition({"brw_Patient"}, QStringLiteral("WHERE D.ID = :id"));
const QString kRoomsOfAdmission = listedCondition({"qry_RoomRec"}, QStringLiteral("WHERE HIS_ROOMRECORD.HOSPITALRECORDID = :id"));
const QString kLiveOrdersOfAdmission = listedCondition({"brw_DocOrder"}, QStringLiteral("where CANCELLED = 'N' and HOSPITALRECNO = :id"));
const QString kSummaryById = listedCondition({"qry_RFA"}, QStringLiteral("WHERE ID = :id"));

const QString kId = QStringLiteral(":id");

QVariantMap admission(qint64 id)
{
    return {{kId, id}};
}

// Opens a data set on one admission and puts its row in edit, when there is one.
void openForEditing(Query &query, const QString &condition, qint64 admissionId)
{
    query.openWhere(condition, admission(admissionId));
    if (query.hasCurrentRow())
        query.edit();
}

const QString kCompanionCondition =
    listedCondition({"qry_DisSum", "qry_OB", "qry_MedAbs", "qry_PCR", "qry_CF3"}, QStringLiteral("WHERE HOSPRECID = :id"));
const QString kSummaryOfAdmission = listedCondition({"qry_RFA", "qry_RecordHolder"}, QStringLiteral("WHERE HOSPITALRECORDID = :id"));
const QString kAdmissionRow = listedCondition({"qry_HospRec"}, QStringLiteral("WHERE H.ID = :id"));

}  // namespace

std::optional<OtherHolder> EditorState::openPatient(qint64 admissionId)
{
    EditorData &d = m_data;
    const qint64 user = d.session.userid;
    // Someone else's stamp on the unposted summary: shown, never a reason to refuse.
    d.qry_RecordHolder.openWhere(kHeldByAnotherUser, {{kId, admissionId}, {QStringLiteral(":user"), user}});
    std::optional<OtherHolder> holder;
    // No row here means that nobody else holds the unposted summary, and the result stays empty.
    if (!d.qry_RecordHolder.isEmpty()) {
        holder = OtherHolder{d.qry_RecordHolder.text(QStringLiteral("RECORDHOLDERNAME")).trimmed(),
                             d.qry_RecordHolder.text(QStringLiteral("RECORDHOLDERIP")).trimmed(),
                             d.qry_RecordHolder.field(QStringLiteral("RECORDHOLDERTIME")).toDateTime()};
    }

    d.qry_User.openWhere(kActiveAccounts);
    d.brw_DR.openWhere(kActiveAccounts);
    d.brw_TAV.openWhere(kActivePhysicians);
    // Fills brw_RFA, which decides further down whether the admission already has a summary or
    // gets a new one.
    d.storedSummary(admissionId);
    d.brw_Patient.openWhere(kPatientOfAdmission, admission(admissionId));
    d.qry_RoomRec.openWhere(kRoomsOfAdmission, admission(admissionId));
    d.brw_DocOrder.openWhere(kLiveOrdersOfAdmission, admission(admissionId));
    d.brw_Frequency.openWhere(kNamedEntriesCondition);
    d.brw_Route.openWhere(kNamedEntriesCondition);
    d.brw_DrugCode.refresh();
    openForEditing(d.qry_HospRec, kLiveAdmissionRow, admissionId);

    // Must be set before openCompanionDocuments, which reads its rows by refid.
    refid = admissionId;
    if (d.brw_RFA.isEmpty()) {
        // The data set is opened on ID 0 so that it is open for the append, without reading this
        // admission's data.
        d.qry_RFA.openWhere(kSummaryById, admission(0));
        d.qry_RFA.append();
        d.qry_RFA.setField(QStringLiteral("OBAPPLICABLE"), QStringLiteral("Y"));
        openCompanionDocuments();
        // Only a CF3 that was just appended gets this default; a stored one keeps its value.
        if (d.qry_CF3.state() == DataSetState::Insert)
            d.qry_CF3.setField(QStringLiteral("DEVORIENTATION"), QStringLiteral("N"));
    } else {
        // Read by the ID found in brw_RFA, so the editor works on the very row that the check
        // found.
        d.qry_RFA.openWhere(kSummaryById, admission(d.brw_RFA.field(QStringLiteral("ID")).toLongLong()));
        if (d.qry_RFA.hasCurrentRow())
            d.qry_RFA.edit();
        openCompanionDocuments();
    }
    // Copies from the patient opened before must not be compared with the new rows.
    m_storedRows.clear();
    // Taken after the defaults are set, so a fresh row with only its defaults does not count as
    // changed. The referral documents get no copy here.
    for (Query *document : QList<Query *>{&d.qry_RFA, &d.qry_HospRec} + d.companionDocuments())
        markStored(*document);
    return holder;
}

void EditorState::openCompanionDocuments()
{
    // A document the admission has not got yet starts as a new row, stored when first shown.
    for (Query *document : m_data.companionDocuments()) {
        openForEditing(*document, kCompanionCondition, refid);
        if (!document->hasCurrentRow())
            document->append();
    }
}

// Stores the CF4 row and, when it changed, the admission's row. The result tells whether the
// summary was created or continued an existing one. Throws RecordChangedError when there is no row
// left to write.
EditorState::Stored EditorState::storeSummary(const QString &workstationAddress)
{
    EditorData &d = m_data;
    Query &cf4 = d.qry_RFA;
    // One server time serves every stamp of this store and is kept in serverTime.
    const QDateTime now = d.dm.serverTime();
    serverTime = now;
    bool creating = cf4.state() == DataSetState::Insert;
    if (creating)
        continueSummaryCreatedElsewhere();
    // Asked again because the call above may have swapped the new row for one stored elsewhere.
    // The store is then an update: it sets UPDATEDBY, leaves CREATEDBY alone and returns Updated.
    creating = cf4.state() == DataSetState::Insert;
    // The row to continue may have vanished between finding it and reading it.
    if (!cf4.hasCurrentRow())
        throw RecordChangedError();
    cf4.edit();
    const qint64 user = d.session.userid;
    // A posted summary is final: a store only names who holds it.
    if (!d.isPosted()) {
        if (creating) {
            cf4.setField(QStringLiteral("CREATEDBY"), user);
            cf4.setField(QStringLiteral("CREATEDDATETIME"), now);
        } else {
            cf4.setField(QStringLiteral("UPDATEDBY"), user);
            cf4.setField(QStringLiteral("UPDATEDDATETIME"), now);
        }
        // The printed form reads these copies.
        for (const auto &[from, to] :
             {std::pair{"SYSTOLIC", "SYSTOLICBP"}, {"DIALOTIC", "DIASTOLICBP"}, {"PAIN_SITE", "PAINOTH"}, {"SKINMUSCLES", "SKINDECMO"}})
            cf4.setField(QLatin1String(to), cf4.field(QLatin1String(from)));
        cf4.setField(QStringLiteral("HOSPITALRECORDID"), refid);
        // Composed from the row as it stands now, so it has to follow the edits it draws on.
        cf4.setField(QStringLiteral("PERTINENTMEDHISTORY"), cf4::composedPastHistory(d.cf4Row()));
    }
    cf4.setField(QStringLiteral("RECORDHOLDERID"), user);
    // The stamp's column is narrower than an account's name.
    cf4.setField(QStringLiteral("RECORDHOLDERNAME"),
                 cutToLength(d.session.username, Schema::textWidth(QStringLiteral("HIS_PHICCF4"), QStringLiteral("RECORDHOLDERNAME"))));
    cf4.setField(QStringLiteral("RECORDHOLDERIP"), workstationAddress);
    cf4.setField(QStringLiteral("RECORDHOLDERTIME"), now);
    // Both rows are posted before the check below, which asks the admission's data set whether it
    // has something to write.
    cf4.post();
    d.qry_HospRec.post();
    // Another workstation may have posted it since it was read: then nothing is written. The
    // CF4 row alone is one statement; with the chief complaint it is two that stand together.
    const QStringList reliedOn{QStringLiteral("CF4POSTED")};
    if (d.qry_HospRec.hasPendingUpdates()) {
        Transaction transaction(d.dm.db_1());
        cf4.applyUpdates(reliedOn);
        d.qry_HospRec.applyUpdates();
        transaction.commit();
    } else {
        cf4.applyUpdates(reliedOn);
    }
    // Set only after the writes went through; a refused store leaves the earlier value.
    m_stampedBy = user;
    // Posting ended the edit of the admission's row, so it is read and put in edit again, and its
    // comparison copy is renewed.
    openForEditing(d.qry_HospRec, kAdmissionRow, refid);
    markStored(d.qry_HospRec);
    return creating ? Stored::Created : Stored::Updated;
}

void EditorState::continueSummaryCreatedElsewhere()
{
    // Another workstation may have opened the same admission a moment earlier: its row is the
    // admission's summary, and what this one holds goes on in it.
    EditorData &d = m_data;
    // With no stored row the new one stays in insert, and the caller creates the summary.
    if (d.storedSummary(refid).isEmpty())
        return;
    Query &cf4 = d.qry_RFA;
    carryOverInto(cf4, [&] {
        // The appended row is dropped before the stored one is opened, or it would still be
        // waiting as a second summary. Its values were copied by carryOverInto beforehand.
        cf4.cancel();
        openForEditing(cf4, kSummaryById, d.brw_RFA.field(QStringLiteral("ID")).toLongLong());
    });
}

void EditorState::reloadSummary()
{
    // storeSummary rereads only the admission's row; the CF4 row and its comparison copy are
    // renewed here, by admission, so a summary that was just created is found too.
    openForEditing(m_data.qry_RFA, kSummaryOfAdmission, refid);
    markStored(m_data.qry_RFA);
}

void EditorState::reloadAfterRefusal()
{
    // Both rows go back to what the database holds, so edits the refused store left in them are
    // lost.
    reloadSummary();
    openForEditing(m_data.qry_HospRec, kAdmissionRow, refid);
    markStored(m_data.qry_HospRec);
}

// Clears the holder stamp this workstation left on the admission's summary. It works through
// qry_RecordHolder, so the CF4 row being edited is not touched.
void EditorState::releaseRecordHolder(const QString &workstationAddress)
{
    const QString holderId = QStringLiteral("RECORDHOLDERID");
    const QString holderAddress = QStringLiteral("RECORDHOLDERIP");
    Query &holder = m_data.qry_RecordHolder;
    holder.openWhere(kSummaryOfAdmission, admission(refid));
    for (holder.first(); !holder.eof(); holder.next()) {
        // User and address must both match: the same user at a second workstation keeps that one's
        // stamp. The address is compared trimmed on the stored side only, so the argument has to
        // come without padding.
        const bool ours = !holder.field(holderId).isNull() && holder.field(holderId).toLongLong() == m_stampedBy &&
                          holder.text(holderAddress).trimmed() == workstationAddress;
        if (!ours)
            continue;
        holder.edit();
        for (const QString &column : {holderId, QStringLiteral("RECORDHOLDERNAME"), holderAddress, QStringLiteral("RECORDHOLDERTIME")})
            holder.setField(column, QVariant());
        holder.post();
    }
    try {
        // The update relies on the holder and address just read, so a stamp changed in between is
        // not cleared.
        holder.applyUpdates({holderId, holderAddress});
    } catch (const RecordChangedError &) {
        // Another workstation holds it now: its stamp stays.
        holder.close();
    }
}

// Writes the chosen name into the CF4 row and stores it at once, without waiting for storeSummary.
// False means the ID is not in the list or there is no CF4 row, and nothing was written.
bool EditorState::chooseTav(const QVariant &tavId)
{
    const int row = m_data.brw_TAV.find(QStringLiteral("ID"), tavId);
    if (row < 0 || !m_data.qry_RFA.hasCurrentRow())
        return false;
    Query &cf4 = m_data.qry_RFA;
    cf4.edit();
    cf4.setField(QStringLiteral("TAVNAME"), m_data.brw_TAV.value(row, QStringLiteral("NAME")));
    cf4.post();
    // A posting by another workstation since the row was read makes this store fail instead of
    // changing a posted summary.
    cf4.applyUpdates({QStringLiteral("CF4POSTED")});
    // Posting ended the edit, so the row is opened for editing again before its copy is renewed.
    cf4.edit();
    markStored(cf4);
    return true;
}

std::vector<QVariant> EditorState::rowValues(const Query &document) const
{
    std::vector<QVariant> values;
    // A missing row gives an empty list, so a row that appears or disappears later also differs
    // from its copy.
    if (!document.hasCurrentRow())
        return values;
    for (int field = 0; field < document.fieldCount(); ++field) {
        // Calculated fields are skipped: their values can change with other data sets while
        // nothing in the row was edited.
        if (!document.isCalculated(field))
            values.push_back(document.value(document.recNo(), field));
    }
    return values;
}

void EditorState::markStored(Query &document)
{
    // Replaces an earlier copy of the same data set, which is told apart by its address.
    m_storedRows.insert(&document, rowValues(document));
}

QList<Query *> EditorState::documentsWithUnstoredChanges() const
{
    QList<Query *> documents;
    // A posted summary is final, so differences in its row are not reported as something to store.
    if (!m_data.isPosted())
        documents << &m_data.qry_RFA;
    documents << &m_data.qry_HospRec << m_data.companionDocuments() << m_data.referralDocuments();
    QList<Query *> changed;
    for (Query *document : documents) {
        const auto stored = m_storedRows.constFind(document);
        // A data set without a copy is passed over. A value changed from "a" to "b" is reported,
        // and typing "a" again makes the row count as unchanged.
        if (stored != m_storedRows.constEnd() && rowValues(*document) != *stored)
            changed << document;
    }
    return changed;
}

}  // namespace tav
