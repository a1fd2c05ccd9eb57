#pragma once

// Statements recorded as the program ran them, with their bound values, and replayed bare
// through the SQLite library: the yardstick a piece of the program's work is measured against.
#include "baresqlite.h"
#include "data/datetext.h"
#include "data/dialect.h"
#include "data/sqllog.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// One value as SQLite is given it: the program's binding turns numbers into integers or reals,
// date-times and times into the database's text, anything else into text.
struct BareValue {
    QByteArray name;
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
};

struct BareStatement {
    QByteArray sql;
    QList<BareValue> values;
};

inline BareValue bareValue(const QString &name, const QVariant &value)
{
    BareValue bare;
    bare.name = name.toUtf8();
    if (value.isNull())
        return bare;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        bare.type = SQLITE_INTEGER;
        bare.integer = value.toLongLong();
        return bare;
    case QMetaType::Double:
    case QMetaType::Float:
        bare.type = SQLITE_FLOAT;
        bare.real = value.toDouble();
        return bare;
    case QMetaType::QDateTime:
        bare.text = tav::dateTimeToText(value.toDateTime()).toUtf8();
        break;
    case QMetaType::QTime:
        bare.text = tav::timeToText(value.toTime()).toUtf8();
        break;
    default:
        bare.text = value.toString().toUtf8();
        break;
    }
    bare.type = SQLITE_TEXT;
    return bare;
}

// The statements `work` runs, in order, with their values.
inline QList<BareStatement> recordStatements(const std::function<void()> &work)
{
    QList<BareStatement> recorded;
    tav::setStatementObserver([&recorded](const QString &text, const QVariantMap &values) {
        BareStatement statement;
        statement.sql = tav::adaptStatement(tav::Dialect::Sqlite, text).toUtf8();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            statement.values << bareValue(it.key(), it.value());
        recorded << statement;
    });
    work();
    tav::setStatementObserver({});
    return recorded;
}

// Prepares, binds by name, steps through every row and reads every value, as the program does;
// false when SQLite refused the statement.
inline bool replay(sqlite3 *db, const BareStatement &recorded)
{
    const int rows = stepEveryValue(db, recorded.sql, [&recorded](sqlite3_stmt *statement) {
        for (const BareValue &value : recorded.values) {
            const int index = sqlite3_bind_parameter_index(statement, value.name.constData());
            switch (value.type) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(statement, index, value.integer);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(statement, index, value.real);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(statement, index, value.text.constData(), int(value.text.size()), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(statement, index);
                break;
            }
        }
    });
    return rows >= 0;
}

// The recorded statements replayed bare on the database file, every iteration; the benchmark
// fails with SQLite's message when a statement is refused.
inline void replayEveryIteration(benchmark::State &state, const QString &databaseFile, const QList<BareStatement> &statements)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    for (auto _ : state) {
        for (const BareStatement &recorded : statements) {
            if (!replay(db, recorded)) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
    }
    state.counters["statements"] = double(statements.size());
    sqlite3_close(db);
}
