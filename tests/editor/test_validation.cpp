/*
 * Feeds checkSection hand-made rows and in-memory tables, and compares the result, captions and
 * warning texts with literal strings. A row is a hash of column values wrapped in a lookup
 * function, so no database or form is involved. The two table arguments carry the orders and the
 * drugs, and are null where a section is tested on its row alone. The texts are compared exactly,
 * so wording, field order and line breaks all count.
 */
#include "data/memtable.h"
#include "editor/validation.h"

#include <QDateTime>
#include <QHash>
#include <gtest/gtest.h>

namespace {

using tav::cf4::checkSection;
using tav::cf4::SectionCheck;
using Values = QHash<QString, QVariant>;

// The returned function holds its own copy of the hash, so a temporary may be passed. A column
// that is not in the hash reads as an invalid QVariant, which stands for a null column.
tav::cf4::RowValue rowOf(const Values &values)
{
    return [values](const QString &column) {
        return values.value(column);
    };
}

// A reason for admission filled in, the OB/GYN history included.
Values filledReason()
{
    // PREMATURE has no entry and so reads as null. With OBAPPLICABLE at N the OB items are asked
    // for.
    return {{"CHIEFCOMPLAINT", "FEVER"},
            {"HISTORYOFPRESENTILLNESS", "3 DAYS"},
            {"PERTINENTMEDHISTORY", "ASTHMA; "},
            {"OBAPPLICABLE", "N"},
            {"GRAVIDITY", "2"},
            {"PARITY", "1"},
            {"FULLTERM", "1"},
            {"ABORTION", "0"},
            {"LIVING", "1"},
            {"LMP", QDateTime(QDate(2021, 2, 1), QTime(0, 0))}};
}

TEST(RequiredFields, ReasonForAdmission)
{
    EXPECT_TRUE(checkSection(0, rowOf(filledReason()), nullptr, nullptr).passes) << "PREMATURE may stay empty";

    Values missing = filledReason();
    // Blanks and null must both count as missing: one field here holds only spaces, two hold
    // nothing.
    missing["CHIEFCOMPLAINT"] = "  ";
    missing["PARITY"] = QVariant();
    missing["LMP"] = QVariant();
    const SectionCheck check = checkSection(0, rowOf(missing), nullptr, nullptr);
    ASSERT_FALSE(check.passes);
    // These are ASSERTs because first() on an empty list is undefined.
    ASSERT_EQ(check.warnings.size(), 1);
    EXPECT_EQ(check.warnings.first().caption, "REASON FOR ADMISSON");
    EXPECT_EQ(check.warnings.first().text,
              "The following fields are required: \r\n\r\n*CHIEF COMPLAINT\r\n*PARITY\r\n*LAST MENSTRUATION PERIOD");

    missing["OBAPPLICABLE"] = "Y";  // not applicable: no OB item is asked for
    // PARITY and LMP are still null here, so their absence from the text shows that the flag alone
    // switched them off.
    EXPECT_EQ(checkSection(0, rowOf(missing), nullptr, nullptr).warnings.first().text,
              "The following fields are required: \r\n\r\n*CHIEF COMPLAINT\r\n");
}

TEST(RequiredFields, SignsAndSymptoms)
{
    const SectionCheck none = checkSection(1, rowOf({}), nullptr, nullptr);
    ASSERT_EQ(none.warnings.size(), 1);
    EXPECT_EQ(none.warnings.first().text, "Required to check atleast one signs/symptoms");

    // PAIN counts as a symptom but needs more input of its own, while FEVER below is enough by
    // itself.
    const SectionCheck painWithoutSite = checkSection(1, rowOf({{"PAIN", "Y"}}), nullptr, nullptr);
    EXPECT_FALSE(painWithoutSite.passes);
    ASSERT_EQ(painWithoutSite.warnings.size(), 1);
    EXPECT_EQ(painWithoutSite.warnings.first().text, "Please input required fields: \r\n\r\n*PAIN\r\n");

    EXPECT_TRUE(checkSection(1, rowOf({{"FEVER", "Y"}}), nullptr, nullptr).passes);
}

TEST(RequiredFields, PhysicalExaminationSystemsThenVitalSigns)
{
    // General survey by its normal box, HEENT by its Others text; chest/lungs and CVS missing.
    const Values row{{"GENAWAKE", "Y"}, {"HEENOTH", "SCLERAL ICTERUS"}, {"SYSTOLIC", "120"}, {"DIALOTIC", "80"}, {"VITALHR", "88"}};
    // The row has no VITALRR and no VITALTEMP either, so two warnings are due, the systems first
    // and the vital signs second.
    const SectionCheck check = checkSection(2, rowOf(row), nullptr, nullptr);
    EXPECT_FALSE(check.passes);
    ASSERT_EQ(check.warnings.size(), 2);
    EXPECT_EQ(check.warnings.at(0).caption, "PHYSICAL EXAMINATION");
    EXPECT_EQ(check.warnings.at(0).text,
              "The ff. systems are required and need to have at least one field to be checked:\r\n\r\n*CHEST/LUNGS\r\n*CVS\r\n");
    EXPECT_EQ(check.warnings.at(1).caption, "PHYSICAL EXAMINATION (A)");
    EXPECT_EQ(check.warnings.at(1).text,
              "Vital Signs have no data for the ff. required fields: \r\n\r\n*RESPIRATORY RATE\r\n*TEMPERATURE\r\n");

    EXPECT_EQ(
        checkSection(3, rowOf({{"ABDEN", "Y"}, {"GUEN", "Y"}, {"SKINEN", "Y"}, {"NEUROGAIT", "Y"}}), nullptr, nullptr).warnings.size(), 0)
        << "tab 3 has no vital signs";

    // A vital sign that is empty, or only blanks, is missing as a null one is.
    for (const QVariant &empty : {QVariant(QString()), QVariant(QStringLiteral("   ")), QVariant()}) {
        // Supplying the two absent vital signs leaves SYSTOLIC as the one at fault. The systems
        // are still incomplete, so the vital signs warning stays at index 1.
        Values vitals = row;
        vitals.insert("VITALRR", "20");
        vitals.insert("VITALTEMP", "37.5");
        vitals.insert("SYSTOLIC", empty);
        const SectionCheck blank = checkSection(2, rowOf(vitals), nullptr, nullptr);
        ASSERT_EQ(blank.warnings.size(), 2);
        EXPECT_EQ(blank.warnings.at(1).text, "Vital Signs have no data for the ff. required fields: \r\n\r\n*BP SYSTOLIC\r\n")
            << empty.toString().size();
    }
}

TEST(RequiredFields, DoctorsOrdersAndMedicines)
{
    tav::MemTable orders{"orders", {{tav::MemFieldType::Text, 1, {"VALIDATE"}}}};
    EXPECT_TRUE(checkSection(4, rowOf({}), &orders, nullptr).passes) << "not loaded: nothing to check";
    orders.open();
    // Once open, an empty table is reported, unlike the unopened one above.
    EXPECT_EQ(checkSection(4, rowOf({}), &orders, nullptr).warnings.first().text, "No data provided for Doctor's order!");
    for (const QVariant &validated : {QVariant("Y"), QVariant()}) {
        orders.append();
        orders.setField("VALIDATE", validated);
        orders.post();
    }
    EXPECT_TRUE(checkSection(4, rowOf({}), &orders, nullptr).passes) << "an order not yet marked either way does not block";
    orders.append();
    // A single N is enough to fail, although the Y and the unmarked order are still in the table.
    orders.setField("VALIDATE", "N");
    orders.post();
    EXPECT_EQ(checkSection(4, rowOf({}), &orders, nullptr).warnings.first().text,
              "There is/are still invalidated Dr's order found! Pls. validate all orders.");

    tav::MemTable drugs{"drugs", {{tav::MemFieldType::Text, 50, {"FREQ", "ROUTE", "DOSAGE"}}}};
    drugs.open();
    const SectionCheck noMedicine = checkSection(5, rowOf({}), nullptr, &drugs);
    EXPECT_FALSE(noMedicine.passes);
    EXPECT_EQ(noMedicine.warnings.first().text, "No medicine has been generated!");
    const SectionCheck wellBaby = checkSection(5, rowOf({{"WB", "Y"}}), nullptr, &drugs);
    EXPECT_TRUE(wellBaby.passes) << "a well baby needs no medicine";
    EXPECT_EQ(wellBaby.warnings.size(), 1) << "and is still told";
    // This line lacks only DOSAGE; one empty field of the three brings up the warning that names
    // them all.
    drugs.append();
    drugs.setField("FREQ", "TID");
    drugs.setField("ROUTE", "ORAL");
    drugs.post();
    EXPECT_EQ(checkSection(5, rowOf({}), nullptr, &drugs).warnings.first().text, "Dosage, Frequency and Route must not be empty!");
    // The incomplete medicine line is still in the table, so a pass shows that section 9 does not
    // judge it.
    EXPECT_TRUE(checkSection(9, rowOf({}), nullptr, &drugs).passes) << "any other section passes";
}

}  // namespace
