/*
 * Builds one owner's share of the dataset catalogue at construction, turning each entry into an
 * in-memory table or a database query, and hands the results out by name. The typed lookups go
 * through dataset() and then check the concrete type, so an unknown name and a name of the wrong
 * kind both end in std::invalid_argument. Private copies of a query for one feature are built
 * later, on demand, and kept in a separate map.
 */
#include "data/datasetregistry.h"

#include <stdexcept>

namespace tav {

namespace {

// Columns that are expressions rather than table columns, and what they hold.
void typeExpressionColumns(Query &query)
{
    query.setExpressionType(QStringLiteral("NOW"), ColumnType::DateTime);
    query.setExpressionType(QStringLiteral("lastgenerated"), ColumnType::DateTime);
}

// The constructor and ownQuery() share this path, so a feature's own instance gets the same typed
// columns and calculated fields as the shared one.
std::unique_ptr<Query> queryOf(const DatasetDefinition &definition, Database &database)
{
    auto query = std::make_unique<Query>(definition.name, database, definition.lines, definition.conditionLine, definition.updateTable);
    typeExpressionColumns(*query);
    if (!definition.calculatedFields.isEmpty())
        query->declareCalculatedFields(definition.calculatedFields);
    return query;
}

}  // namespace

DatasetRegistry::DatasetRegistry(DatasetDefinition::Owner owner, Database &database) : m_owner(owner), m_database(database)
{
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.owner != owner)
            continue;
        std::unique_ptr<DataSet> dataset;
        if (definition.kind == DatasetDefinition::Kind::Memory) {
            dataset = std::make_unique<MemTable>(definition.name, definition.fieldGroups);
            if (!definition.calculatedFields.isEmpty())
                dataset->declareCalculatedFields(definition.calculatedFields);
            dataset->open();  // in-memory tables stand open and empty from the start
        } else {
            dataset = queryOf(definition, database);
        }
        m_datasets.emplace(definition.name, std::move(dataset));
    }
}

// A second call with the same name and feature returns the first call's instance, with whatever
// state it has by then. No entry is ever erased, so the reference stays good as long as the
// registry.
Query &DatasetRegistry::ownQuery(const QString &name, const QString &feature)
{
    const auto key = std::pair(name, feature);
    if (const auto found = m_ownQueries.find(key); found != m_ownQueries.end())
        return *found->second;
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.owner == m_owner && definition.name == name && definition.kind != DatasetDefinition::Kind::Memory)
            return *m_ownQueries.emplace(key, queryOf(definition, m_database)).first->second;
    }
    throw std::invalid_argument("no query " + name.toStdString());
}

DataSet &DatasetRegistry::dataset(const QString &name) const
{
    const auto found = m_datasets.find(name);
    if (found == m_datasets.end())
        throw std::invalid_argument("no data set " + name.toStdString());
    return *found->second;
}

Query &DatasetRegistry::query(const QString &name) const
{
    // dataset() has already thrown for an unknown name, so a null here means the wrong kind.
    auto *query = dynamic_cast<Query *>(&dataset(name));
    if (!query)
        throw std::invalid_argument(name.toStdString() + " is not a query");
    return *query;
}

MemTable &DatasetRegistry::table(const QString &name) const
{
    auto *table = dynamic_cast<MemTable *>(&dataset(name));
    if (!table)
        throw std::invalid_argument(name.toStdString() + " is not an in-memory table");
    return *table;
}

QStringList DatasetRegistry::names() const
{
    QStringList result;
    for (const auto &entry : m_datasets)
        result << entry.first;
    return result;
}

}  // namespace tav
