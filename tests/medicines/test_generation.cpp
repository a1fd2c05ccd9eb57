/*
 * Tests how an admission's medicine record is generated from its charges, then saved and loaded
 * again. Pharmacy puts items, sales and returns into a test database, generateMedicineRecord turns
 * them into lines of the in-memory table drugs, and saveMedicineRecord and loadSavedMedicineRecord
 * carry those lines to HIS_PHICDRUGS and back. Generation stores nothing itself: it hands back the
 * IDs of superfluous stored lines, and the caller passes them to the save together with the stored
 * lines it got when loading. The two MedicineTexts tests need no database and check the texts
 * alone.
 */
#include "data/sqllog.h"
#include "editor/doctororders.h"
#include "editor/editordata.h"
#include "medicines/generation.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "medicines/medicinesave.h"
#include "pharmacy.h"

#include <QLocale>
#include <gtest/gtest.h>

using tav::GenerationOutcome;
using tav::test::Pharmacy;

namespace {

constexpr qint64 kAdmission = 5021;
// The account of user 1 reads ADMIN USER. Tests use user 2 (NURSE B) or 3 (PHARMACIST C) where the
// name has to be told apart from it.
constexpr qint64 kUser = 1;

// GoogleTest builds a new fixture for each test, so charges and lines of one test do not reach the
// next.
class Generation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pins the process-wide default, so that texts made with it, decimal points and AM/PM
        // included, do not follow the machine the tests run on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The connection comes first, then the display fields are added while the table is still
        // closed, and only then is it opened.
        dm.connect(db.settings());
        tav::installMedicineDisplayFields(drugs);
        drugs.open();
    }

    // The code is derived from the ID, padded to four digits: item 1 gets PARAC0001TAB. Different
    // items thus never share a code by accident.
    static Pharmacy::Item coded(qint64 invId)
    {
        Pharmacy::Item item;
        item.invId = invId;
        item.drugCode = QStringLiteral("PARAC%1TAB").arg(invId, 4, 10, QLatin1Char('0'));
        return item;
    }
    // Sets no drug code, which is what sends the item down the path for items without a medicine
    // code. The name and unit given here are what its line will show.
    static Pharmacy::Item uncoded(qint64 invId, const QString &name)
    {
        Pharmacy::Item item;
        item.invId = invId;
        item.inventoryGeneric = name;
        item.itemUnit = QStringLiteral("BOT");
        return item;
    }

    // Returns the outcome alone. Tests that need the cancelled lines or the progress callback call
    // generateMedicineRecord themselves.
    GenerationOutcome generate(qint64 user = kUser) { return tav::generateMedicineRecord(data, kAdmission, user).outcome; }
    QVariant line(int row, const char *field) const { return drugs.value(row, QLatin1String(field)); }

    // Members are built in the order declared and destroyed in reverse: pharmacy needs db,
    // editorData and data need dm, and the callback given to data uses editorData, so keep this
    // order.
    tav::test::TestDatabase db;
    Pharmacy pharmacy{db};
    tav::Tdm_1 dm;
    tav::EditorData editorData{dm};
    tav::MedicineData data{dm, [this](qint64 admissionId) {
                               return editorData.summaryPostedAsStored(admissionId);
                           }};
    // A reference to the table inside data, not a copy: what generating and loading write is seen
    // here at once.
    tav::MemTable &drugs = data.tb_Drugs;
};

// An ampersand becomes AND with a blank on each side, added to the blanks already there, hence the
// double blanks in the first case. Quotes, apostrophes and "<" become one blank each, and nothing
// is trimmed or collapsed.
TEST(MedicineTexts, CleanedDescription)
{
    const struct {
        QString text;
        QString cleaned;
    } cases[] = {
        {"ALUMINUM & MAGNESIUM", "ALUMINUM  AND  MAGNESIUM"},
        {"<5 MG", " 5 MG"},
        {"\"FORTE\" CHILD'S", " FORTE  CHILD S"},
        {" A&B ", " A AND B "},
        {"PARACETAMOL", "PARACETAMOL"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tav::cleanedDescription(c.text), c.cleaned) << c.text.toStdString();
}

TEST(MedicineTexts, LastGenerationAndLineTimes)
{
    EXPECT_EQ(tav::lastGenerationText(QDateTime(QDate(2021, 3, 7), QTime(14, 5))), "Last Date and Time of Generation: 03/07/2021 02:05 PM");
    // Half past midnight is 12:30 AM on the twelve-hour clock, not 00:30 AM.
    EXPECT_EQ(tav::lastGenerationText(QDateTime(QDate(2021, 12, 31), QTime(0, 30))),
              "Last Date and Time of Generation: 12/31/2021 12:30 AM");
    EXPECT_EQ(tav::lastGenerationText(QDateTime()), "");

    const QDateTime afternoon(QDate(2021, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(tav::generationTimeText(afternoon), "03/07/2021 02:05:09 PM");
    // A line holds its time as text, so converting back must lose nothing. A format without
    // seconds would turn 14:05:09 into 14:05:00 and fail here.
    EXPECT_EQ(tav::generationTimeFromText(tav::generationTimeText(afternoon)), afternoon);
    EXPECT_FALSE(tav::generationTimeFromText("").isValid());
    // Text in another format gives an invalid time instead of a guessed one.
    EXPECT_FALSE(tav::generationTimeFromText("07.03.2021 14:05").isValid());
}

TEST_F(Generation, QuantityIsWholeUnitsSoldLessReturned)
{
    const struct {
        QList<double> sold;
        double returned;
        double quantity;  // 0: no line
    } cases[] = {
        {{10}, 3, 7},   {{5}, 5, 0},    {{5}, 6, 0}, {{2.5, 3.5}, 0, 6},  // halves go to the even neighbour: 2 + 4
        {{10}, 2.5, 8}, {{4, 4}, 3, 5},                                   // the return counts once for the item
    };
    // The n-th case is item n. All cases are charged to one admission and generated in one go, and
    // the second loop counts from zero again to meet the same items.
    qint64 invId = 0;
    for (const auto &c : cases) {
        pharmacy.addItem(coded(++invId));
        double price = 10;
        // The rising price keeps the sales apart: 4 at 10 and 4 at 11 are two charge rows. With 3
        // returned the line must hold 8 - 3 = 5; taking the return off each row would leave 2.
        for (double quantity : c.sold)
            pharmacy.sell(kAdmission, invId, quantity, price++);  // each sale its own row of the statement
        if (c.returned > 0)
            pharmacy.giveBack(kAdmission, invId, c.returned);
    }
    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    invId = 0;
    for (const auto &c : cases) {
        const int row = drugs.find(QStringLiteral("INVID"), ++invId);
        // With 5 sold, returning 5 leaves zero and returning 6 leaves less than zero. Either way
        // the item gets no line, rather than one with an empty or negative quantity.
        if (c.quantity == 0) {
            EXPECT_EQ(row, -1) << "item " << invId;
            continue;
        }
        ASSERT_GE(row, 0) << "item " << invId;
        EXPECT_EQ(line(row, "QTY").toDouble(), c.quantity) << "item " << invId;
    }
}

TEST_F(Generation, SalesAtSeveralPricesAreOneLineAtTheAveragePriceBeforeAndAfterSaving)
{
    // The cost is the average weighted by quantity and rounded to centavos, and the total is
    // computed from the rounded cost. In the second case 78 / 7 is 11.142..., so the cost is 11.14
    // and the total 7 x 11.14 = 77.98, not 78. In the first, the return lowers the quantity to 8
    // but leaves the average of all ten at 11.
    const struct {
        QList<QPair<double, double>> sold;  // quantity, price
        double returned;
        double quantity;
        double cost;
        double total;
        QString costLine;
    } cases[] = {
        {{{5, 10.00}, {5, 12.00}}, 2, 8, 11.00, 88.00, "Php 88.00 (P11.00 X 8 TABLET(S))"},
        {{{3, 10.00}, {4, 12.00}}, 0, 7, 11.14, 77.98, "Php 77.98 (P11.14 X 7 TABLET(S))"},
    };
    qint64 invId = 0;
    for (const auto &c : cases) {
        pharmacy.addItem(coded(++invId));
        for (const auto &[quantity, price] : c.sold)
            pharmacy.sell(kAdmission, invId, quantity, price);
        if (c.returned > 0)
            pharmacy.giveBack(kAdmission, invId, c.returned);
    }
    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    ASSERT_EQ(drugs.recordCount(), 2) << "one line an item, whatever its prices";

    // A failed ASSERT leaves only this lambda, so the check after loading still runs when the
    // first one fails.
    const auto check = [&](const char *when) {
        qint64 item = 0;
        for (const auto &c : cases) {
            const int row = drugs.find(QStringLiteral("INVID"), ++item);
            ASSERT_GE(row, 0) << when;
            EXPECT_EQ(line(row, "QTY").toDouble(), c.quantity) << when;
            EXPECT_DOUBLE_EQ(line(row, "COST").toDouble(), c.cost) << when;
            EXPECT_NEAR(line(row, "TOTAL").toDouble(), c.total, 1e-9) << when;
            EXPECT_EQ(line(row, "TOTALCOST").toString(), c.costLine) << when;
        }
    };
    check("generated");
    // The stored lines are empty because no record was loaded before generating.
    tav::saveMedicineRecord(data, kAdmission, kUser, {});
    tav::loadSavedMedicineRecord(data, kAdmission);
    check("saved and loaded");
}

TEST_F(Generation, NewLineTakesTheChargeAndTheLibrary)
{
    Pharmacy::Item item = coded(1);
    item.generic = QStringLiteral("ALUMINUM & MAGNESIUM");
    item.route = QStringLiteral("PER ORAL");
    pharmacy.addItem(item);
    // In order: admission, item, quantity, price, frequency text and frequency ID. The last two
    // come back as FREQ and FREQID.
    pharmacy.sell(Pharmacy::Sale{kAdmission, 1, 6, 2.5, QStringLiteral("Q4H"), 6});
    pharmacy.saveLine(999, 1, QDateTime(QDate(2021, 1, 2), QTime(8, 0)), 2);  // NURSE B generated for another admission
    // Read before generating on purpose: the new line is stamped with the server time last read,
    // so this exact value can be expected.
    const QDateTime now = dm.serverTime();

    ASSERT_EQ(generate(2), GenerationOutcome::Generated);
    ASSERT_EQ(drugs.recordCount(), 1);
    EXPECT_EQ(line(0, "GENERICDESCRIPTION").toString(), "ALUMINUM  AND  MAGNESIUM");
    EXPECT_EQ(line(0, "DRUGCODE").toString(), "PARAC0001TAB");
    EXPECT_EQ(line(0, "DRUGDESCRIPTION").toString(), "PARACETAMOL 500 MG TABLET");
    // For this item the dosage is built from the strength and the unit; the 6 units sold do not
    // appear in it.
    EXPECT_EQ(line(0, "DOSAGE").toString(), "500 MG TABLET(s)");
    EXPECT_EQ(line(0, "FREQ").toString(), "Q4H");
    EXPECT_EQ(line(0, "FREQID").toInt(), 6);
    EXPECT_EQ(line(0, "ROUTE").toString(), "PER ORAL");
    EXPECT_EQ(line(0, "ROUTEID").toInt(), 1);
    EXPECT_EQ(line(0, "STRENGTHDESCRIPTION").toString(), "500 MG");
    EXPECT_EQ(line(0, "FORMDESCRIPTION").toString(), "TABLET");
    EXPECT_EQ(line(0, "UNITDESCRIPTION").toString(), "PIECE");
    EXPECT_EQ(line(0, "PACKAGEDESCRIPTION").toString(), "BOX OF 100");
    EXPECT_EQ(line(0, "ISMANUAL").toString(), "N");
    EXPECT_EQ(line(0, "NOGENERIC").toString(), "N");
    // The line exists only in memory so far, so it has no ID of a stored row.
    EXPECT_TRUE(line(0, "ID").isNull());
    EXPECT_EQ(line(0, "DATEGENERATED").toString(), tav::generationTimeText(now)) << "the server time as last read";
    EXPECT_EQ(line(0, "GENERATEDBY").toString(), "NURSE B") << "the name the generating user's saved lines carry";
}

// A new line carries its generator's name only when that user generated lines before, for any
// admission, with a line or with thousands: the generation asks for the account, not for the lines.
TEST_F(Generation, NewLineNamesItsGeneratorOnlyWhenThatUserGeneratedLinesBefore)
{
    pharmacy.addItem(coded(1));
    pharmacy.sell(kAdmission, 1, 6, 2.5);
    pharmacy.saveLine(998, 1, QDateTime(QDate(2021, 1, 2), QTime(8, 0)), 2);
    // Fifty stored lines for user 3 make the record count below meaningful: a query that read the
    // lines themselves would return fifty records.
    for (int admission = 0; admission < 50; ++admission)
        pharmacy.saveLine(1000 + admission, 1, QDateTime(QDate(2021, 1, 3), QTime(8, 0)), 3);
    const struct {
        qint64 user;
        const char *generatedBy;
    } cases[] = {{2, "NURSE B"}, {3, "PHARMACIST C"}, {1, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        // Without emptying, the next generation would update the line already there, and that line
        // keeps the name of the user before.
        drugs.emptyTable();
        ASSERT_EQ(generate(c.user), GenerationOutcome::Generated);
        ASSERT_EQ(drugs.recordCount(), 1);
        EXPECT_EQ(line(0, "GENERATEDBY").toString(), c.generatedBy);
        EXPECT_LE(data.generation_generator.recordCount(), 1) << "the user's lines are not read";
    }
}

TEST_F(Generation, MedicineWithoutLibraryGenericIsNamedAfterItsDrugDescription)
{
    Pharmacy::Item item = coded(1);
    // A null generic makes the drug description stand in, cleaned by the same rules: the
    // apostrophe, the quotes and "<" turn into blanks while ">" stays.
    item.generic = QVariant();
    item.drugDescription = QStringLiteral("CHILDREN'S \"SYRUP\" <60 ML> & DROPS");
    item.itemUnit = QStringLiteral("BOT");
    pharmacy.addItem(item);
    pharmacy.sell(kAdmission, 1, 3, 95);

    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    ASSERT_EQ(drugs.recordCount(), 1);
    EXPECT_EQ(line(0, "GENERICDESCRIPTION").toString(), "CHILDREN S  SYRUP   60 ML>  AND  DROPS");
    EXPECT_EQ(line(0, "DOSAGE").toString(), "3 BOT(s)");
}

TEST_F(Generation, LongLibraryTextsAreCutToTheField)
{
    // Route (60) and strength (300) are longer than their fields and are cut to 50 and 255. The
    // dosage contains the strength, so it overflows too and stops at 255. The frequency has
    // exactly 50 characters and must come through whole.
    Pharmacy::Item item = coded(1);
    item.route = QString(60, QLatin1Char('R'));
    item.strength = QString(300, QLatin1Char('S'));
    pharmacy.addItem(item);
    pharmacy.sell(Pharmacy::Sale{kAdmission, 1, 1, 1, QString(50, QLatin1Char('F'))});

    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    EXPECT_EQ(line(0, "ROUTE").toString(), QString(50, QLatin1Char('R')));
    EXPECT_EQ(line(0, "STRENGTHDESCRIPTION").toString(), QString(255, QLatin1Char('S')));
    EXPECT_EQ(line(0, "DOSAGE").toString().size(), 255);
    EXPECT_EQ(line(0, "FREQ").toString(), QString(50, QLatin1Char('F')));
}

TEST_F(Generation, ItemsWithoutMedicineCodeAreStarredAndUpdatedOnTheNextGeneration)
{
    pharmacy.addItem(coded(1));
    pharmacy.addItem(uncoded(2, QStringLiteral("LAGUNDI & HONEY SYRUP")));
    pharmacy.sell(kAdmission, 1, 10, 2);
    // The average is (3 x 120 + 1 x 100) / 4 = 115. With one returned, 3 remain and the total is
    // 345.
    pharmacy.sell(kAdmission, 2, 3, 120);
    pharmacy.sell(kAdmission, 2, 1, 100);
    pharmacy.giveBack(kAdmission, 2, 1);

    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    ASSERT_EQ(drugs.recordCount(), 2);
    // Looked up by item, so the test does not rely on the order of the lines. There are two rows,
    // so 1 - starred is the other one.
    const int starred = drugs.find(QStringLiteral("INVID"), 2);
    ASSERT_GE(starred, 0);
    // The star, the drug code "0" and NOGENERIC "Y" together mark a line whose item has no
    // medicine code.
    EXPECT_EQ(line(starred, "GENERICDESCRIPTION").toString(), "*LAGUNDI  AND  HONEY SYRUP");
    EXPECT_EQ(line(starred, "DRUGCODE").toString(), "0");
    EXPECT_EQ(line(starred, "NOGENERIC").toString(), "Y");
    EXPECT_EQ(line(starred, "FORMDESCRIPTION").toString(), "BOT");
    EXPECT_EQ(line(starred, "QTY").toDouble(), 3);
    EXPECT_EQ(line(starred, "DOSAGE").toString(), "3 BOT(s)");
    EXPECT_EQ(line(starred, "COST").toDouble(), 115.00);
    EXPECT_EQ(line(starred, "TOTAL").toDouble(), 345.00);
    EXPECT_EQ(line(starred, "ROUTE").toString(), "ORAL");

    // Now 6 are sold and 1 is returned, which leaves 5. Selling at 115 keeps the average where it
    // was.
    pharmacy.sell(kAdmission, 2, 2, 115);
    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    ASSERT_EQ(drugs.recordCount(), 2) << "the lines already there are updated, not added again";
    EXPECT_EQ(line(starred, "QTY").toDouble(), 5);
    // Updating a starred line writes its dosage anew, without the "(s)" a new line gets. The star
    // is not added a second time.
    EXPECT_EQ(line(starred, "DOSAGE").toString(), "5 BOT");
    EXPECT_EQ(line(starred, "GENERICDESCRIPTION").toString(), "*LAGUNDI  AND  HONEY SYRUP");
    EXPECT_EQ(line(1 - starred, "QTY").toDouble(), 10);
}

TEST_F(Generation, RegeneratingKeepsWhatTheUserEditedAndTheSavedGeneration)
{
    pharmacy.addItem(coded(1));
    pharmacy.addItem(coded(2));
    pharmacy.sell(kAdmission, 1, 10, 12.5);
    pharmacy.sell(kAdmission, 2, 4, 3);
    const QDateTime savedAt(QDate(2021, 3, 7), QTime(14, 5, 9));
    // One saved line has a time and a generator, the other has neither: the first must keep both,
    // the second must be given them.
    pharmacy.saveLine(kAdmission, 1, savedAt, 2);
    pharmacy.saveLine(kAdmission, 2, QVariant(), QVariant());
    tav::loadSavedMedicineRecord(data, kAdmission);
    ASSERT_EQ(drugs.recordCount(), 2);
    drugs.moveTo(0);
    drugs.edit();
    drugs.setField("DOSAGE", "1 TAB AFTER MEALS");
    // The edit is posted before generating, so the user's text is part of the record the
    // generation starts from.
    drugs.post();
    // The quantity follows the charges, 10 + 2 = 12, while the dosage typed above has to survive.
    pharmacy.sell(kAdmission, 1, 2, 12.5);
    const QDateTime now = dm.serverTime();

    ASSERT_EQ(generate(), GenerationOutcome::Generated);
    ASSERT_EQ(drugs.recordCount(), 2);
    EXPECT_EQ(line(0, "QTY").toDouble(), 12);
    EXPECT_EQ(line(0, "DOSAGE").toString(), "1 TAB AFTER MEALS");
    EXPECT_EQ(line(0, "DATEGENERATED").toString(), "03/07/2021 02:05:09 PM");
    EXPECT_EQ(line(0, "GENERATEDBY").toString(), "NURSE B");
    EXPECT_EQ(line(1, "DATEGENERATED").toString(), tav::generationTimeText(now)) << "a saved line without a time gets one";
    EXPECT_EQ(line(1, "GENERATEDBY").toString(), "ADMIN USER") << "and the generating user's name";
}

// The editor reads the logged-in account (the doctor's orders ask it whether it is a physician's);
// the generation reads the generating user's account its own way. Neither changes what the other
// holds, even when the account was cancelled at another workstation meanwhile.
TEST_F(Generation, ReadsTheUsersAccountWithoutChangingTheEditors)
{
    // The PFID is what makes userIsPhysician answer yes for this account; the last expectation
    // relies on it still being held after the cancellation.
    pharmacy.run("UPDATE USERADMIN SET PFID = 7 WHERE ID = 1");
    dm.session().userid = kUser;
    editorData.brw_user1.openWhere("where ID = :id", {{":id", kUser}});
    ASSERT_TRUE(tav::orders::userIsPhysician(editorData));
    pharmacy.addItem(coded(1));
    pharmacy.sell(kAdmission, 1, 3, 95);
    pharmacy.saveLine(kAdmission, 1, QVariant(), QVariant());  // saved without a generator: the account names it
    // Nothing is saved here, so each call reloads the same stored line without a generator and has
    // to find the name again. EXPECT is used because an ASSERT cannot leave a lambda that returns
    // a value.
    const auto generatedBy = [this] {
        drugs.emptyTable();
        tav::loadSavedMedicineRecord(data, kAdmission);
        EXPECT_EQ(generate(), GenerationOutcome::Generated);
        return line(0, "GENERATEDBY").toString();
    };
    EXPECT_EQ(generatedBy(), "ADMIN USER");

    pharmacy.run("UPDATE USERADMIN SET CANCELLED = 'Y' WHERE ID = 1");
    EXPECT_EQ(generatedBy(), "") << "a cancelled account names no line";
    // The editor's query was opened before the cancellation. One record here shows that the
    // generation did not reopen or close it.
    EXPECT_EQ(editorData.brw_user1.recordCount(), 1) << "the editor's account as it read it";
    EXPECT_TRUE(tav::orders::userIsPhysician(editorData));
}

TEST_F(Generation, EachItemKeepsOneLineHoldingItsNetChargedQuantity)
{
    pharmacy.addItem(coded(1));
    pharmacy.addItem(coded(2));
    pharmacy.addItem(coded(3));
    pharmacy.sell(kAdmission, 1, 10, 12.5);
    pharmacy.sell(kAdmission, 1, 6, 12.5);
    pharmacy.sell(kAdmission, 2, 4, 3);
    pharmacy.giveBack(kAdmission, 2, 4, 3);  // all returned: no longer charged
    pharmacy.sell(kAdmission, 3, 2, 7.25);
    // Saved as a record generated twice: item 1 in two lines, item 2 as charged before its return,
    // and a medicine added by hand.
    const qint64 first = pharmacy.saveLine(kAdmission, 1, QVariant(), 2, QStringLiteral("FIRST"));
    const qint64 second = pharmacy.saveLine(kAdmission, 1, QVariant(), 2, QStringLiteral("SECOND"));
    const qint64 returned = pharmacy.saveLine(kAdmission, 2, QVariant(), 2);
    const qint64 third = pharmacy.saveLine(kAdmission, 1, QVariant(), 2, QStringLiteral("THIRD"));
    // Inserted directly because a line added by hand has no inventory item. CANCELLED is null and
    // must count as not cancelled, the same as 'N'.
    pharmacy.run("INSERT INTO HIS_PHICDRUGS (HOSPID, DRUGCODE, GENERIC, QTY, COST, CANCELLED) VALUES (:h, 'MANUA00000', 'BY HAND', 2, "
                 "5, NULL)",
                 {{":h", double(kAdmission)}});
    const tav::SavedMedicineRecord loaded = tav::loadSavedMedicineRecord(data, kAdmission);
    // Three lines of item 1, one of item 2 and the one added by hand.
    ASSERT_EQ(drugs.recordCount(), 5);

    const tav::GenerationResult result = tav::generateMedicineRecord(data, kAdmission, kUser);
    ASSERT_EQ(result.outcome, GenerationOutcome::Generated);
    // The first line of an item is kept and its later ones go. Item 2 loses its only line, since 4
    // sold less 4 returned leaves nothing. The IDs come in the order of the lines.
    EXPECT_EQ(result.cancelledLines, (QList<qint64>{second, returned, third}));
    ASSERT_EQ(drugs.recordCount(), 3);
    EXPECT_EQ(line(0, "ID").toLongLong(), first);
    EXPECT_EQ(line(0, "DOSAGE").toString(), "FIRST") << "the first line keeps what the ward wrote";
    EXPECT_EQ(line(0, "QTY").toDouble(), 16);
    EXPECT_EQ(line(1, "GENERICDESCRIPTION").toString(), "BY HAND") << "a line added by hand stays";
    EXPECT_EQ(line(1, "QTY").toDouble(), 2);
    // Item 3 had no saved line, so its new one comes after those already there.
    EXPECT_EQ(line(2, "INVID").toLongLong(), 3);
    EXPECT_EQ(line(2, "QTY").toDouble(), 2);
    double total = 0;
    for (int row = 0; row < drugs.recordCount(); ++row)
        total += line(row, "TOTAL").toDouble();
    // 200 for item 1, 10 for the line added by hand and 14.50 for item 3: 224.50.
    EXPECT_DOUBLE_EQ(total, 16 * 12.5 + 2 * 5 + 2 * 7.25);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE CANCELLED = 'Y'").toInt(), 0) << "nothing is stored yet";

    // Saved, the lines taken out are cancelled as a deletion does.
    const tav::MedicineSaveOutcome saved = tav::saveMedicineRecord(data, kAdmission, kUser, loaded.storedLines, result.cancelledLines);
    EXPECT_EQ(saved.cancelled, 3);
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM HIS_PHICDRUGS WHERE CANCELLED = 'Y' AND CANCELLEDBY = :user "
                        "AND CANCELLEDDATETIME IS NOT NULL ORDER BY ID)",
                        {{":user", kUser}})
                  .toString(),
              QStringLiteral("%1,%2,%3").arg(second).arg(returned).arg(third));
    // What is stored must add up to what the table showed before saving, with null and 'N' both
    // counted as active.
    EXPECT_EQ(db.scalar("SELECT SUM(QTY * COST) FROM HIS_PHICDRUGS WHERE HOSPID = :h AND (CANCELLED = 'N' OR CANCELLED IS NULL)",
                        {{":h", double(kAdmission)}})
                  .toDouble(),
              total);

    // Generated again on the saved record: nothing more changes.
    const tav::SavedMedicineRecord reloaded = tav::loadSavedMedicineRecord(data, kAdmission);
    // Generating is repeatable: on a record that already matches its charges it cancels nothing
    // and leaves no difference to save.
    EXPECT_TRUE(tav::generateMedicineRecord(data, kAdmission, kUser).cancelledLines.isEmpty());
    EXPECT_FALSE(tav::medicineRecordChanged(data, kAdmission, reloaded.storedLines));
}

TEST_F(Generation, TwoWorkstationsGeneratingStoreEachMedicineOnce)
{
    pharmacy.addItem(coded(1));
    pharmacy.addItem(coded(2));
    pharmacy.sell(kAdmission, 1, 10, 12.5);
    pharmacy.sell(kAdmission, 2, 3, 4);
    // A second data module with its own connection, editor data and table on the same database
    // plays the other workstation. The two share nothing but what is stored.
    tav::Tdm_1 other;
    other.connect(db.settings());
    tav::EditorData otherEditor(other);
    tav::MedicineData otherData(other, [&otherEditor](qint64 admissionId) { return otherEditor.summaryPostedAsStored(admissionId); });
    // Opened without the display fields that SetUp installs, as this test judges only the stored
    // rows and the exception.
    otherData.tb_Drugs.open();
    const auto count = [this] {
        return db.scalar("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE CANCELLED = 'N'").toInt();
    };

    // Both open the empty record; one generates and saves, then the other (before or after
    // generating) saves too.
    for (const bool otherGeneratesFirst : {true, false}) {
        // Each round starts from an empty record, or the first round's two lines would still be
        // stored in the second.
        pharmacy.run("DELETE FROM HIS_PHICDRUGS");
        // Both load before either saves. That leaves the other workstation with an empty set of
        // stored lines, which is out of date once this one has saved.
        const tav::SavedMedicineRecord here = tav::loadSavedMedicineRecord(data, kAdmission);
        const tav::SavedMedicineRecord there = tav::loadSavedMedicineRecord(otherData, kAdmission);
        if (otherGeneratesFirst)
            tav::generateMedicineRecord(otherData, kAdmission, 2);
        tav::generateMedicineRecord(data, kAdmission, kUser);
        tav::saveMedicineRecord(data, kAdmission, kUser, here.storedLines);
        ASSERT_EQ(count(), 2);
        if (!otherGeneratesFirst)
            tav::generateMedicineRecord(otherData, kAdmission, 2);
        // The save must notice that lines were stored since the other side loaded. Storing its own
        // two as well would make four, and after the exception there must still be two.
        EXPECT_THROW(tav::saveMedicineRecord(otherData, kAdmission, 2, there.storedLines), tav::MedicineRecordGeneratedElsewhereError);
        EXPECT_EQ(count(), 2) << "each medicine once";
    }
}

TEST_F(Generation, ChargesThatDoNotCountLeaveTheRecordAsItWas)
{
    pharmacy.addItem(coded(1));
    using Sale = Pharmacy::Sale;
    // Each of the five sales differs from a charge that counts in one respect only. They are added
    // together, so a single one let through would already change the outcome.
    pharmacy.sell(Sale{kAdmission, 1, 5, 1, "TID", 3, 5});          // not a medicine charge
    pharmacy.sell(Sale{kAdmission, 1, 5, 1, "TID", 3, 4, "Y"});     // cancelled
    pharmacy.sell(Sale{kAdmission, 1, 5, 1, "TID", 3, 4, "N", 3});  // another kind of transaction
    pharmacy.sell(Sale{kAdmission + 1, 1, 5, 1});                   // another admission
    pharmacy.sell(Sale{kAdmission, 1, 0, 1});                       // nothing sold
    // A line typed beforehand shows that finding no charges leaves the table alone instead of
    // emptying it.
    drugs.append();
    drugs.setField("GENERICDESCRIPTION", "TYPED BY HAND");
    drugs.post();

    EXPECT_EQ(generate(), GenerationOutcome::NoCharges);
    ASSERT_EQ(drugs.recordCount(), 1);
    EXPECT_EQ(line(0, "GENERICDESCRIPTION").toString(), "TYPED BY HAND");
}

TEST_F(Generation, ReadsAFixedNumberOfStatementsWhateverTheCharges)
{
    // The second admission is the heavier one: 100 items instead of 50, half of them without a
    // code, plus saved lines, repeated sales and a return. A query for each item or line would
    // show as a difference in the counts.
    for (qint64 invId = 1; invId <= 50; ++invId) {
        pharmacy.addItem(coded(invId));
        pharmacy.addItem(uncoded(100 + invId, QStringLiteral("SUPPLY %1").arg(invId)));
        pharmacy.sell(kAdmission, invId, 2, 1);
        pharmacy.sell(kAdmission + 1, invId, 2, 1);
        pharmacy.sell(kAdmission + 1, 100 + invId, 2, 1);
        pharmacy.saveLine(kAdmission + 1, invId, QVariant(), 2);
    }
    for (qint64 invId = 1; invId <= 5; ++invId)
        pharmacy.sell(kAdmission + 1, invId, 1, 1);
    pharmacy.giveBack(kAdmission + 1, 3, 1);
    // Has the server time read before the observer listens, so the generation can use it without a
    // statement of its own.
    dm.serverTime();

    QStringList statements;
    tav::setStatementObserver([&statements](const QString &text, const QVariantMap &) { statements << text; });
    const auto statementsFor = [&](qint64 admission) {
        statements.clear();
        // Lines left from the other admission would otherwise take part in this generation and
        // distort the record count.
        drugs.emptyTable();
        tav::generateMedicineRecord(data, admission, kUser);
        return statements.size();
    };
    const qsizetype few = statementsFor(kAdmission);
    EXPECT_EQ(drugs.recordCount(), 50);
    // A copy for the failure message, because the next run clears the shared list.
    const QStringList fewStatements = statements;
    const qsizetype many = statementsFor(kAdmission + 1);
    // The observer holds a reference to the local list, so it has to be removed before the test
    // ends. From here on the list holds the second run's statements only.
    tav::setStatementObserver({});
    EXPECT_EQ(drugs.recordCount(), 100);
    EXPECT_EQ(few, many) << fewStatements.join("\n").toStdString();
    EXPECT_LE(many, 10);
    EXPECT_FALSE(statements.join(' ').contains("CURRENT_TIMESTAMP", Qt::CaseInsensitive))
        << "the server time read before is not read again";
}

TEST_F(Generation, ProgressCountsTheChargeRowsOfEachPhase)
{
    pharmacy.addItem(coded(1));
    pharmacy.addItem(coded(2));
    pharmacy.addItem(uncoded(3, QStringLiteral("COTTON")));
    pharmacy.sell(kAdmission, 1, 1, 10);
    // The second price gives item 1 two charge rows but still one line.
    pharmacy.sell(kAdmission, 1, 1, 12);
    pharmacy.sell(kAdmission, 2, 1, 1);
    pharmacy.sell(kAdmission, 3, 1, 1);
    QStringList heard;
    tav::generateMedicineRecord(data, kAdmission, kUser, [&heard](const QString &caption, int row, int of) {
        heard << QStringLiteral("%1 %2/%3").arg(caption).arg(row).arg(of);
    });
    // The numbers count charge rows, but each item reports once, at its last row: item 1 covers
    // rows 1 and 2 and is heard as 2/3, item 2 as 3/3. The item without a code belongs to a phase
    // with its own count, 1/1.
    EXPECT_EQ(heard,
              QStringList({"Loading Medicine Record 2/3", "Loading Medicine Record 3/3", "Loading Drugs and Medicine Record 2 1/1"}));
}

TEST_F(Generation, LoadingShowsEachLineItsOwnGeneratorAndKeepsTheStoredRows)
{
    const QDateTime first(QDate(2021, 3, 7), QTime(14, 5, 9));
    const qint64 byNurse = pharmacy.saveLine(kAdmission, 1, first, 2);
    const qint64 byPharmacist = pharmacy.saveLine(kAdmission, 2, first.addDays(1), 3, QStringLiteral("10 ML"));
    // The third line is cancelled after it is stored, so it must be missing from the row count and
    // from the stored lines.
    pharmacy.run("UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y' WHERE ID = :id",
                 {{":id", pharmacy.saveLine(kAdmission, 3, first.addDays(-1), 1)}});

    const tav::SavedMedicineRecord record = tav::loadSavedMedicineRecord(data, kAdmission);
    ASSERT_EQ(record.rows, 2);
    // The text shows the first line's time, 03/07, not the 03/08 of the second line or the 03/06
    // of the cancelled one.
    EXPECT_EQ(tav::lastGenerationText(record.lastGenerated), "Last Date and Time of Generation: 03/07/2021 02:05 PM");
    EXPECT_EQ(line(0, "GENERATEDBY").toString(), "NURSE B");
    EXPECT_EQ(line(1, "GENERATEDBY").toString(), "PHARMACIST C");
    EXPECT_EQ(line(0, "DATEGENERATED").toString(), "03/07/2021 02:05:09 PM");

    ASSERT_EQ(record.storedLines.size(), 2);
    // Stored lines are keyed by ID and hold the values as the database has them: the column is
    // DOSSAGE there and DOSAGE in the table, and GENERATEDBY is the user's ID 3 where the table
    // shows PHARMACIST C.
    const QVariantMap stored = record.storedLines.value(byPharmacist);
    // One entry for each column a save writes, so a later comparison with the table misses none of
    // them.
    EXPECT_EQ(stored.keys().size(), tav::medicineWrittenColumns().size());
    EXPECT_EQ(stored.value("DOSSAGE").toString(), "10 ML");
    EXPECT_EQ(stored.value("GENERATEDBY").toInt(), 3);
    EXPECT_EQ(stored.value("DATEGENERATED").toDateTime(), first.addDays(1));
    EXPECT_TRUE(record.storedLines.contains(byNurse));
}

}  // namespace
