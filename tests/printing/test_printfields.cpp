/*
 * Checks the values that end up on printed hospital forms: dates and times split into
 * one-character boxes, tick marks, joined addresses, medicine lines and the notice on medicines.
 * The first tests call plain functions directly. The others share a fixture in which rows go into
 * a temporary database by direct SQL, a data set on the data module is opened on them, and the
 * calculated fields or the in-memory print tables are read back. The order of insert, open, fill
 * and read matters, because an opened data set reflects the rows that were there when it was
 * opened. A tick is the letter "P" throughout, which has nothing to do with PM.
 */
#include "calculatedfields.h"
#include "data/datetext.h"
#include "data/dm1.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "printing/cf4print.h"
#include "printing/dateboxes.h"
#include "printing/printdata.h"
#include "printing/printfields.h"
#include "support/testdatabase.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One moment with the box contents expected for it. The time is on the 12-hour clock, so time,
// text and pm have to agree: 15:07 gives boxes 0 3 0 7, the text "03:07 PM" and pm true.
struct MomentCase {
    QDateTime moment;
    QStringList date;  // M1 M2 D1 D2 Y1 Y2 Y3 Y4
    QStringList time;  // H1 H2 MIN1 MIN2
    QString text;
    bool pm;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MomentCase. With it a failing case is reported by its ISO date and time instead of a dump of
// the object's bytes.
void PrintTo(const MomentCase &c, std::ostream *os)
{
    *os << c.moment.toString(Qt::ISODate).toStdString();
}

class Boxes : public ::testing::TestWithParam<MomentCase> {};

// Runs once for each moment listed below. The boxes carry no AM or PM, so 00:00 and 12:00 fill
// them alike with 1 2 0 0, and only the text and isPmTime tell the two apart.
TEST_P(Boxes, SplitOneCharacterABox)
{
    const MomentCase &c = GetParam();
    EXPECT_EQ(tav::dateBoxes(c.moment.date()), c.date);
    EXPECT_EQ(tav::timeBoxes(c.moment.time()), c.time);
    EXPECT_EQ(tav::timeText(c.moment.time()), c.text);
    EXPECT_EQ(tav::isPmTime(c.moment.time()), c.pm);
}

// The hours sit at the turns of the 12-hour clock: 15 becomes 03 PM, 0 becomes 12 AM, 12 stays 12
// but counts as PM, and 11:59 is the last minute of AM. The dates add a leap day, a year's end and
// single-digit months and days, which need a leading zero.
INSTANTIATE_TEST_SUITE_P(
    Moments, Boxes,
    ::testing::Values(
        MomentCase{
            QDateTime(QDate(2021, 1, 9), QTime(15, 7)), {"0", "1", "0", "9", "2", "0", "2", "1"}, {"0", "3", "0", "7"}, "03:07 PM", true},
        MomentCase{
            QDateTime(QDate(2020, 12, 31), QTime(0, 0)), {"1", "2", "3", "1", "2", "0", "2", "0"}, {"1", "2", "0", "0"}, "12:00 AM", false},
        MomentCase{
            QDateTime(QDate(2024, 2, 29), QTime(12, 0)), {"0", "2", "2", "9", "2", "0", "2", "4"}, {"1", "2", "0", "0"}, "12:00 PM", true},
        MomentCase{QDateTime(QDate(2026, 6, 1), QTime(11, 59)),
                   {"0", "6", "0", "1", "2", "0", "2", "6"},
                   {"1", "1", "5", "9"},
                   "11:59 AM",
                   false}));

TEST(PrintFields, PlainRules)
{
    // The initial is the first letter with a period added. A name of blanks alone counts as no
    // name, so no stray period is printed.
    EXPECT_EQ(tav::middleInitial("SANTOS"), "S.");
    EXPECT_EQ(tav::middleInitial("  "), "");
    EXPECT_EQ(tav::middleInitial(""), "");
    EXPECT_EQ(tav::hospitalAddress("12 Rizal St", "Poblacion", "Tagum City", "Davao del Norte"),
              "12 RIZAL ST, POBLACION, TAGUM CITY, DAVAO DEL NORTE");
    EXPECT_EQ(tav::hospitalAddress("", "Poblacion", "Tagum City", "Davao del Norte"), "POBLACION, TAGUM CITY, DAVAO DEL NORTE");
    // A blank barangay disappears together with its comma, but the empty province at the end still
    // leaves the ", " that follows the city.
    EXPECT_EQ(tav::hospitalAddress("12 Rizal St", " ", "Tagum City", ""), "12 RIZAL ST, TAGUM CITY, ");
    // Four parts as long as their columns (30 characters) make 126 characters, every one kept.
    const QString street = QString(26, 'S') + " ST.";
    const QString barangay = QString(30, 'B');
    const QString city = QString(25, 'C') + " CITY";
    const QString province = QString(21, 'P') + " PROVINCE";
    EXPECT_EQ(tav::hospitalAddress(street, barangay, city, province), street + ", " + barangay + ", " + city + ", " + province);
    // Boxes are counted from 1, not 0: box 1 of the eight-character number is "H" and box 8 is the
    // last "4". A box past the end, or a null number, gives an empty text and no error.
    EXPECT_EQ(tav::accreditationBox("H1101234", 1), "H");
    EXPECT_EQ(tav::accreditationBox("H1101234", 8), "4");
    EXPECT_EQ(tav::accreditationBox("H1101234", 9), "") << "a shorter number leaves the last boxes empty";
    EXPECT_EQ(tav::accreditationBox(QVariant(), 1), "");
    // Pairs of disposition name and the box it ticks. DISCHARGE is the one name here that ticks a
    // box of another name, IMPROVED. Names are matched whole, so DISCHARGED and UNIMPROVED tick
    // nothing although they contain a known name.
    const QList<std::pair<QString, QString>> outcomes = {
        {"IMPROVED", "IMPROVED"},       {"DISCHARGE", "IMPROVED"}, {"HAMA", "HAMA"},  {"EXPIRED", "EXPIRED"}, {"ABSCONDED", "ABSCONDED"},
        {"TRANSFERRED", "TRANSFERRED"}, {"DISCHARGED", ""},        {"WELL BABY", ""}, {"UNIMPROVED", ""}};
    for (const auto &[name, box] : outcomes)
        EXPECT_EQ(tav::outcomeMark(name), box) << name.toStdString();
}

// Fixture for the tests that need the database. It has the same name as tav::PrintData, the holder
// of the print data sets, so that one has to be written with its namespace in here.
class PrintData : public ::testing::Test {
protected:
    // GoogleTest runs this before each TEST_F with a new fixture object, so rows written by one
    // test don't reach the next.
    void SetUp() override
    {
        // The expected amounts use a comma for thousands and a point for decimals, as in
        // "1,250.00". Fixing the default locale keeps them independent of the machine the tests
        // run on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        tav::installFeatures(dm);
        // The data module connects with the settings of the test database, so its data sets see
        // the rows that db.direct() writes.
        dm.connect(db.settings());
        db.direct().run("INSERT INTO SYS_COMPANYLIST (ID, NAME, NOSTREET, BARANGAY, CITY, PROVINCE, ZIPCODE, PHICACCREDITATIONNO) "
                        "VALUES (1, 'MERCY HOSPITAL', '12 Rizal St', '', 'Tagum City', 'Davao del Norte', '8100', 'H1101234')");
        // Tests pass these ids to admit(): 7 stands for EXPIRED and 6 for IMPROVED.
        db.direct().run("INSERT INTO HIS_DISPOSITION (ID, NAME) VALUES (7, 'EXPIRED'), (6, 'IMPROVED')");
    }
    // Writes one admission, with ID 1 each time, and opens the patient data set on it. The
    // transfer reason is two blanks, which the box tests expect to count as no reason, so TRANSNO
    // is ticked and not TRANSYES.
    void admit(const QString &admitted, const QVariant &discharged, int disposition, const QString &sex = "FEMALE")
    {
        db.direct().execute(
            "INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, MIDDLENAME, SEX, DATETIMEADMITTED, DATETIMEDISCHARGED, DISPOSITIONID, "
            "TRANSREASON, ADMITINGDIAGNOSIS, PRINCIPALDIAGNOSIS) VALUES (1, 'CRUZ', 'REYES', :sex, :admitted, :discharged, "
            ":disposition, '  ', 'A', 'B')",
            {{":sex", sex}, {":admitted", admitted}, {":discharged", discharged}, {":disposition", disposition}});
        // Opened only after the insert, so that the row is there for the query to fetch.
        patient().openWhere("WHERE D.ID = 1");
    }
    // The data sets printing reads and fills.
    tav::PrintData &printed() { return dm.holder<tav::PrintData>(); }
    tav::Query &patient() { return printed().brw_Patient; }
    tav::Query &summary() { return printed().qry_RFA; }

    // Declared before dm, so it is destroyed after it: the data module goes while the database it
    // is connected to still exists.
    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
};

TEST_F(PrintData, ThePatientsBoxesAndMarks)
{
    admit("2021-01-09 15:07:00.000", "2021-01-12 09:30:00.000", 7);
    // Digits are expected as numbers here, while the box functions above return texts. Admission
    // at 15:07 fills the PM tick and ADMTIMEPM and leaves the AM pair empty; discharge at 09:30
    // does the reverse with DISAM and DISTIME. Disposition 7 ticks EXPIRED alone.
    const QList<std::pair<const char *, QVariant>> expected = {{"ADMM1", 0},
                                                               {"ADMM2", 1},
                                                               {"ADMD1", 0},
                                                               {"ADMD2", 9},
                                                               {"ADMY1", 2},
                                                               {"ADMY2", 0},
                                                               {"ADMY3", 2},
                                                               {"ADMY4", 1},
                                                               {"ADMH1", 0},
                                                               {"ADMH2", 3},
                                                               {"ADMMIN1", 0},
                                                               {"ADMMIN2", 7},
                                                               {"ADMPM", "P"},
                                                               {"ADMAM", ""},
                                                               {"ADMTIMEPM", "03:07 PM"},
                                                               {"ADMTIME", ""},
                                                               {"DISD2", 2},
                                                               {"DISH2", 9},
                                                               {"DISMIN1", 3},
                                                               {"DISAM", "P"},
                                                               {"DISPM", ""},
                                                               {"DISTIME", "09:30 AM"},
                                                               {"DISTIMEPM", ""},
                                                               {"EXPIRED", "P"},
                                                               {"IMPROVED", ""},
                                                               {"HAMA", ""},
                                                               {"ABSCONDED", ""},
                                                               {"TRANSFERRED", ""},
                                                               {"SEXF", "P"},
                                                               {"SEXM", ""},
                                                               {"MI", "R."},
                                                               {"TRANSNO", "P"},
                                                               {"TRANSYES", ""}};
    for (const auto &[field, value] : expected)
        EXPECT_EQ(patient().field(field), value) << field;
}

TEST_F(PrintData, WithoutADischargeNoOutcomeIsTicked)
{
    // Disposition 6 is IMPROVED and would tick its box, so the null discharge is the only thing
    // that keeps it empty. The null is given a text type because the column is bound as text.
    admit("2021-01-09 08:00:00.000", QVariant(QMetaType::fromType<QString>()), 6, "MALE");
    EXPECT_EQ(patient().text("IMPROVED"), "");
    // Without a discharge a digit box is null, while the ready-made time text is read as an empty
    // text.
    EXPECT_TRUE(patient().field("DISM1").isNull());
    EXPECT_EQ(patient().text("DISTIME"), "");
    EXPECT_EQ(patient().text("SEXM"), "P");
}

TEST_F(PrintData, TheHospitalsAddressAndAccreditationBoxes)
{
    // The company row from SetUp has an empty barangay, so three of the four parts are joined. Its
    // accreditation number has eight characters, which leaves the ninth box empty.
    printed().brw_HCI.openWhere("WHERE ID = 1");
    EXPECT_EQ(printed().brw_HCI.text("ADDRESS"), "12 RIZAL ST, TAGUM CITY, DAVAO DEL NORTE");
    EXPECT_EQ(printed().brw_HCI.text("ACC1"), "H");
    EXPECT_EQ(printed().brw_HCI.text("ACC9"), "");
}

TEST_F(PrintData, EveryAddressHoldsEachOfItsPartsWhole)
{
    const QStringList parts = {QString(26, 'S') + " ST.", QString(30, 'B'), QString(25, 'C') + " CITY", QString(21, 'P') + " PROVINCE"};
    const QString whole = parts.join(", ");
    // Each part is 30 characters long, for example 26 + 4 for the street. Four parts make 120, and
    // three separators of two characters bring the whole to 126.
    ASSERT_EQ(whole.size(), 126);
    db.direct().execute("UPDATE SYS_COMPANYLIST SET NOSTREET = :street, BARANGAY = :barangay, CITY = :city, PROVINCE = :province",
                        {{":street", parts[0]}, {":barangay", parts[1]}, {":city", parts[2]}, {":province", parts[3]}});
    db.direct().execute("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, NOSTREET, BARANGAY, CITY, PROVINCE) "
                        "VALUES (1, 'CRUZ', :street, :barangay, :city, :province)",
                        {{":street", parts[0]}, {":barangay", parts[1]}, {":city", parts[2]}, {":province", parts[3]}});
    // The first entry spells out std::tuple so that the braced entries after it take its type. The
    // data set's name travels along only to tell in a failure message which of the three cut the
    // address.
    for (const auto &[dataset, query, condition] : {std::tuple{"brw_HCI", &printed().brw_HCI, "WHERE ID = 1"},
                                                    {"brw_CompanyInfo", &printed().brw_CompanyInfo, "WHERE ID = 1"},
                                                    {"qry_HospRec", &printed().qry_HospRec, "WHERE H.ID = 1"}}) {
        query->openWhere(condition);
        ASSERT_FALSE(query->isEmpty()) << dataset;
        EXPECT_EQ(query->text("ADDRESS"), whole) << dataset;
    }
}

TEST_F(PrintData, CF4MarksAreTicksForYOnly)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID, FEVER, COUGH, DIARRHEA, CHESTEN, SYSTOLIC, DIALOTIC, PAIN_SITE, "
                    "HEENOTH, OBAPPLICABLE) VALUES (1, 'Y', 'y', 'N', 'Y', '120', '80', 'EPIGASTRIC', 'tonsils enlarged', 'Y')");
    // fillCF4Marks is handed no record number, only the data module, so the summary is opened on
    // the record first.
    summary().openWhere("WHERE HOSPITALRECORDID = 1");
    tav::fillCF4Marks(dm);
    const tav::MemTable &print = printed().tb_RFA;
    ASSERT_EQ(print.recordCount(), 1);
    EXPECT_EQ(print.text("FEVER"), "P");
    EXPECT_EQ(print.text("CHESTEN"), "P");
    EXPECT_EQ(print.text("COUGH"), "") << "only an upper-case Y ticks";
    EXPECT_EQ(print.text("DIARRHEA"), "");
    EXPECT_EQ(print.text("VOMITING"), "") << "null stays empty";
    // Systolic and diastolic are two columns in the database and are joined with a slash for the
    // one printed field. Texts such as PAIN_SITE are copied as they are and not turned into ticks.
    EXPECT_EQ(print.text("VITALBP"), "120/80");
    EXPECT_EQ(print.text("PAIN_SITE"), "EPIGASTRIC");
    EXPECT_EQ(print.text("HEENOTH"), "tonsils enlarged");
    EXPECT_EQ(print.text("CHILLS"), "") << "fields without a source stay empty";
    EXPECT_EQ(summary().text("OBGYN_NAY"), "P");
    EXPECT_EQ(tav::cf4MarkColumns().size(), 89);

    // The reference taken above is still used after the second fill, so the table has to be
    // emptied and refilled in place. Appending instead would give two rows.
    tav::fillCF4Marks(dm);
    EXPECT_EQ(print.recordCount(), 1) << "each print rebuilds the one row";
}

TEST_F(PrintData, TheLongDiagnosisLayoutStartsAt109Characters)
{
    struct Case {
        int admitting;
        int principal;
        bool longLayout;
    };
    // Each diagnosis is measured on its own: 108 and 108 stay on the short layout although they
    // come to 216 together, while a single one of 109 is enough for the long layout.
    for (const Case &c : {Case{108, 10, false}, Case{109, 10, true}, Case{10, 109, true}, Case{108, 108, false}}) {
        db.direct().run("DELETE FROM HIS_HOSPITALRECORD");
        // The blanks around the admitting diagnosis must not count. With 108 characters the stored
        // text is 2 + 108 + 3 = 113 long, yet the short layout is expected.
        db.direct().execute("INSERT INTO HIS_HOSPITALRECORD (ID, ADMITINGDIAGNOSIS, PRINCIPALDIAGNOSIS) VALUES (1, :a, :p)",
                            {{":a", "  " + QString(c.admitting, 'X') + "   "}, {":p", QString(c.principal, 'Y')}});
        patient().openWhere("WHERE D.ID = 1");
        EXPECT_EQ(tav::usesLongDiagnosisLayout(patient()), c.longLayout) << c.admitting << " " << c.principal;
    }
}

TEST_F(PrintData, TheNoticeFollowsTheNoMedicineCategoriesAtEachPrint)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID) VALUES (1)");
    summary().openWhere("WHERE HOSPITALRECORDID = 1");
    tav::MemTable notice("tb_medicine", {{tav::MemFieldType::Text, 55, {"NOTICE"}}});
    notice.open();
    struct Case {
        QVariant opd, wb, nb;
        bool notice;
    };
    const QVariant null;
    // The cases that print the notice come first, so the ones that don't also prove that text left
    // by an earlier print is cleared. One "Y" among the three is enough, nulls count as no, and a
    // lower-case "y" does not count.
    const Case cases[] = {
        {"Y", "N", "N", true}, {"N", "Y", "N", true},  {"N", "N", "Y", true},     {null, null, "Y", true},
        {"Y", "Y", "Y", true}, {"N", "N", "N", false}, {null, null, null, false}, {"y", "N", "N", false},
    };
    // One notice table through every print: each print sets it anew.
    for (const Case &c : cases) {
        // The flags are changed on the open row, so that setMedicineNotice reads the new values
        // without the query being opened again.
        summary().edit();
        summary().setField("OPD", c.opd);
        summary().setField("WB", c.wb);
        summary().setField("NB", c.nb);
        summary().post();
        tav::setMedicineNotice(summary(), notice);
        EXPECT_EQ(notice.text("NOTICE"), c.notice ? "DRUGS AND MEDICINE NOT REQUIRED" : "")
            << c.opd.toString().toStdString() << c.wb.toString().toStdString() << c.nb.toString().toStdString();
        EXPECT_EQ(notice.recordCount(), 1);
    }
}

TEST_F(PrintData, CourseInTheWardTakesValidatedOrdersInDateOrderAndMedicinesAreFormatted)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID) VALUES (1)");
    // The later order is inserted first, so the expected sequence can't come from insertion order.
    // The other three rows each fail on one point: not validated, cancelled, or of another
    // hospital record.
    db.direct().run("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DATEORDERED, DOCTORSORDER, VALIDATE, CANCELLED) VALUES "
                    "(1, '2021-01-10 08:00:00.000', 'SECOND', 'Y', 'N'), (1, '2021-01-09 08:00:00.000', 'FIRST', 'Y', 'N'), "
                    "(1, '2021-01-09 09:00:00.000', 'NOT VALIDATED', 'N', 'N'), (1, '2021-01-09 10:00:00.000', 'CANCELLED', 'Y', 'Y'), "
                    "(2, '2021-01-09 10:00:00.000', 'OTHER PATIENT', 'Y', 'N')");
    // The second line has a null CANCELLED and still counts, so only 'Y' removes a line. Totals
    // are quantity times cost: 10 x 125 = 1250 and 2 x 1234.5 = 2469.
    db.direct().run("INSERT INTO HIS_PHICDRUGS (HOSPID, GENERIC, QTY, COST, FORM, DOSSAGE, FREQNAME, ROUTENAME, CANCELLED, INVID) VALUES "
                    "(1, 'PARACETAMOL', 10, 125, 'TABLET', '500 mg', 'q4h', 'ORAL', 'N', 5), "
                    "(1, 'CEFTRIAXONE', 2, 1234.5, 'VIAL', '1 g', 'OD', 'IV', NULL, 6), "
                    "(1, 'REMOVED', 1, 1, 'TABLET', '', '', '', 'Y', 7)");
    summary().openWhere("WHERE HOSPITALRECORDID = 1");
    tav::MedicineData medicineData(dm);
    const tav::SavedMedicineRecord saved = tav::loadSavedMedicineRecord(medicineData, 1);
    EXPECT_EQ(saved.rows, 2) << "cancelled lines are not part of the record";
    tav::prepareCF4Print(dm, 1);

    const tav::MemTable &course = printed().tb_DocOrders;
    ASSERT_EQ(course.recordCount(), 2);
    EXPECT_EQ(course.value(0, "DESCRIPTION").toString(), "FIRST");
    // The order's time decides the sequence but is not printed: the field holds the date alone,
    // month first.
    EXPECT_EQ(course.value(0, "DATETIME").toString(), "01/09/2021");
    EXPECT_EQ(course.value(1, "DESCRIPTION").toString(), "SECOND");

    const tav::MemTable &medicines = printed().tb_Meds;
    ASSERT_EQ(medicines.recordCount(), 2);
    EXPECT_EQ(medicines.value(0, "GENERIC").toString(), "PARACETAMOL");
    // Form, dosage, frequency and route are joined in upper case, so "500 mg" and "q4h" change on
    // the way to print.
    EXPECT_EQ(medicines.value(0, "MEDICINE").toString(), "10 TABLET(S), 500 MG, Q4H, ORAL");
    EXPECT_EQ(medicines.value(0, "COST").toString(), "125.00");
    EXPECT_EQ(medicines.value(0, "TOTAL").toString(), "1,250.00");
    EXPECT_EQ(medicines.value(1, "TOTAL").toString(), "2,469.00");

    const tav::MemTable &drugs = printed().tb_Drugs;
    EXPECT_EQ(drugs.value(0, "DQTY").toString(), "10 TABLET(s)");
    EXPECT_EQ(drugs.value(0, "TOTALCOST").toString(), "Php 1,250.00 (P125.00 X 10 TABLET(S))");
    EXPECT_EQ(drugs.value(0, "REFID").toLongLong(), 1);
    EXPECT_EQ(drugs.value(0, "NOGENERIC").toString(), "N");
    // Here the total is read as a number, whereas tb_Meds holds it as formatted text with a
    // thousands comma.
    EXPECT_EQ(drugs.value(1, "TOTAL").toDouble(), 2469.0);

    db.direct().run("UPDATE HIS_DOCTORSORDER SET VALIDATE = 'N'");
    // A second preparation has to drop the two rows of the first one, which the same table
    // reference then shows as empty.
    tav::prepareCF4Print(dm, 1);
    EXPECT_EQ(course.recordCount(), 0) << "unvalidated orders do not print";
}

TEST(MedicineDisplay, NumbersAndTexts)
{
    // These are plain tests without the fixture, so the locale the amounts depend on is set here
    // again.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(tav::plainNumber(10), "10");
    EXPECT_EQ(tav::plainNumber(2.5), "2.5");
    // The arguments are total, unit cost, quantity and form. The total is passed in, so the caller
    // has to keep it in step with cost times quantity, here 125 x 10 = 1250.
    EXPECT_EQ(tav::costLine(1250, 125, 10, "TABLET"), "Php 1,250.00 (P125.00 X 10 TABLET(S))");
    EXPECT_EQ(tav::dosageDescription(1.5, "Vial", "1 g", "OD", "iv"), "1.5 VIAL(S), 1 G, OD, IV");
    EXPECT_EQ(tav::amountText(1234567.891), "1,234,567.89");
}

}  // namespace
