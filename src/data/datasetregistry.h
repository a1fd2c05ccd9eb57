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

private:
    std::map<QString, std::unique_ptr<DataSet>> m_datasets;
};

}  // namespace tav
