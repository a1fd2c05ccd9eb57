#pragma once

#include "data/sqlitestatement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <random>

namespace tav {

class Database;

namespace demo {

// Deterministic choices: the same seed gives the same hospital on every machine.
class Random {
public:
    explicit Random(quint32 seed) : m_engine(seed) {}
    int between(int low, int high) { return low + int(m_engine() % quint32(high - low + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename List>
    const auto &pick(const List &list)
    {
        return list.at(between(0, int(list.size()) - 1));
    }

private:
    std::mt19937 m_engine;
};

// One prepared INSERT, run once a row, straight through the SQLite library: a demo hospital has
// millions of rows, and binding through Qt Sql costs more than SQLite's own work.
class Inserter {
public:
    Inserter(const Database &database, const QString &table, const QStringList &columns);
    void insert(const QVariantList &values);

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_db;
    PreparedSqlite m_statement;
    QString m_table;
};

}  // namespace demo
}  // namespace tav
