#include "editor/editorstate.h"

#include "admission/companion.h"
#include "admission/referral.h"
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

#include <QScopedValueRollback>
#include <utility>

namespace tav {

namespace {

const QString kSummaryById = listedCondition({"qry_RFA"}, QStringLiteral("WHERE ID = :id"));

const QString kIdField = QStringLiteral("ID");

// Who created, last changed and holds the CF4 row, and when: written by every store, never a
// value of the summary itself.
const QStringList kStampColumns{"CREATEDBY",      "CREATEDDATETIME",  "UPDATEDBY",      "UPDATEDDATETIME",
                                "RECORDHOLDERID", "RECORDHOLDERNAME", "RECORDHOLDERIP", "RECORDHOLDERTIME"};
// The copies the printed form reads, each of the column it copies.
constexpr std::pair<const char *, const char *> kPrintedCopies[] = {
    {"SYSTOLIC", "SYSTOLICBP"}, {"DIALOTIC", "DIASTOLICBP"}, {"PAIN_SITE", "PAINOTH"}, {"SKINMUSCLES", "SKINDECMO"}};

// Whether every store makes the column again from the row's other values.
bool isComputed(const QString &column)
{
    for (const auto &[from, to] : kPrintedCopies) {
        if (column == QLatin1String(to))
            return true;
    }
    return column == QLatin1String("PERTINENTMEDHISTORY") || column == QLatin1String("HOSPITALRECORDID");
}

const QString kSummaryOfAdmission = listedCondition({"qry_RFA", "qry_RecordHolder"}, QStringLiteral("WHERE HOSPITALRECORDID = :id"));
const QString kAdmissionRow = listedCondition({"qry_HospRec"}, QStringLiteral("WHERE H.ID = :id"));

}  // namespace

std::optional<OtherHolder> EditorState::openPatient(qint64 admissionId)
{
    EditorData &d = m_data;
    const std::optional<OtherHolder> holder = admission::openForEditing(d, admissionId);
    // The lists the medicine record offers.
    d.brw_Frequency.openWhere(kNamedEntriesCondition);
    d.brw_Route.openWhere(kNamedEntriesCondition);
    d.brw_DrugCode.refresh();
    refid = admissionId;
    m_storedRows.clear();
    m_stampedAt = QDateTime();
    for (Query *document : QList<Query *>{&d.qry_RFA, &d.qry_HospRec} + d.companionDocuments())
        markStored(*document);
    m_summaryAsOpened = true;
    return holder;
}

void EditorState::showDocument(Document document)
{
    m_report = document;
    m_saved = false;
    m_saveButtonStoredLast = false;
}

void EditorState::whileShowing(const std::function<void()> &show)
{
    const QScopedValueRollback showing(m_isShow, true);
    show();
}

EditorState::Stored EditorState::storeSummary(const QString &workstationAddress)
{
    EditorData &d = m_data;
    Query &cf4 = d.qry_RFA;
    const bool asOpened = std::exchange(m_summaryAsOpened, false);
    m_storedAsOpened = false;
    const QDateTime now = d.dm.serverTime();
    serverTime = now;
    if (cf4.hasCurrentRow() && cf4.field(kIdField).isNull())
        continueSummaryCreatedElsewhere();
    if (!cf4.hasCurrentRow())
        throw RecordChangedError();
    // A row never stored (a first store that failed included) is created by this store. The
    // opening's own store writes onto the row the opening has just read; a later one onto the
    // row as stored now.
    const bool creating = cf4.field(kIdField).isNull();
    if (!creating && !asOpened)
        rebaseSummaryOnStoredRow();
    cf4.edit();
    const qint64 user = d.session.userid;
    // A posted summary is final: a store only names who holds it.
    if (!d.isPosted()) {
        // The printed form reads these copies.
        for (const auto &[from, to] : kPrintedCopies)
            cf4.setField(QLatin1String(to), cf4.field(QLatin1String(from)));
        cf4.setField(QStringLiteral("HOSPITALRECORDID"), refid);
        cf4.setField(QStringLiteral("PERTINENTMEDHISTORY"), cf4::composedPastHistory(d.cf4Row()));
        if (creating) {
            cf4.setField(QStringLiteral("CREATEDBY"), user);
            cf4.setField(QStringLiteral("CREATEDDATETIME"), now);
        } else if (holdsValueChanges(cf4, kStampColumns)) {
            cf4.setField(QStringLiteral("UPDATEDBY"), user);
            cf4.setField(QStringLiteral("UPDATEDDATETIME"), now);
        }
    }
    // The write relies on the row still being unposted and on every value it changes still
    // holding what was read just now.
    QStringList reliedOn{QStringLiteral("CF4POSTED")};
    for (const QString &column : cf4.changedFields()) {
        if (!kStampColumns.contains(column) && !reliedOn.contains(column))
            reliedOn << column;
    }
    cf4.setField(QStringLiteral("RECORDHOLDERID"), user);
    // The stamp's column is narrower than an account's name.
    cf4.setField(QStringLiteral("RECORDHOLDERNAME"),
                 cutToLength(d.session.username, Schema::textWidth(QStringLiteral("HIS_PHICCF4"), QStringLiteral("RECORDHOLDERNAME"))));
    cf4.setField(QStringLiteral("RECORDHOLDERIP"), workstationAddress);
    cf4.setField(QStringLiteral("RECORDHOLDERTIME"), now);
    cf4.post();
    d.qry_HospRec.post();
    // The CF4 row alone is one statement; with the chief complaint it is two that stand together.
    const bool admissionWritten = d.qry_HospRec.hasPendingUpdates();
    if (admissionWritten) {
        Transaction transaction(d.dm.db_1());
        cf4.applyUpdates(reliedOn);
        d.qry_HospRec.applyUpdates();
        transaction.commit();
    } else {
        cf4.applyUpdates(reliedOn);
    }
    m_stampedBy = user;
    // The opening's own store of the row it read leaves both rows as the opening read them, with
    // what this store wrote: reading them again would read the same.
    m_storedAsOpened = asOpened && !creating;
    if (m_storedAsOpened && !admissionWritten) {
        if (d.qry_HospRec.hasCurrentRow())
            d.qry_HospRec.edit();
    } else {
        admission::openRowForEditing(d.qry_HospRec, kAdmissionRow, refid);
    }
    markStored(d.qry_HospRec);
    return creating ? Stored::Created : Stored::Updated;
}

void EditorState::rebaseSummaryOnStoredRow()
{
    // What this workstation changed, and what it had read there, before the row is read again.
    Query &cf4 = m_data.qry_RFA;
    cf4.post();
    QVariantMap typed;
    QVariantMap read;
    for (const QString &column : cf4.changedFields()) {
        if (kStampColumns.contains(column) || isComputed(column))
            continue;  // stamped or made again at this store
        typed.insert(column, cf4.field(column));
        read.insert(column, cf4.originalField(column));
    }
    const bool postedAsRead = cf4::isPosted([&cf4](const QString &column) { return cf4.originalField(column); });
    admission::openRowForEditing(cf4, kSummaryById, cf4.field(kIdField).toLongLong());
    if (!cf4.hasCurrentRow() || (!postedAsRead && m_data.isPosted()))
        throw RecordChangedError();
    bool overwrites = false;
    for (auto it = typed.constBegin(); it != typed.constEnd(); ++it) {
        const Column *column = cf4.column(cf4.fieldIndex(it.key()));
        const QVariant stored = cf4.field(it.key());
        overwrites = overwrites || (!isSameValue(stored, read.value(it.key()), column) && !isSameValue(stored, it.value(), column));
        cf4.setField(it.key(), it.value());
    }
    if (overwrites) {
        cf4.post();
        cf4.edit();
        throw SummaryChangedElsewhere(accountName(cf4.field(QStringLiteral("UPDATEDBY"))),
                                      cf4.field(QStringLiteral("UPDATEDDATETIME")).toDateTime());
    }
}

QString EditorState::accountName(const QVariant &accountId) const
{
    const Query &accounts = m_data.qry_User;
    const int row = accountId.isNull() || !accounts.isOpen() ? -1 : accounts.find(kIdField, accountId);
    return row < 0 ? QString() : accounts.text(row, QStringLiteral("NAME")).trimmed();
}

void EditorState::continueSummaryCreatedElsewhere()
{
    // Another workstation may have opened the same admission a moment earlier: its row is the
    // admission's summary, and what this one holds goes on in it.
    EditorData &d = m_data;
    if (d.storedSummary(refid).isEmpty())
        return;
    Query &cf4 = d.qry_RFA;
    carryOverInto(cf4, [&] {
        cf4.cancel();
        admission::openRowForEditing(cf4, kSummaryById, d.brw_RFA.field(QStringLiteral("ID")).toLongLong());
    });
}

void EditorState::reloadSummary()
{
    Query &cf4 = m_data.qry_RFA;
    admission::openRowForEditing(cf4, kSummaryOfAdmission, refid);
    markStored(cf4);
    // The stamp this workstation's last store left, as the server keeps it.
    if (cf4.hasCurrentRow() && cf4.field(QStringLiteral("RECORDHOLDERID")).toLongLong() == m_stampedBy)
        m_stampedAt = cf4.field(QStringLiteral("RECORDHOLDERTIME")).toDateTime();
}

void EditorState::settleStoredSummary()
{
    if (!std::exchange(m_storedAsOpened, false)) {
        reloadSummary();
        return;
    }
    Query &cf4 = m_data.qry_RFA;
    cf4.edit();
    markStored(cf4);
    m_stampedAt = cf4.field(QStringLiteral("RECORDHOLDERTIME")).toDateTime();
}

void EditorState::reloadAfterRefusal()
{
    reloadSummary();
    admission::openRowForEditing(m_data.qry_HospRec, kAdmissionRow, refid);
    markStored(m_data.qry_HospRec);
}

void EditorState::releaseRecordHolder(const QString &workstationAddress)
{
    const QString holderId = QStringLiteral("RECORDHOLDERID");
    const QString holderAddress = QStringLiteral("RECORDHOLDERIP");
    const QString holderTime = QStringLiteral("RECORDHOLDERTIME");
    Query &holder = m_data.qry_RecordHolder;
    holder.openWhere(kSummaryOfAdmission, admission::admissionParameter(refid));
    for (holder.first(); !holder.eof(); holder.next()) {
        // This workstation's own stamp, as its last store left it: the same account at another
        // workstation with the same address (a shared terminal) stamps another time.
        const bool ours = !holder.field(holderId).isNull() && holder.field(holderId).toLongLong() == m_stampedBy &&
                          holder.text(holderAddress).trimmed() == workstationAddress && m_stampedAt.isValid() &&
                          holder.field(holderTime).toDateTime() == m_stampedAt;
        if (!ours)
            continue;
        holder.edit();
        for (const QString &column : {holderId, QStringLiteral("RECORDHOLDERNAME"), holderAddress, holderTime})
            holder.setField(column, QVariant());
        holder.post();
    }
    try {
        // The write itself checks that the stamp is still the one read.
        holder.applyUpdates({holderId, holderAddress, holderTime});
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

void EditorState::openReferralDocuments()
{
    referral::GETREFFERALRECORD(m_data, refid);
    for (Query *document : m_data.referralDocuments())
        markStored(*document);
}

QStringList EditorState::fillReferralColumns(Document document, const QString &receivingPhysician)
{
    Query &row = m_data.documentRow(document);
    // The columns the editor fills are no edit of the user's: a document only looked at is not
    // one to ask about when the editor closes.
    const bool untouched = !documentsWithUnstoredChanges().contains(&row);
    const QStringList shortened = document == Document::ReferralForm
                                      ? referral::fillFormColumns(m_data, refid, receivingPhysician, serverTime)
                                      : referral::fillLetterColumns(m_data, refid, serverTime);
    if (untouched)
        markStored(row);
    return shortened;
}

void EditorState::reopenDischargeSummary()
{
    Query &summary = m_data.qry_DisSum;
    if (documentsWithUnstoredChanges().contains(&summary))
        companion::SaveCompanionDocument(m_data, refid, Document::DischargeSummary);
    else
        companion::reopenDocument(summary, refid);
    markStored(summary);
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
    if (!m_data.isPosted())
        documents << &m_data.qry_RFA;
    documents << &m_data.qry_HospRec << m_data.companionDocuments() << m_data.referralDocuments();
    QList<Query *> changed;
    for (Query *document : documents) {
        if (!document->hasCurrentRow())
            continue;
        // A stored row against what it was read with (every store reads it again); a new one
        // against what the editor started it with.
        if (!document->field(kIdField).isNull()) {
            if (!document->changedFields().isEmpty())
                changed << document;
            continue;
        }
        const auto started = m_storedRows.constFind(document);
        if (started != m_storedRows.constEnd() && rowValues(*document) != *started)
            changed << document;
    }
    return changed;
}

}  // namespace tav
