#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

enum class Dialect { Sqlite, MsSql };

// How date-times and times are handed to the database: as the text an SQLite file stores (the
// SQLite library takes no date type), or typed, for an ODBC driver to turn into what its server
// stores (a datetime on SQL Server; the same text in an SQLite file).
enum class DateForm { Text, Typed };

// How the text columns of an SQLite database compare: exactly, as SQLite does unless told
// otherwise (the program's own databases), or without regard to the case of ASCII letters, as the
// hospital's SQL Server compares under the collation its setup proposes (the tests' stand-in for
// it). SQLite's NOCASE folds only the letters A to Z and, unlike SQL Server, still tells 'Y' and
// 'Y ' apart: a comparison that must ignore trailing blanks says so itself (RTRIM).
enum class TextComparison { Exact, CaseBlind };

enum class ColumnType { Char, VarChar, VarCharMax, Int, BigInt, Float, Real, Decimal, DateTime, Time };

struct Column {
    QString name;
    ColumnType type = ColumnType::VarChar;
    int width = 0;            // characters of char(n) and varchar(n); digits of decimal(p,s)
    int scale = 0;            // decimal places of decimal(p,s)
    bool identity = false;    // numbered by the server on insert
    bool primaryKey = false;  // identity keys and plain keys alike
    bool notNull = false;

    bool isText() const { return type == ColumnType::Char || type == ColumnType::VarChar || type == ColumnType::VarCharMax; }
    // Text width an editor may take; 0 for long text and non-text columns.
    int maxLength() const { return type == ColumnType::Char || type == ColumnType::VarChar ? width : 0; }
    QString sqlType(Dialect dialect) const;
};

struct Table {
    QString name;
    QList<Column> columns;
    QStringList indexedColumns;

    const Column *column(const QString &columnName) const;
    bool hasIdentity() const;
    QString createStatement(Dialect dialect, TextComparison comparison = TextComparison::Exact) const;
    QStringList indexStatements(Dialect dialect) const;
};

// Every table and column of the hospital database that the program reads or writes. The
// database DDL, editor widths, the trimming of char(n) values and the reading of date-times
// all come from here.
class Schema {
public:
    static const Schema &instance();

    const QList<Table> &tables() const { return m_tables; }
    const Table *table(const QString &tableName) const;

    // Complete DDL, one statement per entry, tables before their indexes. A case-blind comparison
    // is declared for SQLite only (throws std::invalid_argument for SQL Server, whose text
    // compares as the database's collation says).
    QStringList ddlStatements(Dialect dialect, TextComparison comparison = TextComparison::Exact) const;
    QString ddl(Dialect dialect) const;

    // Parses the schema description; throws std::invalid_argument on a malformed line.
    static Schema parse(const QString &description);

    // The characters a column holds, for the editors that fill it (0: no limit).
    static int textWidth(const QString &tableName, const QString &columnName);

private:
    QList<Table> m_tables;
    QHash<QString, qsizetype> m_byName;
};

}  // namespace tav
