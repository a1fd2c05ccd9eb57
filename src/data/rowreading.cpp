#include "data/rowreading.h"

#include "data/database.h"
#include "data/sqlitestatement.h"

#include <QSqlRecord>

namespace tav {

ReadRows readRows(const Database &database, const QString &statement, const QVariantMap &values)
{
    ReadRows read;
    if (database.usesSqliteLibrary()) {
        SqliteStatement select(database, statement, values);
        read.columns = select.columnNames();
        read.rows.reset(int(read.columns.size()));
        select.fetchAll(read.rows);
        return read;
    }
    QSqlQuery select = database.execute(statement, values);
    const QSqlRecord record = select.record();
    for (int i = 0; i < record.count(); ++i)
        read.columns << record.fieldName(i);
    read.rows.reset(record.count());
    while (select.next()) {
        for (int i = 0; i < record.count(); ++i)
            read.rows.addVariant(select.value(i));
    }
    return read;
}

}  // namespace tav
