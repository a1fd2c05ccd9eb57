#pragma once

#include "data/database.h"
#include "data/datasetregistry.h"
#include "data/session.h"

#include <QDateTime>

namespace tav {

struct ConnectionSettings;

// The data module: the connection db_1, every named data set of the program but the report
// holder's, and the session the windows share.
class Tdm_1 {
public:
    Tdm_1();

    Database &db_1() { return m_db; }
    const Database &db_1() const { return m_db; }
    void connect(const ConnectionSettings &settings) { m_db.open(settings); }

    Query &query(const QString &name) const { return m_datasets.query(name); }
    MemTable &table(const QString &name) const { return m_datasets.table(name); }
    DataSet &dataset(const QString &name) const { return m_datasets.dataset(name); }
    const DatasetRegistry &datasets() const { return m_datasets; }
    // The feature's own instance of a catalogue query (DatasetRegistry::ownQuery).
    Query &ownQuery(const QString &name, const QString &feature) { return m_datasets.ownQuery(name, feature); }

    // The database server's current time (invalid when SYS_COMPANYLIST has no row).
    QDateTime serverTime() const;

    Session &session() { return m_session; }
    const Session &session() const { return m_session; }

private:
    Database m_db;
    DatasetRegistry m_datasets;
    Session m_session;
};

}  // namespace tav
