#pragma once

#include <QtGlobal>
#include <functional>

namespace tav {

class MemTable;
class Query;
class Tdm_1;

// The data sets the medicine record works on, resolved once from the data module, so a misspelt
// name fails when the record is built rather than in front of the ward. The generation reads the
// user's account through its own instances: what it narrows them to is no other
// feature's business.
struct MedicineData {
    // `summaryPostedAsStored` answers whether the admission's CF4 is posted as the database holds
    // it now: the clinical summary's own rule, asked by a write in its transaction. A holder that
    // only reads the record (printing it) has none.
    explicit MedicineData(Tdm_1 &dm, std::function<bool(qint64 admissionId)> summaryPostedAsStored = {});

    // The connection (a save's transaction) and the server's time (stamps).
    Tdm_1 &dm;
    std::function<bool(qint64 admissionId)> summaryPostedAsStored;

    // The working record of the open admission and the pharmacy's charges behind one line.
    MemTable &tb_Drugs;
    MemTable &tb_Charges;
    // The stored lines: written through qry_Drugs; loaded, and joined with their generators'
    // accounts where the loader does not know them.
    Query &qry_Drugs;
    Query &brw_Drugs;
    Query &brw_userdrugs;
    // The line the manual-medicine window is filling in: its own instance of qry_Drugs, which the
    // saves reopen meanwhile.
    Query &meds_Drugs;
    // The generation: the pharmacy's charges and returns with and without a medicine code, the
    // admission's saved lines, the server's time as last read, and the generating user's account,
    // once only when that user generated any line before (the generation's own instances).
    Query &brw_Items;
    Query &brw_ReturnItems;
    Query &brw_RetNoGeneric;
    Query &brw_NoGeneric;
    Query &brw_phicdrugs;
    Query &brw_ServerDateTime;
    Query &generation_generator;
    Query &generation_user1;
    // The hospital's frequencies and routes: the lists and where a new entry is written.
    Query &brw_Frequency;
    Query &brw_Route;
    Query &qry_Freq;
    Query &qry_Route;
    // The medicine library, its code tables and the pharmacy's prices.
    Query &brw_Medicine;
    Query &brw_Generic;
    Query &brw_Salt;
    Query &brw_Strength;
    Query &brw_Form;
    Query &brw_Unit;
    Query &brw_Package;
    Query &brw_Cost;
    Query &brw_MaxCode;
    Query &qry_Medicine;
    // The pharmacy's sales and returns of one item.
    Query &brw_Charges;
    Query &brw_Return;
};

}  // namespace tav
