#pragma once

#include "admission/admissiondata.h"

namespace tav {

class DataSet;

// The data sets the clinical summary editor works on: the admission's documents and what the
// pages, the doctor's orders and the medicine record need beside them, resolved once from the
// data module, so a misspelt name fails when the editor is built rather than in front of a doctor.
struct EditorData : AdmissionData {
    explicit EditorData(Tdm_1 &dm);

    // The doctor's orders: the physicians with a professional fee on the admission (who may
    // request one), the order types, the logged-in user's account.
    Query &brw_PFList;
    MemTable &tb_OrderType;
    Query &brw_user1;
    Query &brw_OrderAuthors;
    // The server's time as the order window stamps it.
    Query &brw_ST;
    Query &brw_Frequency;
    Query &brw_Route;
    Query &brw_DrugCode;
    // The ICD code table the diagnoses are picked from.
    Query &brw_icdcode;
};

}  // namespace tav
