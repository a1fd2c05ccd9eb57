#pragma once

#include "data/dataset.h"
#include "data/rowreading.h"
#include "data/statementsources.h"

#include <QSqlQuery>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <optional>

namespace tav {

class Database;

// A named statement kept as numbered lines, at most one of which is the condition line that
// code replaces to narrow it. Values in a condition are always bound (":name" placeholders).
// A writable query keeps its edits and appends pending until applyUpdates() sends them to its
// one update table.
class Query : public DataSet {
public:
    Query(QString name, Database &database, QStringList lines, int conditionLine, QString updateTable = {});

    const QStringList &lines() const { return m_lines; }
    int conditionLine() const { return m_conditionLine; }
    const QString &updateTable() const { return m_updateTable; }
    bool isWritable() const { return !m_updateTable.isEmpty(); }
    QString statement() const { return m_lines.join(QLatin1Char('\n')); }

    // Gives an expression column (one no table column stands behind) its type.
    void setExpressionType(const QString &columnName, ColumnType type);

    // Closes the query and puts the condition into its condition line; the next open uses it,
    // and so does every later open until the condition is replaced again.
    void setCondition(const QString &conditionText, const QVariantMap &values = {});
    // Closes, narrows and opens in one go.
    void openWhere(const QString &conditionText, const QVariantMap &values = {});

    // The statement text and bound values an open narrowed by this condition runs, in the form
    // this query's database speaks: for reading on another connection to that database.
    struct Reading {
        QString statement;
        QVariantMap values;
    };
    Reading readingWhere(const QString &conditionText, const QVariantMap &values = {}) const;
    // Closes, narrows and opens with the rows readingWhere's statement read elsewhere.
    void openWhereWithRows(const QString &conditionText, const QVariantMap &values, ReadRows rows);

    void open() override;
    void close() override;
    void refresh();  // close and open with the same condition
    bool isReopening() const override { return m_reopening; }

    bool hasPendingUpdates() const;
    // Sends every pending delete, insert and update, one statement a row. An update or delete
    // that finds no row (deleted meanwhile, or one of the `reliedOn` fields no longer holds the
    // value read) is refused with RecordChangedError. A refused row stays pending and the others
    // still go; afterwards DbError reports the refusals. Inside a Transaction, a rollback makes
    // every row applied here pending again.
    void applyUpdates(const QStringList &reliedOn = {});

protected:
    void keepRemoval(int row) override;

private:
    struct PendingDelete {
        QVariant id;
        std::vector<QVariant> original;  // the row's values as read
    };
    // "ID = :id" and, for each relied-on field, that it still holds the value read.
    struct RowLocation {
        QString condition;
        QVariantMap values;
    };

    void resolveFields(const QStringList &resultColumns);
    void reopen(const std::function<void()> &closeAndNarrow, const std::function<void()> &opening);
    Reading readingOf(const QStringList &lines, const QVariantMap &values) const;
    void load(ReadRows rows);
    void insertRow(int row);
    // The ID the server gave the row the INSERT made; null when it tells none.
    QVariant insertedIdentity(QSqlQuery &insert) const;
    void updateRow(int row, const QList<int> &reliedOn);
    void deleteRow(const PendingDelete &removal, const QList<int> &reliedOn);
    RowLocation rowLocation(const QVariant &id, const QList<int> &reliedOn, const std::function<QVariant(int)> &originalOf) const;
    QList<int> changedWritableFields(int row) const;
    QList<int> writableFieldIndexes(const QStringList &fieldNames) const;
    // Inside a transaction: how to put the applied row back if the transaction rolls back.
    void keepForRollback(int row, const PendingRow &before, const QVariant &idBefore);

    Database &m_database;
    QStringList m_lines;
    int m_conditionLine = -1;
    QString m_updateTable;
    QVariantMap m_conditionValues;
    QHash<QString, ColumnType> m_expressionTypes;
    std::deque<Column> m_expressionColumns;     // kept alive for the fields that point at them
    std::optional<StatementSources> m_sources;  // read once from the lines code never replaces
    std::vector<bool> m_writable;               // per field: a column of the update table other than ID
    int m_idField = -1;
    std::vector<PendingDelete> m_pendingDeletes;
    bool m_reopening = false;
    // The result columns the fields were last resolved for, with the calculated fields then.
    std::optional<QStringList> m_resolvedColumns;
    QStringList m_resolvedCalculated;
};

}  // namespace tav
