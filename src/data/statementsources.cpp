/*
 * Traces result columns back to schema tables by pattern matching, without parsing the SQL in
 * full. The constructor must collect tables and aliases first, because the renamings are looked up
 * through them; resolve then only reads what was stored.
 */
#include "data/statementsources.h"

#include <QRegularExpression>

namespace tav {

StatementSources::StatementSources(const QString &statementText)
{
    const Schema &schema = Schema::instance();
    // The lookahead keeps a following keyword from being read as an alias: "FROM T x" yields x,
    // "FROM T WHERE" yields none.
    static const QRegularExpression tablePattern(
        QStringLiteral(R"(\b(?:FROM|JOIN)\s+(\w+)(?:\s+(?!ON\b|WHERE\b|INNER\b|LEFT\b|RIGHT\b|ORDER\b|GROUP\b)(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = tablePattern.globalMatch(statementText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const Table *table = schema.table(match.captured(1));
        if (!table)
            continue;
        m_tables << table;
        m_byAlias.insert(table->name.toUpper(), table);
        if (!match.captured(2).isEmpty())
            m_byAlias.insert(match.captured(2).toUpper(), table);
    }

    static const QRegularExpression renamePattern(QStringLiteral(R"((\w+)\.(\w+)\s+AS\s+(\w+))"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (auto it = renamePattern.globalMatch(statementText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const Table *table = m_byAlias.value(match.captured(1).toUpper());
        const Column *column = table ? table->column(match.captured(2)) : nullptr;
        // Stored even when no column is found, so that resolve stops at the null source instead of
        // matching a table column that happens to share the name.
        m_renamed.insert(match.captured(3).toUpper(), Source{column ? table : nullptr, column});
    }
}

StatementSources::Source StatementSources::resolve(const QString &resultColumn) const
{
    const auto renamed = m_renamed.constFind(resultColumn.toUpper());
    if (renamed != m_renamed.constEnd())
        return *renamed;
    // When several tables have the column, the one named first in the statement wins.
    for (const Table *table : m_tables) {
        if (const Column *column = table->column(resultColumn))
            return Source{table, column};
    }
    return {};
}

}  // namespace tav
