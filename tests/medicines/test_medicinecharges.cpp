/*
 * Checks the list of an item's sales and returns within one admission, and the net sums drawn from
 * that list. A test writes rows through Pharmacy, calls loadMedicineCharges, then reads
 * tb_Charges, the in-memory table that the load fills and that rows() copies into plain values.
 * chargeSums takes no item or admission: it works on the lines the last load left, so the load has
 * to come first.
 */
#include "data/memtable.h"
#include "medicines/medicinecharges.h"
#include "medicines/medicinedata.h"
#include "pharmacy.h"

#include <gtest/gtest.h>

using tav::test::Pharmacy;

namespace {

constexpr qint64 kAdmission = 5021;

class MedicineCharges : public ::testing::Test {
protected:
    void SetUp() override
    {
        pharmacy.addItem({.invId = 7, .drugCode = "PARAC0001TAB"});
        pharmacy.addItem({.invId = 8, .drugCode = {}, .drugDescription = "COTTON BALLS"});
        dm.connect(db.settings());
    }

    struct Row {
        QString order;
        double quantity;
        double price;
        double amount;
    };
    // Copies the list in its current order, so a test can compare positions as well as values; an
    // empty table gives an empty list.
    QList<Row> rows()
    {
        QList<Row> listed;
        for (int row = 0; row < charges.recordCount(); ++row)
            listed.append({charges.text(row, "ORDER"), charges.value(row, "QTY").toDouble(), charges.value(row, "PRICE").toDouble(),
                           charges.value(row, "AMOUNT").toDouble()});
        return listed;
    }

    // Members are built in this order and destroyed in reverse: pharmacy needs db, medicines needs
    // dm, and charges is bound to a table inside medicines.
    tav::test::TestDatabase db;
    Pharmacy pharmacy{db};
    tav::Tdm_1 dm;
    tav::MedicineData medicines{dm};
    tav::MemTable &charges = medicines.tb_Charges;
};

TEST_F(MedicineCharges, EveryLiveSaleAndReturnOfTheItemSalesFirst)
{
    pharmacy.giveBack(kAdmission, 7, 3, 12.5);  // returned before the sales are listed: still after them
    pharmacy.sell(kAdmission, 7, 10, 12.5);
    pharmacy.sell({.admission = kAdmission, .invId = 7, .quantity = 4, .price = 13, .soaId = 9});  // not a ward charge
    pharmacy.sell({.admission = kAdmission, .invId = 7, .quantity = 2, .price = 13, .transactionType = 3});
    pharmacy.sell({.admission = kAdmission, .invId = 7, .quantity = 100, .price = 13, .cancelled = "Y"});
    pharmacy.sell({.admission = kAdmission, .invId = 7, .quantity = -1, .price = 13});  // a correction
    pharmacy.sell(kAdmission, 8, 5, 2);                                                 // another item
    pharmacy.sell(kAdmission + 1, 7, 6, 12.5);                                          // another admission
    pharmacy.giveBack(kAdmission, 7, 1, 13);
    // A cancelled return with a detail line of 50: were it listed, there would be a seventh line
    // and the net quantity would be far off.
    pharmacy.run("INSERT INTO HIS_SALESRETURN (ID, REFID, RETURNDATE, CANCELLED) VALUES (90, :h, '2021-03-09 08:00:00.000', 'Y')",
                 {{":h", double(kAdmission)}});
    pharmacy.run("INSERT INTO HIS_SALESRETURNDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, SOAID) VALUES (90, 7, 50, 1, 50, 4)");

    ASSERT_TRUE(tav::loadMedicineCharges(medicines, kAdmission, 7));
    const QList<Row> listed = rows();
    // Four sales (10, 4, 2, -1) and two returns (3, 1) qualify; the cancelled sale of 100, item 8,
    // the next admission and the cancelled return drop out.
    ASSERT_EQ(listed.size(), 6);
    const Row expected[] = {
        {"A", 10, 12.5, 125}, {"A", 4, 13, 52},      {"A", 2, 13, 26},
        {"A", -1, 13, -13},   {"B", -3, 12.5, 37.5},  // the quantity counts against the sales; price and amount as read
        {"B", -1, 13, 13},
    };
    for (int i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].order, expected[i].order) << i;
        EXPECT_DOUBLE_EQ(listed[i].quantity, expected[i].quantity) << i;
        EXPECT_DOUBLE_EQ(listed[i].price, expected[i].price) << i;
        EXPECT_DOUBLE_EQ(listed[i].amount, expected[i].amount) << i;
    }
    EXPECT_EQ(charges.value(0, "ID").toLongLong(), 1) << "the sale's number";
    // Sales and returns number their rows separately, so ID 1 occurs twice in the list and ORDER
    // is needed to tell the two apart.
    EXPECT_EQ(charges.value(4, "ID").toLongLong(), 1) << "the return's number";
    EXPECT_EQ(charges.value(4, "SALESDATE").toDateTime(), QDateTime(QDate(2021, 3, 8), QTime(10, 0))) << "the return's date";
    EXPECT_EQ(charges.value(0, "ITEMID").toLongLong(), 7);

    const tav::ChargeSums sums = tav::chargeSums(medicines);
    // 10 + 4 + 2 - 1 - 3 - 1 = 11. Returns are already negative in QTY but positive in AMOUNT, so
    // the amounts cannot simply be added up: that would give 240.5, not 139.5.
    EXPECT_DOUBLE_EQ(sums.quantity, 11) << "the net quantity";
    EXPECT_DOUBLE_EQ(sums.amount, 125 + 52 + 26 - 13 - 37.5 - 13) << "the net charge: a return takes its amount off";
}

TEST_F(MedicineCharges, TheSumsUnderTheListAreTheLinesNetCharge)
{
    struct Case {
        const char *what;
        QList<double> sold;      // quantities at 13.00
        QList<double> returned;  // likewise
        double quantity;
        double amount;
    };
    const Case cases[] = {
        {"sales and a return", {32, 12}, {8}, 36, 468},  // 416 + 156 - 104
        {"sales only", {32, 12}, {}, 44, 572},
        {"all of it returned", {5}, {2, 3}, 0, 0},
    };
    qint64 admission = kAdmission;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has an admission of its own, from 5022 on, so the sales of an earlier case do
        // not enter its sums.
        ++admission;
        for (double quantity : c.sold)
            pharmacy.sell(admission, 7, quantity, 13);
        for (double quantity : c.returned)
            pharmacy.giveBack(admission, 7, quantity, 13);
        ASSERT_TRUE(tav::loadMedicineCharges(medicines, admission, 7));
        const tav::ChargeSums sums = tav::chargeSums(medicines);
        EXPECT_DOUBLE_EQ(sums.quantity, c.quantity);
        EXPECT_DOUBLE_EQ(sums.amount, c.amount);
    }
}

TEST_F(MedicineCharges, AnItemWithoutASaleShowsNothing)
{
    pharmacy.sell(kAdmission, 7, 10, 12.5);
    ASSERT_TRUE(tav::loadMedicineCharges(medicines, kAdmission, 7));
    // Written after item 7 was loaded, so the table still holds a line when item 8 is asked for
    // and the failing load has to clear it.
    pharmacy.giveBack(kAdmission, 8, 2, 2);
    EXPECT_FALSE(tav::loadMedicineCharges(medicines, kAdmission, 8)) << "a return alone";
    EXPECT_EQ(charges.recordCount(), 0) << "what the previous viewing listed is gone";
    EXPECT_FALSE(tav::loadMedicineCharges(medicines, kAdmission, QVariant())) << "a line added by hand has no item";
}

TEST_F(MedicineCharges, AReturnedItemsLongDescriptionIsCutToTheList)
{
    // 60 characters, of which the list keeps the first 50, ending in "FO".
    const QString description = QStringLiteral("PARACETAMOL 500 MG TABLET, BLISTER PACK OF TEN, FOR ORAL USE");
    pharmacy.run("UPDATE INV_DESCRIPTION SET DESCRIPTION = :d WHERE ID = 7", {{":d", description}});
    pharmacy.sell(kAdmission, 7, 10, 12.5);
    pharmacy.giveBack(kAdmission, 7, 1, 12.5);
    ASSERT_TRUE(tav::loadMedicineCharges(medicines, kAdmission, 7));
    EXPECT_EQ(charges.text(0, "DESCRIPTION"), "ITEM") << "a sale shows its own line's description";
    EXPECT_EQ(charges.text(1, "DESCRIPTION"), description.left(50));
}

}  // namespace
