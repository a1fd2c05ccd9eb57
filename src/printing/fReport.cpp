/*
 * Builds the printable reports once and ties them to live data on request. The constructor makes
 * the eight report layouts; reportData() then maps the data set names used in their field
 * references to data sets of the data module and of this holder. The map holds addresses, so it
 * may be used only while the data module and this object both exist.
 */
#include "printing/fReport.h"

#include "data/dm1.h"
#include "printing/reports/reports.h"

namespace tav {

// Members are initialised in the order the header declares them, not the order written here.
// m_datasets is given m_db, so m_db must stay declared before it. No connection is opened here;
// connect() does that.
Tf_Report::Tf_Report()
    : m_db(QStringLiteral("f_Report.db_1")), m_datasets(DatasetDefinition::Owner::ReportHolder, m_db), m_cf4(report::makeCF4Report()),
      m_ds(report::makeDSReport()), m_medAbs(report::makeMedAbsReport()), m_pcr(report::makePCRReport()), m_ob(report::makeOBReport()),
      m_cf3(report::makeCF3Report()), m_refForm(report::makeRefFormReport()), m_refLetter(report::makeRefLetterReport())
{}

report::ReportData Tf_Report::reportData(const Tdm_1 &dm) const
{
    // Report data set, and the data set of the data module it shows.
    static const std::pair<const char *, const char *> dataModule[] = {{"db_HCI", "brw_HCI"},
                                                                       {"db_Patient", "brw_Patient"},
                                                                       {"db_IPD", "brw_IpdList"},
                                                                       {"db_RFA", "tb_RFA"},
                                                                       {"db_RFA1", "qry_RFA"},
                                                                       {"db_DocOrder", "tb_DocOrders"},
                                                                       {"db_DocOrderCont", "tb_DocOrders"},
                                                                       {"db_Drugs", "tb_Meds"},
                                                                       {"db_HospRec", "qry_HospRec"},
                                                                       {"db_DS", "qry_DisSum"},
                                                                       {"ds_OB", "qry_OB"},
                                                                       {"db_MedAbs1", "qry_MedAbs"},
                                                                       {"db_MedAbstract", "tb_MedAbs"},
                                                                       {"db_PCR", "qry_PCR"},
                                                                       {"db_CF3", "qry_CF3"},
                                                                       {"db_CF31", "tb_CF3"},
                                                                       {"ds_Room", "qry_RoomRec"},
                                                                       {"db_User", "brw_User"},
                                                                       {"db_Hospital", "brw_CompanyInfo"}};
    report::ReportData data;
    // A reference such as [db_Patient."SEXM"] goes through the db_Patient entry to brw_Patient.
    // Two names may lead to one data set: db_DocOrder and db_DocOrderCont both show tb_DocOrders
    // and so share its rows.
    for (const auto &[reportName, dataSet] : dataModule)
        data.insert(QLatin1String(reportName), &dm.dataset(QLatin1String(dataSet)));
    // These three belong to the holder's own registry, which works over db_1, so connect() has to
    // come before they are filled.
    data.insert(QStringLiteral("frxDBDataset1"), &m_datasets.table(QStringLiteral("tb_medicine")));
    data.insert(QStringLiteral("db_refLetter"), &m_datasets.query(QStringLiteral("brw_refLetter")));
    data.insert(QStringLiteral("db_tb_refForm"), &m_datasets.table(QStringLiteral("tb_refForm")));
    return data;
}

}  // namespace tav
