#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

namespace tav {

// With TAV_SQL_LOG=FILE in the environment every executed statement's text is appended to FILE,
// one line each. Only the text: bound values are patient data and never written.
// Every statement of the program's connections comes through here, with the values it is run with.
void logStatement(const QString &statementText, const QVariantMap &values = {});

// Sees each statement logStatement sees, text and bound values (as they are bound), before it runs,
// in the thread that runs it; transactions come as "BEGIN TRANSACTION", "COMMIT" and "ROLLBACK".
// For measuring and diagnosing: one observer per process, an empty function removes it. Calls to
// it never overlap, whichever threads run statements; it must not run a statement itself.
using StatementObserver = std::function<void(const QString &statementText, const QVariantMap &values)>;
void setStatementObserver(StatementObserver observer);

}  // namespace tav
