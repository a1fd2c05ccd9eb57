/*
 * Exports admissions of a generated demo database as FHIR bundles and checks the written files
 * against the database and against a schema validator run in node. One database is built for the
 * whole suite, and each test works on a copy in its own folder, next to the configuration that the
 * program reads. Some tests call the export functions directly; others start the program in that
 * folder and judge it by exit code, standard error and the files it leaves. Expected values come
 * from plain SQL on the same copy, so a test that alters rows does so before it exports.
 */
#include "app/config.h"
#include "calculatedfields.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "fhir/batchexport.h"
#include "fhir/cf4export.h"
#include "fhir/jsonpath.h"
#include "printing/batchprint.h"
#include "printing/fReport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The element at a path such as "name[0].given[1]"; undefined when missing.
QJsonValue at(const QJsonValue &value, const QString &path)
{
    // toObject turns anything that is not an object into an empty one, so a missing element can be
    // handed on to a further lookup without a check.
    return tav::fhir::valueAt(value.toObject(), path);
}

// The bundle's resources and what their references point at.
class Bundle {
public:
    // A file that cannot be opened or parsed leaves json and the index empty. The lookups then
    // return empty objects and lists, and the test fails on its comparisons.
    explicit Bundle(const QString &file)
    {
        QFile input(file);
        if (input.open(QIODevice::ReadOnly))
            json = QJsonDocument::fromJson(input.readAll()).object();
        // References in the bundle hold the fullUrl of their target, so this index resolves one in
        // a single step. If two entries shared a fullUrl, the later one would replace the earlier.
        for (const QJsonValue &entry : json.value("entry").toArray())
            m_byUrl.insert(entry["fullUrl"].toString(), entry["resource"].toObject());
    }
    // The result follows the order of the hash, not of the file, so a caller has to pick a
    // resource by its content and not by its position.
    QList<QJsonObject> all(const QString &type) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &resource : m_byUrl) {
            if (resource["resourceType"].toString() == type)
                found << resource;
        }
        return found;
    }
    // Gives an empty object when there is none of the type. With several, which one comes back is
    // unspecified, so use it for types expected once.
    QJsonObject one(const QString &type) const { return all(type).value(0); }
    // A reference that matches no entry gives an empty object, so a dangling one shows up as a
    // missing value in the comparison.
    QJsonObject resolve(const QJsonValue &reference) const { return m_byUrl.value(reference["reference"].toString()); }
    // The Observations with this code text.
    QList<QJsonObject> observations(const QString &code) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &observation : all("Observation")) {
            if (at(observation, "code.text").toString() == code)
                found << observation;
        }
        return found;
    }
    // Searches the Claim's diagnoses for the type code, such as "admitting" or "discharge", then
    // follows diagnosisReference to the resource itself. Without a match the result is an empty
    // object.
    QJsonObject diagnosis(const QString &type) const
    {
        for (const QJsonValue &diagnosis : one("Claim")["diagnosis"].toArray()) {
            if (at(diagnosis, "type[0].coding[0].code").toString() == type)
                return resolve(diagnosis["diagnosisReference"]);
        }
        return {};
    }

    // The parsed document as it was read, for checks on the bundle's own type and on its entries
    // with their fullUrl, which the index does not keep as entries.
    QJsonObject json;

private:
    // Resource by fullUrl, filled once in the constructor.
    QHash<QString, QJsonObject> m_byUrl;
};

// Every string of the JSON, to find an empty one.
void collectStrings(const QJsonValue &value, QStringList &strings)
{
    // toArray and toObject give empty containers for a value of another type, so at most one of
    // the three steps does anything for a given value. Numbers, booleans and null end the
    // recursion, and the keys of objects are not collected.
    if (value.isString())
        strings << value.toString();
    for (const QJsonValue &item : value.toArray())
        collectStrings(item, strings);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        collectStrings(it.value(), strings);
}

// The electronic CF4s of a small demo hospital, each test on its own copy of the database.
class ElectronicCF4 : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Afterwards the database is only copied from,
    // so what one test changes cannot reach another.
    static void SetUpTestSuite()
    {
        pristine = new QTemporaryDir;
        // The tests need discharges in November 2026, with posted and unposted summaries among
        // them. Other arguments may leave their queries without a match, which the ASSERTs on the
        // ids and counts report.
        tav::createDemoDatabase(pristine->filePath("ward.db"), {120, 5, QDate(2026, 12, 14)});
    }
    static void TearDownTestSuite() { delete pristine; }

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // its database.
        ASSERT_TRUE(QFile::copy(pristine->filePath("ward.db"), folder.filePath("ward.db")));
        QFile config(folder.filePath("config.txt"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The name is relative because run() starts the program in this folder. The test process
        // itself uses the full path below, and both reach the same file.
        config.write("driver:sqlite\ndb:ward.db\n");
        config.close();
        settings.driver = "sqlite";
        settings.db = folder.filePath("ward.db");
        tav::installFeatures(dm);
        dm.connect(settings);
        reports.connect(settings);
    }
    // Returns the first column of the first row. Without a row the QVariant is invalid and
    // converts to 0, which is why callers assert that an id is greater than 0.
    QVariant scalar(const QString &statement, const QVariantMap &values = {})
    {
        QSqlQuery query = dm.db_1().execute(statement, values);
        return query.next() ? query.value(0) : QVariant();
    }
    // How many admissions discharged in November 2026 have a posted summary.
    int postedDischargedInNovember()
    {
        // The upper bound is exclusive, so a discharge on 30 November at 23:59 counts and one on 1
        // December at 00:00 does not. The join counts summaries, which equals the number of
        // admissions as long as none has two posted ones.
        return scalar("SELECT COUNT(*) FROM HIS_HOSPITALRECORD H JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = H.ID "
                      "WHERE C.CF4POSTED = 'Y' AND H.CANCELLED = 'N' AND H.DATETIMEDISCHARGED >= '2026-11-01' AND "
                      "H.DATETIMEDISCHARGED < '2026-12-01'")
            .toInt();
    }
    // The first posted admission (not cancelled) that meets the condition.
    qint64 posted(const QString &condition = "1 = 1")
    {
        // The condition is pasted into the statement and may use the aliases H and C. Ordering by
        // ID makes the choice repeatable, and no match gives 0.
        return scalar("SELECT H.ID FROM HIS_HOSPITALRECORD H JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = H.ID "
                      "WHERE C.CF4POSTED = 'Y' AND H.CANCELLED = 'N' AND " +
                      condition + " ORDER BY H.ID LIMIT 1")
            .toLongLong();
    }
    // Reads the bundle back from disk, so the tests judge the file as written and not an object in
    // memory. An exception from the export is not caught here and fails the test.
    Bundle exported(qint64 admission)
    {
        const QString file = tav::fhir::bundleFileName(folder.path(), admission);
        tav::fhir::exportAdmission(dm, reports, admission, file);
        return Bundle(file);
    }
    // Returns the validator's exit code and puts both of its output streams into said, for use as
    // the failure message.
    static int validate(const QStringList &files, QString *said)
    {
        QProcess node;
        node.start(TAV_NODE, QStringList{TAV_FHIR_VALIDATOR} + files);
        // The limit is in milliseconds: two minutes, in place of the default of 30 seconds.
        node.waitForFinished(120000);
        *said = QString::fromUtf8(node.readAllStandardOutput() + node.readAllStandardError());
        // An exit code has meaning only after a normal exit, so a crash is reported as -1, which
        // matches neither the 0 nor the 1 that the tests expect.
        return node.exitStatus() == QProcess::NormalExit ? node.exitCode() : -1;
    }
    // Starts the program, waits for up to two minutes and hands the process to the caller, who
    // owns it and reads its exit code and output. The tests hold it in a unique_ptr.
    QProcess *run(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        auto *process = new QProcess;
        // Relative paths in the arguments, and the names in the program's messages, refer to the
        // test's own folder.
        process->setWorkingDirectory(folder.path());
        process->setProcessEnvironment(environment);
        process->start(TAV_BINARY, arguments);
        process->waitForFinished(120000);
        return process;
    }

    // Shared by the suite: made in SetUpTestSuite and deleted in TearDownTestSuite.
    static QTemporaryDir *pristine;
    // Declared before dm and reports, so it is destroyed after them; the folder is removed once
    // the objects using the database in it are gone.
    QTemporaryDir folder;
    tav::ConnectionSettings settings;
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

QTemporaryDir *ElectronicCF4::pristine = nullptr;

TEST_F(ElectronicCF4, EveryExportedBundleIsValidFhirR4WithNoEmptyText)
{
    // A null CANCELLED counts as not cancelled. H is the alias from the statement in posted(),
    // into which this text is pasted.
    const QString noMedicine =
        "NOT EXISTS (SELECT 1 FROM HIS_PHICDRUGS D WHERE D.HOSPID = H.ID AND (D.CANCELLED = 'N' OR D.CANCELLED IS NULL))";
    // Each kind is there to bring other parts of the bundle into play. The label is used only in
    // failure messages, and two kinds may turn out to be the same admission.
    const QList<std::pair<const char *, qint64>> admissions = {
        {"posted", posted()},
        {"OB case", posted("C.OBAPPLICABLE = 'N' AND C.LMP IS NOT NULL")},
        {"newborn", posted("C.NB = 'Y'")},
        {"referral", posted("TRIM(H.TRANSREASON) <> ''")},
        {"no medicines", posted(noMedicine)},
    };
    QStringList files;
    for (const auto &[kind, admission] : admissions) {
        ASSERT_GT(admission, 0) << "the demo hospital has no posted " << kind << " admission";
        const Bundle bundle = exported(admission);
        // The files are collected so that one run of node can check them all.
        files << tav::fhir::bundleFileName(folder.path(), admission);
        EXPECT_EQ(bundle.json["type"].toString(), "transaction");
        QStringList strings;
        collectStrings(bundle.json, strings);
        // QString treats a null and an empty string as equal, so this also finds a "" in the JSON.
        EXPECT_FALSE(strings.contains(QString())) << kind;
        for (const QJsonValue &entry : bundle.json["entry"].toArray()) {
            EXPECT_TRUE(entry["fullUrl"].toString().startsWith("urn:uuid:"));
            EXPECT_TRUE(at(entry, "resource.meta.profile[0]").toString().startsWith("https://nhdr.gov.ph/fhir/StructureDefinition/PH-"));
        }
    }
    QString said;
    EXPECT_EQ(validate(files, &said), 0) << said.toStdString();

    // The schema does catch a fault: an empty text is not FHIR.
    QFile broken(folder.filePath("broken.json"));
    // This is the counter-check: a validator that accepted everything would also return 0 above.
    // The bundle has an empty gender and must give exit code 1.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(R"({"resourceType":"Bundle","type":"transaction","entry":[{"resource":{"resourceType":"Patient","gender":""}}]})");
    // Closing writes out the buffered text before node opens the file.
    broken.close();
    EXPECT_EQ(validate({broken.fileName()}, &said), 1) << said.toStdString();
}

TEST_F(ElectronicCF4, TheBundleCarriesThePrintedValues)
{
    // The condition asks for an admission that has the optional things compared below: a validated
    // order, a medicine, an ICD record, a normal HEENT, a discharge time, a PIN and a middle name.
    // Without it, missing values would be compared with empty ones.
    const qint64 admission =
        posted("EXISTS (SELECT 1 FROM HIS_DOCTORSORDER O WHERE O.HOSPITALRECNO = H.ID AND O.VALIDATE = 'Y' AND "
               "O.CANCELLED = 'N') AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS D WHERE D.HOSPID = H.ID AND D.CANCELLED = 'N') "
               "AND EXISTS (SELECT 1 FROM HIS_ICDRECORD I WHERE I.HOSPITALRECORDID = H.ID AND I.CANCELLED = 'N') "
               "AND C.HEENTEN = 'Y' AND H.DATETIMEDISCHARGED IS NOT NULL AND TRIM(H.PHICPATIDNO) <> '' AND TRIM(H.MIDDLENAME) <> ''");
    ASSERT_GT(admission, 0);
    const Bundle bundle = exported(admission);
    const QVariantMap id{{":id", admission}};
    // The name is pasted into the statement, since a column name cannot be bound as a value.
    // Trimming matches the export, which carries no surrounding blanks.
    const auto column = [&](const QString &name) {
        return scalar("SELECT " + name + " FROM HIS_HOSPITALRECORD WHERE ID = :id", id).toString().trimmed();
    };
    // The database keeps local time without a zone. The first 19 characters drop fractions of a
    // second: "2026-11-03 08:15:00.000" becomes "2026-11-03T08:15:00+08:00".
    const auto manilaTime = [&](const QString &name) {
        return scalar("SELECT " + name + " FROM HIS_HOSPITALRECORD WHERE ID = :id", id).toString().left(19).replace(' ', 'T') + "+08:00";
    };
    const QJsonObject patient = bundle.one("Patient");
    const QJsonObject encounter = bundle.one("Encounter");
    QSqlQuery firstOrder = dm.db_1().execute("SELECT DATEORDERED, DOCTORSORDER FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = :id AND "
                                             "VALIDATE = 'Y' AND CANCELLED = 'N' ORDER BY DATEORDERED, ID LIMIT 1",
                                             id);
    ASSERT_TRUE(firstOrder.next());
    QJsonObject order;
    // The bundle's resources come in no fixed order, so the order is found by its text. If none
    // matches, the object stays empty and both order checks fail.
    for (const QJsonObject &impression : bundle.all("ClinicalImpression")) {
        if (impression["description"].toString() == firstOrder.value(1).toString().trimmed())
            order = impression;
    }
    // This may be any one of the admission's codes, so below it is looked for among the discharge
    // codings and not compared with a particular one.
    const QString icdCode = scalar("SELECT TRIM(CODE) FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = :id AND CANCELLED = 'N'", id).toString();
    QStringList dischargeCodes;
    for (const QJsonValue &coding : at(bundle.diagnosis("discharge"), "code.coding").toArray())
        dischargeCodes << coding["code"].toString();
    // HAVING COUNT(*) = 1 picks a generic that stands on a single line, so the quantity and cost
    // belong to one claim item and need no adding up over lines.
    QSqlQuery medicine = dm.db_1().execute(
        "SELECT TRIM(GENERIC), SUM(QTY), SUM(ROUND(QTY * COST, 2)) FROM HIS_PHICDRUGS WHERE HOSPID = :id AND CANCELLED = 'N' "
        "GROUP BY TRIM(GENERIC) HAVING COUNT(*) = 1 LIMIT 1",
        id);
    // Also guards the case where every generic of the admission is on several lines and the query
    // finds nothing.
    ASSERT_TRUE(medicine.next());
    QJsonObject item;
    for (const QJsonValue &claimItem : bundle.one("Claim")["item"].toArray()) {
        if (at(claimItem, "productOrService.text").toString() == medicine.value(0).toString())
            item = claimItem.toObject();
    }
    QStringList heent;
    for (const QJsonObject &finding : bundle.observations("Physical Examination: HEENT"))
        heent << at(finding, "valueCodeableConcept.text").toString();

    // The values are compared as QJsonValue, which includes their type: a quantity exported as the
    // string "10" would not equal the number 10.
    struct Check {
        const char *field;
        QJsonValue exported;
        QJsonValue expected;
    };
    // The total cost is turned into text with two decimals on both sides, so tiny floating point
    // differences do not count. The two searches in lists are reduced to a boolean that has to be
    // true.
    const QList<Check> checks = {
        {"last name", at(patient, "name[0].family"), column("LASTNAME")},
        {"first name", at(patient, "name[0].given[0]"), column("FIRSTNAME")},
        {"middle name", at(patient, "name[0].given[1]"), column("MIDDLENAME")},
        {"PIN", at(patient, "identifier[0].value"), column("PHICPATIDNO")},
        {"PIN type", at(patient, "identifier[0].type.text"), "PhilHealth ID"},
        {"admitted", at(encounter, "period.start"), manilaTime("DATETIMEADMITTED")},
        {"discharged", at(encounter, "period.end"), manilaTime("DATETIMEDISCHARGED")},
        {"date signed", at(bundle.one("Provenance"), "signature[0].when"), manilaTime("DATETIMEDISCHARGED")},
        {"admitting diagnosis", at(bundle.diagnosis("admitting"), "code.text"), column("ADMITINGDIAGNOSIS")},
        {"discharge diagnosis", at(bundle.diagnosis("discharge"), "code.text"), column("PRINCIPALDIAGNOSIS")},
        {"its ICD-10 code", dischargeCodes.contains(icdCode), true},
        {"a finding", heent.contains("Essentially normal"), true},
        {"an order's date", order["effectiveDateTime"], firstOrder.value(0).toString().left(10)},
        {"an order", order["description"], firstOrder.value(1).toString().trimmed()},
        {"a medicine's quantity", at(item, "quantity.value"), medicine.value(1).toDouble()},
        {"a medicine's total cost", QString::number(at(item, "net.value").toDouble(), 'f', 2),
         QString::number(medicine.value(2).toDouble(), 'f', 2)},
        {"its currency", at(item, "net.currency"), "PHP"},
        {"the physician", at(bundle.one("Practitioner"), "name[0].text"), column("ATNDGPHYSNAME")},
    };
    // EXPECT lets the loop go on, so one run names all the fields that differ.
    for (const Check &check : checks)
        EXPECT_EQ(check.exported, check.expected) << check.field;
}

TEST_F(ElectronicCF4, ABlankFieldStaysAbsent)
{
    const qint64 admission = posted("C.OBAPPLICABLE = 'Y'");
    ASSERT_GT(admission, 0);
    // Three forms of blank are covered at once: only spaces, null and an empty string.
    dm.db_1().execute("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = '   ', PHICPATIDNO = NULL, MIDDLENAME = '' WHERE ID = :id",
                      {{":id", admission}});
    // Both pressure columns are cleared because a single BP caption is looked up for them below.
    dm.db_1().execute(
        "UPDATE HIS_PHICCF4 SET HEENOTH = '', VITALTEMP = NULL, SYSTOLIC = NULL, DIALOTIC = NULL WHERE HOSPITALRECORDID = :id",
        {{":id", admission}});
    const Bundle bundle = exported(admission);
    EXPECT_FALSE(bundle.one("Patient").contains("identifier"));
    // Only the first name is left; an empty middle name must not remain as a second element.
    EXPECT_EQ(at(bundle.one("Patient"), "name[0].given").toArray().size(), 1);
    // Without a chief complaint the Encounter has nothing to point to as its reason.
    EXPECT_FALSE(bundle.one("Encounter").contains("reasonReference"));
    for (const char *code : {"Chief Complaint", "Physical Examination: HEENT: Others", "Vital Signs: Temp", "Vital Signs: BP"})
        EXPECT_TRUE(bundle.observations(code).isEmpty()) << code;
    // The flag itself is exported as a true boolean, so a history that does not apply can be told
    // from one that was left out.
    ASSERT_EQ(bundle.observations("OB/GYN History: NA (Not Applicable)").size(), 1);
    EXPECT_EQ(bundle.observations("OB/GYN History: NA (Not Applicable)").first()["valueBoolean"], true);
}

// Each count of the OB/GYN history is exported under its own caption: with a number of its own
// for each, a count under another's caption shows.
TEST_F(ElectronicCF4, EachObstetricCountIsExportedUnderItsOwnCaption)
{
    const qint64 admission = posted();
    ASSERT_GT(admission, 0);
    // OBAPPLICABLE is set to N so that the counts are exported at all. They are stored from quoted
    // text but have to come out as JSON numbers.
    dm.db_1().execute("UPDATE HIS_PHICCF4 SET OBAPPLICABLE = 'N', GRAVIDITY = '7', PARITY = '6', FULLTERM = '5', PREMATURE = '4', "
                      "ABORTION = '3', LIVING = '2' WHERE HOSPITALRECORDID = :id",
                      {{":id", admission}});
    const Bundle bundle = exported(admission);
    const std::pair<const char *, int> counts[] = {{"GRAVIDITY", 7}, {"PARITY", 6}, {"FULL TERM", 5},
                                                   {"PREMATURE", 4}, {"ABORTION", 3}, {"LIVING", 2}};
    for (const auto &[caption, count] : counts) {
        const QString code = QStringLiteral("OB/GYN History: ") + QLatin1String(caption);
        const auto found = bundle.observations(code);
        ASSERT_EQ(found.size(), 1) << caption;
        // toInt gives 0 for a string, so a count exported as "7" would fail here as well.
        EXPECT_EQ(found.first()["valueInteger"].toInt(), count) << caption;
    }
}

TEST_F(ElectronicCF4, ABatchSkipsUnpostedSummariesAndGoesOnAfterAFailure)
{
    const qint64 first = posted();
    // Asking for a higher ID makes sure that this is a different admission from the first.
    const qint64 second = posted("H.ID > " + QString::number(first));
    // The null test is needed because NULL <> 'Y' is not true in SQL, and such rows would be
    // passed over.
    const qint64 unposted =
        scalar("SELECT HOSPITALRECORDID FROM HIS_PHICCF4 WHERE CF4POSTED <> 'Y' OR CF4POSTED IS NULL LIMIT 1").toLongLong();
    ASSERT_GT(second, 0);
    ASSERT_GT(unposted, 0);
    // 999999 is meant to match no admission. It comes before the second posted one, so the export
    // of the latter proves that the batch went on after the failure.
    const QList<qint64> asked = {first, unposted, 999999, second};
    QList<qint64> heard;
    const tav::fhir::BatchExport done =
        tav::fhir::exportAdmissions(dm, reports, asked, folder.path(), [&heard](int, int, qint64 admission) { heard << admission; });
    // The callback is heard for each id asked, in order, whether it is exported, skipped or fails.
    EXPECT_EQ(heard, asked);
    // The three results add up to the four ids asked: 2 exported, 1 unposted and 1 failure.
    EXPECT_EQ(done.exported, 2);
    EXPECT_EQ(done.unposted, 1);
    ASSERT_EQ(done.failures.size(), 1);
    EXPECT_EQ(done.failures.first().admission, 999999);
    for (const qint64 admission : {first, second})
        EXPECT_TRUE(QFile::exists(tav::fhir::bundleFileName(folder.path(), admission)));
    EXPECT_FALSE(QFile::exists(tav::fhir::bundleFileName(folder.path(), unposted)));
    // Exported singly, an unposted admission throws instead of being counted, and no file is left
    // behind.
    EXPECT_THROW(tav::fhir::exportAdmission(dm, reports, unposted, folder.filePath("single.json")), tav::fhir::NotPostedError);
    EXPECT_FALSE(QFile::exists(folder.filePath("single.json")));
}

TEST_F(ElectronicCF4, TheCommandExportsADaysPostedSummariesOneFileEach)
{
    // The list holds posted and unposted admissions alike; the posted ones are counted apart, so
    // the difference is the number to be skipped.
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2026, 11, 1), QDate(2026, 11, 30));
    const int postedCount = postedDischargedInNovember();
    ASSERT_GT(postedCount, 0);
    ASSERT_LT(postedCount, discharged.size()) << "the range should hold unposted summaries too";
    // Neither level of claims/november exists yet, so this also covers the creation of the folder
    // by the command.
    std::unique_ptr<QProcess> batch(run({"export", "--discharged", "2026-11-01", "2026-11-30", "--fhir", "claims/november"}));
    const QString said = QString::fromLocal8Bit(batch->readAllStandardError());
    // Skipped admissions do not make the command fail.
    EXPECT_EQ(batch->exitCode(), 0) << said.toStdString();
    // Progress runs over all the discharged admissions, not just the posted ones. The argument
    // fills both places, so 7 discharged give "exporting 7 of 7".
    EXPECT_TRUE(said.contains(QStringLiteral("exporting %1 of %1").arg(discharged.size()))) << said.toStdString();
    // With 7 discharged and 5 posted this reads "5 of 7 admissions exported to claims/november; 2
    // skipped".
    EXPECT_TRUE(said.contains(QStringLiteral("%1 of %2 admissions exported to claims/november; %3 skipped")
                                  .arg(postedCount)
                                  .arg(discharged.size())
                                  .arg(discharged.size() - postedCount)))
        << said.toStdString();
    EXPECT_EQ(QDir(folder.filePath("claims/november")).entryList({"*.json"}).size(), postedCount);

    const qint64 unposted =
        scalar("SELECT HOSPITALRECORDID FROM HIS_PHICCF4 WHERE CF4POSTED <> 'Y' OR CF4POSTED IS NULL LIMIT 1").toLongLong();
    // The same kind of admission that a range skips with exit code 0 is an error when it is asked
    // for by number.
    std::unique_ptr<QProcess> single(run({"export", "--admission", QString::number(unposted), "--fhir", "one.json"}));
    EXPECT_EQ(single->exitCode(), 1);
    EXPECT_TRUE(single->readAllStandardError().contains("not posted"));
    EXPECT_FALSE(QFile::exists(folder.filePath("one.json")));
}

// The batch reads which admissions of the range are posted in one statement and the profiles
// once: an unposted admission costs nothing, a posted one the statements of its own rows.
TEST_F(ElectronicCF4, ABatchReadsNothingOfAnUnpostedAdmission)
{
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2026, 11, 1), QDate(2026, 11, 30));
    const int postedCount = postedDischargedInNovember();
    ASSERT_GT(postedCount, 0);
    ASSERT_LT(postedCount, discharged.size());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is set in a copy of the environment that goes to the started program, so the
    // queries this test makes itself are not in the log.
    environment.insert("TAV_SQL_LOG", folder.filePath("statements.log"));
    std::unique_ptr<QProcess> batch(run({"export", "--discharged", "2026-11-01", "2026-11-30", "--fhir", "claims"}, environment));
    ASSERT_EQ(batch->exitCode(), 0) << batch->readAllStandardError().toStdString();
    QFile log(folder.filePath("statements.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log has one statement to a line. Without trimming, the final line break would add an
    // empty element and put the total off by one.
    const QList<QByteArray> statements = log.readAll().trimmed().split('\n');
    // Matches by part of the text, so the counts below depend on how the program words its
    // statements. A changed column list has to be changed here too.
    const auto count = [&statements](const char *text) {
        return std::count_if(statements.begin(), statements.end(), [text](const QByteArray &line) { return line.contains(text); });
    };
    EXPECT_EQ(count("FROM SYS_COMPANYLIST"), 2) << "the company's and the hospital's profiles, once each";
    EXPECT_EQ(count("SELECT CF4.ID, CF4.HOSPITALRECORDID, CF4.CF4POSTED"), 1) << "the range's postings, in one statement";
    EXPECT_EQ(count("SELECT CF4.* FROM HIS_PHICCF4 CF4"), postedCount) << "each exported admission's summaries";
    // One posting check per exported admission, next to the single statement for the range; the
    // unposted ones add none.
    EXPECT_EQ(count("SELECT CF4POSTED FROM HIS_PHICCF4"), postedCount);
    // Two connection checks, the range's discharges, their postings and the two profiles; then
    // per exported admission its list row, patient, summaries, summary, medicine lines, posting,
    // validated orders and diagnoses, and the lines' generators where a line names one.
    const int withGenerators = scalar("SELECT COUNT(DISTINCT H.ID) FROM HIS_HOSPITALRECORD H JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = H.ID "
                                      "JOIN HIS_PHICDRUGS G ON G.HOSPID = H.ID WHERE C.CF4POSTED = 'Y' AND H.CANCELLED = 'N' AND "
                                      "H.DATETIMEDISCHARGED >= '2026-11-01' AND H.DATETIMEDISCHARGED < '2026-12-01' AND "
                                      "G.GENERATEDBY IS NOT NULL AND COALESCE(G.CANCELLED, 'N') = 'N'")
                                   .toInt();
    // For example, 5 posted admissions, 3 of them with a generator on a medicine line, give 6 + 8
    // * 5 + 3 = 49. An admission adds one generator statement however many such lines it has. A
    // statement added to the export has to be added here.
    EXPECT_EQ(statements.size(), 6 + 8 * postedCount + withGenerators);
}

// An existing file is replaced only by a bundle over a bundle (or an empty file), judged file by
// file in a folder; the database and config.txt never; a folder that cannot be made is told with
// the system's reason before the first admission.
TEST_F(ElectronicCF4, TheCommandReplacesOnlyABundleAndNeverTheDatabase)
{
    const qint64 admission = posted();
    // The file is closed when the lambda ends, so the content is on disk before the program
    // starts. A failed ASSERT leaves only the lambda, not the test.
    const auto write = [this](const QString &name, const QByteArray &content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // A file that cannot be opened reads as empty.
    const auto content = [this](const QString &name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    write("notes.txt", "ward round at 7\n");
    // Both are read before the program runs, for the byte by byte comparison afterwards.
    const QByteArray config = content("config.txt");
    const QByteArray database = content("ward.db");
    for (const QString &kept : QStringList{"ward.db", "config.txt", "notes.txt"}) {
        std::unique_ptr<QProcess> single(run({"export", "--admission", QString::number(admission), "--fhir", kept}));
        // A refused target gives exit code 2, unlike the 1 of an export that fails.
        EXPECT_EQ(single->exitCode(), 2) << kept.toStdString();
    }
    EXPECT_EQ(content("config.txt"), config);
    EXPECT_EQ(content("ward.db"), database);
    EXPECT_EQ(content("notes.txt"), "ward round at 7\n");
    // The first run creates the file and the second finds a bundle in its place.
    std::unique_ptr<QProcess> again(run({"export", "--admission", QString::number(admission), "--fhir", "one.json"}));
    ASSERT_EQ(again->exitCode(), 0);
    again.reset(run({"export", "--admission", QString::number(admission), "--fhir", "one.json"}));
    EXPECT_EQ(again->exitCode(), 0) << "a bundle is replaced by a bundle";

    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The range also lists unposted admissions. Only posted ones reach the writing of a file, so
    // the two prepared files must carry their numbers.
    QList<qint64> postedInRange;
    for (const qint64 id : discharged) {
        if (scalar("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE CF4POSTED = 'Y' AND HOSPITALRECORDID = :id", {{":id", id}}).toInt() > 0)
            postedInRange << id;
    }
    ASSERT_GE(postedInRange.size(), 2);
    ASSERT_TRUE(QDir(folder.path()).mkpath("claims"));
    // The files get the names that the batch will use: one holds plain notes, the other the least
    // that passes for a bundle.
    write(QStringLiteral("claims/%1.json").arg(postedInRange.at(0)), "my notes\n");
    write(QStringLiteral("claims/%1.json").arg(postedInRange.at(1)), R"({"resourceType": "Bundle"})");
    std::unique_ptr<QProcess> batch(run({"export", "--discharged", "2026-11-01", "2026-11-30", "--fhir", "claims"}));
    const QString said = QString::fromLocal8Bit(batch->readAllStandardError());
    // One refused file makes the exit code 1, though the other admissions are still exported.
    EXPECT_EQ(batch->exitCode(), 1);
    EXPECT_TRUE(
        said.contains(QStringLiteral("Admission %1 was not exported: The file claims/%1.json exists and is not a FHIR bundle; it is "
                                     "left as it is.")
                          .arg(postedInRange.at(0))))
        << said.toStdString();
    EXPECT_EQ(content(QStringLiteral("claims/%1.json").arg(postedInRange.at(0))), "my notes\n");
    // The prepared bundle had no Claim, so finding one shows that the file was written anew.
    EXPECT_FALSE(Bundle(folder.filePath(QStringLiteral("claims/%1.json").arg(postedInRange.at(1)))).one("Claim").isEmpty())
        << "an earlier bundle is replaced";
    // All the posted admissions but the one with the notes: 5 posted of 7 discharged give "4 of 7
    // admissions exported".
    EXPECT_TRUE(said.contains(QStringLiteral("%1 of %2 admissions exported").arg(postedInRange.size() - 1).arg(discharged.size())))
        << said.toStdString();

    // notes.txt is a regular file, so no folder can be made beneath it, and the system's own
    // reason has to appear in the message.
    std::unique_ptr<QProcess> throughAFile(run({"export", "--discharged", "2026-11-01", "2026-11-30", "--fhir", "notes.txt/claims"}));
    const QString refused = QString::fromLocal8Bit(throughAFile->readAllStandardError());
    EXPECT_EQ(throughAFile->exitCode(), 1);
    EXPECT_TRUE(refused.contains("The folder notes.txt/claims cannot be written: Not a directory")) << refused.toStdString();
    EXPECT_FALSE(refused.contains("exporting 1 of")) << "told before the first admission";
}

}  // namespace
