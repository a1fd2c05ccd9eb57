#pragma once

#include "data/schema.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tav {

// One statement the program can send: what it is ("ddl", "query", "condition", "insert",
// "update", "delete", "write"), where it comes from, and its text with its ":name" placeholders.
struct ListedStatement {
    QString kind;
    QString source;
    QString text;
};

// Every statement the program can build for the dialect: the DDL, each catalogue query as it
// stands and with each condition the code puts in, the INSERT (reading back the new identity),
// UPDATE and DELETE of each table a query writes, and the statements the code forms itself.
// Throws std::logic_error when a condition names a data set that has no condition line.
QList<ListedStatement> programStatements(Dialect dialect);

QByteArray statementsToJson(const QList<ListedStatement> &statements);

}  // namespace tav
