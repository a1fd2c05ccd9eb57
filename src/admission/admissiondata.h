#pragma once

#include "admission/cf4rules.h"
#include "admission/document.h"

#include <functional>
#include <optional>

namespace tav {

class MemTable;
class Query;
class Tdm_1;
struct Session;

// The data sets of one admission's documents (the CF4 row, the admission's own row, the companion
// and referral documents and what they are composed from), resolved once from the data module, so
// a misspelt name fails when the holder is built rather than in front of a doctor. The editor,
// printing and the electronic CF4 read and fill an admission's documents through it.
struct AdmissionData {
    explicit AdmissionData(Tdm_1 &dm);

    Tdm_1 &dm;
    Session &session;
    // The admission as the patient list shows it (its current row).
    Query &brw_IpdList;
    // The CF4 row, the admission's CF4 row as stored, the admission's own row (chief complaint),
    // and the record-holder stamp.
    Query &qry_RFA;
    Query &brw_RFA;
    Query &qry_HospRec;
    Query &qry_RecordHolder;
    // The accounts, the physicians and the TAVs; the patient, the rooms and the admission's live
    // orders as the pages and the companion documents show them.
    Query &qry_User;
    Query &brw_DR;
    Query &brw_TAV;
    Query &brw_Patient;
    Query &qry_RoomRec;
    Query &brw_DocOrder;
    // The admission's live orders, being edited by the orders page; the course in the ward.
    Query &qry_DocOrder;
    // The companion documents, in the order opening appends them, and the referral documents.
    Query &qry_DisSum;
    Query &qry_OB;
    Query &qry_MedAbs;
    Query &qry_PCR;
    Query &qry_CF3;
    Query &qry_refForm;
    Query &qry_refLetter;
    // The referral documents' stored rows as found by admission, the hospital profile, and the
    // orders the letter's course in the ward lists.
    Query &brw_refForm;
    Query &brw_refLetter;
    Query &brw_syscompanylist;
    Query &brw_docorders;
    // The admission's ICD diagnoses.
    Query &qry_icdrecord;
    // The working medicine record.
    MemTable &tb_Drugs;

    QList<Query *> companionDocuments() const { return {&qry_DisSum, &qry_OB, &qry_MedAbs, &qry_PCR, &qry_CF3}; }
    QList<Query *> referralDocuments() const { return {&qry_refForm, &qry_refLetter}; }
    // The row the editor edits of a document.
    Query &documentRow(Document document) const;
    // The document whose row that is; none for a row of no document.
    std::optional<Document> documentOf(const Query &row) const;

    // Reads the admission's CF4 row as stored into brw_RFA (empty when it has none).
    Query &storedSummary(qint64 admissionId);
    // Whether the admission's CF4 is posted as the database holds it now (a write checks it in
    // its transaction: another workstation may have posted it since it was read).
    bool summaryPostedAsStored(qint64 admissionId);
    // Reads the admission's orders that are not cancelled, in the order they were written.
    void readLiveOrders(qint64 admissionId);
    // The CF4 row's values for the rules, with the admission's chief complaint under its own
    // column name.
    cf4::RowValue cf4Row() const;
    bool isPosted() const;
};

// Reads a row again (`reread`) and puts back into it what it held before: its stored columns that
// have a value, its ID aside. What this workstation was writing goes on in the row another one
// created meanwhile.
void carryOverInto(Query &row, const std::function<void()> &reread);

// Whether the row's current values differ from those it was read with anywhere but in the
// stamp columns named (who and when): a row that holds none is not written, nor stamped again.
bool holdsValueChanges(const Query &row, const QStringList &stampColumns);

}  // namespace tav
