#pragma once

#include "data/catalogue.h"
#include "data/memtable.h"
#include "data/query.h"

#include <map>
#include <memory>

namespace tav {

class Database;

// The data sets of one owner (the data module or the report holder), built from the catalogue
// on that owner's connection and reached by name.
class DatasetRegistry {
public:
    DatasetRegistry(DatasetDefinition::Owner owner, Database &database);

    Query &query(const QString &name) const;
    MemTable &table(const QString &name) const;
    DataSet &dataset(const QString &name) const;
    bool contains(const QString &name) const { return m_datasets.count(name) > 0; }
    QStringList names() const;
    // A feature's own instance of a catalogue query: the same statement lines, its own rows and
    // condition, for a feature that narrows the query otherwise than the others do. Made when
    // first asked for and kept with the registry; not one of names().
    Query &ownQuery(const QString &name, const QString &feature);

private:
    DatasetDefinition::Owner m_owner;
    Database &m_database;
    std::map<QString, std::unique_ptr<DataSet>> m_datasets;
    std::map<std::pair<QString, QString>, std::unique_ptr<Query>> m_ownQueries;
};

}  // namespace tav
