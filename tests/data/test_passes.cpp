#include "data/dm1.h"
#include "support/testdatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

// Registered only in the second runs of the suite, so that a run that stopped reaching the
// database as its name says fails instead of passing on the plain SQLite library.
namespace {

TEST(OdbcPass, TheProgramReachesTheDatabaseThroughOdbc)
{
    ASSERT_FALSE(tav::test::TestDatabase::odbcDriver().isEmpty()) << "the run was not given the SQLite ODBC driver";
    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
    dm.connect(db.settings());
    EXPECT_EQ(QSqlDatabase::database(dm.db_1().connectionName(), false).driverName(), "QODBC");
}

TEST(CaseBlindPass, TheDatabaseComparesTextWithoutRegardToCase)
{
    tav::test::TestDatabase db;
    db.direct().run("INSERT INTO USERADMIN (LOGINNAME, NAME, CANCELLED) VALUES ('wardnurse', 'A NURSE', 'N')");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = 'WARDNURSE'").toInt(), 1);
}

}  // namespace
