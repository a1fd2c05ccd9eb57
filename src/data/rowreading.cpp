/*
 * Reads all rows of one SELECT into packed form, through the SQLite library or Qt's driver, and
 * lets another thread stop the reading. The cancel flag is checked before the statement, between
 * driver rows and after the last one. The ODBC handle is shared under a mutex so that cancel() can
 * reach the running statement.
 */
#include "data/rowreading.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/odbcstatement.h"
#include "data/sqlitestatement.h"

#include <QSqlError>
#include <QSqlRecord>

namespace tav {

namespace {

const QString kCancelledText = QStringLiteral("The reading was cancelled.");

// The ODBC statement a reading's cancel may stop, while it runs.
class RunningStatement {
public:
    RunningStatement(ReadingCancel *cancel, const QSqlQuery &query) : m_cancel(cancel)
    {
        if (m_cancel)
            m_cancel->setRunningStatement(odbcStatementHandle(query));
    }
    ~RunningStatement()
    {
        if (m_cancel)
            m_cancel->setRunningStatement(nullptr);
    }
    RunningStatement(const RunningStatement &) = delete;
    RunningStatement &operator=(const RunningStatement &) = delete;

private:
    ReadingCancel *m_cancel;
};

}  // namespace

void ReadingCancel::cancel()
{
    m_cancelled = true;
    // The lock is held through the ODBC call, so the reading's thread cannot clear the handle and
    // destroy the statement until that call returns.
    const std::lock_guard lock(m_statementMutex);
    cancelOdbcStatement(m_odbcStatement);
}

void ReadingCancel::setRunningStatement(void *odbcStatement)
{
    const std::lock_guard lock(m_statementMutex);
    m_odbcStatement = odbcStatement;
}

ReadRows readRows(const Database &database, const QString &statement, const QVariantMap &values, ReadingCancel *cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->isCancelled(); };
    if (cancelled())
        throw DbError(kCancelledText);
    ReadRows read;
    if (database.usesSqliteLibrary()) {
        SqliteStatement select(database, statement, values);
        read.columns = select.columnNames();
        read.rows.reset(int(read.columns.size()));
        select.fetchAll(read.rows);
        // Rows read in full are still dropped if the cancel came meanwhile.
        if (cancelled())
            throw DbError(kCancelledText);
        return read;
    }
    QSqlQuery select = database.execute(statement, values);
    // Declared after select and so destroyed before it: the handle is withdrawn while the
    // statement still exists, also when an exception leaves the function.
    const RunningStatement running(cancel, select);
    const QSqlRecord record = select.record();
    for (int i = 0; i < record.count(); ++i)
        read.columns << record.fieldName(i);
    read.rows.reset(record.count());
    while (!cancelled() && select.next()) {
        for (int i = 0; i < record.count(); ++i)
            read.rows.addVariant(select.value(i));
    }
    if (cancelled())
        throw DbError(kCancelledText);
    // A row the driver could not fetch ends the reading as a failure, not as a shorter list.
    if (select.lastError().isValid())
        throw DbError(select.lastError().text());
    return read;
}

}  // namespace tav
