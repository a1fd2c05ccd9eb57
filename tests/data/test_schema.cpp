/*
 * Checks the program's table description from two sides: the tables and columns it parses into,
 * and the CREATE statements generated from them for SQL Server and SQLite. Tests that pin the real
 * tables go through the shared Schema::instance(), while those that need exact output or a refusal
 * give Schema::parse() a small description of their own. A lookup runs from table name to Table
 * and from column name to Column. Nothing here changes the shared instance, so the tests can run
 * in any order.
 */
#include "data/schema.h"

#include <gtest/gtest.h>

using tav::ColumnType;
using tav::Dialect;
using tav::Schema;

namespace {

// Rows are keyed by table and column together because one column name has different types in
// different tables: HOSPITALRECORDID is Float, Real and BigInt below.
TEST(Schema, DocumentTablesHaveTheirColumnsWithTypesAndWidths)
{
    const Schema &schema = Schema::instance();
    struct Expected {
        const char *table;
        const char *column;
        ColumnType type;
        // Zero for types with no declared length, varchar(max) among them. For a decimal it is the
        // precision, so COST decimal(15,2) has 15 here.
        int width;
    };
    const Expected expected[] = {
        {"HIS_PHICCF4", "HOSPITALRECORDID", ColumnType::Float, 0},
        {"HIS_PHICCF4", "VITALHR", ColumnType::Char, 100},
        {"HIS_PHICCF4", "HEENOTH", ColumnType::VarCharMax, 0},
        {"HIS_PHICCF4", "UNPOSTREMARKS", ColumnType::VarChar, 500},
        {"HIS_PHICCF4", "OBGYN_NA", ColumnType::VarChar, 1},
        {"HIS_PHICCF4", "VITALSATURATION", ColumnType::VarChar, 20},
        {"HIS_PHICCF4", "NOMEDS", ColumnType::Char, 1},
        {"HIS_PHICCF3", "TEMP_12", ColumnType::Char, 1},
        {"HIS_PHICCF3", "DELIVERYTIME", ColumnType::Time, 0},
        {"HIS_ICDRECORD", "HOSPITALRECORDID", ColumnType::Real, 0},
        {"HIS_PHICDRUGS", "COST", ColumnType::Decimal, 15},
        {"HIS_PHICMEDABSTRACT", "HOSPRECID", ColumnType::Int, 0},
        {"HIS_DOCTORSORDER", "UPDATEDATETIME", ColumnType::DateTime, 0},
        {"HIS_HOSPITALRECORD", "SEX", ColumnType::Char, 10},
        {"HIS_PFRECORD", "HOSPITALRECORDID", ColumnType::BigInt, 0},
        {"USERADMIN", "LOGINPASSWORD", ColumnType::Char, 10},
        {"LIB_UNIT", "UNITCODE", ColumnType::Int, 0},
        {"HIS_SALES", "REFID", ColumnType::Real, 0},
    };
    for (const Expected &e : expected) {
        const tav::Table *table = schema.table(e.table);
        // ASSERT leaves the test at a missing table; EXPECT would go on and dereference the null
        // pointer on the next line.
        ASSERT_NE(table, nullptr) << e.table;
        const tav::Column *column = table->column(e.column);
        ASSERT_NE(column, nullptr) << e.table << "." << e.column;
        EXPECT_EQ(column->type, e.type) << e.column;
        EXPECT_EQ(column->width, e.width) << e.column;
    }
    // Expected has no field for the scale, so the one decimal column is checked here: two of its
    // 15 digits stand after the point.
    EXPECT_EQ(schema.table("HIS_PHICDRUGS")->column("COST")->scale, 2);
}

TEST(Schema, EveryWrittenTableHasAnIdentityKey)
{
    for (const char *name :
         {"HIS_PHICCF4", "HIS_PHICDISCHARGESUMMARY", "HIS_PHICOB", "HIS_PHICMEDABSTRACT", "HIS_PHICPCR", "HIS_PHICCF3", "HIS_REFFERALFORM",
          "HIS_REFFERALLETTER", "HIS_DOCTORSORDER", "HIS_ICDRECORD", "HIS_PHICDRUGS", "USERADMIN", "INV_FREQUENCY", "INV_ROUTE"}) {
        const tav::Column *id = Schema::instance().table(name)->column("ID");
        ASSERT_NE(id, nullptr) << name;
        EXPECT_TRUE(id->identity) << name;
    }
    // The key's type differs by table: an int identity ends at 2147483647, a bigint goes far
    // beyond it.
    EXPECT_EQ(Schema::instance().table("HIS_REFFERALFORM")->column("ID")->type, ColumnType::Int);
    EXPECT_EQ(Schema::instance().table("HIS_PHICCF4")->column("ID")->type, ColumnType::BigInt);
}

TEST(Schema, SqlServerDdlIsTransactSql)
{
    const QString ddl = Schema::instance().ddl(Dialect::MsSql);
    // Each piece is searched in the whole script, so it proves that the spelling occurs, not in
    // which table.
    for (const char *piece : {"ID bigint IDENTITY(1,1) NOT NULL PRIMARY KEY", "ID int IDENTITY(1,1) NOT NULL PRIMARY KEY",
                              "HEENOTH varchar(max)", "VITALHR char(100)", "COST decimal(15,2)", "DELIVERYTIME time",
                              "HOSPITALRECORDID real", "QTY float", "LMP datetime", "UNITCODE int NOT NULL", "\nGO\n"}) {
        EXPECT_TRUE(ddl.contains(QLatin1String(piece))) << piece;
    }
    // The search respects case and starts with a blank, so it finds a column declared as text but
    // not a column name ending in TEXT.
    EXPECT_FALSE(ddl.contains(QLatin1String(" text")));
    const QString sqlite = Schema::instance().ddl(Dialect::Sqlite);
    // SQLite numbers new rows by itself only when the key's type is exactly integer, so a bigint
    // identity is declared as integer there.
    EXPECT_TRUE(sqlite.contains(QLatin1String("ID integer NOT NULL PRIMARY KEY")));
    EXPECT_FALSE(sqlite.contains(QLatin1String("IDENTITY")));
    // SQLite takes only numbers in the brackets after a type name and would reject varchar(max).
    EXPECT_FALSE(sqlite.contains(QLatin1String("(max)")));
}

TEST(Schema, IndexesCoverWhatTheProgramFiltersBy)
{
    const QStringList statements = Schema::instance().ddlStatements(Dialect::MsSql);
    for (const char *index :
         {"ON HIS_HOSPITALRECORD (DATETIMEADMITTED)", "ON HIS_HOSPITALRECORD (DATETIMEDISCHARGED)", "ON HIS_PHICCF4 (HOSPITALRECORDID)",
          "ON HIS_PHICDISCHARGESUMMARY (HOSPRECID)", "ON HIS_PHICOB (HOSPRECID)", "ON HIS_PHICMEDABSTRACT (HOSPRECID)",
          "ON HIS_PHICPCR (HOSPRECID)", "ON HIS_PHICCF3 (HOSPRECID)", "ON HIS_REFFERALFORM (HOSPRECID)",
          "ON HIS_REFFERALLETTER (HOSPRECID)", "ON HIS_DOCTORSORDER (HOSPITALRECNO)", "ON HIS_ICDRECORD (HOSPITALRECORDID)",
          "ON HIS_PHICDRUGS (HOSPID)", "ON HIS_SALES (REFID)", "ON HIS_SALESRETURN (REFID)", "ON USERADMIN (LOGINNAME)"}) {
        // Exactly one match refuses a missing index and a duplicate alike. The closing bracket in
        // each piece keeps an index over further columns from matching.
        EXPECT_EQ(statements.filter(QLatin1String(index)).size(), 1) << index;
    }
}

// The tests' stand-in for a case-blind server: every text column, and only those, compares
// case-blind; the program's own DDL declares no collation at all.
TEST(Schema, TheCaseBlindStandInDeclaresNoCaseOnEveryTextColumnOnly)
{
    const Schema small = Schema::parse("T\n  ID bigint identity\n  CODE char(5)\n  NAME varchar(30)\n  NOTE varchar(max)\n  QTY float\n"
                                       "  INDEX CODE\n");
    // The index needs no collation of its own: in SQLite it takes over that of its column, so
    // case-blind lookups on CODE can still use it.
    EXPECT_EQ(
        small.ddlStatements(Dialect::Sqlite, tav::TextComparison::CaseBlind),
        QStringList(
            {"CREATE TABLE T (\n  ID integer NOT NULL PRIMARY KEY,\n  CODE char(5) COLLATE NOCASE,\n  NAME varchar(30) COLLATE NOCASE,\n"
             "  NOTE text COLLATE NOCASE,\n  QTY float\n)",
             "CREATE INDEX IX_T_CODE ON T (CODE)"}));
    EXPECT_EQ(small.ddlStatements(Dialect::Sqlite), small.ddlStatements(Dialect::Sqlite, tav::TextComparison::Exact));
    EXPECT_FALSE(Schema::instance().ddl(Dialect::Sqlite).contains(QLatin1String("COLLATE")));
    EXPECT_FALSE(Schema::instance().ddl(Dialect::MsSql).contains(QLatin1String("COLLATE")));
    // NOCASE is a SQLite collation, so asking for it in SQL Server's dialect is refused instead of
    // being ignored.
    EXPECT_THROW(small.ddlStatements(Dialect::MsSql, tav::TextComparison::CaseBlind), std::invalid_argument);

    int textColumns = 0;
    for (const tav::Table &table : Schema::instance().tables()) {
        for (const tav::Column &column : table.columns)
            textColumns += column.isText();
    }
    const QString caseBlind = Schema::instance().ddlStatements(Dialect::Sqlite, tav::TextComparison::CaseBlind).join('\n');
    // The count shows that no text column of the real tables is left out; the exact statements
    // above show which types get the clause.
    EXPECT_EQ(caseBlind.count(QLatin1String(" COLLATE NOCASE")), textColumns);
}

TEST(Schema, MalformedDescriptionsAreRefused)
{
    // Refused in turn: a misspelt type, a column line with no table line before it, and an index
    // on a column the table does not have.
    EXPECT_THROW(Schema::parse("T\n  A varchr(10)\n"), std::invalid_argument);
    EXPECT_THROW(Schema::parse("  A int\n"), std::invalid_argument);
    EXPECT_THROW(Schema::parse("T\n  A int\n  INDEX B\n"), std::invalid_argument);
    const Schema small = Schema::parse("T\n  ID bigint identity\n  NAME char(30)\n");
    // Names are found whatever their case: t finds T and name finds NAME.
    EXPECT_EQ(small.table("t")->column("name")->maxLength(), 30);
}

}  // namespace
