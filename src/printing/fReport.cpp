#include "printing/fReport.h"

#include "data/dm1.h"
#include "printing/cf4report.h"

namespace tav {

Tf_Report::Tf_Report()
    : m_db(QStringLiteral("f_Report.db_1")), m_datasets(DatasetDefinition::Owner::ReportHolder, m_db), m_cf4(report::makeCF4Report())
{}

report::ReportData Tf_Report::cf4Data(const Tdm_1 &dm) const
{
    const auto from = [&dm](const char *name) -> const DataSet * {
        return &dm.dataset(QLatin1String(name));
    };
    return {{QStringLiteral("db_HCI"), from("brw_HCI")},
            {QStringLiteral("db_Patient"), from("brw_Patient")},
            {QStringLiteral("db_IPD"), from("brw_IpdList")},
            {QStringLiteral("db_RFA"), from("tb_RFA")},
            {QStringLiteral("db_RFA1"), from("qry_RFA")},
            {QStringLiteral("db_DocOrder"), from("tb_DocOrders")},
            {QStringLiteral("db_DocOrderCont"), from("tb_DocOrders")},
            {QStringLiteral("db_Drugs"), from("tb_Meds")},
            {QStringLiteral("frxDBDataset1"), &m_datasets.table(QStringLiteral("tb_medicine"))}};
}

}  // namespace tav
