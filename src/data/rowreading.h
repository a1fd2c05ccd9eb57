#pragma once

#include "data/packedrows.h"

#include <QStringList>
#include <QVariantMap>
#include <atomic>
#include <mutex>

namespace tav {

class Database;

// The rows of one SELECT as read: its result columns and every row, packed.
struct ReadRows {
    QStringList columns;
    PackedRows rows;
};

// Stops a reading of readRows() from another thread: the reading takes no further row and throws
// DbError, and a statement running through ODBC is cancelled where the driver can (SQLCancel),
// so that a server still working on it stops. (An SQLite library statement runs to its end, or is
// interrupted through its connection by whoever holds it.)
class ReadingCancel {
public:
    // Any thread; may wait for the ODBC driver, so not the window's.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // readRows()'s side: the ODBC statement now running on the reading's thread, null when none.
    void setRunningStatement(void *odbcStatement);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_statementMutex;  // the statement stays alive while it is cancelled
    void *m_odbcStatement = nullptr;
};

// Runs a SELECT on a connection and reads every row (through the SQLite library on an embedded
// database, else through Qt's driver). Any thread may read on a connection it opened; throws
// DbError, also for a reading cancelled before its last row.
ReadRows readRows(const Database &database, const QString &statement, const QVariantMap &values, ReadingCancel *cancel = nullptr);

}  // namespace tav
