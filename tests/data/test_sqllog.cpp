#include "data/dm1.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StatementLog, HoldsEachStatementsTextOnOneLineAndNeverItsValues)
{
    QTemporaryDir folder;
    const QString logFile = folder.filePath("statements.log");
    qputenv("TAV_SQL_LOG", logFile.toLocal8Bit());

    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
    dm.connect(db.settings());
    tav::Query &list = dm.query("brw_IpdList");
    list.openWhere("WHERE D.LASTNAME LIKE :pattern", {{":pattern", "%SECRETPATIENT%"}});
    tav::Query &ob = dm.query("qry_OB");
    ob.openWhere("WHERE ID = 0");
    ob.append();
    ob.setField("HOSPRECID", 4242);
    ob.setField("LMP", "CONFIDENTIAL");
    ob.applyUpdates();

    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    const QList<QByteArray> lines = log.trimmed().split('\n');
    EXPECT_TRUE(log.contains("SELECT D.ID, D.LASTNAME") &&
                log.contains("FROM HIS_HOSPITALRECORD D  WHERE D.LASTNAME LIKE :pattern  ORDER BY D.ID DESC"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (:p0, :p1)"));
    EXPECT_FALSE(log.contains("SECRETPATIENT"));
    EXPECT_FALSE(log.contains("CONFIDENTIAL"));
    EXPECT_FALSE(log.contains("4242"));
    EXPECT_GE(lines.size(), 3);
}

}  // namespace
