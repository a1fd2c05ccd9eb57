#pragma once

namespace tav {

class Database;
class MemTable;
class Query;
class Tdm_1;
struct Session;

// The data sets the patient list, the login, the unposting and the start-up work on, resolved
// once from the data module, so a misspelt name fails when the program starts rather than in
// front of a doctor.
struct ListData {
    explicit ListData(Tdm_1 &dm);

    Database &db_1;
    Session &session;
    // The patient list, the CF4 states of its admissions, and the session's access to the list.
    Query &brw_IpdList;
    Query &brw_CF4States;
    MemTable &tb_TempID;
    // Unposting: the CF4 row and the admission's posting copy.
    Query &qry_RFA;
    Query &qry_PatRec;
    // The login's active accounts, and the account whose password is changed.
    Query &brw_User;
    Query &qry_User;
    // The hospital profile that titles the main window.
    Query &brw_CompanyInfo;
};

}  // namespace tav
