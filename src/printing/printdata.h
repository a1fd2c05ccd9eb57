#pragma once

#include "admission/document.h"

#include <QHash>

namespace tav {

class MemTable;
class Query;
class Tdm_1;

// The data module's data sets the printed forms read and fill, resolved once from the data
// module, so a misspelt name fails when printing starts rather than in front of a doctor.
struct PrintData {
    explicit PrintData(const Tdm_1 &dm);

    // The hospital: its profile (CF4) and its letterhead (the other forms).
    Query &brw_HCI;
    Query &brw_CompanyInfo;
    // The admission: the patient, the list's row, its record and room; the program's users.
    Query &brw_Patient;
    Query &brw_IpdList;
    Query &qry_HospRec;
    Query &qry_RoomRec;
    Query &brw_User;
    // The CF4 row and its print row, the validated orders and the course in the ward they print
    // as, the admission's medicine lines and the printed drugs section.
    Query &qry_RFA;
    MemTable &tb_RFA;
    Query &brw_DocOrder;
    MemTable &tb_DocOrders;
    Query &brw_Drugs;
    MemTable &tb_Drugs;
    MemTable &tb_Meds;
    // The companion documents and the print rows filled from them.
    Query &qry_DisSum;
    Query &qry_OB;
    Query &qry_MedAbs;
    MemTable &tb_MedAbs;
    Query &qry_PCR;
    Query &qry_CF3;
    MemTable &tb_CF3;

    // The data set a document is stored in.
    Query &storedDocument(Document document) const { return *m_stored.value(document); }

private:
    QHash<Document, Query *> m_stored;
};

}  // namespace tav
