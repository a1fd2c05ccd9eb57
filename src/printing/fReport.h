#pragma once

#include "data/database.h"
#include "data/datasetregistry.h"

namespace tav {

struct ConnectionSettings;

// The report holder: its own connection db_1, opened from the same settings as the data
// module's, and the three data sets the printed referral documents and the CF4 notice read.
class Tf_Report {
public:
    Tf_Report();

    Database &db_1() { return m_db; }
    void connect(const ConnectionSettings &settings) { m_db.open(settings); }

    Query &query(const QString &name) const { return m_datasets.query(name); }
    MemTable &table(const QString &name) const { return m_datasets.table(name); }
    const DatasetRegistry &datasets() const { return m_datasets; }

private:
    Database m_db;
    DatasetRegistry m_datasets;
};

}  // namespace tav
