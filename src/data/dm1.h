#pragma once

#include "data/database.h"
#include "data/datasetregistry.h"
#include "data/session.h"

#include <QDateTime>
#include <memory>
#include <typeindex>
#include <unordered_map>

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

    // A subsystem's typed holder of data sets (`Holder(module)`), resolved once for this module at
    // its first use and kept while the module lives, so no feature looks its data sets up by name
    // again at each print or export. Like query(), it hands out data sets to fill from a const
    // module: the holder is built over the module itself.
    template <typename Holder>
    Holder &holder() const
    {
        auto found = m_holders.find(std::type_index(typeid(Holder)));
        if (found == m_holders.end())
            found = m_holders.emplace(std::type_index(typeid(Holder)), std::make_shared<Holder>(const_cast<Tdm_1 &>(*this))).first;
        return *static_cast<Holder *>(found->second.get());
    }

private:
    Database m_db;
    DatasetRegistry m_datasets;
    Session m_session;
    // Declared last: the holders refer to the data sets and go first.
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> m_holders;
};

}  // namespace tav
