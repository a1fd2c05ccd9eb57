/*
 * Compares a live database with the program's schema and dataset catalogue and reports one line
 * per finding. runSmokeTest() checks tables and columns first, then opens the catalogue's queries,
 * then reads the server's clock, and on request inserts a sample row into each document table
 * within one rolled-back transaction. The steps share a Checks object that counts and reports. A
 * DbError from a query or an insert becomes a failed check where it occurs, so the run goes on to
 * the next one.
 */
#include "app/smoketest.h"

#include "data/catalogue.h"
#include "data/counted.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/loosevalues.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/transaction.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace tav {

namespace {

// The clinical document tables the program inserts rows into.
const QStringList kDocumentTables = {
    QStringLiteral("HIS_PHICCF4"),      QStringLiteral("HIS_PHICDISCHARGESUMMARY"),
    QStringLiteral("HIS_PHICOB"),       QStringLiteral("HIS_PHICMEDABSTRACT"),
    QStringLiteral("HIS_PHICPCR"),      QStringLiteral("HIS_PHICCF3"),
    QStringLiteral("HIS_REFFERALFORM"), QStringLiteral("HIS_REFFERALLETTER"),
    QStringLiteral("HIS_DOCTORSORDER"), QStringLiteral("HIS_ICDRECORD"),
    QStringLiteral("HIS_PHICDRUGS"),
};

// Counts the checks and sends each result line to the caller as soon as it is known. It keeps a
// reference to the report function, which must therefore outlive it.
class Checks {
public:
    explicit Checks(const std::function<void(const QString &)> &report) : m_report(report) {}

    void pass(const QString &what) { record(true, what); }
    void fail(const QString &what, const QString &why) { record(false, what + QStringLiteral(": ") + why); }
    const SmokeReport &result() const { return m_result; }

private:
    // Both outcomes pass through here, so the totals and the reported lines cannot drift apart:
    // one call is one check and one line.
    void record(bool passed, const QString &line)
    {
        ++m_result.checks;
        if (!passed)
            ++m_result.failures;
        m_report((passed ? QStringLiteral("ok    ") : QStringLiteral("FAIL  ")) + line);
    }

    const std::function<void(const QString &)> &m_report;
    SmokeReport m_result;
};

// Why the server's column cannot hold what the program keeps in it; empty when it can.
// SQLite's ODBC driver, the tests' stand-in for SQL Server's, does not know decimal(p,s) and
// describes such a column as text (`decimalsAsText`); SQL Server's drivers describe it as a number.
QString typeProblem(const Column &column, const QSqlField &field, bool decimalsAsText)
{
    const QMetaType type = field.metaType();
    const QString found = QStringLiteral("found %1").arg(QString::fromLatin1(type.name()));
    switch (column.type) {
    case ColumnType::Char:
    case ColumnType::VarChar:
        if (type.id() != QMetaType::QString)
            return found + QStringLiteral(", not text");
        // A length of zero or less means the driver gave none, and is not held against the column.
        // With a width of 50, a reported length of 30 is a problem, while 50 or 80 is fine: a
        // wider column loses nothing.
        if (field.length() > 0 && field.length() < column.width)
            return QStringLiteral("holds %1, the program writes up to %2")
                .arg(counted(field.length(), QStringLiteral("character"), QStringLiteral("characters")))
                .arg(column.width);
        return {};
    case ColumnType::VarCharMax:
        return type.id() == QMetaType::QString ? QString() : found + QStringLiteral(", not text");
    case ColumnType::Int:
    case ColumnType::BigInt:
        return isWholeNumberType(type.id()) ? QString() : found + QStringLiteral(", not a whole number");
    case ColumnType::Float:
    case ColumnType::Real:
        // Whole numbers pass as well, since this tests whether the column is numeric and not
        // whether it keeps fractions.
        return type.id() == QMetaType::Double || isWholeNumberType(type.id()) ? QString() : found + QStringLiteral(", not a number");
    case ColumnType::Decimal:
        return type.id() == QMetaType::Double || isWholeNumberType(type.id()) || (decimalsAsText && type.id() == QMetaType::QString)
                   ? QString()
                   : found + QStringLiteral(", not a number");
    case ColumnType::DateTime:
        return type.id() == QMetaType::QDateTime ? QString() : found + QStringLiteral(", not a date and time");
    // A driver may describe a time column as a full date and time; its time part can still be
    // read.
    case ColumnType::Time:
        return type.id() == QMetaType::QTime || type.id() == QMetaType::QDateTime ? QString() : found + QStringLiteral(", not a time");
    }
    return {};
}

// A missing table costs one failure and its columns are not looked at. Otherwise each bad column
// is a failure of its own, and the table gets its passing line only when none was found, so a
// table with two bad columns adds two checks, not three.
void checkTables(Database &database, Checks &checks)
{
    // The SQLite library reports declared types as it likes; only an ODBC driver's types count.
    const bool typesKnown = !database.usesSqliteLibrary();
    // Matters only when typesKnown is true, which together with this dialect means SQLite reached
    // through its ODBC driver.
    const bool decimalsAsText = database.dialect() == Dialect::Sqlite;
    const QSqlDatabase handle = database.handle();
    for (const Table &table : Schema::instance().tables()) {
        const QSqlRecord record = handle.record(table.name);
        if (record.isEmpty()) {
            checks.fail(QStringLiteral("table %1").arg(table.name), QStringLiteral("missing"));
            continue;
        }
        int problems = 0;
        for (const Column &column : table.columns) {
            const QString what = QStringLiteral("column %1.%2").arg(table.name, column.name);
            const int index = record.indexOf(column.name);
            // The index is tested first because record.field() needs a column that exists. A
            // missing column is reported even where types are not compared.
            const QString problem = index < 0    ? QStringLiteral("missing")
                                    : typesKnown ? typeProblem(column, record.field(index), decimalsAsText)
                                                 : QString();
            if (!problem.isEmpty()) {
                checks.fail(what, problem);
                ++problems;
            }
        }
        if (problems == 0)
            checks.pass(QStringLiteral("table %1 (%2%3)")
                            .arg(table.name)
                            .arg(counted(table.columns.size(), QStringLiteral("column"), QStringLiteral("columns")))
                            .arg(typesKnown ? QStringLiteral(", types compatible") : QString()));
    }
}

Query queryOf(Database &database, const DatasetDefinition &definition)
{
    return Query(definition.name, database, definition.lines, definition.conditionLine, definition.updateTable);
}

// Opens the catalogue's queries one by one, apart from the Memory ones. The try block sits inside
// the loop, so a refused query does not hide the state of those after it.
void checkQueries(Database &database, Checks &checks)
{
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.kind == DatasetDefinition::Kind::Memory)
            continue;
        Query query = queryOf(database, definition);
        // A negative conditionLine marks a query without a place for a condition; such a query is
        // opened whole and its rows are counted.
        const bool narrowed = definition.conditionLine >= 0;
        const QString what = QStringLiteral("query %1").arg(definition.name);
        try {
            // The condition is false for every row, yet the server still has to resolve the
            // statement's tables and columns, so a wrong name shows up without reading a large
            // table.
            if (narrowed)
                query.openWhere(QStringLiteral("WHERE 1 = 0"));
            else
                query.open();
            checks.pass(what + (narrowed ? QStringLiteral(" (no row asked for)")
                                         : QStringLiteral(" (%1)").arg(
                                               counted(query.recordCount(), QStringLiteral("row"), QStringLiteral("rows")))));
        } catch (const DbError &error) {
            checks.fail(what, error.serverText());
        }
    }
}

void checkServerTime(Database &database, Checks &checks)
{
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.name != QLatin1String("brw_ServerDateTime"))
            continue;
        Query now = queryOf(database, definition);
        // Set before opening, so that the computed NOW column, which has no schema column to take
        // a type from, is treated as a date and time.
        now.setExpressionType(QStringLiteral("NOW"), ColumnType::DateTime);
        try {
            now.open();
            // An empty result gives an invalid time too, so both cases reach the failure branch,
            // where isEmpty() picks the reason to report.
            const QDateTime time = now.isEmpty() ? QDateTime() : now.field(QStringLiteral("NOW")).toDateTime();
            if (time.isValid())
                checks.pass(QStringLiteral("server time %1").arg(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
            else
                checks.fail(QStringLiteral("server time"), now.isEmpty() ? QStringLiteral("SYS_COMPANYLIST has no row, so no time is read")
                                                                         : QStringLiteral("not a date and time"));
        } catch (const DbError &error) {
            checks.fail(QStringLiteral("server time"), error.serverText());
        }
    }
}

// A value of the column's type that survives the trip exactly.
QVariant sampleValue(const Column &column)
{
    switch (column.type) {
    case ColumnType::Char:
    case ColumnType::VarChar:
        // Cut to the column's width so the insert is not refused or shortened: a width of 5 gives
        // "SMOKE", a width of 10 or more the whole text.
        return QStringLiteral("SMOKE TEST").left(column.width);
    case ColumnType::VarCharMax:
        return QStringLiteral("SMOKE TEST");
    case ColumnType::Int:
    case ColumnType::BigInt:
        // Stored as qlonglong on purpose: sameValue() chooses its comparison by the type of the
        // value written.
        return qlonglong(7);
    case ColumnType::Float:
    case ColumnType::Real:
    case ColumnType::Decimal:
        // One and a half has an exact binary form, so single and double precision columns both
        // return it unchanged.
        return 1.5;
    case ColumnType::DateTime:
        // A whole minute, so a column that rounds fractions of a second does not alter it.
        return QDateTime(QDate(2021, 2, 18), QTime(11, 0));
    case ColumnType::Time:
        return QTime(12, 34, 56);
    }
    return {};
}

// Converts what was read to the type that was written, because a driver may return a number as
// text or in another width. A null does not slip through as equal: it converts to 0, which differs
// from the samples 7 and 1.5.
bool sameValue(const QVariant &written, const QVariant &read)
{
    // The tolerance absorbs a conversion through text or single precision, while 1.5 against 1 or
    // 2 still differs.
    if (written.typeId() == QMetaType::Double)
        return std::abs(written.toDouble() - read.toDouble()) < 1e-6;
    if (written.typeId() == QMetaType::LongLong)
        return read.toLongLong() == written.toLongLong();
    if (written.typeId() == QMetaType::QDateTime)
        return read.toDateTime() == written.toDateTime();
    if (written.typeId() == QMetaType::QTime)
        return read.toTime() == written.toTime();
    return read.toString() == written.toString();
}

// Finds the query through which the program writes the table; the first match in catalogue order
// wins, and null means there is none. The comparison is case-sensitive, so kDocumentTables must
// spell the names as the catalogue does.
const DatasetDefinition *writerOf(const QString &table)
{
    for (const DatasetDefinition &definition : datasetCatalogue()) {
        if (definition.kind == DatasetDefinition::Kind::Writable && definition.updateTable == table)
            return &definition;
    }
    return nullptr;
}

// Sends one sample row through the program's own edit cycle of append, post and applyUpdates, then
// fetches it again by its new ID and compares the written columns. It must run inside the caller's
// transaction, since it does not remove the row itself.
void insertAndReadBack(Query &rows, const Table &table, Checks &checks)
{
    const QString what = QStringLiteral("insert into %1").arg(table.name);
    try {
        // Opened without rows: the fields are needed for the append, the existing records are not.
        rows.openWhere(QStringLiteral("WHERE 1 = 0"));
        rows.append();
        QVariantMap written;
        for (const QString &field : rows.fieldNames()) {
            // Only the columns of the table itself are written; joined and calculated ones never.
            const int index = rows.fieldIndex(field);
            const Column *column = rows.isCalculated(index) ? nullptr : rows.column(index);
            // Compares addresses, not names: a joined column that shares its name with one of this
            // table is a different Column object and is skipped. The identity column is left out
            // because the server assigns it.
            if (!column || column != table.column(field) || column->identity)
                continue;
            // The map remembers what was sent, as the query's own fields are replaced when it is
            // opened again below.
            written.insert(field, sampleValue(*column));
            rows.setField(field, written.value(field));
        }
        rows.post();
        rows.applyUpdates();
        // Read from the row just applied, which should by now carry the identity the server gave
        // it. Null, zero or a negative number means it did not arrive, and the row could not be
        // looked up.
        const QVariant id = rows.field(QStringLiteral("ID"));
        if (id.isNull() || id.toLongLong() <= 0) {
            checks.fail(what, QStringLiteral("the new row's ID was not read back"));
            return;
        }
        // Opening again makes the comparison run on values from the server instead of those still
        // held from the edit.
        rows.openWhere(QStringLiteral("WHERE ID = :id"), {{QStringLiteral(":id"), id}});
        if (rows.recordCount() != 1) {
            checks.fail(what, QStringLiteral("the row with the new ID %1 is not found again").arg(id.toLongLong()));
            return;
        }
        QStringList differing;
        // Collects all differing columns before reporting, so one failed line names each of them
        // with both values.
        for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
            if (!sameValue(it.value(), rows.field(it.key())))
                differing << QStringLiteral("%1 (wrote %2, read %3)").arg(it.key(), it.value().toString(), rows.field(it.key()).toString());
        }
        if (differing.isEmpty())
            checks.pass(QStringLiteral("%1 (ID %2, %3 read back)")
                            .arg(what)
                            .arg(id.toLongLong())
                            .arg(counted(written.size(), QStringLiteral("column"), QStringLiteral("columns"))));
        else
            checks.fail(what, QStringLiteral("read back differently: ") + differing.join(QStringLiteral(", ")));
    } catch (const DbError &error) {
        checks.fail(what, error.serverText());
    }
}

// Holds the queries in a deque because emplace_back there does not move the existing elements, so
// references to earlier queries stay valid while more are added. Declared before the transaction,
// they are destroyed after it.
void checkWrites(Database &database, Checks &checks)
{
    // The queries outlive the transaction: its rollback puts their applied rows back.
    std::deque<Query> writers;
    try {
        Transaction transaction(database);
        for (const QString &tableName : kDocumentTables) {
            const DatasetDefinition *writer = writerOf(tableName);
            const Table *table = Schema::instance().table(tableName);
            // A condition line is required because insertAndReadBack() opens the query with a
            // WHERE clause twice.
            if (!writer || !table || writer->conditionLine < 0) {
                checks.fail(QStringLiteral("insert into %1").arg(tableName), QStringLiteral("no writable query of the program writes it"));
                continue;
            }
            insertAndReadBack(writers.emplace_back(writer->name, database, writer->lines, writer->conditionLine, writer->updateTable),
                              *table, checks);
        }
        // Called explicitly, not left to the end of the scope, so the passing line below is
        // reported only once the rollback has gone through without an error.
        transaction.rollback();
        checks.pass(QStringLiteral("rolled back: nothing written stays"));
    } catch (const DbError &error) {
        // Errors of single inserts are caught in insertAndReadBack(), so this mainly sees a
        // transaction that could not be begun or rolled back.
        checks.fail(QStringLiteral("transaction"), error.serverText());
    }
}

}  // namespace

SmokeReport runSmokeTest(Database &database, bool write, const std::function<void(const QString &line)> &report)
{
    Checks checks(report);
    checkTables(database, checks);
    checkQueries(database, checks);
    checkServerTime(database, checks);
    // Runs last and only on request; the checks before it send nothing but reads.
    if (write)
        checkWrites(database, checks);
    return checks.result();
}

}  // namespace tav
