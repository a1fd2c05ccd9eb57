/*
 * Converts values and builds statements for the two kinds of database, SQLite and SQL Server.
 * Values read from a row pass through valueFromDatabase(), values to store through
 * valueToDatabase(), and values for a condition through conditionValue(), which picks a column
 * type and hands on to valueToDatabase(). With DateForm::Text, date-times and times travel in one
 * fixed text form, and the digit parser here reads that form back. The statement builders number
 * their placeholders :p0, :p1 and so on in the order of the columns, so bound values must follow
 * the same order. No state is kept between calls.
 */
#include "data/dialect.h"

#include <cstdio>

namespace tav {

namespace {

// Reads `count` digits at `pos`; -1 when any is missing.
int digitsAt(QStringView text, qsizetype pos, int count)
{
    // The length is checked first, so callers may pass a position past the end of a short text and
    // get -1 instead of an out-of-range read.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Reads "HH:mm[:ss[.zzz]]" at `pos`; an invalid time when the text does not hold one.
QTime timeAt(QStringView text, qsizetype pos)
{
    const int hour = digitsAt(text, pos, 2);
    // The colon is read only after its position is known to lie inside the text; && and || must
    // keep this order.
    if (hour < 0 || pos + 2 >= text.size() || text[pos + 2] != u':')
        return {};
    const int minute = digitsAt(text, pos + 3, 2);
    if (minute < 0)
        return {};
    // Seconds and milliseconds are optional and stay 0 when the text ends after the minutes, so
    // "08:30" gives 08:30:00.000.
    int second = 0;
    int msec = 0;
    if (pos + 5 < text.size() && text[pos + 5] == u':') {
        second = digitsAt(text, pos + 6, 2);
        if (second < 0)
            return {};
        if (pos + 8 < text.size() && text[pos + 8] == u'.') {
            const qsizetype fractionStart = pos + 9;
            qsizetype fractionEnd = fractionStart;
            while (fractionEnd < text.size() && text[fractionEnd].isDigit())
                ++fractionEnd;
            // Digits past the third are dropped, not rounded: ".1239" gives 123.
            const int places = int(qMin<qsizetype>(3, fractionEnd - fractionStart));
            msec = places > 0 ? digitsAt(text, fractionStart, places) : 0;
            // Scales a short fraction up to milliseconds: ".5" is read as 5 with one place, then
            // becomes 50 and 500.
            for (int i = places; i < 3; ++i)
                msec *= 10;
        }
    }
    // The digits are not range-checked above; QTime itself turns invalid for values such as hour
    // 25 or minute 61.
    return QTime(hour, minute, second, msec);
}

// The type a null takes when it is bound natively. Decimal shares double with the floating types,
// and types not named here are bound as strings.
QMetaType metaTypeOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Int:
        return QMetaType::fromType<int>();
    case ColumnType::BigInt:
        return QMetaType::fromType<qlonglong>();
    case ColumnType::Float:
    case ColumnType::Real:
    case ColumnType::Decimal:
        return QMetaType::fromType<double>();
    case ColumnType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case ColumnType::Time:
        return QMetaType::fromType<QTime>();
    default:
        return QMetaType::fromType<QString>();
    }
}

}  // namespace

QDateTime lastDateTimeHeld()
{
    // SQL Server's datetime rounds to steps ending in .000, .003 and .007 seconds, so .999 would
    // round up to a midnight in the year 10000, which it cannot hold.
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 997));
}

QString dateTimeToText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    // Formatted by hand: every stored or bound date-time passes here, and the general formatter
    // takes a large share of the time of filling a database.
    const QDate date = value.date();
    const QTime time = value.time();
    char text[32];
    // Each part is padded with zeros to a fixed width, so comparing two texts as strings orders
    // them by time for years of four digits. The result has 23 characters and fits the buffer with
    // its terminator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(), date.month(), date.day(), time.hour(),
                  time.minute(), time.second(), time.msec());
    return QString::fromLatin1(text);
}

QString timeToText(const QTime &value)
{
    if (!value.isValid())
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", value.hour(), value.minute(), value.second(), value.msec());
    return QString::fromLatin1(text);
}

QDateTime dateTimeFromText(QStringView text)
{
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // Once the day has been read, the text is known to have at least 10 characters, so positions 4
    // and 7 can be read. The three number checks must therefore stay before the separator checks.
    if (year < 0 || month < 0 || day < 0 || text[4] != u'-' || text[7] != u'-')
        return {};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    // A date alone means midnight. Past this point the text has more than 10 characters, so
    // position 10 exists.
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0));
    if (text[10] != u' ' && text[10] != u'T')
        return {};
    const QTime time = timeAt(text, 11);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QTime timeFromText(QStringView text)
{
    return timeAt(text, 0);
}

QVariant valueFromDatabase(const QVariant &raw, ColumnType type)
{
    // Nulls return before any conversion, so they are not parsed as dates or trimmed.
    if (raw.isNull())
        return raw;
    switch (type) {
    case ColumnType::Char: {
        // Only text is trimmed; a value of another type in a char column passes unchanged.
        if (raw.typeId() != QMetaType::QString)
            return raw;
        const QString text = raw.toString();
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        // Without trailing blanks the original value is returned and no new string is made.
        return end == text.size() ? raw : QVariant(text.left(end));
    }
    case ColumnType::DateTime:
        // A text form is parsed here; a plain date becomes that day's midnight, and a value that
        // is already a date-time passes as it is.
        if (raw.typeId() == QMetaType::QString)
            return dateTimeFromText(raw.toString());
        if (raw.typeId() == QMetaType::QDate)
            return QDateTime(raw.toDate(), QTime(0, 0));
        return raw;
    case ColumnType::Time:
        if (raw.typeId() == QMetaType::QString)
            return timeFromText(raw.toString());
        if (raw.typeId() == QMetaType::QDateTime)
            return raw.toDateTime().time();
        return raw;
    default:
        return raw;
    }
}

QVariant valueFromDatabase(const QVariant &raw, const Column *column)
{
    return column ? valueFromDatabase(raw, column->type) : raw;
}

QVariant valueToDatabase(DateForm form, const QVariant &value, const Column *column)
{
    // Without a column the value is treated as VarChar: it passes unchanged, and a null is bound
    // as a null string.
    return valueToDatabase(form, value, column ? column->type : ColumnType::VarChar);
}

QVariant valueToDatabase(DateForm form, const QVariant &value, ColumnType type)
{
    const bool asText = form == DateForm::Text;
    const bool storedAsText = asText && (type == ColumnType::DateTime || type == ColumnType::Time);
    // A null must carry the type the column's other values are bound with: a string for date-times
    // and times in text form, else the column's native type.
    if (value.isNull())
        return QVariant(storedAsText ? QMetaType::fromType<QString>() : metaTypeOf(type));
    if (type == ColumnType::DateTime) {
        QDateTime dateTime = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        // Strings are read by this file's own parser, which replaces the result of Qt's general
        // conversion above.
        if (value.typeId() == QMetaType::QString)
            dateTime = dateTimeFromText(value.toString());
        return asText ? QVariant(dateTimeToText(dateTime)) : QVariant(dateTime);
    }
    if (type == ColumnType::Time) {
        QTime time = value.typeId() == QMetaType::QString ? timeFromText(value.toString()) : value.toTime();
        // A date-time given for a time column keeps only its time of day.
        if (value.typeId() == QMetaType::QDateTime)
            time = value.toDateTime().time();
        return asText ? QVariant(timeToText(time)) : QVariant(time);
    }
    return value;
}

QVariant conditionValue(DateForm form, const QVariant &value)
{
    // There is no column to ask here, so the value's own type decides the form. Strings and
    // numbers pass unchanged.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return valueToDatabase(form, value, ColumnType::DateTime);
    case QMetaType::QDate:
        return valueToDatabase(form, QDateTime(value.toDate(), QTime(0, 0)), ColumnType::DateTime);
    case QMetaType::QTime:
        return valueToDatabase(form, value, ColumnType::Time);
    default:
        return value;
    }
}

QString currentTimestampExpression(Dialect dialect)
{
    // The %f of strftime gives seconds with three decimals, so the result has the same form as
    // dateTimeToText() and can be compared with stored texts.
    return dialect == Dialect::Sqlite ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')")
                                      : QStringLiteral("CURRENT_TIMESTAMP");
}

QString adaptStatement(Dialect dialect, const QString &statement)
{
    // Statements without the word are returned as they are, with no copy to edit.
    if (dialect != Dialect::Sqlite || !statement.contains(QLatin1String("CURRENT_TIMESTAMP"), Qt::CaseInsensitive))
        return statement;
    QString adapted = statement;
    adapted.replace(QLatin1String("CURRENT_TIMESTAMP"), currentTimestampExpression(dialect), Qt::CaseInsensitive);
    return adapted;
}

QString insertStatement(Dialect dialect, const QString &table, const QStringList &columns, bool returnsIdentity)
{
    QString insert;
    // An empty column list cannot be written as "() VALUES ()"; DEFAULT VALUES is understood by
    // both servers.
    if (columns.isEmpty()) {
        insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList placeholders;
        for (int i = 0; i < columns.size(); ++i)
            placeholders << QStringLiteral(":p%1").arg(i);
        insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    }
    // NOCOUNT keeps the INSERT's row count from arriving as a result ahead of the SELECT.
    // SCOPE_IDENTITY() ignores identities made by triggers, and it must run in the same batch as
    // the INSERT. Its type is numeric, hence the cast.
    if (dialect == Dialect::MsSql && returnsIdentity)
        return QStringLiteral("SET NOCOUNT ON; %1; SELECT CAST(SCOPE_IDENTITY() AS bigint) AS ID").arg(insert);
    return insert;
}

QString identityStatement(Dialect dialect)
{
    // last_insert_rowid() belongs to the connection, so this has to run on the one that inserted,
    // before its next INSERT.
    return dialect == Dialect::Sqlite ? QStringLiteral("SELECT last_insert_rowid() AS ID") : QString();
}

QString updateStatement(const QString &table, const QStringList &columns, const QString &condition)
{
    QStringList assignments;
    // Columns NAME and AGE with the condition "ID = :id" give "SET NAME = :p0, AGE = :p1 WHERE ID
    // = :id". Placeholders in the condition must not reuse the :p names, and at least one column
    // is needed for a valid SET.
    for (int i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("%1 = :p%2").arg(columns.at(i)).arg(i);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), condition);
}

QString deleteStatement(const QString &table, const QString &condition)
{
    // WHERE is always written, so an empty condition gives a statement the server rejects, not one
    // that deletes every row.
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition);
}

}  // namespace tav
