#include "printing/fReport.h"

namespace tav {

Tf_Report::Tf_Report() : m_db(QStringLiteral("f_Report.db_1")), m_datasets(DatasetDefinition::Owner::ReportHolder, m_db) {}

}  // namespace tav
