/*
 * Checks how a hand-entered medicine gets its code, enters the medicine library and ends up as a
 * line in an admission's record in HIS_PHICDRUGS. The first test calls the code builder alone. The
 * others share a fixture that fills a test database, connects the data module and opens the
 * library, in that order, before each test. They then call the functions under test and compare
 * the results with rows read back by SQL or with the in-memory tables of the medicine data.
 */
#include "data/query.h"
#include "medicines/manualmedicine.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "pharmacy.h"

#include <gtest/gtest.h>

using tav::test::Pharmacy;

namespace {

constexpr qint64 kAdmission = 5021;

TEST(ManualMedicineCode, TakesTheFirstFiveCharactersAsTypedAndAFiveDigitNumber)
{
    // The code is the first five characters in upper case followed by the number padded to five
    // digits. A short name is not padded, so "ors" with 12 gives ORS00012, eight characters long.
    // Leading blanks use up places among the five, which leaves just AMO of "  amoxicillin".
    const struct {
        const char *typed;
        qint64 number;
        const char *code;
    } cases[] = {
        {"PARACETAMOL 500MG", 0, "PARAC00000"},
        {"AMOXICILLIN", 3, "AMOXI00003"},
        {"  amoxicillin", 0, "  AMO00000"},  // the blanks typed first stay in the code
        {"ors", 12, "ORS00012"},
        {"cefuroxime", 123456, "CEFUR123456"},  // at least five digits, never cut
    };
    for (const auto &c : cases)
        EXPECT_EQ(tav::manualMedicineCode(c.typed, c.number), c.code) << c.typed;
}

// The hospital's medicine library with two pharmacy medicines (one with a strength, one without),
// their prices, and a data module on it.
class ManualMedicine : public ::testing::Test {
protected:
    void SetUp() override
    {
        pharmacy.addItem({.invId = 7, .drugCode = "PARAC0001TAB"});
        pharmacy.addItem({.invId = 8,
                          .drugCode = "CEFUR0002TAB",
                          .generic = "CEFUROXIME",
                          .drugDescription = "CEFUROXIME 500 MG TABLET",
                          .strength = "500 MG"});
        // The item was added with a strength text, so the library row's strength code is blanked
        // here to get a medicine without one.
        pharmacy.run("UPDATE LIB_MEDICINE SET STRENGTHCODE = '' WHERE DRUGCODE = 'CEFUR0002TAB'");
        // Five decimals on purpose: the price test expects 12.3457, which shows the rounding to
        // four.
        pharmacy.run("UPDATE INV_DESCRIPTION SET PRICE1 = 12.34567 WHERE ID = 7");
        dm.connect(db.settings());
        // The rows above are written first, so that the library is opened on the finished data.
        tav::openMedicineLibrary(medicines);
        drugs.open();
    }

    // Table and condition are pasted into the SQL as they stand, so quotes belong in the caller's
    // text. The two-argument arg() fills both places in one pass, and a %1 inside the condition
    // would stay untouched.
    qint64 count(const QString &table, const QString &where)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
    }
    // A column name cannot be a bound parameter, so it is pasted in while the code is bound. The
    // query names neither admission nor cancelled state, so it suits tests where the drug code has
    // a single row.
    QVariant stored(const QString &column, const QString &drugCode)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICDRUGS WHERE DRUGCODE = :code").arg(column), {{":code", drugCode}});
    }
    // A complete line that passes the quantity and cost checks; tests change just the fields they
    // are about. The generic is PARACETAMOL whatever code is passed.
    tav::ManualMedicineLine line(const QString &drugCode)
    {
        tav::ManualMedicineLine line;
        line.drugCode = drugCode;
        line.quantity = 2;
        line.cost = 12.3456;
        line.frequency = "TID";
        line.route = "ORAL";
        line.generic = "PARACETAMOL";
        line.strength = "500 MG";
        line.form = "TABLET";
        line.unit = "PIECE";
        line.package = "BOX OF 100";
        return line;
    }

    // Members are built in the order declared, and each one below takes an earlier one: the
    // pharmacy needs the database, the medicine data needs the module, and drugs refers into the
    // medicine data. Reordering them would use objects before they exist.
    tav::test::TestDatabase db;
    Pharmacy pharmacy{db};
    tav::Tdm_1 dm;
    tav::MedicineData medicines{dm};
    tav::MemTable &drugs = medicines.tb_Drugs;
};

TEST_F(ManualMedicine, NewLibraryMedicinesAreNumberedByTheManualOnes)
{
    EXPECT_EQ(tav::addManualMedicine(medicines, "PARACETAMOL 500MG SYRUP "), "PARAC00000") << "pharmacy medicines are not counted";
    // One count serves all names: the paracetamol just added is the one manual medicine, so this
    // gets number 1 although no other code starts with these five characters.
    EXPECT_EQ(tav::addManualMedicine(medicines, "  amoxicillin"), "  AMO00001");
    EXPECT_EQ(db.scalar("SELECT DRUGDESCRIPTION FROM LIB_MEDICINE WHERE DRUGCODE = 'PARAC00000'").toString(), "PARACETAMOL 500MG SYRUP");
    EXPECT_EQ(count("LIB_MEDICINE", "DRUGCODE = '  AMO00001' AND DRUGDESCRIPTION = 'amoxicillin' AND GENERICNAME = 'amoxicillin' "
                                    "AND ISMANUAL = 'Y'"),
              1)
        << "the name is stored trimmed, as typed";
    EXPECT_GE(medicines.brw_Medicine.find("DRUGCODE", "  AMO00001"), 0) << "the drop-down's list shows it";
}

TEST_F(ManualMedicine, ACodeAlreadyTakenIsPassedOver)
{
    // One manual medicine left of two (the first was removed from the library): the count would
    // give the code the second one holds.
    pharmacy.run("INSERT INTO LIB_MEDICINE (DRUGCODE, DRUGDESCRIPTION, GENERICNAME, ISMANUAL) "
                 "VALUES ('PARAC00001', 'PARACETAMOL DROPS', 'PARACETAMOL DROPS', 'Y')");
    // One row has ISMANUAL = 'Y', so the number tried first is 1; PARAC00001 is taken and the next
    // one, 2, is free.
    EXPECT_EQ(tav::addManualMedicine(medicines, "Paracetamol suppository"), "PARAC00002");
    EXPECT_EQ(count("LIB_MEDICINE", "DRUGCODE = 'PARAC00001'"), 1);

    // A pharmacy medicine whose code differs only in case holds the code on a case-blind server.
    pharmacy.run("INSERT INTO LIB_MEDICINE (DRUGCODE, DRUGDESCRIPTION, GENERICNAME, ISMANUAL) "
                 "VALUES ('amoxi00002', 'AMOXICILLIN DROPS', 'AMOXICILLIN', 'N')");
    // Two manual medicines exist by now, PARAC00001 and PARAC00002, as the 'N' row is not counted.
    // The number starts at 2, collides with amoxi00002 when case is ignored, and moves on to 3.
    EXPECT_EQ(tav::addManualMedicine(medicines, "Amoxicillin syrup"), "AMOXI00003");
}

TEST_F(ManualMedicine, ChoosingAMedicineBringsItsGenericCodesAndPrice)
{
    const auto paracetamol = tav::medicineChoice(medicines, "PARAC0001TAB");
    // An unknown code gives an empty result, so the test stops here rather than read through it.
    ASSERT_TRUE(paracetamol);
    EXPECT_EQ(paracetamol->generic, "PARACETAMOL");
    EXPECT_EQ(paracetamol->strengthCode, "STR7");
    EXPECT_EQ(paracetamol->unitCode, "7");
    EXPECT_DOUBLE_EQ(paracetamol->cost.toDouble(), 12.3457) << "a money value of four decimals";

    const auto cefuroxime = tav::medicineChoice(medicines, "CEFUR0002TAB");
    ASSERT_TRUE(cefuroxime);
    EXPECT_EQ(cefuroxime->strengthCode, "") << "no strength: the drop-down keeps what it shows";

    // No generic in the library, and a price only on a cancelled inventory item.
    pharmacy.run("DELETE FROM LIB_GENERIC WHERE GENERICCODE = 'GEN8'");
    pharmacy.run("UPDATE INV_DESCRIPTION SET CANCELLED = 'Y' WHERE ID = 8");
    // Both changes were made by SQL after SetUp had opened the library, so it is opened again
    // before the next choices.
    tav::openMedicineLibrary(medicines);
    EXPECT_EQ(tav::medicineChoice(medicines, "CEFUR0002TAB")->generic, "");
    // An unknown price is null rather than zero. checkManualLine answers NoCost for a null cost,
    // so such a line needs a cost typed in.
    EXPECT_TRUE(tav::medicineChoice(medicines, "CEFUR0002TAB")->cost.isNull());
    EXPECT_FALSE(tav::medicineChoice(medicines, "NOT IN THE LIBRARY"));
}

TEST_F(ManualMedicine, ALineNeedsAQuantityACostAMedicineAndNoTwinInTheRecord)
{
    // The twin is looked for in the table handed to checkManualLine, so one row posted there is
    // enough and nothing is stored in the record.
    drugs.append();
    drugs.setField("DRUGCODE", "CEFUR0002TAB");
    drugs.post();
    // The order of the checks matters where a line has several faults: with quantity 0 and cost 0
    // the answer is NoQuantity. Null and zero quantities are treated alike, and a negative cost
    // counts as none.
    const struct {
        QVariant quantity;
        QVariant cost;
        QVariant drugCode;
        tav::ManualLineCheck check;
    } cases[] = {
        {QVariant(), 5.0, "PARAC0001TAB", tav::ManualLineCheck::NoQuantity},
        {0, 0, "PARAC0001TAB", tav::ManualLineCheck::NoQuantity},
        {2, QVariant(), "PARAC0001TAB", tav::ManualLineCheck::NoCost},
        {1, -3.0, "PARAC0001TAB", tav::ManualLineCheck::NoCost},
        {2, 5.0, QVariant(), tav::ManualLineCheck::NoMedicine},
        {2, 5.0, "CEFUR0002TAB", tav::ManualLineCheck::AlreadyListed},
        {2, 5.0, "cefur0002tab", tav::ManualLineCheck::AlreadyListed},  // one code to the hospital's server
        {2, 5.0, "PARAC0001TAB", tav::ManualLineCheck::Ready},
    };
    for (const auto &c : cases) {
        tav::ManualMedicineLine candidate;
        candidate.quantity = c.quantity;
        candidate.cost = c.cost;
        candidate.drugCode = c.drugCode;
        EXPECT_EQ(tav::checkManualLine(candidate, drugs), c.check)
            << c.quantity.toString().toStdString() << " " << c.cost.toString().toStdString();
    }
    EXPECT_EQ(tav::manualLineMessage(tav::ManualLineCheck::NoQuantity), "Quantity must be greater than zero!");
    EXPECT_EQ(tav::manualLineMessage(tav::ManualLineCheck::NoCost), "Cost must be greater than zero!");
    EXPECT_EQ(tav::manualLineMessage(tav::ManualLineCheck::AlreadyListed), "Generic already exists!");
}

TEST_F(ManualMedicine, AStoredLineHoldsTheLibrarysNamesAndNoPharmacyItem)
{
    tav::ManualMedicineLine paracetamol = line("PARAC0001TAB");
    paracetamol.quantity = 0.5;
    const tav::ManualStoreOutcome outcome = tav::storeManualMedicine(medicines, kAdmission, paracetamol);
    EXPECT_TRUE(outcome.stored);
    EXPECT_TRUE(outcome.shortened.isEmpty());
    // DOSSAGE is built from strength, a blank and form. The cost of 12.3456 from line() is stored
    // with two decimals, as 12.35.
    const struct {
        const char *column;
        QVariant value;
    } expected[] = {
        {"HOSPID", double(kAdmission)},
        {"DRUGDESCRIPTION", "PARACETAMOL 500 MG TABLET"},
        {"GENERIC", "PARACETAMOL"},
        {"ISMANUAL", "N"},
        {"STRENGTH", "500 MG"},
        {"FORM", "TABLET"},
        {"DOSSAGE", "500 MG TABLET"},
        {"UNIT", "PIECE"},
        {"PACKAGE", "BOX OF 100"},
        {"QTY", 1.0},  // less than one unit counts as one
        {"COST", 12.35},
        {"FREQNAME", "TID"},
        {"ROUTENAME", "ORAL"},
        {"CANCELLED", "N"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(stored(e.column, "PARAC0001TAB").toString(), e.value.toString()) << e.column;
    // The line carries frequency and route as names, so their id columns stay null, as does the
    // link to an inventory item.
    for (const char *column : {"INVID", "FREQUENCYID", "ROUTEID", "DATEGENERATED", "GENERATEDBY"})
        EXPECT_TRUE(stored(column, "PARAC0001TAB").isNull()) << column;

    // A medicine made by hand is its own generic; the loaded record shows it as any other line.
    const QString code = tav::addManualMedicine(medicines, "HERBAL TEA");
    tav::ManualMedicineLine tea = line(code);
    tea.strength.clear();
    tea.form.clear();
    EXPECT_TRUE(tav::storeManualMedicine(medicines, kAdmission, tea).stored);
    // The line still says PARACETAMOL here, so the stored generic comes from the library's row for
    // the manual medicine and not from the line.
    EXPECT_EQ(stored("GENERIC", code).toString(), "HERBAL TEA");
    EXPECT_EQ(stored("ISMANUAL", code).toString(), "Y");
    EXPECT_TRUE(stored("STRENGTH", code).isNull()) << "a drop-down showing nothing writes nothing";
    // With strength and form both empty, the joining blank is all that remains.
    EXPECT_EQ(stored("DOSSAGE", code).toString(), " ");
    tav::loadSavedMedicineRecord(medicines, kAdmission);
    // Row 1 is read next, so the test must stop if the tea was not loaded as the second line.
    ASSERT_EQ(drugs.recordCount(), 2);
    EXPECT_EQ(drugs.text(1, "GENERICDESCRIPTION"), "HERBAL TEA");
    EXPECT_EQ(drugs.text(1, "ISMANUAL"), "Y");
}

TEST_F(ManualMedicine, AMedicineAnotherWorkstationStoredMeanwhileIsNotAddedTwice)
{
    ASSERT_TRUE(tav::storeManualMedicine(medicines, kAdmission, line("PARAC0001TAB")).stored);
    // checkManualLine is not called in this test, so the refusal comes from the store function
    // itself. It reports this through stored being false.
    EXPECT_FALSE(tav::storeManualMedicine(medicines, kAdmission, line("PARAC0001TAB")).stored);
    EXPECT_FALSE(tav::storeManualMedicine(medicines, kAdmission, line("parac0001tab")).stored) << "one code to the hospital's server";
    EXPECT_EQ(count("HIS_PHICDRUGS", "DRUGCODE = 'PARAC0001TAB'"), 1);

    // Cancelled, or on another admission: no obstacle.
    pharmacy.run("UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y'");
    EXPECT_TRUE(tav::storeManualMedicine(medicines, kAdmission, line("PARAC0001TAB")).stored);
    EXPECT_TRUE(tav::storeManualMedicine(medicines, kAdmission + 1, line("PARAC0001TAB")).stored);
    // Three rows exist by now: the cancelled one, its replacement on the same admission and the
    // one on the next admission. The last two are active.
    EXPECT_EQ(count("HIS_PHICDRUGS", "DRUGCODE = 'PARAC0001TAB' AND CANCELLED = 'N'"), 2);
}

TEST_F(ManualMedicine, LibraryTextsLongerThanTheRecordsColumnsAreCutAndNamed)
{
    tav::ManualMedicineLine syrup = line("PARAC0001TAB");
    // This text has 52 characters, two more than STRENGTH keeps. With a blank and the form the
    // dosage would be 63 long, and it is cut to 30.
    syrup.strength = "120 MG / 5 ML (EQUIVALENT TO 24 MG PER ML) PEDIATRIC";
    syrup.form = "SUSPENSION";
    const tav::ManualStoreOutcome outcome = tav::storeManualMedicine(medicines, kAdmission, syrup);
    // The list is compared in order, strength before dosage. FORM is absent because SUSPENSION
    // fits its column.
    EXPECT_EQ(outcome.shortened, (QStringList{"STRENGTH", "DOSSAGE"}));
    EXPECT_EQ(stored("STRENGTH", "PARAC0001TAB").toString(), syrup.strength.left(50));
    // The first 30 characters end inside the strength, so nothing of the form is left in the
    // dosage.
    EXPECT_EQ(stored("DOSSAGE", "PARAC0001TAB").toString(), syrup.strength.left(30));
}

}  // namespace
