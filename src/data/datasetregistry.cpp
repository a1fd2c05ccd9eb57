/*
 * Builds one owner's data sets from the catalogue at construction and hands them out by name.
 * Queries are left unopened, while in-memory tables stand open at once. The typed lookups go
 * through dataset() and then check the kind, so an unknown name and a name of the wrong kind both
 * throw std::invalid_argument. The registry owns the objects, so a reference it returns must not
 * outlive it.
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

}  // namespace

DatasetRegistry::DatasetRegistry(DatasetDefinition::Owner owner, Database &database)
{
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.owner != owner)
            continue;
        std::unique_ptr<DataSet> dataset;
        if (definition.kind == DatasetDefinition::Kind::Memory) {
            dataset = std::make_unique<MemTable>(definition.name, definition.fieldGroups);
        } else {
            auto query =
                std::make_unique<Query>(definition.name, database, definition.lines, definition.conditionLine, definition.updateTable);
            typeExpressionColumns(*query);
            dataset = std::move(query);
        }
        // Declared ahead of open() below, so that an in-memory table already knows its calculated
        // fields when it opens.
        if (!definition.calculatedFields.isEmpty())
            dataset->declareCalculatedFields(definition.calculatedFields);
        if (definition.kind == DatasetDefinition::Kind::Memory)
            dataset->open();  // in-memory tables stand open and empty from the start
        // emplace keeps the first entry of a name: a second definition with the same name would be
        // built and then dropped.
        m_datasets.emplace(definition.name, std::move(dataset));
    }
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
