#pragma once

#include "data/schema.h"

#include <QDateTime>
#include <QVariant>

namespace tav {

// The last moment a date-time column holds: SQL Server's datetime ends at 9999-12-31
// 23:59:59.997, and the SQLite text form sorts as a date only up to the year 9999.
QDateTime lastDateTimeHeld();

// The one text form of a date-time in an SQLite database, local time with milliseconds:
// "yyyy-MM-dd HH:mm:ss.zzz".
QString dateTimeToText(const QDateTime &value);
QString timeToText(const QTime &value);
// Reads "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" (a 'T' may stand for the blank); invalid otherwise.
QDateTime dateTimeFromText(QStringView text);
QTime timeFromText(QStringView text);

// The value as the program sees it: char(n) without its trailing blanks, date-time columns as
// QDateTime, time columns as QTime. Unknown columns (expressions) pass unchanged.
QVariant valueFromDatabase(const QVariant &raw, const Column *column);
QVariant valueFromDatabase(const QVariant &raw, ColumnType type);

// A value ready to bind to a column of the given type; a null value becomes a typed null.
QVariant valueToDatabase(DateForm form, const QVariant &value, const Column *column);
QVariant valueToDatabase(DateForm form, const QVariant &value, ColumnType type);

// A value bound into a condition: date-times, dates and times in the connection's form.
QVariant conditionValue(DateForm form, const QVariant &value);

// What the server's current time is called in a SELECT list.
QString currentTimestampExpression(Dialect dialect);

// A catalogue statement as the connected server wants it: SQLite has no CURRENT_TIMESTAMP in
// local time with milliseconds, so that one word is replaced there.
QString adaptStatement(Dialect dialect, const QString &statement);

// The INSERT of a row; on SQL Server it also returns the new identity as its only row.
QString insertStatement(Dialect dialect, const QString &table, const QStringList &columns, bool returnsIdentity);
// The statement that reads the identity the connection's last INSERT made, where the INSERT does
// not return it itself (SQLite); empty for SQL Server.
QString identityStatement(Dialect dialect);

// An UPDATE of the given columns of the row with the given ID ("ID = :id"), as applying an edit
// sends it; `condition` may add what else the row must still hold.
QString updateStatement(const QString &table, const QStringList &columns, const QString &condition);
QString deleteStatement(const QString &table, const QString &condition);

}  // namespace tav
