/*
 * Checks how the working medicine lines in tb_Drugs reach HIS_PHICDRUGS and what stops them. Tests
 * add or edit lines in memory, save them against the snapshot taken by the last load, and read the
 * table back with plain SQL. The snapshot decides what a save does: a changed line is updated, an
 * unchanged one is left alone, a new one is added, and an edited line that was altered elsewhere
 * refuses the whole save. A posted summary blocks saving and cancelling alike. The last tests
 * cover the frequency and route lists.
 */
#include "data/dberror.h"
#include "data/query.h"
#include "editor/editordata.h"
#include "medicines/manualmedicine.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "medicines/medicinesave.h"
#include "pharmacy.h"

#include <QLocale>
#include <gtest/gtest.h>

using tav::test::Pharmacy;

namespace {

constexpr qint64 kAdmission = 5021;
constexpr qint64 kUser = 3;

class MedicineSave : public ::testing::Test {
protected:
    // The working table has to be open before a line can be appended. The locale is process-wide
    // and matches the US date text that addLine writes, 03/07/2021 02:05:09 PM, which is expected
    // in the table as 2021-03-07 14:05:09.000.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dm.connect(db.settings());
        drugs.open();
    }

    // A line as the user adds it by hand.
    void addLine(const QString &drugCode, const QString &generic, const QString &noGeneric = QStringLiteral("N"))
    {
        drugs.append();
        drugs.setField("DRUGCODE", drugCode);
        drugs.setField("GENERICDESCRIPTION", generic);
        drugs.setField("DRUGDESCRIPTION", generic + " 500 MG TABLET");
        drugs.setField("NOGENERIC", noGeneric);
        drugs.setField("QTY", 10);
        drugs.setField("COST", 12.345);
        drugs.setField("DOSAGE", "500 MG TABLET(s)");
        drugs.setField("FREQ", "TID");
        drugs.setField("FREQID", 3);
        drugs.setField("ROUTE", "ORAL");
        drugs.setField("ROUTEID", 1);
        drugs.setField("UNITDESCRIPTION", "PIECE");
        drugs.setField("STRENGTHDESCRIPTION", "500 MG");
        drugs.setField("FORMDESCRIPTION", "TABLET");
        drugs.setField("PACKAGEDESCRIPTION", "BOX OF 100");
        // The appended row already counts here, so the first line gets 7, the second 8 and the
        // third 9.
        drugs.setField("INVID", 7 + drugs.recordCount() - 1);
        drugs.setField("ISMANUAL", "Y");
        drugs.setField("DATEGENERATED", "03/07/2021 02:05:09 PM");
        drugs.post();
    }

    qint64 count(const QString &where = QStringLiteral("1 = 1"))
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE %1").arg(where)).toLongLong();
    }
    // Reads one column of one line; when several lines match, the order by ID puts the lowest
    // first, so tests with more than one line pass a condition.
    QVariant stored(const QString &column, const QString &where = QStringLiteral("1 = 1"))
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICDRUGS WHERE %2 ORDER BY ID").arg(column, where));
    }
    // Before the first load() the snapshot is empty and the lines count as new. Saving does not
    // refresh it; that takes another load().
    tav::MedicineSaveOutcome save() { return tav::saveMedicineRecord(data, kAdmission, kUser, loaded.storedLines); }
    void load() { loaded = tav::loadSavedMedicineRecord(data, kAdmission); }

    tav::test::TestDatabase db;
    Pharmacy pharmacy{db};
    tav::Tdm_1 dm;
    tav::EditorData editorData{dm};
    // The callback tells whether the admission's summary is posted. It captures the fixture and
    // uses editorData, which is therefore declared, and built, before data.
    tav::MedicineData data{dm, [this](qint64 admissionId) {
                               return editorData.summaryPostedAsStored(admissionId);
                           }};
    tav::MemTable &drugs = data.tb_Drugs;
    tav::SavedMedicineRecord loaded;
};

// Of three lines one is stored: a blank code and the code 0 both count as no code, which
// noCodeLines reports. The table has column names of its own, so DOSAGE is read back as DOSSAGE
// and STRENGTHDESCRIPTION as STRENGTH.
TEST_F(MedicineSave, StoresTheLinesWithCodesAsTheHospitalKeepsThem)
{
    addLine("PARAC0001TAB", "PARACETAMOL");
    addLine("  ", "TYPED WITHOUT CODE");
    addLine("0", "*COTTON BALLS", "Y");

    const tav::MedicineSaveOutcome outcome = save();
    EXPECT_FALSE(outcome.empty);
    EXPECT_TRUE(outcome.noCodeLines);
    EXPECT_EQ(outcome.stored, 1);
    ASSERT_EQ(count(), 1);
    const struct {
        const char *column;
        QVariant value;
    } expected[] = {
        {"HOSPID", double(kAdmission)},
        {"GENERIC", "PARACETAMOL"},
        {"DRUGCODE", "PARAC0001TAB"},
        {"DRUGDESCRIPTION", "PARACETAMOL 500 MG TABLET"},
        {"QTY", 10.0},
        {"COST", 12.35},
        {"DOSSAGE", "500 MG TABLET(s)"},
        {"FREQUENCYID", 3},
        {"FREQNAME", "TID"},
        {"ROUTEID", 1},
        {"ROUTENAME", "ORAL"},
        {"UNIT", "PIECE"},
        {"STRENGTH", "500 MG"},
        {"FORM", "TABLET"},
        {"PACKAGE", "BOX OF 100"},
        {"CANCELLED", "N"},
        {"INVID", 7},
        {"GENERATEDBY", kUser},
        {"DATEGENERATED", "2021-03-07 14:05:09.000"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(stored(e.column).toString(), e.value.toString()) << e.column;
    EXPECT_TRUE(stored("ISMANUAL").isNull()) << "the library's flag is not the record's to write";
    EXPECT_TRUE(stored("ITEMDESCRIPTION").isNull());

    drugs.first();
    drugs.edit();
    drugs.setField("DATEGENERATED", "");
    drugs.post();
    // An empty snapshot and a neighbouring admission make this an insert of its own, whose emptied
    // date has to arrive as NULL and not as empty text.
    tav::saveMedicineRecord(data, kAdmission + 1, kUser, {});
    EXPECT_TRUE(stored("DATEGENERATED", QStringLiteral("HOSPID = %1").arg(kAdmission + 1)).isNull());
}

TEST_F(MedicineSave, AnEmptyRecordStoresNothing)
{
    // Zero stored lines also results from a record with no changes, so empty is what tells a
    // record without lines.
    const tav::MedicineSaveOutcome outcome = save();
    EXPECT_TRUE(outcome.empty);
    EXPECT_EQ(outcome.stored, 0);
    EXPECT_EQ(count(), 0);
}

TEST_F(MedicineSave, TextsAreCutToTheirColumns)
{
    addLine("PARAC0001TAB", "PARACETAMOL");
    // The appended line is still the current one, so edit() reopens it. 31 and 60 characters lose
    // their tail at widths 30 and 50, while 50 characters fit the 100 of FREQNAME.
    drugs.edit();
    drugs.setField("DOSAGE", QString(31, QLatin1Char('D')));
    drugs.setField("FREQ", QString(50, QLatin1Char('F')));
    drugs.setField("STRENGTHDESCRIPTION", QString(60, QLatin1Char('S')));
    drugs.post();
    save();
    EXPECT_EQ(stored("DOSSAGE").toString(), QString(30, QLatin1Char('D')));
    EXPECT_EQ(stored("STRENGTH").toString(), QString(50, QLatin1Char('S')));
    EXPECT_EQ(stored("FREQNAME").toString(), QString(50, QLatin1Char('F')));
}

// Every text of a line at its column's width is stored whole and unnamed; one character more
// is cut to the width, between characters, and the column is named so that the user is told.
TEST_F(MedicineSave, EachTextIsStoredWholeAtItsWidthAndCutAndNamedOneCharacterBeyond)
{
    const struct {
        const char *field;   // of the working line
        const char *column;  // of HIS_PHICDRUGS
        int width;
    } texts[] = {
        {"DOSAGE", "DOSSAGE", 30},
        {"STRENGTHDESCRIPTION", "STRENGTH", 50},
        {"FORMDESCRIPTION", "FORM", 50},
        {"UNITDESCRIPTION", "UNIT", 50},
        {"PACKAGEDESCRIPTION", "PACKAGE", 50},
        {"FREQ", "FREQNAME", 100},
        {"ROUTE", "ROUTENAME", 100},
        {"DRUGCODE", "DRUGCODE", 50},
        {"DRUGDESCRIPTION", "DRUGDESCRIPTION", 500},
        {"GENERICDESCRIPTION", "GENERIC", 500},
    };
    // A character outside the basic plane counts two: the cut leaves it out whole.
    const QString pill = QString::fromUtf8("\xF0\x9F\x92\x8A");
    // Ten columns, each at its width and one beyond, with and without a closing pill: 40 saves.
    for (const auto &text : texts) {
        for (const int extra : {0, 1}) {
            for (const bool endsInPill : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2 + %3%4").arg(text.column).arg(text.width).arg(extra).arg(endsInPill ? ", a pill" : "")
                                 .toStdString());
                // Table and working list are both emptied, and the snapshot stays empty
                // throughout, so each round stores exactly one new line.
                db.direct().execute("DELETE FROM HIS_PHICDRUGS");
                drugs.emptyTable();
                addLine("PARAC0001TAB", "PARACETAMOL");
                // The pill takes two UTF-16 units, hence the 2. At width 30 the text is 28 X and
                // the pill (30 units) or, with one extra, 29 X and the pill (31 units).
                const QString whole = endsInPill ? QString(text.width - 2 + extra, QLatin1Char('X')) + pill
                                                 : QString(text.width + extra, QLatin1Char('X'));
                drugs.edit();
                drugs.setField(QLatin1String(text.field), whole);
                drugs.post();
                const tav::MedicineSaveOutcome outcome = save();
                ASSERT_EQ(outcome.stored, 1);
                const QString kept = stored(QLatin1String(text.column)).toString();
                EXPECT_LE(kept.size(), text.width);
                if (extra == 0) {
                    EXPECT_EQ(kept, whole);
                    EXPECT_TRUE(outcome.shortened.isEmpty()) << outcome.shortened.join(", ").toStdString();
                } else {
                    // A cut at 30 would leave half the pill, so the text falls back to 29 X, one
                    // short of the width; plain text keeps the full 30.
                    EXPECT_EQ(kept, endsInPill ? QString(text.width - 1, QLatin1Char('X')) : whole.left(text.width));
                    EXPECT_EQ(outcome.shortened, QStringList{QLatin1String(text.column)});
                }
            }
        }
    }
}

TEST_F(MedicineSave, SavingAgainUpdatesTheStoredLines)
{
    addLine("PARAC0001TAB", "PARACETAMOL");
    addLine("AMOXI0002CAP", "AMOXICILLIN");
    save();
    load();
    ASSERT_EQ(drugs.recordCount(), 2);
    const QString firstTime = drugs.text(0, "DATEGENERATED");
    // After the load the lines stand in the order they were added, so index 1 is AMOXICILLIN. Its
    // edit and the added line make the two that the save counts; PARACETAMOL is skipped.
    drugs.moveTo(1);
    drugs.edit();
    drugs.setField("DOSAGE", "1 CAP Q8H");
    drugs.post();
    addLine("CEFUR0003TAB", "CEFUROXIME");

    EXPECT_EQ(save().stored, 2) << "the changed line and the new one";
    EXPECT_EQ(count(), 3) << "saved lines are updated, only the new one is added";
    EXPECT_EQ(stored("DOSSAGE", "GENERIC = 'AMOXICILLIN'").toString(), "1 CAP Q8H");
    load();
    EXPECT_EQ(drugs.text(0, "DATEGENERATED"), firstTime);

    // The load in between matters: it takes a fresh snapshot. Against the old one the edited line
    // would still count as different.
    EXPECT_EQ(save().stored, 0) << "nothing changed since";
    EXPECT_EQ(count(), 3);
}

TEST_F(MedicineSave, ALineChangedElsewhereRefusesTheWholeSaveThatWouldWriteIt)
{
    const struct {
        const char *what;
        const char *elsewhere;
    } cases[] = {
        {"cancelled", "UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y' WHERE GENERIC = 'AMOXICILLIN'"},
        {"changed", "UPDATE HIS_PHICDRUGS SET QTY = 4 WHERE GENERIC = 'AMOXICILLIN'"},
        {"deleted", "DELETE FROM HIS_PHICDRUGS WHERE GENERIC = 'AMOXICILLIN'"},
    };
    for (const auto &c : cases) {
        pharmacy.run("DELETE FROM HIS_PHICDRUGS");
        drugs.emptyTable();
        addLine("PARAC0001TAB", "PARACETAMOL");
        addLine("AMOXI0002CAP", "AMOXICILLIN");
        save();
        load();
        drugs.moveTo(1);
        drugs.edit();
        drugs.setField("DOSAGE", "EDITED HERE");
        drugs.post();
        addLine("CEFUR0003TAB", "CEFUROXIME");
        // Comes after load() and the edit, so the snapshot still describes AMOXICILLIN as it was
        // while the table no longer does.
        pharmacy.run(c.elsewhere);
        // Taken after the foreign change, so an equal string afterwards means the refused save
        // wrote nothing: neither the edit nor the new CEFUROXIME line.
        const QString before = db.scalar("SELECT GROUP_CONCAT(ID || DOSSAGE || QTY || CANCELLED) FROM HIS_PHICDRUGS").toString();

        EXPECT_THROW(save(), tav::RecordChangedError) << c.what;
        EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(ID || DOSSAGE || QTY || CANCELLED) FROM HIS_PHICDRUGS").toString(), before)
            << c.what << ": nothing stored";
        EXPECT_EQ(drugs.recordCount(), 3) << c.what;
        EXPECT_EQ(drugs.text(1, "DOSAGE"), "EDITED HERE") << c.what << ": the working record stays as edited";
        // The new line has no ID yet, so it still counts as unsaved when the user tries again.
        EXPECT_TRUE(drugs.value(2, "ID").isNull()) << c.what;
    }
}

TEST_F(MedicineSave, OnlyTheLinesWhoseValuesChangedAreWritten)
{
    addLine("PARAC0001TAB", "PARACETAMOL");
    addLine("AMOXI0002CAP", "AMOXICILLIN");
    save();
    load();
    // Another workstation saved the record meanwhile: its own name on every line.
    pharmacy.run("UPDATE HIS_PHICDRUGS SET GENERATEDBY = 2");
    // GENERATEDBY is part of this fingerprint because the save stamps it: had a line been
    // rewritten, the 2 would have turned into kUser.
    const QString before =
        db.scalar("SELECT GROUP_CONCAT(ID || DOSSAGE || QTY || GENERATEDBY || DATEGENERATED) FROM HIS_PHICDRUGS").toString();

    EXPECT_FALSE(tav::medicineRecordChanged(data, kAdmission, loaded.storedLines)) << "a record loaded and left alone";
    const tav::MedicineSaveOutcome untouched = save();
    EXPECT_EQ(untouched.stored, 0);
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(ID || DOSSAGE || QTY || GENERATEDBY || DATEGENERATED) FROM HIS_PHICDRUGS").toString(), before)
        << "nothing is written";

    pharmacy.run("UPDATE HIS_PHICDRUGS SET GENERATEDBY = 2");
    load();
    drugs.moveTo(1);
    drugs.edit();
    drugs.setField("QTY", 4);
    drugs.post();
    EXPECT_TRUE(tav::medicineRecordChanged(data, kAdmission, loaded.storedLines));
    EXPECT_EQ(save().stored, 1);
    EXPECT_EQ(stored("QTY", "GENERIC = 'AMOXICILLIN'").toDouble(), 4.0);
    EXPECT_EQ(stored("GENERATEDBY", "GENERIC = 'PARACETAMOL'").toLongLong(), 2) << "the untouched line keeps its stamp";
}

TEST_F(MedicineSave, APostedSummaryTakesNoMedicineWrite)
{
    // Both rows exist without a posted mark at first, so the first save goes through; the mark set
    // after the load has to be noticed at the time of writing.
    pharmacy.run("INSERT INTO HIS_HOSPITALRECORD (ID) VALUES (:id)", {{":id", kAdmission}});
    pharmacy.run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID) VALUES (:id)", {{":id", kAdmission}});
    addLine("PARAC0001TAB", "PARACETAMOL");
    save();
    load();
    // Another workstation posts the CF4 after this one read the record.
    pharmacy.run("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y'");
    drugs.first();
    drugs.edit();
    drugs.setField("QTY", 3);
    drugs.post();
    // Three ways to write are refused: a save, a cancellation, and a save that names the line's ID
    // in its last argument. Quantity and CANCELLED stay as stored.
    EXPECT_THROW(save(), tav::MedicineRecordPostedError);
    EXPECT_EQ(stored("QTY").toDouble(), 10.0);
    const qint64 id = drugs.value(0, "ID").toLongLong();
    EXPECT_THROW(tav::cancelMedicineLine(data, kAdmission, id, kUser), tav::MedicineRecordPostedError);
    EXPECT_THROW(tav::saveMedicineRecord(data, kAdmission, kUser, loaded.storedLines, {id}), tav::MedicineRecordPostedError);
    EXPECT_EQ(stored("CANCELLED").toString(), "N");

    // Unposted again: the same writes go through.
    pharmacy.run("UPDATE HIS_PHICCF4 SET CF4POSTED = NULL");
    // The refused save left the edit of 3 in the working list, and the snapshot still matches the
    // table, so no reload is needed here.
    EXPECT_EQ(save().stored, 1);
    EXPECT_EQ(stored("QTY").toDouble(), 3.0);
}

TEST_F(MedicineSave, CancellingALineMarksItWithTheUserAndTheServerTime)
{
    const qint64 id = pharmacy.saveLine(kAdmission, 1, QDateTime(QDate(2021, 3, 7), QTime(8, 0)), 2);
    const qint64 other = pharmacy.saveLine(kAdmission, 2, QDateTime(QDate(2021, 3, 7), QTime(8, 0)), 2);
    // One second of slack, in case the stored time is less precise than the clock read here.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    tav::cancelMedicineLine(data, kAdmission, id, kUser);
    const QString line = QStringLiteral("ID = %1").arg(id);
    EXPECT_EQ(stored("CANCELLED", line).toString(), "Y");
    EXPECT_EQ(stored("CANCELLEDBY", line).toLongLong(), kUser);
    const QDateTime at = tav::dateTimeFromText(stored("CANCELLEDDATETIME", line).toString());
    EXPECT_TRUE(at >= before && at <= QDateTime::currentDateTime()) << stored("CANCELLEDDATETIME", line).toString().toStdString();
    EXPECT_EQ(stored("CANCELLED", QStringLiteral("ID = %1").arg(other)).toString(), "N");
    load();
    EXPECT_EQ(loaded.rows, 1);
}

TEST_F(MedicineSave, ALineCancelledOrDeletedElsewhereIsNotCancelledAgain)
{
    const qint64 cancelled = pharmacy.saveLine(kAdmission, 1, QVariant(), 2);
    pharmacy.run("UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y', CANCELLEDBY = 2, CANCELLEDDATETIME = '2021-03-08 10:00:00.000' "
                 "WHERE ID = :id",
                 {{":id", cancelled}});
    const QString line = QStringLiteral("ID = %1").arg(cancelled);
    // Refused rather than repeated, which would overwrite user 2 and the time of the first
    // cancellation.
    EXPECT_THROW(tav::cancelMedicineLine(data, kAdmission, cancelled, kUser), tav::RecordChangedError);
    EXPECT_EQ(stored("CANCELLEDBY", line).toLongLong(), 2) << "who cancelled it stays";
    EXPECT_EQ(stored("CANCELLEDDATETIME", line).toString(), "2021-03-08 10:00:00.000");
    EXPECT_THROW(tav::cancelMedicineLine(data, kAdmission, cancelled + 1, kUser), tav::RecordChangedError) << "a line deleted";
}

TEST_F(MedicineSave, AddedFrequenciesAndRoutesAreStoredAndListed)
{
    const struct {
        const char *table;
        const tav::Query *list;
        qint64 (*add)(tav::MedicineData &, const QString &, qint64);
    } cases[] = {
        {"INV_FREQUENCY", &data.brw_Frequency, tav::addFrequency},
        {"INV_ROUTE", &data.brw_Route, tav::addRoute},
    };
    for (const auto &c : cases) {
        // A cancelled name, an empty one and a live BID: with the entry added below, two are left
        // for the list.
        pharmacy.run(QStringLiteral("INSERT INTO %1 (NAME, CANCELLED) VALUES ('OLD', 'Y'), ('', 'N'), ('BID', 'N')").arg(c.table));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // 14 characters and 100 X make 114, of which the name column keeps 100.
        const qint64 id = c.add(data, QStringLiteral("EVERY 6 HOURS ") + QString(100, QLatin1Char('X')), kUser);
        // arg() fills the lowest numbered place left: the table goes into %1 here, the column and
        // the ID into %2 and %3 at each use.
        const QString where = QStringLiteral("SELECT %2 FROM %1 WHERE ID = %3").arg(c.table);
        EXPECT_EQ(db.scalar(where.arg("NAME").arg(id)).toString(), ("EVERY 6 HOURS " + QString(100, QLatin1Char('X'))).left(100))
            << c.table;
        EXPECT_EQ(db.scalar(where.arg("CREATEDBY").arg(id)).toLongLong(), kUser) << c.table;
        EXPECT_EQ(db.scalar(where.arg("CANCELLED").arg(id)).toString(), "N") << c.table;
        EXPECT_GE(tav::dateTimeFromText(db.scalar(where.arg("CREATEDDATETIME").arg(id)).toString()), before) << c.table;

        // The test has not opened the list itself; adding an entry has to leave it open, with the
        // new one in it.
        const tav::Query &list = *c.list;
        ASSERT_TRUE(list.isOpen()) << c.table;
        EXPECT_EQ(list.recordCount(), 2) << c.table << ": only live, named entries";
        EXPECT_GE(list.find("ID", id), 0) << c.table;
    }
}

// What the lists offer, on exact and case-blind databases alike; a lower-case 'n' is the one flag
// the two read differently (the program writes 'N' and 'Y' only): live on a case-blind server.
TEST_F(MedicineSave, TheListsOfferTheLiveEntriesWithANameOnEitherServer)
{
    const bool caseBlind = tav::test::TestDatabase::textComparison() == tav::TextComparison::CaseBlind;
    const struct {
        QVariant name;
        const char *cancelled;
        bool offered;
    } cases[] = {
        {"BID", "N", true}, {"TID", "Y", false}, {"QID", "y", false}, {"OD", "n", caseBlind},
        {"HS ", "N", true}, {"", "N", false},    {"   ", "N", false}, {QVariant(QMetaType::fromType<QString>()), "N", false},
    };
    for (const char *table : {"INV_FREQUENCY", "INV_ROUTE"}) {
        for (const auto &c : cases)
            pharmacy.run(QStringLiteral("INSERT INTO %1 (NAME, CANCELLED) VALUES (:name, :cancelled)").arg(table),
                         {{":name", c.name}, {":cancelled", c.cancelled}});
    }
    // The rows go in first, because the lists are read when the library is opened.
    tav::openMedicineLibrary(data);
    for (const auto &[list, rows] : {std::pair{"brw_Frequency", &data.brw_Frequency}, {"brw_Route", &data.brw_Route}}) {
        for (const auto &c : cases) {
            // 'HS ' with its trailing space is offered, while an empty, a blank and a NULL name
            // are not.
            EXPECT_EQ(rows->find("NAME", c.name) >= 0, c.offered)
                << list << " '" << c.name.toString().toStdString() << "' cancelled " << c.cancelled;
        }
    }
}

}  // namespace
