/*
 * Takes the ODBC statement handle out of a Qt query and lets a running statement be cancelled
 * through it.
 */
#include "data/odbcstatement.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

// The ODBC headers need the Windows types first on Windows.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>

namespace tav {

void *odbcStatementHandle(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    // The handle's type is checked because the cast below reads the variant's raw storage as an
    // SQLHANDLE.
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

void cancelOdbcStatement(void *statementHandle)
{
    if (statementHandle)
        SQLCancel(static_cast<SQLHSTMT>(statementHandle));
}

}  // namespace tav
