/*
 * Builds a list of the SQL statements the program can send in a given dialect, and turns such a
 * list into JSON. programStatements walks the schema for the DDL, then the catalogue for the
 * queries, then the listed conditions, each put into the query it belongs to. While it walks the
 * catalogue it gathers the update tables, from which addWrites forms the inserts, updates and
 * deletes. Two statements built elsewhere come last. Nothing is sent to a database; a name that
 * does not resolve throws std::logic_error.
 */
#include "app/statementlist.h"

#include "data/catalogue.h"
#include "data/conditions.h"
#include "data/dialect.h"
#include "editor/posting.h"
#include "fhir/cf4export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <stdexcept>

namespace tav {

namespace {

// Memory data sets are passed over even when the name matches, so the caller treats them like an
// unknown name.
const DatasetDefinition *queryNamed(const QString &name)
{
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.kind != DatasetDefinition::Kind::Memory && definition.name == name)
            return &definition;
    }
    return nullptr;
}

// Replaces the one line at conditionLine in a copy, leaving the catalogue unchanged. With
// conditionLine 2, the third line gives way to the condition and the others stay as they are.
QString withCondition(const DatasetDefinition &query, const QString &condition)
{
    if (query.conditionLine < 0)
        throw std::logic_error(QStringLiteral("%1 has no condition line").arg(query.name).toStdString());
    QStringList lines = query.lines;
    lines[query.conditionLine] = condition;
    return lines.join(QLatin1Char('\n'));
}

// The columns an INSERT or UPDATE of the table may name: all but the identity.
QStringList writableColumns(const Table &table)
{
    QStringList columns;
    for (const Column &column : table.columns) {
        if (!column.identity)
            columns << column.name;
    }
    return columns;
}

// Appends the writes for one table: the insert, the dialect's identity statement if it has one,
// and, for a table with an ID column, an update and a delete for each of three row conditions, six
// statements in all.
void addWrites(QList<ListedStatement> &statements, Dialect dialect, const QString &tableName)
{
    const Table *table = Schema::instance().table(tableName);
    if (!table)
        throw std::logic_error(QStringLiteral("no table %1 in the schema").arg(tableName).toStdString());
    const QStringList columns = writableColumns(*table);
    statements << ListedStatement{QStringLiteral("insert"), tableName, insertStatement(dialect, tableName, columns, table->hasIdentity())};
    if (const QString identity = identityStatement(dialect); !identity.isEmpty())
        statements << ListedStatement{QStringLiteral("insert"), tableName, identity};
    // An edit names its changed columns and the row by ID; a write that relies on what it read
    // also names those columns' values as read, or that they were empty. A table without an ID
    // (the medicine library) only takes new rows.
    if (!table->column(QStringLiteral("ID")))
        return;
    // The first writable column serves as the example for the conditions that also compare a value
    // as read.
    const QString column = columns.value(0);
    for (const QString &location : {QStringLiteral("ID = :id"), QStringLiteral("ID = :id AND %1 = :w0").arg(column),
                                    QStringLiteral("ID = :id AND %1 IS NULL").arg(column)}) {
        statements << ListedStatement{QStringLiteral("update"), tableName, updateStatement(tableName, columns, location)};
        statements << ListedStatement{QStringLiteral("delete"), tableName, deleteStatement(tableName, location)};
    }
}

}  // namespace

QList<ListedStatement> programStatements(Dialect dialect)
{
    QList<ListedStatement> statements;
    // The source is the third word of the DDL text, as section() counts from 0: a text beginning
    // "CREATE TABLE HIS_PHICOB" gives HIS_PHICOB.
    for (const QString &ddl : Schema::instance().ddlStatements(dialect))
        statements << ListedStatement{QStringLiteral("ddl"), ddl.section(QLatin1Char(' '), 2, 2), ddl};
    QStringList updateTables;
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.kind == DatasetDefinition::Kind::Memory)
            continue;
        statements << ListedStatement{QStringLiteral("query"), definition.name,
                                      adaptStatement(dialect, definition.lines.join(QLatin1Char('\n')))};
        // Several queries may update the same table; it is kept once, in catalogue order, so its
        // writes are listed once.
        if (!definition.updateTable.isEmpty() && !updateTables.contains(definition.updateTable))
            updateTables << definition.updateTable;
    }
    QSet<QString> listed;
    for (const ConditionUse &use : listedConditions()) {
        for (const QString &dataset : use.datasets) {
            const DatasetDefinition *query = queryNamed(dataset);
            if (!query)
                throw std::logic_error(QStringLiteral("a condition names %1, which is no query").arg(dataset).toStdString());
            const QString text = adaptStatement(dialect, withCondition(*query, use.text));
            // Different uses can give the same final text. Only the first is listed, under the
            // data set that came first.
            if (listed.contains(text))
                continue;
            listed.insert(text);
            statements << ListedStatement{QStringLiteral("condition"), dataset, text};
        }
    }
    // The writes come after the whole catalogue has been walked, when the set of update tables is
    // complete.
    for (const QString &table : updateTables)
        addWrites(statements, dialect, table);
    statements << ListedStatement{QStringLiteral("write"), QStringLiteral("UpdatePatPosting"), posting::postingCopyStatement()};
    statements << ListedStatement{QStringLiteral("query"), QStringLiteral("eCF4 export"), fhir::storedPostingStatement()};
    return statements;
}

// Keeps the order of the list, one object for each statement; an empty list gives an empty array.
QByteArray statementsToJson(const QList<ListedStatement> &statements)
{
    QJsonArray array;
    for (const ListedStatement &statement : statements)
        array.append(QJsonObject{{QStringLiteral("kind"), statement.kind},
                                 {QStringLiteral("source"), statement.source},
                                 {QStringLiteral("text"), statement.text}});
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

}  // namespace tav
