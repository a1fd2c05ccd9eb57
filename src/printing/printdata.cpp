/*
 * Looks up, by name and once, the data sets that printing works with, and keeps references to
 * them. The data module stays their owner, so it must outlive this object. Besides the named
 * members a hash maps each document to the query it is stored in, which storedDocument reads.
 */
#include "printing/printdata.h"

#include "admission/document.h"
#include "data/dm1.h"

namespace tav {

PrintData::PrintData(const Tdm_1 &dm)
    : brw_HCI(dm.query(QStringLiteral("brw_HCI"))), brw_CompanyInfo(dm.query(QStringLiteral("brw_CompanyInfo"))),
      brw_Patient(dm.query(QStringLiteral("brw_Patient"))), brw_IpdList(dm.query(QStringLiteral("brw_IpdList"))),
      qry_HospRec(dm.query(QStringLiteral("qry_HospRec"))), qry_RoomRec(dm.query(QStringLiteral("qry_RoomRec"))),
      brw_User(dm.query(QStringLiteral("brw_User"))), qry_RFA(dm.query(QStringLiteral("qry_RFA"))),
      tb_RFA(dm.table(QStringLiteral("tb_RFA"))), brw_DocOrder(dm.query(QStringLiteral("brw_DocOrder"))),
      tb_DocOrders(dm.table(QStringLiteral("tb_DocOrders"))), brw_Drugs(dm.query(QStringLiteral("brw_Drugs"))),
      tb_Drugs(dm.table(QStringLiteral("tb_Drugs"))), tb_Meds(dm.table(QStringLiteral("tb_Meds"))),
      qry_DisSum(dm.query(QStringLiteral("qry_DisSum"))), qry_OB(dm.query(QStringLiteral("qry_OB"))),
      qry_MedAbs(dm.query(QStringLiteral("qry_MedAbs"))), tb_MedAbs(dm.table(QStringLiteral("tb_MedAbs"))),
      qry_PCR(dm.query(QStringLiteral("qry_PCR"))), qry_CF3(dm.query(QStringLiteral("qry_CF3"))), tb_CF3(dm.table(QStringLiteral("tb_CF3")))
{
    // The hash needs an entry for each document a caller may ask for: storedDocument dereferences
    // the looked-up pointer, and a missing key gives null.
    for (Document document : allDocuments())
        m_stored.insert(document, &dm.query(describe(document).storedQuery));
}

}  // namespace tav
