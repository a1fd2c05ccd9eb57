#pragma once

#include "data/schema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

// Where the columns of a SELECT come from: the tables its FROM and JOIN clauses name (with their
// aliases) and the "alias.COLUMN AS NAME" renamings of its select list. Used to give each result
// column the type of its table column and to keep joined columns out of the writes.
class StatementSources {
public:
    explicit StatementSources(const QString &statementText);

    struct Source {
        const Table *table = nullptr;
        const Column *column = nullptr;
    };
    // The table column behind a result column name; both null when it is an expression.
    Source resolve(const QString &resultColumn) const;

private:
    QList<const Table *> m_tables;
    QHash<QString, const Table *> m_byAlias;
    QHash<QString, Source> m_renamed;
};

}  // namespace tav
