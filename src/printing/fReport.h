#pragma once

#include "data/database.h"
#include "data/datasetregistry.h"
#include "printing/engine/layout.h"
#include "printing/engine/report.h"

namespace tav {

struct ConnectionSettings;
class Tdm_1;

// The report holder: its own connection db_1, opened from the same settings as the data
// module's, the three data sets the printed referral documents and the CF4 notice read, and the
// reports with the report data sets they are bound to.
class Tf_Report {
public:
    Tf_Report();

    Database &db_1() { return m_db; }
    void connect(const ConnectionSettings &settings) { m_db.open(settings); }

    Query &query(const QString &name) const { return m_datasets.query(name); }
    MemTable &table(const QString &name) const { return m_datasets.table(name); }
    const DatasetRegistry &datasets() const { return m_datasets; }

    const report::Report &frp_CF4() const { return m_cf4; }
    // The report data sets the reports name, bound to the data module's data sets and this
    // holder's own.
    report::ReportData reportData(const Tdm_1 &dm) const;

private:
    Database m_db;
    DatasetRegistry m_datasets;
    report::Report m_cf4;
};

}  // namespace tav
