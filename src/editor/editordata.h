#pragma once

#include "admission/cf4rules.h"

#include <functional>

namespace tav {

class DataSet;
class MemTable;
class Query;
class Tdm_1;
struct Session;

// The data sets the clinical summary editor works on, resolved once from the data module, so a
// misspelt name fails when the editor is built rather than in front of a doctor.
struct EditorData {
    explicit EditorData(Tdm_1 &dm);

    Tdm_1 &dm;
    Session &session;
    // The admission as the patient list shows it (its current row).
    Query &brw_IpdList;
    // The CF4 row, the admission's own row (chief complaint), and the record-holder stamp.
    Query &qry_RFA;
    Query &brw_RFA;
    Query &qry_HospRec;
    Query &qry_RecordHolder;
    // Lists the pages offer.
    Query &qry_User;
    Query &brw_DR;
    Query &brw_TAV;
    Query &brw_Patient;
    Query &qry_RoomRec;
    Query &brw_DocOrder;
    // The doctor's orders: the admission's orders, the physicians with a professional fee on the
    // admission (who may request one), the order types, the logged-in user's account.
    Query &qry_DocOrder;
    Query &brw_PFList;
    MemTable &tb_OrderType;
    Query &brw_user1;
    Query &brw_OrderAuthors;
    // The server's time as the order window stamps it.
    Query &brw_ST;
    Query &brw_Frequency;
    Query &brw_Route;
    Query &brw_DrugCode;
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
    // The admission's ICD diagnoses and the ICD code table they are picked from.
    Query &qry_icdrecord;
    Query &brw_icdcode;
    // The working medicine record.
    MemTable &tb_Drugs;

    QList<Query *> companionDocuments() const { return {&qry_DisSum, &qry_OB, &qry_MedAbs, &qry_PCR, &qry_CF3}; }
    QList<Query *> referralDocuments() const { return {&qry_refForm, &qry_refLetter}; }

    // Reads the admission's CF4 row as stored into brw_RFA (empty when it has none).
    Query &storedSummary(qint64 admissionId);
    // Whether the admission's CF4 is posted as the database holds it now (a write checks it in
    // its transaction: another workstation may have posted it since it was read).
    bool summaryPostedAsStored(qint64 admissionId);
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
