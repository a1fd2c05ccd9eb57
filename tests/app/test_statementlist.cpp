#include "app/patientlist.h"
#include "app/statementlist.h"
#include "data/conditions.h"
#include "support/testdatabase.h"

#include <QSet>
#include <QSqlError>
#include <gtest/gtest.h>

namespace {

// Every statement listed for SQLite, but the DDL, is prepared on a database built from the
// schema: SQLite checks the syntax and that every table and column named exists, so a condition
// listed with a query it does not fit, or a write naming a column its table lacks, fails here.
TEST(StatementList, EveryStatementFitsTheSchema)
{
    tav::test::TestDatabase db;
    const QList<tav::ListedStatement> statements = tav::programStatements(tav::Dialect::Sqlite);
    QSet<QString> kinds;
    for (const tav::ListedStatement &statement : statements) {
        kinds.insert(statement.kind);
        if (statement.kind == QLatin1String("ddl"))
            continue;
        QSqlQuery query(db.direct().handle());
        EXPECT_TRUE(query.prepare(statement.text)) << statement.kind.toStdString() << " of " << statement.source.toStdString() << ": "
                                                   << query.lastError().text().toStdString() << "\n"
                                                   << statement.text.toStdString();
    }
    EXPECT_EQ(kinds, (QSet<QString>{"ddl", "query", "condition", "insert", "update", "delete", "write"}));
}

TEST(StatementList, HoldsEachConditionTheCodePutsInWithItsQuery)
{
    QStringList texts;
    for (const tav::ListedStatement &statement : tav::programStatements(tav::Dialect::MsSql))
        texts << statement.text;
    const QString all = texts.join(QLatin1Char('\n'));
    ASSERT_FALSE(tav::listedConditions().isEmpty());
    for (const tav::ConditionUse &use : tav::listedConditions())
        EXPECT_TRUE(all.contains(use.text)) << use.text.toStdString();
    // A condition formed from parts: each of its forms.
    tav::ListSearch search;
    search.discharged = true;
    search.column = tav::ListSearch::Column::FirstName;
    EXPECT_TRUE(all.contains(tav::listCondition(QStringLiteral("D"), search)));
    EXPECT_TRUE(all.contains(QStringLiteral("SCOPE_IDENTITY()")));
}

}  // namespace
