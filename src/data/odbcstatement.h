#pragma once

class QSqlQuery;

namespace tav {

// The ODBC statement handle (SQLHSTMT) of a query executed through Qt's ODBC driver; null for a
// query of another driver or one not executed.
void *odbcStatementHandle(const QSqlQuery &query);
// Asks the driver to stop the statement (SQLCancel): the call running on it, on another thread,
// returns early where the driver can, and its cursor is closed. May wait for the driver.
void cancelOdbcStatement(void *statementHandle);

}  // namespace tav
