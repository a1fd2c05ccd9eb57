/*
 * Ties the printed forms to their data. Construction opens the way to three data sets of the
 * holder's own connection and builds eight report definitions, which refer to data only by names
 * such as db_Patient. reportData then pairs those names with addresses: nineteen entries point
 * into the data module through PrintData, three at this holder's own letter, form and notice.
 */
#include "printing/fReport.h"

#include "data/dm1.h"
#include "printing/printdata.h"
#include "printing/reports/reports.h"

namespace tav {

// Members are initialised in the order the class declares them: m_datasets takes m_db, and the
// three references at the end are looked up in m_datasets, so that order must stay.
Tf_Report::Tf_Report()
    : m_db(QStringLiteral("f_Report.db_1")), m_datasets(DatasetDefinition::Owner::ReportHolder, m_db), m_cf4(report::makeCF4Report()),
      m_ds(report::makeDSReport()), m_medAbs(report::makeMedAbsReport()), m_pcr(report::makePCRReport()), m_ob(report::makeOBReport()),
      m_cf3(report::makeCF3Report()), m_refForm(report::makeRefFormReport()), m_refLetter(report::makeRefLetterReport()),
      m_letter(m_datasets.query(QStringLiteral("brw_refLetter"))), m_form(m_datasets.table(QStringLiteral("tb_refForm"))),
      m_notice(m_datasets.table(QStringLiteral("tb_medicine")))
{}

// The entries hold addresses, not rows, so the data module and this holder must outlive the
// result. db_DocOrder and db_DocOrderCont share one table and therefore one set of rows.
report::ReportData Tf_Report::reportData(const Tdm_1 &dm) const
{
    const PrintData &data = dm.holder<PrintData>();
    // The report data sets the forms name, and the data sets they show.
    return {{QStringLiteral("db_HCI"), &data.brw_HCI},
            {QStringLiteral("db_Patient"), &data.brw_Patient},
            {QStringLiteral("db_IPD"), &data.brw_IpdList},
            {QStringLiteral("db_RFA"), &data.tb_RFA},
            {QStringLiteral("db_RFA1"), &data.qry_RFA},
            {QStringLiteral("db_DocOrder"), &data.tb_DocOrders},
            {QStringLiteral("db_DocOrderCont"), &data.tb_DocOrders},
            {QStringLiteral("db_Drugs"), &data.tb_Meds},
            {QStringLiteral("db_HospRec"), &data.qry_HospRec},
            {QStringLiteral("db_DS"), &data.qry_DisSum},
            {QStringLiteral("ds_OB"), &data.qry_OB},
            {QStringLiteral("db_MedAbs1"), &data.qry_MedAbs},
            {QStringLiteral("db_MedAbstract"), &data.tb_MedAbs},
            {QStringLiteral("db_PCR"), &data.qry_PCR},
            {QStringLiteral("db_CF3"), &data.qry_CF3},
            {QStringLiteral("db_CF31"), &data.tb_CF3},
            {QStringLiteral("ds_Room"), &data.qry_RoomRec},
            {QStringLiteral("db_User"), &data.brw_User},
            {QStringLiteral("db_Hospital"), &data.brw_CompanyInfo},
            {QStringLiteral("frxDBDataset1"), &m_notice},
            {QStringLiteral("db_refLetter"), &m_letter},
            {QStringLiteral("db_tb_refForm"), &m_form}};
}

}  // namespace tav
