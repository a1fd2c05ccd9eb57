/*
 * Builds SQLite demo databases in temporary folders and checks that their contents agree with the
 * rules the rest of the program works by. One database of 600 admissions is built once and shared
 * by the DemoDatabase tests, so a test that changed it would affect the others. The
 * DemoDatabaseBuild tests build their own to check repeatability, the time limit, case numbers and
 * what remains after a failed build. Many checks count the rows that break a rule and expect none,
 * or count the rows showing a wanted case and expect at least one.
 */
#include "admission/cf4rules.h"
#include "app/config.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/demo/demodata.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/schema.h"
#include "editor/editordata.h"
#include "medicines/generation.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "medicines/medicinesave.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed day instead of the current one, because the date literals in the checks below are worked
// out from it.
const QDate kToday(2026, 12, 14);

tav::ConnectionSettings sqlite(const QString &file)
{
    tav::ConnectionSettings settings;
    settings.driver = "sqlite";
    settings.db = file;
    return settings;
}

// The build is costly, so it runs once before the first test of the suite. GoogleTest calls the
// suite functions without a fixture object, which is why the folder, the database and the helpers
// are static.
class DemoDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        // The values are the number of admissions, the seed and the day of the build. Several
        // checks depend on the 600.
        tav::createDemoDatabase(folder->filePath("demo.db"), {600, 7, kToday});
        database = new tav::Database("demo-check");
        database->open(sqlite(folder->filePath("demo.db")));
    }
    static void TearDownTestSuite()
    {
        // The database goes before the folder: deleting the QTemporaryDir removes the file, which
        // some platforms, Windows among them, refuse while it is open.
        delete database;
        delete folder;
    }

    // Without a row this gives a null QVariant, which reads as an empty text or as 0. A check that
    // expects an empty or zero result therefore cannot tell a missing row from a stored one.
    static QVariant scalar(const QString &statement)
    {
        QSqlQuery query = database->execute(statement);
        return query.next() ? query.value(0) : QVariant();
    }
    // Takes whatever may follow FROM: a table, joins with a WHERE, or a bracketed subquery when
    // groups are to be counted.
    static qint64 count(const QString &fromWhere) { return scalar("SELECT COUNT(*) FROM " + fromWhere).toLongLong(); }

    static QTemporaryDir *folder;
    static tav::Database *database;
};

QTemporaryDir *DemoDatabase::folder = nullptr;
tav::Database *DemoDatabase::database = nullptr;

TEST_F(DemoDatabase, HoldsTheHospitalProfileAccountsAndLists)
{
    EXPECT_FALSE(scalar("SELECT NAME FROM SYS_COMPANYLIST WHERE ID = 1").toString().trimmed().isEmpty());
    EXPECT_FALSE(scalar("SELECT PHICACCREDITATIONNO FROM SYS_COMPANYLIST WHERE ID = 1").toString().isEmpty());
    EXPECT_FALSE(scalar("SELECT PHIC_REPRESENTATIVE FROM SYS_COMPANYLIST WHERE ID = 1").toString().isEmpty());

    // One expected account. The last four members stand in the same order as columns 2 to 5 of the
    // query below.
    struct Account {
        const char *login, *password;
        bool physician;
        const char *pharmacy, *unpost, *cancelled, *administrator;
    };
    for (const Account &a :
         {Account{"ADMIN", "admin", false, "N", "Y", "N", "Y"}, Account{"DRSANTOS", "santos", true, "N", "Y", "N", "N"},
          Account{"DRREYES", "reyes", true, "N", "N", "N", "N"}, Account{"NURSE", "nurse", false, "N", "N", "N", "N"},
          Account{"PHARMA", "pharma", false, "Y", "N", "N", "N"}, Account{"OLDUSER", "old", false, "N", "N", "Y", "N"}}) {
        QSqlQuery row = database->execute(
            "SELECT LOGINPASSWORD, PFID, PHARMACYACCESS, UNPOSTTAV, CANCELLED, ADMINISTRATOR FROM USERADMIN WHERE LOGINNAME = :login",
            {{":login", a.login}});
        ASSERT_TRUE(row.next()) << a.login;
        EXPECT_EQ(row.value(0).toString(), a.password);
        // PFID refers to a physician. A null turns into 0 through toInt, so it counts as an
        // account without one.
        EXPECT_EQ(row.value(1).toInt() > 0, a.physician) << a.login;
        EXPECT_EQ(row.value(2).toString(), a.pharmacy) << a.login;
        EXPECT_EQ(row.value(3).toString(), a.unpost) << a.login;
        EXPECT_EQ(row.value(4).toString(), a.cancelled) << a.login;
        EXPECT_EQ(row.value(5).toString(), a.administrator) << a.login;
    }
    // An exact count, because dispositions are referred to by number: the admission checks accept
    // 1 to 9, and the referral checks rely on 2. The other lists have only lower bounds and may
    // grow.
    EXPECT_EQ(count("HIS_DISPOSITION"), 9);
    EXPECT_EQ(scalar("SELECT NAME FROM HIS_DISPOSITION WHERE ID = 7").toString(), "EXPIRED");
    EXPECT_GE(count("HIS_ICDCODE"), 300);
    EXPECT_EQ(scalar("SELECT DESCRIPTION FROM HIS_ICDCODE WHERE CODE = 'J18.9'").toString(), "Pneumonia, unspecified");
    EXPECT_GT(count("HIS_PHICCASELIST"), 10);
    EXPECT_GE(count("HIS_PHYSICIANSLIST"), 10);
    EXPECT_GE(count("HIS_ROOMLIST"), 10);
    EXPECT_GE(count("INV_FREQUENCY"), 8);
    EXPECT_GE(count("INV_ROUTE"), 5);
}

TEST_F(DemoDatabase, HoldsAMedicineLibraryAndThePharmacysCharges)
{
    for (const char *table : {"LIB_GENERIC", "LIB_SALT", "LIB_STRENGTH", "LIB_FORM", "LIB_UNIT", "LIB_PACKAGE"})
        EXPECT_GT(count(table), 3) << table;
    // The inner joins that follow drop a medicine whose code has no partner and repeat one whose
    // code occurs twice in a list, so a difference from the plain count reveals either.
    EXPECT_GE(count("LIB_MEDICINE"), 40);
    // Every library medicine joins its generic, form, strength, unit and package.
    EXPECT_EQ(count("LIB_MEDICINE M JOIN LIB_GENERIC G ON G.GENERICCODE = M.GENCODE JOIN LIB_UNIT U ON U.UNITCODE = M.UNITCODE "
                    "JOIN LIB_FORM F ON F.FORMCODE = M.FORMCODE JOIN LIB_STRENGTH S ON S.STRENGTHCODE = M.STRENGTHCODE "
                    "JOIN LIB_PACKAGE P ON P.PACKAGECODE = M.PACKAGECODE"),
              count("LIB_MEDICINE"));
    // Both kinds of pharmacy item must occur, those linked to a library medicine and those without
    // a code.
    EXPECT_GT(count("INV_DESCRIPTION WHERE MEDICINECODE IS NOT NULL"), 0);
    EXPECT_GT(count("INV_DESCRIPTION WHERE MEDICINECODE IS NULL"), 0);
    const qint64 admissions = count("HIS_HOSPITALRECORD");
    // For 600 admissions the integer arithmetic gives 420, so at least 421 of them must have a
    // sale.
    EXPECT_GT(count("(SELECT DISTINCT REFID FROM HIS_SALES)"), admissions * 7 / 10) << "most admissions have charges";
    EXPECT_GT(count("HIS_SALESDETAIL WHERE SOAID = 4"), 0);
    // The last test of the suite subtracts returns from sales, so returns with detail lines have
    // to exist for it to mean anything.
    EXPECT_GT(count("HIS_SALESRETURN R JOIN HIS_SALESRETURNDETAIL D ON D.HEADERID = R.ID"), 0);
    EXPECT_GT(count("HIS_SALES WHERE TRANSTYPEID IN (1,2) AND CANCELLED = 'N'"), 0);
}

TEST_F(DemoDatabase, AdmissionsSpreadOverTheLastYearWithRealisticPatients)
{
    EXPECT_EQ(count("HIS_HOSPITALRECORD"), 600);
    // Date-times are stored as year-first text, so comparing them as strings puts them in order of
    // time. An admission at exactly 07:00:00.000 would already fail the upper limit, being the
    // longer string.
    EXPECT_GE(scalar("SELECT MIN(DATETIMEADMITTED) FROM HIS_HOSPITALRECORD").toString(), "2025-12-14");
    EXPECT_LE(scalar("SELECT MAX(DATETIMEADMITTED) FROM HIS_HOSPITALRECORD").toString(), "2026-12-14 07:00");
    // An admission without a discharge time is a patient still in the ward; the next count
    // requires all the others to have a disposition from 1 to 9.
    const qint64 admitted = count("HIS_HOSPITALRECORD WHERE DATETIMEDISCHARGED IS NULL");
    EXPECT_GT(admitted, 0);
    EXPECT_LT(admitted, 100);
    EXPECT_EQ(count("HIS_HOSPITALRECORD WHERE DATETIMEDISCHARGED IS NOT NULL AND DISPOSITIONID BETWEEN 1 AND 9"), 600 - admitted);
    EXPECT_GT(count("HIS_HOSPITALRECORD WHERE LASTNAME LIKE '%Ñ%' OR MIDDLENAME LIKE '%Ñ%' OR FIRSTNAME LIKE '%Ñ%'"), 0);
    // The doubled quote is SQL's way of writing one apostrophe. Exactly one patient has it in the
    // last name, which keeps a case at hand for text that needs binding.
    EXPECT_EQ(count("HIS_HOSPITALRECORD WHERE LASTNAME LIKE '%''%'"), 1);
    EXPECT_EQ(count("HIS_HOSPITALRECORD WHERE ADMITINGDIAGNOSIS = '' OR NOSTREET IS NULL OR CITY IS NULL"), 0);
    EXPECT_GT(count("HIS_HOSPITALRECORD WHERE LENGTH(TRIM(ADMITINGDIAGNOSIS)) > 108"), 0);
    // Counting the admissions without a partner and expecting none shows that each has at least
    // one row in the other table, which a join count would not.
    EXPECT_EQ(count("HIS_HOSPITALRECORD H WHERE NOT EXISTS (SELECT 1 FROM HIS_PFRECORD P WHERE P.HOSPITALRECORDID = H.ID)"), 0);
    EXPECT_EQ(count("HIS_HOSPITALRECORD H WHERE NOT EXISTS (SELECT 1 FROM HIS_ROOMRECORD R WHERE R.HOSPITALRECORDID = H.ID)"), 0);
}

TEST_F(DemoDatabase, ShareOfAdmissionsHasClinicalDocuments)
{
    const qint64 posted = count("HIS_PHICCF4 WHERE CF4POSTED = 'Y'");
    const qint64 drafts = count("HIS_PHICCF4 WHERE CF4POSTED = 'N'");
    EXPECT_GT(posted, 20);
    EXPECT_GT(drafts, 20);
    EXPECT_EQ(count("HIS_HOSPITALRECORD WHERE CF4POSTED = 'Y'"), posted) << "the admission carries the posting copy";
    EXPECT_EQ(count("HIS_PHICCF4 C JOIN HIS_HOSPITALRECORD H ON H.ID = C.HOSPITALRECORDID WHERE C.CF4POSTED = 'Y' AND H.DATETIMEDISCHARGED "
                    "IS NULL"),
              0)
        << "only discharged patients are posted";
    EXPECT_GT(count("HIS_DOCTORSORDER WHERE VALIDATE = 'Y'"), 0);
    EXPECT_GT(count("HIS_DOCTORSORDER WHERE VALIDATE = 'N'"), 0);
    // An admission whose summary is posted must have no order marked as anything but validated,
    // whereas drafts may still have open ones.
    EXPECT_EQ(
        count(
            "HIS_DOCTORSORDER O JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = O.HOSPITALRECNO WHERE C.CF4POSTED = 'Y' AND O.VALIDATE <> 'Y'"),
        0);
    EXPECT_GT(count("HIS_ICDRECORD WHERE CANCELLED = 'N'"), 0);
    EXPECT_GT(count("HIS_PHICDRUGS WHERE CANCELLED = 'N' AND QTY > 0"), 0);
    EXPECT_EQ(count("HIS_PHICDRUGS WHERE DRUGCODE = '0'"), 0) << "a save never stores an item without a library code";
}

// Opening a demo summary and leaving it as it is changes nothing: what every store makes again
// from the row (the printed copies, the composed past history) is already what is stored.
std::string shown(const QVariant &value)
{
    // A null variant converts to an empty text, so it is given a name of its own; otherwise a null
    // and an empty column would compare as equal.
    return value.isNull() ? "(null)" : value.toString().toStdString();
}

TEST_F(DemoDatabase, EachSummaryHoldsWhatAStoreWouldMakeOfIt)
{
    QSqlQuery rows = database->execute("SELECT * FROM HIS_PHICCF4");
    int checked = 0;
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        // Wraps the record as a function from column name to value, the form composedPastHistory
        // takes. It holds the record by reference and is therefore valid only within this pass of
        // the loop.
        const tav::cf4::RowValue row = [&record](const QString &column) { return record.value(column); };
        const QString admission = row("HOSPITALRECORDID").toString();
        EXPECT_EQ(shown(row("PERTINENTMEDHISTORY")), shown(tav::cf4::composedPastHistory(row))) << "admission " << admission.toStdString();
        // In each pair the second column repeats the first. They must agree even when null, since
        // a store would otherwise alter a summary that nobody edited.
        for (const auto &[from, to] : {std::pair{"SYSTOLIC", "SYSTOLICBP"}, {"DIALOTIC", "DIASTOLICBP"}, {"PAIN_SITE", "PAINOTH"},
                                       {"SKINMUSCLES", "SKINDECMO"}})
            EXPECT_EQ(shown(row(from)), shown(row(to))) << to << " of admission " << admission.toStdString();
        ++checked;
    }
    // Keeps the test from passing on an empty table. The posted and draft counts required
    // elsewhere, more than 20 each, already imply more than 40 summaries.
    EXPECT_GT(checked, 40);
}

// The companion and referral documents of an admission.
const QStringList kDocumentTables = {"HIS_PHICDISCHARGESUMMARY", "HIS_PHICMEDABSTRACT", "HIS_PHICPCR", "HIS_PHICOB", "HIS_PHICCF3",
                                     "HIS_REFFERALFORM",         "HIS_REFFERALLETTER"};

// Every row of every table but the documents.
QByteArray fingerprintWithoutDocuments(const QString &file)
{
    tav::Database database("demo-fingerprint-without-documents");
    database.open(sqlite(file));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Taking the tables from the schema brings a newly added one into the comparison by itself.
    for (const tav::Table &table : tav::Schema::instance().tables()) {
        if (kDocumentTables.contains(table.name))
            continue;
        // With the name in the hash, the same rows under a different table give a different
        // result.
        hash.addData(table.name.toUtf8());
        // A hash depends on the order of its input, and without ORDER BY the order of rows is not
        // guaranteed. Sorting by rowid works without knowing the key of each table.
        QSqlQuery query = database.execute("SELECT * FROM " + table.name + " ORDER BY rowid");
        const int columns = query.record().count();
        while (query.next()) {
            // The bar after each value keeps neighbours apart: without it, 12 and 3 would hash the
            // same as 1 and 23.
            for (int i = 0; i < columns; ++i)
                hash.addData(query.value(i).toString().toUtf8() + '|');
        }
    }
    return hash.result();
}

TEST_F(DemoDatabase, ShareOfAdmissionsHasCompanionAndReferralDocuments)
{
    const qint64 summaries = count("HIS_PHICCF4");
    for (const QString &table : kDocumentTables) {
        const qint64 rows = count(table);
        EXPECT_GT(rows, 2) << table.toStdString();
        EXPECT_LT(rows, summaries) << table.toStdString() << ": only a share of the admissions";
        EXPECT_EQ(count(table + " D WHERE NOT EXISTS (SELECT 1 FROM HIS_HOSPITALRECORD H WHERE H.ID = D.HOSPRECID)"), 0)
            << table.toStdString() << ": names an admission";
        EXPECT_EQ(count(table + " D WHERE NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = D.HOSPRECID)"), 0)
            << table.toStdString() << ": of an admission with a CF4";
        // The subquery yields one row for each admission that occurs more than once, so a count of
        // 0 means no duplicates.
        EXPECT_EQ(count("(SELECT HOSPRECID FROM " + table + " GROUP BY HOSPRECID HAVING COUNT(*) > 1)"), 0)
            << table.toStdString() << ": at most one row an admission";
    }

    // Lines of the course in the ward: a short one stays on the printed summary's first page, a
    // long one goes on to its second.
    const QString lines = "(SELECT LENGTH(COURSEINTHEWARD) - LENGTH(REPLACE(COURSEINTHEWARD, CHAR(10), '')) + "
                          "(SUBSTR(COURSEINTHEWARD, -1) <> CHAR(10)) AS N FROM HIS_PHICDISCHARGESUMMARY)";
    QStringList undatedVisits;
    // Both places marked %1 receive the same number, so visit 2 gives (DOV_2 IS NULL AND AOG_2 IS
    // NOT NULL). Joined with OR, one such visit among the eleven is enough.
    for (int visit = 2; visit <= 12; ++visit)
        undatedVisits << QStringLiteral("(DOV_%1 IS NULL AND AOG_%1 IS NOT NULL)").arg(visit);
    // A case to look for: present asks for at least one row, otherwise there must be none.
    struct Share {
        const char *what;
        QString fromWhere;
        bool present;
    };
    // IS NOT 2 also holds for a null disposition in SQLite, so a referral for a patient still in
    // the ward would be counted; <> 2 would pass over it.
    for (const Share &c : {
             // N is the number of line breaks, plus one when the text does not end with a break.
             // Two lines therefore count as 2 with or without a final line break.
             Share{"short courses in the ward", lines + " WHERE N BETWEEN 1 AND 4", true},
             Share{"long courses in the ward", lines + " WHERE N BETWEEN 5 AND 30", true},
             Share{"courses of no line or past 30", lines + " WHERE N < 1 OR N > 30", false},
             Share{"OB documents of patients other than mothers",
                   "HIS_PHICOB D JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = D.HOSPRECID WHERE C.OBAPPLICABLE <> 'N'", false},
             Share{"CF3s of patients other than mothers",
                   "HIS_PHICCF3 D JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = D.HOSPRECID WHERE C.OBAPPLICABLE <> 'N'", false},
             Share{"deliveries in the morning", "HIS_PHICCF3 WHERE DELIVERYTIME < '12:00'", true},
             Share{"deliveries in the afternoon or evening", "HIS_PHICCF3 WHERE DELIVERYTIME >= '12:00'", true},
             Share{"visits with findings and no date", "HIS_PHICCF3 WHERE " + undatedVisits.join(" OR "), true},
             Share{"referral forms of patients not transferred",
                   "HIS_REFFERALFORM D JOIN HIS_HOSPITALRECORD H ON H.ID = D.HOSPRECID WHERE H.DISPOSITIONID IS NOT 2", false},
             Share{"referral letters of patients not transferred",
                   "HIS_REFFERALLETTER D JOIN HIS_HOSPITALRECORD H ON H.ID = D.HOSPRECID WHERE H.DISPOSITIONID IS NOT 2", false},
         }) {
        if (c.present)
            EXPECT_GT(count(c.fromWhere), 0) << c.what;
        else
            EXPECT_EQ(count(c.fromWhere), 0) << c.what;
    }

    // The documents draw from an engine of their own: the same build without them writes every
    // other table exactly as this one.
    const QString without = folder->filePath("without-documents.db");
    // The last value switches the documents off; admissions, seed and day stay the same. If the
    // documents shared the random engine, every value drawn after the first document would differ
    // between the two files.
    tav::createDemoDatabase(without, {600, 7, kToday, false});
    EXPECT_EQ(fingerprintWithoutDocuments(without), fingerprintWithoutDocuments(folder->filePath("demo.db")));
    // The tables must still exist in this file: a missing one would make the query fail, not
    // return 0.
    tav::Database plain("demo-without-documents");
    plain.open(sqlite(without));
    for (const QString &table : kDocumentTables) {
        QSqlQuery query = plain.execute("SELECT COUNT(*) FROM " + table);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toLongLong(), 0) << table.toStdString();
    }
}

// Reduces four tables to one hash, in a fixed order of statements and rows, so that two files can
// be compared without regard to how SQLite laid them out on disk.
QByteArray fingerprint(const QString &file)
{
    tav::Database database("demo-fingerprint");
    database.open(sqlite(file));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *statement : {"SELECT * FROM HIS_HOSPITALRECORD ORDER BY ID", "SELECT * FROM HIS_SALESDETAIL ORDER BY ID",
                                  "SELECT * FROM HIS_PHICCF4 ORDER BY ID", "SELECT * FROM HIS_DOCTORSORDER ORDER BY ID"}) {
        QSqlQuery query = database.execute(statement);
        while (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                hash.addData(query.value(i).toString().toUtf8() + '|');
        }
    }
    return hash.result();
}

TEST(DemoDatabaseBuild, IsTheSameForASeedAndDayAndRefusesToOverwrite)
{
    QTemporaryDir folder;
    tav::createDemoDatabase(folder.filePath("a.db"), {150, 3, kToday});
    tav::createDemoDatabase(folder.filePath("b.db"), {150, 3, kToday});
    // Only the seed differs from the first two builds. The inequality below shows that the seed
    // takes effect and that the fingerprint is not the same for any input.
    tav::createDemoDatabase(folder.filePath("c.db"), {150, 4, kToday});
    EXPECT_EQ(fingerprint(folder.filePath("a.db")), fingerprint(folder.filePath("b.db")));
    EXPECT_NE(fingerprint(folder.filePath("a.db")), fingerprint(folder.filePath("c.db")));
    // The file a.db exists by now, so even an identical build must refuse the name.
    EXPECT_THROW(tav::createDemoDatabase(folder.filePath("a.db"), {150, 3, kToday}), tav::DbError);
}

// Like count in the fixture, but for a database passed in. A result without a row gives -1, which
// cannot pass for the 0 that many checks expect.
qint64 countIn(const tav::Database &database, const QString &fromWhere)
{
    QSqlQuery query = database.execute("SELECT COUNT(*) FROM " + fromWhere);
    return query.next() ? query.value(0).toLongLong() : -1;
}

// Enough admissions that the last two days before the build hold discharges, postings and new
// admissions, where a time derived from them could pass the build's "now".
TEST(DemoDatabaseBuild, NoTimeLiesAfterTheBuildCaseNumbersAreUniqueAndPostingFollowsTheDischarge)
{
    QTemporaryDir folder;
    tav::createDemoDatabase(folder.filePath("ward.db"), {5000, 21, kToday});
    tav::Database database("demo-times");
    database.open(sqlite(folder.filePath("ward.db")));

    // Written with seconds and milliseconds like the stored text. With the shorter 2026-12-14
    // 07:00, a value of exactly 07:00:00.000 would compare as later.
    const QString now = "2026-12-14 07:00:00.000";  // the build's day at 07:00
    // Goes through every date-time column of the schema, so a column added later is covered
    // without a change here. Null values do not satisfy the comparison and are not counted.
    for (const tav::Table &table : tav::Schema::instance().tables()) {
        for (const tav::Column &column : table.columns) {
            if (column.type == tav::ColumnType::DateTime) {
                EXPECT_EQ(countIn(database, QStringLiteral("%1 WHERE %2 > '%3'").arg(table.name, column.name, now)), 0)
                    << table.name.toStdString() << "." << column.name.toStdString();
            }
        }
    }
    // NOT with > makes equality a failure too: the posting must come strictly after the discharge.
    EXPECT_EQ(countIn(database, "HIS_PHICCF4 C JOIN HIS_HOSPITALRECORD H ON H.ID = C.HOSPITALRECORDID "
                                "WHERE C.CF4POSTED = 'Y' AND NOT C.CF4POSTEDDATETIME > H.DATETIMEDISCHARGED"),
              0);
    // Without this, a build could respect the time limit simply by posting nothing for recent
    // discharges.
    EXPECT_GT(countIn(database, "HIS_PHICCF4 WHERE CF4POSTEDDATETIME > '2026-12-13 07:00'"), 0)
        << "patients discharged in the last day are posted too";
    EXPECT_EQ(countIn(database, "(SELECT CASENO FROM HIS_HOSPITALRECORD GROUP BY CASENO HAVING COUNT(*) > 1)"), 0);
    // Looked for separately because a single null number forms a group of one and passes the
    // duplicate check.
    EXPECT_EQ(countIn(database, "HIS_HOSPITALRECORD WHERE CASENO IS NULL"), 0);
}

// Up to 99999 the number has a four-digit year and five digits, ten characters in all. From 100000
// on the year shrinks to two digits, so 26-100000 has nine characters and the largest, 26-1000000,
// is back at ten. The dash sits at a different place in each form, so the two cannot collide.
TEST(DemoDatabaseBuild, CaseNumbersStayUniqueAndFitTheirColumnPastFiveDigits)
{
    struct CaseNumber {
        qint64 admission;
        QString expected;
    };
    for (const CaseNumber &c : {CaseNumber{1, "2026-00001"}, CaseNumber{99999, "2026-99999"}, CaseNumber{100000, "26-100000"},
                                CaseNumber{100001, "26-100001"}, CaseNumber{tav::kMaxDemoAdmissions, "26-1000000"}}) {
        EXPECT_EQ(tav::demo::caseNumber(2026, c.admission), c.expected);
        EXPECT_LE(c.expected.size(), tav::Schema::textWidth("HIS_HOSPITALRECORD", "CASENO"));
    }
}

// However a build ends early, no file is left under the name asked for, nor an unfinished one
// beside it; a file that appeared under that name meanwhile is not overwritten.
TEST(DemoDatabaseBuild, LeavesNoFileWhenItFailsOrIsStopped)
{
    // One way for a build to end early, with the text its DbError must contain.
    struct EarlyEnd {
        const char *what;
        int admissions;
        int stopAtCheck;              // 0: never asked to stop
        QByteArray appearsAtIndexes;  // written under the file's name when the indexes are built
        QString message;
    };
    // The same message is expected just outside both ends of the range, for 0 and for 1000001
    // admissions.
    const QString range = "The demo database holds from 1 to 1000000 admissions.";
    for (const EarlyEnd &c :
         {EarlyEnd{"no admissions", 0, 0, {}, range}, EarlyEnd{"too many admissions", tav::kMaxDemoAdmissions + 1, 0, {}, range},
          EarlyEnd{"stopped among the admissions", 3000, 4, {}, "The demo database was not finished: the build was stopped."},
          EarlyEnd{"another file took the name", 100, 0, "someone else's", "Cannot write"}}) {
        QTemporaryDir folder;
        const QString file = folder.filePath("ward.db");
        int checks = 0;
        const auto progress = [&](const QString &step) {
            // A file present from the start would be refused before any work, so this one is
            // written while the build is under way, when the indexes are reported.
            if (step == "indexes" && !c.appearsAtIndexes.isEmpty()) {
                QFile other(file);
                other.open(QIODevice::WriteOnly);
                other.write(c.appearsAtIndexes);
            }
        };
        try {
            // The last argument is asked repeatedly whether to stop. The counter is raised before
            // the comparison, so 4 stops the build at the fourth question and 0 never matches.
            tav::createDemoDatabase(file, {c.admissions, 1, kToday}, progress, [&] { return ++checks == c.stopAtCheck; });
            // ADD_FAILURE does not leave the test, so the folder is still examined and the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": finished";
        } catch (const tav::DbError &error) {
            EXPECT_TRUE(error.serverText().contains(c.message)) << c.what << ": " << error.serverText().toStdString();
        }
        // Lists the whole folder instead of testing for one name, so an unfinished file under
        // another name shows up as well.
        const QStringList left = QDir(folder.path()).entryList(QDir::Files);
        if (c.appearsAtIndexes.isEmpty()) {
            EXPECT_TRUE(left.isEmpty()) << c.what << ": " << left.join(' ').toStdString();
        } else {
            // The other file must be the only one left and must keep its content, so a build that
            // fails this late may neither replace it nor delete it.
            EXPECT_EQ(left, QStringList{"ward.db"}) << c.what;
            QFile other(file);
            other.open(QIODevice::ReadOnly);
            EXPECT_EQ(other.readAll(), c.appearsAtIndexes) << c.what;
        }
    }
}

TEST_F(DemoDatabase, TheDraftMedicineRecordsAreWhatAGenerationFromTheChargesGives)
{
    tav::Tdm_1 dm;
    // Opens a second connection to the suite's file; the checks by plain statement go on using the
    // shared one.
    dm.connect(sqlite(folder->filePath("demo.db")));
    tav::MedicineData data(dm);
    // A reference to the working table, so the totals read further down are those that
    // generateMedicineRecord left in it.
    const tav::MemTable &drugs = data.tb_Drugs;
    // An admission has several medicine lines, hence DISTINCT. The separate test for null is
    // needed because a null CF4POSTED does not satisfy <> 'Y', and such a summary counts as a
    // draft.
    QSqlQuery drafts =
        database->execute("SELECT DISTINCT HOSPID FROM HIS_PHICDRUGS D JOIN HIS_PHICCF4 CF4 ON CF4.HOSPITALRECORDID = D.HOSPID "
                          "WHERE D.CANCELLED = 'N' AND (CF4.CF4POSTED IS NULL OR CF4.CF4POSTED <> 'Y') ORDER BY HOSPID");
    int records = 0;
    while (drafts.next()) {
        // Going through double also handles an ID delivered with a decimal part: the text 5.0
        // gives 5 this way but would not convert straight to an integer.
        const qint64 admission = qint64(drafts.value(0).toDouble());
        // Works out the expected amount from the sales alone: lines of sales not cancelled, with
        // SOAID 4, a positive quantity and transaction type 1 or 2.
        const double sold = scalar(QStringLiteral("SELECT SUM(D.AMOUNT) FROM HIS_SALESDETAIL D JOIN HIS_SALES S ON S.ID = D.HEADERID "
                                                  "WHERE S.REFID = %1 AND S.CANCELLED = 'N' AND D.SOAID = 4 AND D.QTY > 0 AND "
                                                  "S.TRANSTYPEID IN (1, 2)")
                                       .arg(admission))
                                .toDouble();
        // SUM over no rows is null, so COALESCE makes an admission without returns subtract 0.
        const double returned =
            scalar(QStringLiteral("SELECT COALESCE(SUM(D.AMOUNT), 0) FROM HIS_SALESRETURNDETAIL D JOIN HIS_SALESRETURN R "
                                  "ON R.ID = D.HEADERID WHERE R.REFID = %1 AND R.CANCELLED = 'N' AND D.SOAID = 4")
                       .arg(admission))
                .toDouble();
        // The saved lines are loaded before the generation and kept in saved, so that
        // medicineRecordChanged can compare them with what the generation produced.
        const tav::SavedMedicineRecord saved = tav::loadSavedMedicineRecord(data, admission);
        const tav::GenerationResult generated = tav::generateMedicineRecord(data, admission, 2);
        EXPECT_TRUE(generated.cancelledLines.isEmpty()) << admission << ": one line per item";
        EXPECT_FALSE(tav::medicineRecordChanged(data, admission, saved.storedLines)) << admission << ": the saved lines as generated";
        double total = 0;
        for (int row = 0; row < drugs.recordCount(); ++row)
            total += drugs.value(row, "TOTAL").toDouble();
        // Each line may be off by up to 0.01 through rounding, so the tolerance grows with the
        // number of lines: 12 lines allow 0.12.
        EXPECT_NEAR(total, sold - returned, 0.01 * drugs.recordCount()) << admission;
        ++records;
    }
    // The checks sit inside the loop, so this makes sure that enough drafts went through it.
    EXPECT_GT(records, 3);
}

}  // namespace
