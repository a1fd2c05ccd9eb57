#include "data/dm1.h"
#include "data/query.h"
#include "editor/fRFA.h"
#include "support/controls.h"
#include "support/testdatabase.h"
#include "support/ward.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The log's file is chosen once per process, by the first statement, so it is named before
// anything runs; every test appends to it and reads only the lines it added.
QString logFileName()
{
    static QTemporaryDir folder;
    static const QString name = [] {
        const QString path = folder.filePath("statements.log");
        qputenv("TAV_SQL_LOG", path.toLocal8Bit());
        return path;
    }();
    return name;
}
[[maybe_unused]] const QString g_logFile = logFileName();

class StatementLog {
public:
    StatementLog() : m_start(QFileInfo(logFileName()).size()) {}

    QList<QByteArray> lines() const
    {
        QFile log(logFileName());
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_start))
            return {};
        const QByteArray added = log.readAll().trimmed();
        return added.isEmpty() ? QList<QByteArray>() : added.split('\n');
    }
    QByteArray text() const { return lines().join('\n'); }

private:
    qint64 m_start;
};

TEST(StatementLog, HoldsEachStatementsTextOnOneLineAndNeverItsValues)
{
    const StatementLog log;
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

    const QByteArray written = log.text();
    EXPECT_TRUE(written.contains("SELECT D.ID, D.LASTNAME") &&
                written.contains("FROM HIS_HOSPITALRECORD D  WHERE D.LASTNAME LIKE :pattern  ORDER BY D.ID DESC"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (:p0, :p1)"));
    EXPECT_FALSE(written.contains("SECRETPATIENT"));
    EXPECT_FALSE(written.contains("CONFIDENTIAL"));
    EXPECT_FALSE(written.contains("4242"));
    EXPECT_GE(log.lines().size(), 3);
}

// How many statements the editor's everyday actions cost, on an admission without a clinical
// summary yet and on one that has one. Each statement is a round trip to the hospital's server.
class EditorStatements : public ::testing::TestWithParam<bool> {
protected:
    static constexpr qint64 kAdmission = 7001;
    static constexpr int kMostToOpen = 30;
    static constexpr int kMostToStore = 10;

    void SetUp() override
    {
        ward.addAdmission({kAdmission, "DELA CRUZ", "JUAN", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(8, 30))});
        if (GetParam())
            ward.addSummary(kAdmission, "N");
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    }

    // Selects the admission in the patient list and double-clicks it.
    void openFromTheList() { ASSERT_TRUE(ward.openInEditor(kAdmission)); }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }

    static void expectAtMost(const StatementLog &log, int most, const char *action)
    {
        const QList<QByteArray> lines = log.lines();
        EXPECT_GT(lines.size(), 0) << action << " stored nothing";
        EXPECT_LE(lines.size(), most) << action << ": " << lines.size() << " statements\n" << lines.join('\n').toStdString();
    }

    tav::test::Ward ward;
};

TEST_P(EditorStatements, OpeningAnAdmissionTakesAFewDozenAtMost)
{
    const StatementLog log;
    openFromTheList();
    expectAtMost(log, kMostToOpen, "opening the admission");
}

TEST_P(EditorStatements, ChangingTabsAndSavingAnUnchangedSummaryTakeAFewEach)
{
    openFromTheList();
    ward.dialogs->messages.clear();
    {
        const StatementLog log;
        editor().pages->setCurrentIndex(1);
        ASSERT_EQ(editor().pages->currentIndex(), 1);
        expectAtMost(log, kMostToStore, "changing the tab");
    }
    ward.dialogs->messages.clear();  // leaving the first tab warned of its required fields
    {
        const StatementLog log;
        tav::test::control<QPushButton>(editor(), "btnSave").click();
        expectAtMost(log, kMostToStore, "saving");
    }
    // This admission has no medicine record to save yet: the CF4 alone is stored.
    EXPECT_EQ(ward.dialogs->texts(), (QStringList{"No medicine record to save!", "Updated successfully"}));
}

INSTANTIATE_TEST_SUITE_P(Admission, EditorStatements, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool> &admission) {
    return admission.param ? "WithStoredSummary" : "WithoutSummary";
});

}  // namespace
