#pragma once

// The same statement straight through the SQLite library: prepare, bind the values, step through
// every row and read each value once, as any consumer of the rows must. The yardstick the data
// set layer is measured against.
#include <QByteArray>
#include <QList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <utility>

// Runs a statement whose values bind(statement) binds; the rows it read, or -1 when SQLite failed.
template <typename Bind>
int stepEveryValue(sqlite3 *db, const QByteArray &sql, const Bind &bind)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return -1;
    bind(statement);
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE ? rows : -1;
}

inline int selectEveryValue(sqlite3 *db, const QByteArray &sql, const QList<std::pair<const char *, QByteArray>> &texts)
{
    return stepEveryValue(db, sql, [&texts](sqlite3_stmt *statement) {
        for (const auto &[name, value] : texts)
            sqlite3_bind_text(statement, sqlite3_bind_parameter_index(statement, name), value.constData(), int(value.size()),
                              SQLITE_STATIC);
    });
}
