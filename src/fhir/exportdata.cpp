/*
 * Looks up nine data sets by name in the data module and takes the tenth, the notice, from the
 * report holder.
 */
#include "fhir/exportdata.h"

#include "data/dm1.h"
#include "printing/fReport.h"

namespace tav::fhir {

// Binds references and copies no rows, so readers see whatever the sets hold at that moment.
ExportData::ExportData(Tdm_1 &dm, Tf_Report &reports)
    : brw_HCI(dm.query(QStringLiteral("brw_HCI"))), brw_Patient(dm.query(QStringLiteral("brw_Patient"))),
      brw_IpdList(dm.query(QStringLiteral("brw_IpdList"))), qry_RFA(dm.query(QStringLiteral("qry_RFA"))),
      qry_icdrecord(dm.query(QStringLiteral("qry_icdrecord"))), tb_RFA(dm.table(QStringLiteral("tb_RFA"))),
      tb_DocOrders(dm.table(QStringLiteral("tb_DocOrders"))), tb_Meds(dm.table(QStringLiteral("tb_Meds"))),
      tb_Drugs(dm.table(QStringLiteral("tb_Drugs"))), tb_medicine(reports.tb_medicine())
{}

}  // namespace tav::fhir
