#pragma once

#include "data/packedrows.h"

#include <QStringList>
#include <QVariantMap>

namespace tav {

class Database;

// The rows of one SELECT as read: its result columns and every row, packed.
struct ReadRows {
    QStringList columns;
    PackedRows rows;
};

// Runs a SELECT on a connection and reads every row (through the SQLite library on an embedded
// database, else through Qt's driver). Any thread may read on a connection it opened; throws DbError.
ReadRows readRows(const Database &database, const QString &statement, const QVariantMap &values);

}  // namespace tav
