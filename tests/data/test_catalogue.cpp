/*
 * Holds the dataset catalogue against the objects that work from it: entries that are not
 * in-memory tables must open on an empty test database, chosen entries must keep their exact
 * statement lines, and the JSON export must agree with the list. Entries are found by name and
 * owner, because the data module and the report holder each have a registry of their own. The
 * expected counts and positions are literals, so adding or moving a catalogue entry can mean
 * changing them here.
 */
#include "data/catalogue.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "printing/fReport.h"
#include "support/testdatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Returns a reference into the catalogue itself, not a copy. The owner defaults to the data
// module, so only datasets of the report holder have to name theirs. An unknown pair throws, which
// fails the calling test at once instead of letting it compare against an empty definition.
const tav::DatasetDefinition &definition(const QString &name,
                                         tav::DatasetDefinition::Owner owner = tav::DatasetDefinition::Owner::DataModule)
{
    for (const tav::DatasetDefinition &entry : tav::datasetCatalogue()) {
        if (entry.name == name && entry.owner == owner)
            return entry;
    }
    throw std::invalid_argument(name.toStdString());
}

TEST(Catalogue, EveryQueryOpensOnAnEmptyDatabase)
{
    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
    tav::Tf_Report report;
    dm.connect(db.settings());
    report.connect(db.settings());
    int opened = 0;
    for (const tav::DatasetDefinition &entry : tav::datasetCatalogue()) {
        // An in-memory table has no statement to open, so it is skipped and does not count towards
        // the 64 below.
        if (entry.kind == tav::DatasetDefinition::Kind::Memory)
            continue;
        // The entry's owner decides which registry is asked; both holders were connected above, so
        // either can open its queries.
        const tav::DatasetRegistry &owner = entry.owner == tav::DatasetDefinition::Owner::DataModule ? dm.datasets() : report.datasets();
        tav::Query &query = owner.query(entry.name);
        EXPECT_NO_THROW(query.open()) << entry.name.toStdString();
        EXPECT_TRUE(query.isOpen()) << entry.name.toStdString();
        // Calculated fields are not columns of the statement, yet they must be known once the
        // query is open, even without a single row.
        for (const QString &calculated : entry.calculatedFields)
            EXPECT_TRUE(query.hasField(calculated)) << entry.name.toStdString() << "." << calculated.toStdString();
        ++opened;
    }
    EXPECT_EQ(opened, 64) << "no query of the catalogue was left out";
}

TEST(Catalogue, StatementsAreKeptLineByLineWithTheirConditionLine)
{
    // conditionLine is a zero-based index into lines. Here six lines are kept, index 3 takes the
    // condition and index 5 holds the ORDER BY, so a line lost or joined to its neighbour would
    // put a condition in the wrong place.
    const tav::DatasetDefinition &list = definition("brw_IpdList");
    ASSERT_EQ(list.lines.size(), 6);
    EXPECT_TRUE(list.lines.at(0).startsWith("SELECT D.ID, D.LASTNAME, D.FIRSTNAME,D.NURSE, D.MIDDLENAME,"));
    EXPECT_TRUE(list.lines.at(0).endsWith("D.NOSTREET, D.BARANGAY,D.CITY,PROVINCE,D.ZIPCODE"));
    EXPECT_EQ(list.lines.at(1), "FROM HIS_HOSPITALRECORD D");
    EXPECT_EQ(list.lines.at(5), "ORDER BY D.ID DESC");
    EXPECT_EQ(list.conditionLine, 3);
    EXPECT_EQ(list.calculatedFields.size(), 9);

    EXPECT_EQ(definition("qry_MedAbs").lines.at(0), "SELECT * ") << "trailing blanks are part of the text";
    // The blank third line counts as well: without it ORDER BY would move from index 3 to index 2.
    EXPECT_EQ(definition("brw_Frequency").lines, QStringList({"SELECT * FROM ", "INV_FREQUENCY", "", "ORDER BY NAME"}));
    EXPECT_EQ(definition("brw_Items").conditionLine, 13);
    EXPECT_TRUE(definition("brw_Items").lines.at(3).contains("ITEMINVID =  INV_INVENTORY.ID"));
    // -1 marks a statement without a condition line.
    EXPECT_EQ(definition("brw_ServerDateTime").conditionLine, -1);
    EXPECT_EQ(definition("brw_DrugCode").lines.size(), 3);
    EXPECT_EQ(definition("qry_Medicine").updateTable, "LIB_MEDICINE");
    EXPECT_EQ(definition("qry_Medicine").conditionLine, -1);
    EXPECT_EQ(definition("qry_User").updateTable, "USERADMIN");
    EXPECT_EQ(definition("qry_RoomRec").kind, tav::DatasetDefinition::Kind::Query);
    EXPECT_EQ(definition("brw_refLetter", tav::DatasetDefinition::Owner::ReportHolder).lines.at(1), "FROM HIS_REFFERALLETTER");
}

// A feature that narrows a query otherwise than the others has its own instance of it: the same
// statement, its own condition and rows, and no entry of its own in the catalogue.
TEST(Catalogue, AFeaturesOwnInstanceKeepsItsConditionAndRowsApart)
{
    tav::test::TestDatabase db;
    // The two rows differ in ID and in CANCELLED, so each of the two conditions below selects a
    // different one.
    db.direct().run("INSERT INTO USERADMIN (ID, LOGINNAME, NAME, CANCELLED) VALUES (1, 'ADMIN', 'ADMIN', 'N'), (2, 'NURSE', 'NURSE', 'Y')");
    tav::Tdm_1 dm;
    dm.connect(db.settings());
    tav::Query &shared = dm.query("brw_user1");
    // The second argument keys the instance: the same key gives back the same object, another key
    // a new one.
    tav::Query &own = dm.ownQuery("brw_user1", "generation");
    ASSERT_NE(&own, &shared);
    EXPECT_EQ(&dm.ownQuery("brw_user1", "generation"), &own) << "one instance a feature";
    EXPECT_NE(&dm.ownQuery("brw_user1", "printing"), &own);
    EXPECT_EQ(own.lines(), shared.lines());
    EXPECT_EQ(own.conditionLine(), shared.conditionLine());

    // Both queries are opened before either is examined. If they shared a condition or a row
    // buffer, the second opening would replace NURSE in the first.
    shared.openWhere("where ID = :id", {{":id", 2}});
    own.openWhere("where CANCELLED = 'N'");
    EXPECT_EQ(shared.recordCount(), 1);
    EXPECT_EQ(shared.text(0, "NAME"), "NURSE");
    EXPECT_EQ(own.recordCount(), 1);
    EXPECT_EQ(own.text(0, "NAME"), "ADMIN");
    EXPECT_FALSE(dm.datasets().names().contains("generation"));
    EXPECT_EQ(dm.datasets().names().count("brw_user1"), 1);
    EXPECT_THROW(dm.ownQuery("brw_nothing", "generation"), std::invalid_argument);
    EXPECT_THROW(dm.ownQuery("tb_Drugs", "generation"), std::invalid_argument) << "an in-memory table is no query";
}

TEST(Catalogue, JsonListsEveryDataSet)
{
    const QJsonArray array = QJsonDocument::fromJson(tav::catalogueToJson()).array();
    // Asserted, not just expected, because the loop below uses the same index on both lists.
    ASSERT_EQ(array.size(), tav::datasetCatalogue().size());
    for (int i = 0; i < array.size(); ++i)
        EXPECT_EQ(array.at(i).toObject().value("name").toString(), tav::datasetCatalogue().at(i).name) << "in catalogue order";
    int reportHolder = 0;
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        // The two kinds of entry export different keys: in-memory tables have fields and no lines,
        // the others have no fields.
        if (object.value("kind") == "memory") {
            EXPECT_FALSE(object.contains("lines"));
            EXPECT_TRUE(object.value("fields").isArray());
        } else {
            EXPECT_FALSE(object.contains("fields"));
        }
        if (object.value("owner") == "f_Report")
            ++reportHolder;
    }
    EXPECT_EQ(reportHolder, 3) << "brw_refLetter, tb_refForm and tb_medicine";

    // Positions 14 and 63 follow from the catalogue order, so an entry inserted before them moves
    // both.
    const QJsonObject list = array.at(14).toObject();
    EXPECT_EQ(list.value("name"), "brw_IpdList");
    EXPECT_EQ(list.value("lines").toArray().at(2), "");
    EXPECT_EQ(list.value("conditionLine").toInt(), 3);
    EXPECT_TRUE(list.value("updateTable").isNull());
    const QJsonObject drugs = array.at(63).toObject();
    EXPECT_EQ(drugs.value("name"), "tb_Drugs");
    EXPECT_EQ(drugs.value("fields").toArray().at(0), "QTY");
    // A missing condition line is null in the JSON, whereas the definition itself uses -1.
    EXPECT_TRUE(drugs.value("conditionLine").isNull());
}

TEST(Catalogue, InMemoryTablesDeclareTheirFieldsInOrder)
{
    EXPECT_EQ(definition("tb_TempID").memoryFields(), QStringList({"TYPE", "ID"}));
    EXPECT_EQ(definition("tb_Charges").memoryFields(),
              QStringList({"ID", "ITEMID", "SALESDATE", "DESCRIPTION", "QTY", "PRICE", "AMOUNT", "ORDER"}));
    EXPECT_EQ(definition("tb_medicine", tav::DatasetDefinition::Owner::ReportHolder).memoryFields(), QStringList({"NOTICE"}));
}

// The report holder is never connected here: the print row lives in memory and only has to be
// open. A maximum length of 0 means that no limit applies, unlike the 55 characters of the date
// field.
TEST(Catalogue, TheReferralFormsPrintRowHoldsItsLongTextsWhole)
{
    tav::Tf_Report report;
    tav::MemTable &printRow = report.tb_refForm();
    printRow.open();
    for (const char *field : {"HCINAME", "ADDRESSOFHCI", "PATIENTNAME", "DIAGNOSIS", "ICD10CODE", "REASONFORREFFERAL", "RHCIHCI",
                              "RHCIADDRESSOFHCI", "RHCIRECEIVINGPHYSICIAN", "ATNDGPHYSICIAN"})
        EXPECT_EQ(printRow.column(printRow.fieldIndex(field))->maxLength(), 0) << field;
    EXPECT_EQ(printRow.column(printRow.fieldIndex("DATEOFREFFERAL"))->maxLength(), 55);
}

}  // namespace
