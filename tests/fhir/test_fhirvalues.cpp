/*
 * Checks how CF4 values become FHIR JSON, from the single element up to the whole mapping table.
 * The first test writes into one object through setPath and reads it back through valueAt. The
 * second feeds hand-made mapping rows to writtenValue and writtenPath, so it does not depend on
 * the rows the program really uses. The last one walks the real table from cf4Mapping and looks up
 * the columns the form needs under the source each is read from. Plain values go in and JSON comes
 * out; no database is opened.
 */
#include "admission/cf4fields.h"
#include "fhir/cf4mapping.h"
#include "fhir/fhirvalue.h"
#include "fhir/jsonpath.h"
#include "printing/cf4print.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using tav::fhir::FieldMapping;
using tav::fhir::Source;
using tav::fhir::Writing;

// QJsonObject keeps its keys sorted, so the text does not depend on the order of the setPath calls
// and can be compared as a whole.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

TEST(ElementPath, SetsNestedElementsWithoutGapsAndFindsExtensionsByUrl)
{
    QJsonObject patient;
    tav::fhir::setPath(patient, "name[0].family", "DELA CRUZ");
    // Empty brackets append, so two calls give ["JUAN","SANTOS"], while [0] keeps addressing the
    // same name entry and leaves family and given in one object.
    tav::fhir::setPath(patient, "name[0].given[]", "JUAN");
    tav::fhir::setPath(patient, "name[0].given[]", "SANTOS");
    // An index past the end appends: no null in between.
    tav::fhir::setPath(patient, "identifier[3].value", "12-345678901-2");
    // The selector in parentheses is a URL with dots of its own, so a path cannot simply be split
    // at every dot.
    const QString age = "extension(https://nhdr.gov.ph/fhir/StructureDefinition/AgeYears).valueInteger";
    tav::fhir::setPath(patient, age, 35);
    // The second write has to find the entry by its url: 36 replaces 35 and the extension array
    // still holds one entry.
    tav::fhir::setPath(patient, age, 36);
    EXPECT_EQ(compact(patient), R"({"extension":[{"url":"https://nhdr.gov.ph/fhir/StructureDefinition/AgeYears","valueInteger":36}],)"
                                R"("identifier":[{"value":"12-345678901-2"}],"name":[{"family":"DELA CRUZ","given":["JUAN","SANTOS"]}]})");
    EXPECT_EQ(tav::fhir::valueAt(patient, "name[0].given[1]").toString(), "SANTOS");
    EXPECT_EQ(tav::fhir::valueAt(patient, age).toInt(), 36);
    // Only name[0] exists. Reading past the end gives undefined, which a caller can tell from a
    // stored null.
    EXPECT_TRUE(tav::fhir::valueAt(patient, "name[1].family").isUndefined());
}

TEST(WrittenValues, EachWritingWritesItsElementAndABlankWritesNothing)
{
    // The caption is fixed to "Caption", which is why the Tick and Identifier cases expect that
    // word.
    const auto row = [](Writing writing, const QString &path = "Observation.valueString", const QString &ticked = {}) {
        return FieldMapping{"Section", "Caption", Source::Summary, "COLUMN", path, writing, tav::fhir::Link::None, ticked};
    };
    const QDateTime manila(QDate(2026, 12, 14), QTime(8, 30), QTimeZone("Asia/Manila"));
    // The same zone on both sides of daylight saving: 09:00 is -04:00 in July and -05:00 in
    // December.
    const QDateTime newYorkSummer(QDate(2026, 7, 1), QTime(9, 0), QTimeZone("America/New_York"));
    const QDateTime newYorkWinter(QDate(2026, 12, 1), QTime(9, 0), QTimeZone("America/New_York"));
    struct Case {
        FieldMapping field;
        QVariant value;
        QJsonValue written;  // undefined: nothing written
    };
    // A default QJsonValue is null, and null does not equal undefined, so a writer that returned
    // null for a blank would fail here.
    const QJsonValue nothing(QJsonValue::Undefined);
    // The near-alike writings differ in their edge cases. WholeNumber keeps text it cannot convert
    // ("3 MOS"), while Quantity drops text without a number ("AS NEEDED"). A blank is false for
    // YesNo but nothing for Flag. Tick writes the caption unless the row names a ticked value.
    const QList<Case> cases = {
        {row(Writing::Text), "  FEVER  ", "FEVER"},
        {row(Writing::Text), "   ", nothing},
        {row(Writing::Text), QVariant(), nothing},
        {row(Writing::WholeNumber), "3", 3},
        {row(Writing::WholeNumber), "3 MOS", "3 MOS"},
        {row(Writing::Decimal), 2.5, 2.5},
        {row(Writing::Money), 1250.5, QJsonObject{{"value", 1250.5}, {"currency", "PHP"}}},
        {row(Writing::Money), QVariant(), nothing},
        // The offset is the zone's at that moment, not a constant.
        {row(Writing::DateTime), manila, "2026-12-14T08:30:00+08:00"},
        {row(Writing::DateTime), newYorkSummer, "2026-07-01T09:00:00-04:00"},
        {row(Writing::DateTime), newYorkWinter, "2026-12-01T09:00:00-05:00"},
        {row(Writing::DateTime), QDateTime(), nothing},
        {row(Writing::Date), "05/13/2021", "2021-05-13"},
        {row(Writing::Date), QDate(2021, 5, 13), "2021-05-13"},
        {row(Writing::Tick), "P", "Caption"},
        {row(Writing::Tick, "Patient.gender", "female"), "P", "female"},
        {row(Writing::Tick), "", nothing},
        {row(Writing::YesNo), "P", true},
        {row(Writing::YesNo), "", false},
        {row(Writing::Flag), "P", true},
        {row(Writing::Flag), "", nothing},
        {row(Writing::Identifier), "12-345", QJsonObject{{"type", QJsonObject{{"text", "Caption"}}}, {"value", "12-345"}}},
        {row(Writing::Quantity), "500 MG", QJsonObject{{"value", 500}, {"unit", "MG"}}},
        {row(Writing::Quantity), "AS NEEDED", nothing},
        {row(Writing::BloodPressure), "120/80", "120/80"},
        {row(Writing::BloodPressure), "/", nothing},
    };
    for (const Case &c : cases) {
        // All cases share one expectation, so the trace tells which value failed.
        SCOPED_TRACE(QDebug::toString(c.value).toStdString());
        EXPECT_EQ(tav::fhir::writtenValue(c.field, c.value), c.written);
    }
    // The element's type follows the value: 2 stays in valueInteger, but "G2" is text, which that
    // element cannot hold, so the path moves to valueString.
    const FieldMapping gravidity = row(Writing::WholeNumber, "Observation.valueInteger");
    EXPECT_EQ(tav::fhir::writtenPath(gravidity, QJsonValue(2)), "Observation.valueInteger");
    EXPECT_EQ(tav::fhir::writtenPath(gravidity, QJsonValue("G2")), "Observation.valueString");
}

// Nothing the printed CF4 shows is left out: every mark and text its print row carries, every
// caption list of the pages, has its row in the mapping.
TEST(CF4Mapping, EveryValueOfThePrintRowHasItsElement)
{
    // Grouped by source, so a column mapped under the wrong source is reported as missing.
    QMap<Source, QStringList> mapped;
    for (const FieldMapping &field : tav::fhir::cf4Mapping()) {
        mapped[field.source] << field.column;
        EXPECT_TRUE(field.path.contains('.')) << field.path.toStdString();
    }
    // The names come from the program's own lists, so a column added there without a mapping row
    // fails here.
    for (const QString &column : tav::cf4MarkColumns() + tav::cf4CopiedTexts() + QStringList{"VITALBP"})
        EXPECT_TRUE(mapped[Source::Marks].contains(column)) << column.toStdString();
    for (const tav::cf4::CheckItem &item : tav::cf4::obstetricFields())
        EXPECT_TRUE(mapped[Source::Summary].contains(item.column)) << item.column.toStdString();
    // These names are spelled out, here and in the loops below, so a new column of these sources
    // has to be added by hand to be checked.
    for (const QString column : {"LMP", "OBGYN_NAY", "HEIGHT", "WEIGHT", "HISTORYOFPRESENTILLNESS", "PERTINENTMEDHISTORY"})
        EXPECT_TRUE(mapped[Source::Summary].contains(column)) << column.toStdString();
    for (const QString column : {"LASTNAME", "FIRSTNAME", "MIDDLENAME", "PHICPATIDNO", "AGEYY", "SEXM", "SEXF", "CHIEFCOMPLAINT",
                                 "ADMITINGDIAGNOSIS", "PRINCIPALDIAGNOSIS", "ICDCODE1", "ICDCODE2", "DATETIMEADMITTED",
                                 "DATETIMEDISCHARGED", "IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"})
        EXPECT_TRUE(mapped[Source::Admission].contains(column)) << column.toStdString();
    for (const QString column : {"TRANSYES", "TRANSREASON", "NAMEREFHCI", "ATNDGPHYSNAME"})
        EXPECT_TRUE(mapped[Source::ListRow].contains(column)) << column.toStdString();
    for (const QString column : {"HOSPITAL", "PHICACCREDITATIONNO", "ADDRESS", "ZIPCODE"})
        EXPECT_TRUE(mapped[Source::Hospital].contains(column)) << column.toStdString();
    // Equality, unlike the lookups above, also fixes the order and rules out further or repeated
    // columns.
    EXPECT_EQ(mapped[Source::Orders], QStringList({"DATETIME", "DESCRIPTION"}));
    EXPECT_TRUE(mapped[Source::MedicineLines].contains("GENERIC") && mapped[Source::MedicineRecord].contains("TOTAL"));
}

}  // namespace
