/*
 * Generates a filled SQLite demo database for a hospital from built-in lists and a seeded random
 * engine, so one seed and one set of options lead to the same draws. The entry function at the end
 * checks the target name and the limits, opens a connection on a temporary file, runs the builder
 * and renames the result. The builder works in a fixed order, tables, reference lists, admissions
 * and then indexes, because the admissions look up IDs, items and codes that the list steps leave
 * in its members. For each admission a Stay is passed from step to step, collecting the facts the
 * companion documents are finally written from.
 */
#include "data/demo/demodb.h"

#include "data/connectionsettings.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/demo/demodata.h"
#include "data/demo/demodocuments.h"
#include "data/demo/demorows.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

// Outside every namespace, as the resource registration requires.
static void initDemoResources()
{
    // Has to run before the first ":/demo/..." path is read. In a static library the linker can
    // leave out an object that nothing refers to, and with it the automatic registration; this
    // call makes the reference.
    Q_INIT_RESOURCE(demo);
}

namespace tav {

namespace {

using demo::Inserter;
using demo::Random;
using demo::Scenario;

// An invalid QVariant, which Qt SQL binds as NULL.
const QVariant kNull;

// The companion documents draw from an engine of their own, seeded this far from the builder's.
constexpr quint32 kDocumentSeed = 0x9E3779B9u;

// The file a build writes, beside the one it is for and under a name of its own, so that a build
// that fails or is stopped halfway never leaves a file under the name asked for. Removed on every
// path unless put in place.
class UnfinishedFile {
public:
    // For a target "demo.db" and process 4711 the working name is "demo.db.4711.part", so builds
    // running in two processes do not meet on one file.
    explicit UnfinishedFile(const QString &target)
        : m_target(target), m_path(QStringLiteral("%1.%2.part").arg(target).arg(QCoreApplication::applicationPid()))
    {
        QFile created(m_path);
        // NewOnly makes the creation fail when the name is taken. The throw leaves the constructor
        // unfinished, so the destructor does not run and a file that was there before stays
        // untouched. The empty file made here is what SQLite then opens; it takes a file of zero
        // length as a new database.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DbError(QStringLiteral("Cannot create \"%1\": %2").arg(m_path, created.errorString()));
    }
    // Two copies would both claim the one file, and the first to be destroyed would delete it
    // under the other.
    UnfinishedFile(const UnfinishedFile &) = delete;
    UnfinishedFile &operator=(const UnfinishedFile &) = delete;
    ~UnfinishedFile()
    {
        if (!m_inPlace)
            QFile::remove(m_path);
    }

    const QString &path() const { return m_path; }

    // Renames the finished file to the name asked for; never over a file that appeared meanwhile.
    void putInPlace()
    {
        QFile finished(m_path);
        // QFile::rename refuses to overwrite an existing file, which is what keeps the promise
        // above. On failure m_inPlace stays false and the destructor clears the working file away.
        if (!finished.rename(m_target))
            throw DbError(QStringLiteral("Cannot write \"%1\": %2").arg(m_target, finished.errorString()));
        m_inPlace = true;
    }

private:
    QString m_target;
    QString m_path;
    bool m_inPlace = false;
};

QString yesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

// An inventory item the pharmacy sells.
struct Item {
    // addItem() gives both IDs the same number, the item's place in m_items plus one.
    qint64 descriptionId = 0;
    qint64 inventoryId = 0;
    QString description;
    QString generic;
    QString drugCode;  // empty when the item is not in the medicine library
    QString drugDescription, strength, form, unit, package, itemUnit, route;
    double price = 0;
    // Place in the route list counted from 1; 0 stands for no route and is stored as null.
    int routeId = 0;
    bool medicine = true;  // billed in the drugs-and-medicines group of the statement of account
};

// One medicine line of a charge on its way from pharmacyCharges() to medicineRecord(). Its
// quantity shrinks when part of it is returned.
struct Sold {
    // Points into m_items, which must not grow once charges are being made; that list is complete
    // before the first admission.
    const Item *item;
    double quantity;
    QString frequency;
    int frequencyId;
};

// Serves a single build() on an empty database. Apart from the companion documents, the random
// values come from the one engine m_random, so adding, dropping or moving a draw changes the
// values drawn after it for a given seed.
class DemoBuilder {
public:
    // The build's "now" is seven in the morning of options.today and not the clock, so the data
    // does not depend on the moment the build is run.
    DemoBuilder(Database &database, const DemoOptions &options, const std::function<bool()> &stopRequested)
        : m_db(database), m_random(options.seed), m_options(options), m_now(options.today, QTime(7, 0)), m_stopRequested(stopRequested)
    {}

    void build(const std::function<void(const QString &)> &progress)
    {
        // Announcing a step is also a chance to stop. The progress function may be empty.
        const auto say = [&](const QString &text) {
            stopWhenAsked();
            if (progress)
                progress(text);
        };
        // Tables are made without their indexes at first: filling an indexed table updates the
        // index at each insert, while an index built over finished rows takes one pass. The prefix
        // tests here and below pass over statements of other kinds.
        for (const QString &statement : Schema::instance().ddlStatements(Dialect::Sqlite)) {
            if (statement.startsWith(QLatin1String("CREATE TABLE")))
                m_db.run(statement);
        }
        // One transaction spans the inserts, since SQLite would otherwise commit each of them on
        // its own. Inside it, icdCodes() and medicineLibrary() must come before admissions(),
        // which reads the case rates, ICD IDs and items they collect.
        Transaction transaction(m_db);
        say(QStringLiteral("hospital profile, accounts and lists"));
        profile();
        accounts();
        physicians();
        lists();
        icdCodes();
        medicineLibrary();
        say(QStringLiteral("admissions"));
        admissions(say);
        transaction.commit();
        say(QStringLiteral("indexes"));
        for (const QString &statement : Schema::instance().ddlStatements(Dialect::Sqlite)) {
            if (statement.startsWith(QLatin1String("CREATE INDEX")))
                m_db.run(statement);
        }
        // ANALYZE stores statistics about tables and indexes for SQLite's query planner, so it
        // comes after both the rows and the indexes.
        m_db.run(QStringLiteral("ANALYZE"));
    }

private:
    void stopWhenAsked() const
    {
        // Stopping is an exception: it unwinds through the whole build, and the UnfinishedFile in
        // createDemoDatabase() then deletes the partial file. With an empty stop function the
        // build runs to its end.
        if (m_stopRequested && m_stopRequested())
            throw DbError(QStringLiteral("The demo database was not finished: the build was stopped."));
    }

    void profile()
    {
        const demo::Hospital &hospital = demo::demoHospital();
        // An Inserter takes its column names first and then rows whose values stand in the same
        // order, so a column and its value have to be added or moved together.
        Inserter(m_db, QStringLiteral("SYS_COMPANYLIST"),
                 {"ID", "NAME", "NOSTREET", "BARANGAY", "CITY", "PROVINCE", "ZIPCODE", "PHICACCREDITATIONNO", "PHIC_REPRESENTATIVE"})
            .insert({1, hospital.name, hospital.street, hospital.barangay, hospital.city, hospital.province, hospital.zipCode,
                     hospital.accreditation, hospital.representative});
    }

    void accounts()
    {
        // No ID is given, and other steps count on the rows being numbered from 1 in this order:
        // accounts 2 and 3 belong to physicians 1 and 2, and accounts 4 and 5 appear as the makers
        // of orders and medicine records. A row put in the middle would shift them.
        Inserter users(m_db, QStringLiteral("USERADMIN"),
                       {"LOGINNAME", "LOGINPASSWORD", "NAME", "PFID", "PHARMACYACCESS", "UNPOSTTAV", "ADMINISTRATOR", "CANCELLED",
                        "CREATEDBY", "CREATEDDATETIME", "TAV"});
        const QDateTime created(m_options.today.addYears(-2), QTime(9, 0));
        // login, password, name, physician, pharmacy, unpost, administrator, cancelled
        const QList<QVariantList> rows = {
            {"ADMIN", "admin", "SYSTEM ADMINISTRATOR", 0, "N", "Y", "Y", "N"},
            {"DRSANTOS", "santos", "SANTOS, JOSE RIZALINO M., MD", 1, "N", "Y", "N", "N"},
            {"DRREYES", "reyes", "REYES, MARIA TERESA C., MD", 2, "N", "N", "N", "N"},
            {"NURSE", "nurse", "ALCANTARA, JOY M., RN", 0, "N", "N", "N", "N"},
            {"PHARMA", "pharma", "PEREZ, ARLENE D., RPH", 0, "Y", "N", "N", "N"},
            {"OLDUSER", "old", "FORMER EMPLOYEE", 0, "N", "N", "N", "Y"},
        };
        // Taken by value because the last three columns, the same for every account, are appended
        // to the row before it is inserted.
        for (QVariantList row : rows) {
            row << 1 << created << "Y";
            users.insert(row);
        }
    }

    void physicians()
    {
        // The rows are expected to be numbered from 1 in list order: physicianFor() and the PFID
        // of the accounts use position plus one as the physician's ID.
        Inserter list(m_db, QStringLiteral("HIS_PHYSICIANSLIST"), {"NAME", "CANCELLED"});
        for (const demo::Physician &physician : demo::physicians())
            list.insert({physician.name, "N"});
    }

    void lists()
    {
        // The IDs are written out because dispositionFor() returns them as plain numbers.
        Inserter dispositions(m_db, QStringLiteral("HIS_DISPOSITION"), {"ID", "NAME"});
        for (int i = 0; i < demo::dispositions().size(); ++i)
            dispositions.insert({i + 1, demo::dispositions().at(i)});
        Inserter rooms(m_db, QStringLiteral("HIS_ROOMLIST"), {"ID", "NAME"});
        for (int i = 0; i < demo::rooms().size(); ++i)
            rooms.insert({i + 1, demo::rooms().at(i)});
        const QDateTime created(m_options.today.addYears(-2), QTime(9, 0));
        // Both tables have the same columns, so one loop serves them. Frequency and route IDs are
        // later taken as list position plus one, which again relies on numbering by insertion
        // order.
        for (const QString &table : {QStringLiteral("INV_FREQUENCY"), QStringLiteral("INV_ROUTE")}) {
            Inserter names(m_db, table, {"NAME", "CANCELLED", "CREATEDBY", "CREATEDDATETIME"});
            const QStringList &values = table == QLatin1String("INV_FREQUENCY") ? demo::frequencies() : demo::routes();
            for (const QString &name : values)
                names.insert({name, "N", 1, created});
        }
    }

    void icdCodes()
    {
        Inserter codes(m_db, QStringLiteral("HIS_ICDCODE"), {"CODE", "DESCRIPTION", "CANCELLED"});
        const QList<QStringList> rows = demo::resourceRows(QStringLiteral(":/demo/icd10codes.txt"));
        for (const QStringList &row : rows) {
            codes.insert({row.at(0), row.at(1), "N"});
            // The size is read before the new entry goes in, so the first code gets 1. This
            // matches the table's own numbering as long as the list names each code once.
            m_icd.insert(row.at(0), {int(m_icd.size()) + 1, row.at(1)});
        }
        Inserter caseRates(m_db, QStringLiteral("HIS_PHICCASELIST"), {"ID", "ICDCODE"});
        // Scenarios may share codes; a code gets its ID when first met and keeps it. All codes of
        // a scenario are entered, not just the first, because admission() can look up the second
        // one as the second case rate.
        for (const Scenario &scenario : demo::scenarios()) {
            for (const QString &code : scenario.icdCodes) {
                if (!m_caseRate.contains(code)) {
                    m_caseRate.insert(code, int(m_caseRate.size()) + 1);
                    caseRates.insert({m_caseRate.value(code), code});
                }
            }
        }
    }

    // Library codes of one kind: the same description always gets the same code.
    QString libraryCode(QHash<QString, QString> &codes, Inserter &table, const QString &prefix, const QString &description)
    {
        // A medicine without a salt, for instance, gets an empty code and no library row.
        if (description.isEmpty())
            return {};
        auto found = codes.constFind(description);
        if (found != codes.constEnd())
            return *found;
        // The serial is the number of codes so far plus one, padded to five digits: with two
        // generics known, the next becomes "GEN00003".
        const QString code = QStringLiteral("%1%2").arg(prefix).arg(codes.size() + 1, 5, 10, QLatin1Char('0'));
        codes.insert(description, code);
        table.insert({code, description});
        return code;
    }

    // Rows of an (ID, NAME) list of the inventory: the same name always gets the same ID.
    qint64 namedRow(QHash<QString, qint64> &ids, const QString &table, const QString &name)
    {
        auto found = ids.constFind(name);
        if (found != ids.constEnd())
            return *found;
        const qint64 id = ids.size() + 1;
        ids.insert(name, id);
        // Built for this one row because the table is a parameter; a name seen before has already
        // returned above.
        Inserter(m_db, table, {"ID", "NAME"}).insert({id, name});
        return id;
    }

    void medicineLibrary()
    {
        Inserter generics(m_db, QStringLiteral("LIB_GENERIC"), {"GENERICCODE", "GENERICDESCRIPTION"});
        Inserter salts(m_db, QStringLiteral("LIB_SALT"), {"SALTCODE", "SALTDESCRIPTION"});
        Inserter strengths(m_db, QStringLiteral("LIB_STRENGTH"), {"STRENGTHCODE", "STRENGTHDESCRIPTION"});
        Inserter forms(m_db, QStringLiteral("LIB_FORM"), {"FORMCODE", "FORMDESCRIPTION"});
        Inserter packages(m_db, QStringLiteral("LIB_PACKAGE"), {"PACKAGECODE", "PACKAGEDESCRIPTION"});
        Inserter units(m_db, QStringLiteral("LIB_UNIT"), {"UNITCODE", "UNITDESCRIPTION"});
        Inserter medicines(m_db, QStringLiteral("LIB_MEDICINE"),
                           {"DRUGCODE", "DRUGDESCRIPTION", "GENCODE", "SALTCODE", "FORMCODE", "STRENGTHCODE", "UNITCODE", "PACKAGECODE",
                            "GENERICNAME", "ISMANUAL"});
        Inserter descriptions(m_db, QStringLiteral("INV_DESCRIPTION"),
                              {"ID", "DESCRIPTION", "MEDICINECODE", "GENERICID", "INVUNITID", "ROUTEID", "PRICE1", "CANCELLED"});
        Inserter inventory(m_db, QStringLiteral("INV_INVENTORY"), {"ID", "INVDESCRIPTIONID"});
        QHash<QString, QString> genericCodes, saltCodes, strengthCodes, formCodes, packageCodes;
        QHash<QString, int> unitCodes;

        // Takes the item by copy, completes its IDs and stores it. The arguments of the insert are
        // evaluated first, so namedRow() has written the generic and unit rows before the item
        // that refers to them. As the ID is the size plus one, the item with ID 7 sits at
        // m_items[6].
        const auto addItem = [&](Item item, const QString &genericName, const QString &unitName) {
            item.descriptionId = m_items.size() + 1;
            item.inventoryId = item.descriptionId;
            // indexOf() gives -1 for a route not in the list, so an unknown route ends as 0 just
            // like an empty one.
            item.routeId = item.route.isEmpty() ? 0 : int(demo::routes().indexOf(item.route)) + 1;
            descriptions.insert({item.descriptionId, item.description.left(100), item.drugCode.isEmpty() ? kNull : QVariant(item.drugCode),
                                 namedRow(m_inventoryGeneric, QStringLiteral("INV_GENERIC"), genericName.left(60)),
                                 namedRow(m_itemUnit, QStringLiteral("INV_ITEMUNIT"), unitName),
                                 item.routeId ? QVariant(item.routeId) : kNull, item.price, "N"});
            inventory.insert({item.inventoryId, item.descriptionId});
            m_items.push_back(item);
        };

        const QList<QStringList> rows = demo::resourceRows(QStringLiteral(":/demo/medicines.txt"));
        // Fields are read by position, so each line needs nine of them, from the generic name to
        // the item unit.
        for (const QStringList &row : rows) {
            Item item;
            item.generic = row.at(0);
            const QString salt = row.at(1);
            item.strength = row.at(2);
            item.form = row.at(3);
            item.package = row.at(4);
            item.unit = row.at(5);
            item.price = row.at(6).toDouble();
            item.route = row.at(7);
            item.itemUnit = row.at(8);
            const QString genericCode = libraryCode(genericCodes, generics, QStringLiteral("GEN"), item.generic);
            const QString saltCode = libraryCode(saltCodes, salts, QStringLiteral("SAL"), salt);
            const QString strengthCode = libraryCode(strengthCodes, strengths, QStringLiteral("STR"), item.strength);
            const QString formCode = libraryCode(formCodes, forms, QStringLiteral("FOR"), item.form);
            const QString packageCode = libraryCode(packageCodes, packages, QStringLiteral("PAC"), item.package);
            // Units are numbered with plain integers instead of prefixed codes; the medicine row
            // below stores that number as text.
            if (!unitCodes.contains(item.unit)) {
                unitCodes.insert(item.unit, int(unitCodes.size()) + 1);
                units.insert({unitCodes.value(item.unit), item.unit});
            }
            // PhilHealth-style code: five letters of the generic, a serial, the form.
            QString letters = item.generic;
            // Anything but capital letters is dropped, and short names are filled up with X. A
            // generic "AB-C" with form "TABLET" as the seventh item gives "ABCXX", "0000000007",
            // "TAB" and ten zeros, 28 characters in all. The serial keeps codes apart even when
            // two items share generic and form.
            letters.remove(QRegularExpression(QStringLiteral("[^A-Z]")));
            item.drugCode = QStringLiteral("%1%2%3%4")
                                .arg(letters.left(5).leftJustified(5, QLatin1Char('X')))
                                .arg(m_items.size() + 1, 10, 10, QLatin1Char('0'))
                                .arg(item.form.left(3))
                                .arg(QStringLiteral("0000000000"));
            item.drugDescription = (item.generic + (salt.isEmpty() ? QString() : QLatin1Char(' ') + salt) + QLatin1Char(' ') +
                                    item.strength + QLatin1Char(' ') + item.form)
                                       .left(255);
            item.description = (item.generic + QLatin1Char(' ') + item.strength + QLatin1Char(' ') + item.itemUnit).left(100);
            medicines.insert({item.drugCode, item.drugDescription, genericCode, saltCode, formCode, strengthCode,
                              QString::number(unitCodes.value(item.unit)), packageCode, item.generic, "N"});
            addItem(item, item.generic, item.itemUnit);
        }
        // These items get no drug code, which later keeps them out of the medicine record. Those
        // marked "Y" are still medicines for billing, get the oral route and go to a list of their
        // own. The index stored there is that of the item addItem() has just appended.
        for (const QStringList &row : demo::resourceRows(QStringLiteral(":/demo/supplies.txt"))) {
            Item item;
            item.description = row.at(0);
            item.generic = row.at(1);
            item.itemUnit = row.at(2);
            item.price = row.at(3).toDouble();
            item.medicine = row.at(4) == QLatin1String("Y");
            item.route = item.medicine ? QStringLiteral("ORAL") : QString();
            addItem(item, item.generic, item.itemUnit);
            (item.medicine ? m_uncodedMedicines : m_supplies).push_back(int(m_items.size()) - 1);
        }
        // Several items can share a generic name, for example in different strengths or forms,
        // hence the multi-hash. It is filled once both resource lists are in, so a name leads to
        // items from either.
        for (int i = 0; i < int(m_items.size()); ++i)
            m_itemsByGeneric.insert(m_items[i].generic, i);
    }

    // ----- admissions -----

    struct Stay {
        // The loop index plus one; the dependent rows refer to the admission by this number.
        qint64 id = 0;
        const Scenario *scenario = nullptr;
        QDateTime admitted;
        QDateTime discharged;  // invalid while still admitted
        QString sex;
        int age = 0;
        int physician = 0;  // HIS_PHYSICIANSLIST.ID of the attending physician
        int room = 0;
        demo::AdmissionFacts facts;  // what the companion documents are written from
    };

    const Scenario &pickScenario()
    {
        // The scenario list does not change, so the sum is formed on the first call and kept.
        static const int total = [] {
            int sum = 0;
            for (const Scenario &scenario : demo::scenarios())
                sum += scenario.weight;
            return sum;
        }();
        // Takes off one weight after another until the draw is used up. With weights 5, 3 and 2 a
        // draw of 7 leaves 2 after the first and -1 after the second, so the second is chosen;
        // draws 6 to 8 lead there, matching its weight of 3.
        int draw = m_random.between(1, total);
        for (const Scenario &scenario : demo::scenarios()) {
            draw -= scenario.weight;
            if (draw <= 0)
                return scenario;
        }
        // Not reached while the weights are positive, since the draw is at most their sum; it
        // gives the function a value on every path.
        return demo::scenarios().constLast();
    }

    int physicianFor(const Scenario &scenario)
    {
        // The group decides first, so a child who needs metronidazole still goes to a
        // pediatrician. For adults and the elderly, metronidazole or code T14.1 marks a surgical
        // case, and internal medicine takes the rest.
        QString specialty = QStringLiteral("INTERNAL MEDICINE");
        if (scenario.group == Scenario::Group::Child || scenario.group == Scenario::Group::Newborn)
            specialty = QStringLiteral("PEDIATRICS");
        else if (scenario.group == Scenario::Group::Mother)
            specialty = QStringLiteral("OBSTETRICS");
        else if (scenario.medicines.contains(QStringLiteral("METRONIDAZOLE")) || scenario.icdCodes.contains(QStringLiteral("T14.1")))
            specialty = QStringLiteral("SURGERY");
        QList<int> candidates;
        const auto &doctors = demo::physicians();
        for (int i = 0; i < doctors.size(); ++i) {
            // Family physicians also take internal medicine cases. Candidates are physician IDs,
            // so index 0 is entered as 1; when nobody fits, physician 1 takes the patient.
            if (doctors[i].specialty.contains(specialty) ||
                (specialty == QLatin1String("INTERNAL MEDICINE") && doctors[i].specialty.startsWith(QLatin1String("FAMILY"))))
                candidates << i + 1;
        }
        return candidates.isEmpty() ? 1 : m_random.pick(candidates);
    }

    QList<QDateTime> admissionTimes(int count)
    {
        QList<QDateTime> times;
        times.reserve(count);
        const qint64 span = qint64(365) * 24 * 3600;
        const QDateTime start = m_now.addSecs(-span);
        for (int i = 0; i < count; ++i) {
            // The draw is a fraction of the year in 2^30 parts: 2^29 is half and lands 15,768,000
            // seconds after the start. The product can reach about 3.4e16, so it needs 64 bits
            // before the shift brings it down.
            const qint64 offset = (qint64(m_random.between(0, 1 << 30)) * span) >> 30;
            times << start.addSecs(offset);
        }
        // Sorted so that the admission IDs, handed out in this order, rise with the admission
        // time, and with them the serials in the case numbers.
        std::sort(times.begin(), times.end());
        return times;
    }

    void admissions(const std::function<void(const QString &)> &say)
    {
        // The hospital record is written through this local Inserter, handed on to admission().
        // The dependent tables use members created below, so the helper methods that write to them
        // work only from here on.
        Inserter records(m_db, QStringLiteral("HIS_HOSPITALRECORD"),
                         {"ID",
                          "LASTNAME",
                          "FIRSTNAME",
                          "MIDDLENAME",
                          "SUFFIX",
                          "SEX",
                          "DOB",
                          "AGE",
                          "AGEYY",
                          "OCCUPATION",
                          "NOSTREET",
                          "BARANGAY",
                          "CITY",
                          "PROVINCE",
                          "ZIPCODE",
                          "DATETIMEADMITTED",
                          "DATETIMEDISCHARGED",
                          "ADMISSIONTYPE",
                          "CASENO",
                          "ROOMNAME",
                          "NURSE",
                          "ATNDGPHYSNAME",
                          "CHIEFCOMPLAINT",
                          "ADMITINGDIAGNOSIS",
                          "PRINCIPALDIAGNOSIS",
                          "PERTINENTMEDHISTORY",
                          "CLINICHISTORY",
                          "DISPOSITIONID",
                          "NAMEREFHCI",
                          "TRANSREASON",
                          "PHICIDNO",
                          "PHICPATIDNO",
                          "PHICCLASSID",
                          "PHICCLASSID2",
                          "CANCELLED",
                          "CF4POSTED",
                          "CF4POSTEDBY",
                          "CF4POSTEDDATETIME"});
        m_pf = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_PFRECORD"),
                                          QStringList{"HOSPITALRECORDID", "PHYSICIANSLISTID", "DRNAME", "JOBTITLEID"});
        m_roomRecords = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_ROOMRECORD"), QStringList{"HOSPITALRECORDID", "ROOMLISTID"});
        m_sales = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_SALES"),
                                             QStringList{"ID", "REFID", "SALESDATE", "CANCELLED", "TRANSTYPEID"});
        m_salesDetail = std::make_unique<Inserter>(
            m_db, QStringLiteral("HIS_SALESDETAIL"),
            QStringList{"HEADERID", "ITEMINVID", "QTY", "PRICE", "AMOUNT", "FREQ", "FREQID", "SOAID", "DESCRIPTION"});
        m_returns =
            std::make_unique<Inserter>(m_db, QStringLiteral("HIS_SALESRETURN"), QStringList{"ID", "REFID", "RETURNDATE", "CANCELLED"});
        m_returnDetail = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_SALESRETURNDETAIL"),
                                                    QStringList{"HEADERID", "ITEMINVID", "QTY", "PRICE", "AMOUNT", "SOAID"});
        m_orders = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_DOCTORSORDER"),
                                              QStringList{"HOSPITALRECNO", "DATEORDERED", "DOCTORSORDER", "ORDERREQUESTEDBY", "ORDERTYPE",
                                                          "VALIDATE", "ORDERVALIDATEBY", "ORDERVALIDATEDDATETIME", "STATUS", "EXCLUDE",
                                                          "CANCELLED", "CANCELLEDBY", "CANCELLEDDATETIME", "CREATEDBY", "CREATEDDATETIME"});
        m_diagnoses = std::make_unique<Inserter>(
            m_db, QStringLiteral("HIS_ICDRECORD"),
            QStringList{"HOSPITALRECORDID", "ICDID", "CODE", "DESCRIPTION", "CANCELLED", "CREATEDBY", "CREATEDDATETIME"});
        m_drugs = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_PHICDRUGS"), QStringList{"HOSPID",        "INVID",
                                                                                                "DRUGCODE",      "DRUGDESCRIPTION",
                                                                                                "GENERIC",       "ITEMDESCRIPTION",
                                                                                                "QTY",           "DOSSAGE",
                                                                                                "FREQUENCYID",   "FREQNAME",
                                                                                                "ROUTEID",       "ROUTENAME",
                                                                                                "COST",          "UNIT",
                                                                                                "STRENGTH",      "FORM",
                                                                                                "PACKAGE",       "ISMANUAL",
                                                                                                "DATEGENERATED", "GENERATEDBY",
                                                                                                "CANCELLED"});
        m_cf4 = std::make_unique<Inserter>(m_db, QStringLiteral("HIS_PHICCF4"), cf4Columns());
        // The documents get an engine of their own and not m_random, so switching them on or off
        // leaves the builder's other draws for a seed as they are.
        if (m_options.companionDocuments)
            m_documents = std::make_unique<demo::CompanionDocuments>(m_db, m_options.seed + kDocumentSeed, m_now);

        const int count = m_options.admissions;
        const QList<QDateTime> times = admissionTimes(count);
        // With 1000 admissions this is number 950; with fewer than 20 the division gives 0 and it
        // is the last one, so a build of any size has a name with an apostrophe.
        const int apostropheAt = count - count / 20;  // a recent admission, on the default list
        for (int i = 0; i < count; ++i) {
            if (i > 0 && i % 20000 == 0)
                say(QStringLiteral("admissions: %1 of %2").arg(i).arg(count));
            // Asked far more often than progress is reported, so that a stop request does not have
            // to wait for the next 20000 admissions.
            if (i % 1000 == 0)
                stopWhenAsked();
            Stay stay;
            stay.id = i + 1;
            stay.scenario = &pickScenario();
            stay.admitted = times.at(i);
            const int days = stay.scenario->group == Scenario::Group::Newborn ? m_random.between(1, 3) : m_random.between(1, 9);
            // The shortest stay is one day less six hours, or 18 hours, so the discharge falls
            // after the admission. A discharge that would not lie before "now" is dropped, which
            // makes the patient one who is still in the ward.
            const QDateTime discharge = stay.admitted.addSecs(qint64(days) * 86400 + m_random.between(-6, 6) * 3600);
            if (discharge < m_now)
                stay.discharged = discharge;
            stay.physician = physicianFor(*stay.scenario);
            stay.room = roomFor(*stay.scenario);
            admission(records, stay, i + 1 == apostropheAt);
        }
    }

    int roomFor(const Scenario &scenario)
    {
        // Newborns, children and mothers get rooms whose names start with their ward's word; other
        // patients get a room with none of these prefixes. The room list has to hold at least one
        // match for each of the four cases, because the pick below takes the candidates as they
        // are.
        const QString ward = scenario.group == Scenario::Group::Newborn  ? QStringLiteral("NURSERY")
                             : scenario.group == Scenario::Group::Child  ? QStringLiteral("PEDIA")
                             : scenario.group == Scenario::Group::Mother ? QStringLiteral("OB")
                                                                         : QString();
        QList<int> candidates;
        for (int i = 0; i < demo::rooms().size(); ++i) {
            const QString &room = demo::rooms().at(i);
            const bool special = room.startsWith(QLatin1String("NURSERY")) || room.startsWith(QLatin1String("PEDIA")) ||
                                 room.startsWith(QLatin1String("OB"));
            if (ward.isEmpty() ? !special : room.startsWith(ward))
                candidates << i + 1;
        }
        return m_random.pick(candidates);
    }

    // Writes one hospital record and what hangs on it. The order follows what each step needs: the
    // charges come before the medicine record made from them, and summary(), orders() and
    // medicineRecord() come before the documents, because they add to stay.facts.
    void admission(Inserter &records, Stay &stay, bool apostropheName)
    {
        const Scenario &scenario = *stay.scenario;
        switch (scenario.group) {
        case Scenario::Group::Newborn:
            stay.age = 0;
            break;
        case Scenario::Group::Child:
            stay.age = m_random.between(1, 12);
            break;
        case Scenario::Group::Mother:
            stay.age = m_random.between(17, 42);
            break;
        case Scenario::Group::Elderly:
            stay.age = m_random.between(55, 89);
            break;
        case Scenario::Group::Adult:
            stay.age = m_random.between(18, 70);
            break;
        }
        const bool female = scenario.group == Scenario::Group::Mother || m_random.chance(50);
        stay.sex = female ? QStringLiteral("FEMALE") : QStringLiteral("MALE");
        const QString lastName = apostropheName ? QStringLiteral("O'HARA") : m_random.pick(demo::surnames());
        const QString firstName = m_random.pick(female ? demo::femaleFirstNames() : demo::maleFirstNames());
        const QString middleName = m_random.pick(demo::surnames());
        const QString suffix = !female && stay.age > 20 && m_random.chance(4) ? QStringLiteral("JR.") : QString();
        // Going back the full years and then at most 360 days more keeps the age right at
        // admission: a patient of 30 is born 30 years and 1 to 360 days earlier. A newborn is born
        // on the day of admission.
        const QDate birth =
            stay.admitted.date().addYears(-stay.age).addDays(-m_random.between(stay.age == 0 ? 0 : 1, stay.age == 0 ? 0 : 360));
        const demo::Place &place = m_random.pick(demo::places());
        const QString street = m_random.chance(50)
                                   ? QStringLiteral("PUROK %1").arg(m_random.between(1, 12))
                                   : QStringLiteral("%1 %2 ST.")
                                         .arg(m_random.between(1, 450))
                                         .arg(m_random.pick(QStringList{"RIZAL", "BONIFACIO", "MABINI", "LUNA", "QUEZON", "OSMEÑA"}));
        const bool discharged = stay.discharged.isValid();
        // 0 means none yet and is stored as null for a patient still in the ward.
        const int disposition = discharged ? dispositionFor(scenario) : 0;
        const bool referred = m_random.chance(5);
        const QString caseRate = scenario.icdCodes.first();
        // The size is tested first, so at(1) is not reached on a list of one code.
        const QString secondRate = scenario.icdCodes.size() > 1 && m_random.chance(25) ? scenario.icdCodes.at(1) : QString();
        const bool cancelled = m_random.chance(1);
        const demo::Physician &doctor = demo::physicians().at(stay.physician - 1);

        // Clinical documents exist for a share of the admissions: drafts while the patient is
        // in the ward, drafts and posted summaries after discharge.
        const bool hasSummary = !cancelled && (discharged ? m_random.chance(45) : m_random.chance(30));
        // Posting presupposes a summary and a discharge, and postingTime() needs that discharge to
        // be valid. The same flag and time go into the hospital record and the CF4 row, which have
        // to agree.
        const bool posted = hasSummary && discharged && m_random.chance(65);
        const QDateTime postedAt = posted ? postingTime(stay) : QDateTime();

        const QString occupation = stay.age < 5 ? QStringLiteral("CHILD") : m_random.pick(demo::occupations());
        const QString barangay = m_random.pick(place.barangays);
        // The age is stored twice, as text in AGE and as a number in AGEYY. A braced list is
        // evaluated from left to right, so the draws inside it keep a fixed order too. The
        // principal diagnosis and the disposition stay null until the patient is discharged.
        records.insert({stay.id,
                        lastName,
                        firstName,
                        middleName,
                        suffix,
                        stay.sex,
                        QDateTime(birth, QTime(0, 0)),
                        QString::number(stay.age),
                        stay.age,
                        occupation,
                        street,
                        barangay,
                        place.city,
                        place.province,
                        place.zipCode,
                        stay.admitted,
                        discharged ? QVariant(stay.discharged) : kNull,
                        m_random.chance(92) ? "IPD" : "OPD",
                        demo::caseNumber(stay.admitted.date().year(), stay.id),
                        demo::rooms().at(stay.room - 1),
                        m_random.pick(demo::nurses()),
                        QStringLiteral("DR. ") + doctor.name,
                        scenario.chiefComplaint,
                        scenario.admittingDiagnosis,
                        discharged ? QVariant(scenario.principalDiagnosis) : kNull,
                        m_random.chance(30) ? QStringLiteral("HYPERTENSIVE") : QStringLiteral("UNREMARKABLE"),
                        scenario.chiefComplaint,
                        disposition ? QVariant(disposition) : kNull,
                        referred ? QVariant(QStringLiteral("DAVAO REGIONAL MEDICAL CENTER")) : kNull,
                        disposition == 2 ? QVariant(QStringLiteral("FOR HIGHER LEVEL OF CARE")) : kNull,
                        phicNumber(),
                        phicNumber(),
                        m_caseRate.value(caseRate),
                        secondRate.isEmpty() ? kNull : QVariant(m_caseRate.value(secondRate)),
                        cancelled ? "Y" : "N",
                        posted ? QVariant("Y") : kNull,
                        posted ? QVariant(2) : kNull,
                        posted ? QVariant(postedAt) : kNull});

        // The attending physician is entered with 1 in JOBTITLEID, a colleague with 2. A draw that
        // hits the attending physician again adds no second row.
        m_pf->insert({stay.id, stay.physician, doctor.name, 1});
        if (m_random.chance(25)) {
            const int other = m_random.between(1, int(demo::physicians().size()));
            if (other != stay.physician)
                m_pf->insert({stay.id, other, demo::physicians().at(other - 1).name, 2});
        }
        m_roomRecords->insert({stay.id, stay.room});
        // The second entry is drawn from the same group of rooms and can name the same room again.
        if (m_random.chance(15))
            m_roomRecords->insert({stay.id, roomFor(scenario)});

        QList<Sold> sold;
        if (!cancelled && m_random.chance(85))
            sold = pharmacyCharges(stay);
        // Without a summary the admission keeps its physician, room and charge rows but gets no
        // orders, diagnoses, medicine record or documents.
        if (!hasSummary)
            return;
        summary(stay, posted, postedAt);
        orders(stay, posted);
        diagnoses(stay);
        // With a posted summary, sold medicines go on to the medicine record without a draw; for a
        // draft it is left to chance.
        if (!sold.isEmpty() && (posted || m_random.chance(70)))
            medicineRecord(stay, sold);
        if (!m_documents)
            return;
        // The vital signs, orders and medicines are already in. The rest is added here from the
        // variables the hospital record was written from, so the documents agree with it.
        demo::AdmissionFacts &facts = stay.facts;
        facts.id = stay.id;
        facts.scenario = stay.scenario;
        facts.admitted = stay.admitted;
        facts.discharged = stay.discharged;
        facts.disposition = disposition;
        facts.lastName = lastName;
        facts.firstName = firstName;
        facts.middleName = middleName;
        facts.sex = stay.sex;
        facts.age = stay.age;
        facts.birth = birth;
        facts.occupation = occupation;
        facts.address = {street, barangay, place.city, place.province, place.zipCode};
        facts.attendingPhysician = QStringLiteral("DR. ") + doctor.name;
        m_documents->write(facts);
    }

    int dispositionFor(const Scenario &scenario)
    {
        if (scenario.group == Scenario::Group::Newborn)
            return 8;
        // The limits are cumulative: 82 is above 80 but not above 84, so it gives 2, which thus
        // comes up for four draws in a hundred. That same 2 makes admission() fill in the transfer
        // reason.
        const int draw = m_random.between(1, 100);
        if (draw <= 70)
            return 6;  // improved
        if (draw <= 80)
            return 1;
        if (draw <= 84)
            return 2;
        if (draw <= 89)
            return 3;
        if (draw <= 90)
            return 4;
        if (draw <= 93)
            return 5;
        if (draw <= 96)
            return 7;
        return 9;
    }

    QString phicNumber()
    {
        // Two digits, nine digits and one digit, parted by hyphens; the nine are two draws side by
        // side. Draws of 7, 12345, 6789 and 0 give "07-123456789-0".
        return QStringLiteral("%1-%2%3-%4")
            .arg(m_random.between(1, 19), 2, 10, QLatin1Char('0'))
            .arg(m_random.between(10000, 99999))
            .arg(m_random.between(1000, 9999))
            .arg(m_random.between(0, 9));
    }

    // A time some seconds after another, but never after the build's "now": the demo hospital
    // holds nothing that has not happened yet.
    QDateTime later(const QDateTime &from, qint64 seconds) const { return std::min(from.addSecs(seconds), m_now); }

    // The CF4 is posted within two days of the discharge, and not after "now".
    QDateTime postingTime(const Stay &stay)
    {
        // For a patient discharged five hours before "now" the limit is 18,000 seconds instead of
        // 172,800. A discharge is kept only when it lies before "now", and both are whole seconds,
        // so there is at least one second to draw from.
        const qint64 latest = std::min<qint64>(48 * 3600, stay.discharged.secsTo(m_now));
        return stay.discharged.addSecs(m_random.between(1, int(latest)));
    }

    QDateTime during(const Stay &stay)
    {
        // For a patient still in the ward the stay runs up to "now".
        const QDateTime end = stay.discharged.isValid() ? stay.discharged : m_now;
        const qint64 seconds = qMax<qint64>(1, stay.admitted.secsTo(end));
        // The draw is a fraction in 2^20 parts: 262,144 is a quarter, so a stay of four days gives
        // a time one day in. The product needs 64 bits, as nine days alone are 777,600 seconds.
        return stay.admitted.addSecs((qint64(m_random.between(0, 1 << 20)) * seconds) >> 20);
    }

    double quantityFor(const Item &item)
    {
        // The draws are whole numbers although the type is double; the return in pharmacyCharges()
        // relies on that when it converts a quantity back to int.
        if (item.itemUnit == QLatin1String("TAB") || item.itemUnit == QLatin1String("CAP"))
            return m_random.between(3, 21);
        if (item.itemUnit == QLatin1String("BOT") || item.itemUnit == QLatin1String("SACHET"))
            return m_random.between(1, 4);
        return m_random.between(1, 9);
    }

    // Returns the lines that count for the medicine record. Supplies and the lines of cancelled
    // charges are written to the tables but not returned, and what came back to the pharmacy is
    // already taken off.
    QList<Sold> pharmacyCharges(const Stay &stay)
    {
        QList<Sold> sold;
        const int charges = m_random.between(1, 4);
        for (int c = 0; c < charges; ++c) {
            // Header IDs count on across the admissions and tie the detail rows to their charge.
            const qint64 header = ++m_salesId;
            const bool cancelled = m_random.chance(3);
            m_sales->insert({header, double(stay.id), during(stay), cancelled ? "Y" : "N", m_random.between(1, 2)});
            QList<int> picks;
            for (const QString &generic : stay.scenario->medicines) {
                // values() gives every item of the generic, so the draw picks among its strengths
                // and forms; a generic without an item is skipped. When the draws pass over
                // everything, the charge is a header without detail rows.
                const QList<int> items = m_itemsByGeneric.values(generic);
                if (!items.isEmpty() && m_random.chance(60))
                    picks << m_random.pick(items);
            }
            if (m_random.chance(10))
                picks << m_random.pick(m_uncodedMedicines);
            for (int s = m_random.between(0, 2); s > 0; --s)
                picks << m_random.pick(m_supplies);
            for (int index : std::as_const(picks)) {
                const Item &item = m_items[std::size_t(index)];
                const double quantity = quantityFor(item);
                // Supplies have no frequency: the 0 becomes an empty name and a null ID.
                const int frequency = item.medicine ? m_random.between(1, int(demo::frequencies().size())) : 0;
                const QString frequencyName = frequency ? demo::frequencies().at(frequency - 1) : QString();
                // SOAID is 4 for medicines and 5 for the rest. The return detail further down can
                // use a fixed 4, since sold holds medicines alone.
                m_salesDetail->insert({header, item.inventoryId, quantity, item.price, quantity * item.price, frequencyName,
                                       frequency ? QVariant(frequency) : kNull, item.medicine ? 4 : 5, item.description.left(50)});
                if (!cancelled && item.medicine)
                    sold.push_back(Sold{&item, quantity, frequencyName, frequency});
            }
        }
        if (!sold.isEmpty() && m_random.chance(12)) {
            Sold &returned = sold[m_random.between(0, int(sold.size()) - 1)];
            // At least one unit stays with the patient: of 10 sold, 1 to 9 come back, and a line
            // of 1 is left alone. As the variable is a reference into sold, the subtraction at the
            // end reaches the medicine record.
            if (returned.quantity > 1) {
                const double quantity = m_random.between(1, int(returned.quantity) - 1);
                const qint64 header = ++m_returnId;
                m_returns->insert({header, double(stay.id), stay.discharged.isValid() ? stay.discharged : during(stay), "N"});
                m_returnDetail->insert(
                    {header, returned.item->inventoryId, quantity, returned.item->price, quantity * returned.item->price, 4});
                returned.quantity -= quantity;
            }
        }
        return sold;
    }

    // The order here is the order of the values at the end of summary(). A column added in one
    // place needs its value at the same position in the other, or the later values move to the
    // wrong columns.
    static QStringList cf4Columns()
    {
        return {"HOSPITALRECORDID",
                "CREATEDBY",
                "CREATEDDATETIME",
                "UPDATEDBY",
                "UPDATEDDATETIME",
                "CF4POSTED",
                "CF4POSTEDBY",
                "CF4POSTEDDATETIME",
                "TAVID",
                "TAVNAME",
                "HISTORYOFPRESENTILLNESS",
                "PERTINENTMEDHISTORY",
                "OBAPPLICABLE",
                "GRAVIDITY",
                "PARITY",
                "FULLTERM",
                "PREMATURE",
                "ABORTION",
                "LIVING",
                "LMP",
                "PMH_HIGHBLOOD",
                "PMH_DIABETES",
                "PMH_ASTHMA",
                "PMH_OTHERS",
                "PMH_OTHERSTEXT",
                "GENAWAKE",
                "SYSTOLIC",
                "DIALOTIC",
                "VITALHR",
                "VITALRR",
                "VITALTEMP",
                "HEIGHT",
                "WEIGHT",
                "HEENTEN",
                "CHESTEN",
                "CVSEN",
                "ABDEN",
                "GUEN",
                "SKINEN",
                "NEUROEN",
                "SYSTOLICBP",
                "DIASTOLICBP",
                "PAINOTH",
                "SKINDECMO",
                "PAIN_SITE",
                "OPD",
                "NB",
                "WB",
                "FEVER",
                "COUGH",
                "DYSPNEA",
                "VOMITING",
                "DIARRHEA",
                "HEADACHE",
                "ABDOMINALCRAMP",
                "BODYWEAKNESS",
                "DYSURIA",
                "SEIZURES",
                "PAIN",
                "STOOLBLOODY",
                "CHESTRALES",
                "CHESTWHEEZING",
                "SKINPOOR",
                "ABDTENDER"};
    }

    // Draws the vital signs, derives the findings from the scenario's words and codes, and writes
    // the CF4 row. The same values go into stay.facts, so the documents can repeat what the row
    // says.
    void summary(Stay &stay, bool posted, const QDateTime &postedAt)
    {
        const Scenario &scenario = *stay.scenario;
        const QString complaint = scenario.chiefComplaint + QLatin1Char(' ') + scenario.admittingDiagnosis;
        // Gives "Y" as soon as one of the words occurs in the chief complaint or the admitting
        // diagnosis, and null otherwise, so an unticked box is null and not "N". The search is
        // case-sensitive and also matches inside longer words.
        const auto sign = [&](std::initializer_list<const char *> words) {
            for (const char *word : words) {
                if (complaint.contains(QLatin1String(word)))
                    return QVariant("Y");
            }
            return kNull;
        };
        const bool mother = scenario.group == Scenario::Group::Mother;
        const bool newborn = scenario.group == Scenario::Group::Newborn;
        // High blood pressure is looked for anywhere in the scenario's codes, diabetes just in the
        // first one, where any code beginning with E11 counts.
        const bool hypertensive = scenario.icdCodes.contains(QStringLiteral("I10")) || scenario.icdCodes.contains(QStringLiteral("O13"));
        const bool diabetic = scenario.icdCodes.first().startsWith(QLatin1String("E11"));
        const QVariant asthmatic = sign({"ASTHMA"});
        // The past history as the editor composes it from its ticked boxes, in the boxes' order; a
        // patient with none has "Others" ticked with "NONE".
        QString history;
        if (!asthmatic.isNull())
            history += QStringLiteral("ASTHMA; ");
        if (diabetic)
            history += QStringLiteral("DIABETES; ");
        if (hypertensive)
            history += QStringLiteral("HIGH BLOOD PRESSURE; ");
        const bool noHistory = history.isEmpty();
        // The separator after the last entry stays: asthma with high blood pressure reads "ASTHMA;
        // HIGH BLOOD PRESSURE; ".
        const QString pastHistory = noHistory ? QStringLiteral("NONE") : history;
        // The ranges keep systolic above diastolic in both cases: at least 150 against at most
        // 110, and at least 100 against at most 85.
        const int systolic = hypertensive ? m_random.between(150, 200) : m_random.between(100, 130);
        const int diastolic = hypertensive ? m_random.between(95, 110) : m_random.between(60, 85);
        // The cap in later() matters for a patient admitted a few hours before "now", whose
        // summary could otherwise lie in the future.
        const QDateTime created = later(stay.admitted, m_random.between(1, 12) * 3600);
        const QDateTime updated = posted ? postedAt : during(stay);
        const bool abnormalChest = complaint.contains(QLatin1String("PNEUMONIA")) || complaint.contains(QLatin1String("ASTHMA")) ||
                                   complaint.contains(QLatin1String("PULMONARY"));
        const bool painful = complaint.contains(QLatin1String("PAIN"));
        // The first match wins, from the specific to the general: a complaint with both a quadrant
        // and pain gets the quadrant, and "ABDOMEN" is left for pain without a closer word.
        const QString painSite = complaint.contains(QLatin1String("LABOR"))        ? QStringLiteral("HYPOGASTRIC")
                                 : complaint.contains(QLatin1String("QUADRANT"))   ? QStringLiteral("RIGHT LOWER QUADRANT")
                                 : complaint.contains(QLatin1String("EPIGASTRIC")) ? QStringLiteral("EPIGASTRIC")
                                 : painful                                         ? QStringLiteral("ABDOMEN")
                                                                                   : QString();
        // Account IDs as accounts() lays them down: physicians 1 and 2 have accounts 2 and 3. The
        // others have none, and their 0 turns into null in TAVID and TAVNAME.
        const int tav = stay.physician == 1 ? 2 : stay.physician == 2 ? 3 : 0;
        // Newborns are tested first because their age of 0 would also pass for a child. Patients
        // under 13 follow a formula without a draw: age 5 gives a height of 80 + 30 = 110 and, on
        // the next line, a weight of 10 + 12.5 = 22.5.
        const double height = newborn ? m_random.between(46, 53) : stay.age < 13 ? 80 + stay.age * 6 : m_random.between(148, 178);
        const double weight = newborn ? m_random.between(26, 38) / 10.0 : stay.age < 13 ? 10 + stay.age * 2.5 : m_random.between(45, 85);
        const int heartRate = m_random.between(70, 110);
        const int respiratoryRate = m_random.between(16, 28);
        // Put together as text from two draws, 37 and 4 giving "37.4".
        const QString temperature = QStringLiteral("%1.%2").arg(m_random.between(36, 39)).arg(m_random.between(0, 9));
        demo::AdmissionFacts &facts = stay.facts;
        facts.dutyPhysician = tav ? demo::physicians().at(stay.physician - 1).name : QString();
        facts.systolic = systolic;
        facts.diastolic = diastolic;
        facts.heartRate = heartRate;
        facts.respiratoryRate = respiratoryRate;
        facts.temperature = temperature;
        facts.height = height;
        facts.weight = weight;
        facts.hypertensive = hypertensive;
        facts.abnormalChest = abnormalChest;
        // This flag and the ones for tenderness and dehydration use the same words as the
        // CHESTWHEEZING, ABDTENDER and SKINPOOR values below; they have to change together.
        facts.wheezing = !sign({"WHEEZING"}).isNull();
        facts.painful = painful;
        facts.tender = !sign({"APPENDICITIS", "QUADRANT"}).isNull();
        facts.dehydrated = !sign({"DEHYDRATION"}).isNull();
        facts.painSite = painSite;
        // In CHESTEN and ABDEN an "N" marks a finding: they are "N" just when CHESTRALES and PAIN
        // are "Y". OBAPPLICABLE is "N" for mothers, whose pregnancy figures are filled in, and "Y"
        // for the other groups, where those are null. LMP is set 270 days before the admission.
        m_cf4->insert({double(stay.id),
                       4,
                       created,
                       4,
                       updated,
                       posted ? QVariant("Y") : QVariant("N"),
                       posted ? QVariant(2) : kNull,
                       posted ? QVariant(postedAt) : kNull,
                       tav ? QVariant(tav) : kNull,
                       tav ? QVariant(demo::physicians().at(stay.physician - 1).name) : kNull,
                       scenario.historyOfPresentIllness,
                       pastHistory,
                       mother ? "N" : "Y",
                       mother ? QVariant("2") : kNull,
                       mother ? QVariant("1") : kNull,
                       mother ? QVariant("1") : kNull,
                       mother ? QVariant("0") : kNull,
                       mother ? QVariant("0") : kNull,
                       mother ? QVariant("1") : kNull,
                       mother ? QVariant(QDateTime(stay.admitted.date().addDays(-270), QTime(0, 0))) : kNull,
                       hypertensive ? QVariant("Y") : kNull,
                       diabetic ? QVariant("Y") : kNull,
                       asthmatic,
                       noHistory ? QVariant("Y") : kNull,
                       noHistory ? QVariant("NONE") : kNull,
                       "Y",
                       QString::number(systolic),
                       QString::number(diastolic),
                       QString::number(heartRate),
                       QString::number(respiratoryRate),
                       temperature,
                       height,
                       weight,
                       "Y",
                       abnormalChest ? "N" : "Y",
                       "Y",
                       painful ? "N" : "Y",
                       mother ? "N" : "Y",
                       "Y",
                       "Y",
                       QString::number(systolic),
                       QString::number(diastolic),
                       painSite.isEmpty() ? kNull : QVariant(painSite),
                       kNull,
                       painSite.isEmpty() ? kNull : QVariant(painSite),
                       "N",
                       newborn ? QVariant("Y") : QVariant("N"),
                       newborn && m_random.chance(50) ? QVariant("Y") : QVariant("N"),
                       sign({"FEVER"}),
                       sign({"COUGH"}),
                       sign({"BREATHING", "WHEEZING"}),
                       sign({"VOMITING"}),
                       sign({"STOOLS"}),
                       sign({"HEADACHE"}),
                       sign({"ABDOMINAL", "QUADRANT", "EPIGASTRIC"}),
                       sign({"WEAKNESS"}),
                       sign({"URINATION"}),
                       sign({"SEIZURE"}),
                       painful ? QVariant("Y") : kNull,
                       sign({"MELENA"}),
                       abnormalChest ? QVariant("Y") : kNull,
                       sign({"WHEEZING"}),
                       sign({"DEHYDRATION"}),
                       sign({"APPENDICITIS", "QUADRANT"})});
    }

    void orders(Stay &stay, bool posted)
    {
        const Scenario &scenario = *stay.scenario;
        // The room name is cut at its first hyphen, so "WARD - 2" would read "ADMIT TO WARD". Both
        // values go into one arg() call, which keeps a percent sign in the first from being taken
        // for a placeholder.
        QStringList texts{QStringLiteral("ADMIT TO %1 UNDER THE SERVICE OF DR. %2")
                              .arg(demo::rooms().at(stay.room - 1).section(QLatin1Char('-'), 0, 0).trimmed(),
                                   demo::physicians().at(stay.physician - 1).name),
                          QStringLiteral("SECURE CONSENT FOR ADMISSION AND MANAGEMENT"), QStringLiteral("DIET AS TOLERATED"),
                          QStringLiteral("VITAL SIGNS q4h, RECORD")};
        texts << scenario.orders;
        if (stay.discharged.isValid())
            texts << QStringLiteral("MAY GO HOME; HOME MEDICATIONS AS PRESCRIBED; FOLLOW UP AT OPD AFTER 1 WEEK");
        // Physician 2 validates under account 3; the orders of the other physicians are validated
        // by account 2.
        const int validator = stay.physician == 2 ? 3 : 2;
        QDateTime at = stay.admitted;
        for (int i = 0; i < texts.size(); ++i) {
            // The four opening orders carry the admission time, and the scenario's orders get
            // random times within the stay. The 3 has to follow if the number of opening orders
            // changes.
            if (i > 3)
                at = during(stay);
            // The order to go home is the last text and is set one hour before the discharge; as
            // no stay is shorter than 18 hours, that is still after the admission.
            if (i == texts.size() - 1 && stay.discharged.isValid())
                at = stay.discharged.addSecs(-3600);
            // With a posted summary the orders are all validated and none is cancelled; posted is
            // tested first, so no draw is made in that case.
            const bool validated = posted || m_random.chance(60);
            const bool cancelled = !posted && m_random.chance(3);
            m_orders->insert({double(stay.id), at, texts.at(i), stay.physician, m_random.chance(20) ? "P" : "D", yesNo(validated),
                              validated ? QVariant(validator) : kNull, validated ? QVariant(later(at, 1800)) : kNull, "SAVED", "N",
                              yesNo(cancelled), cancelled ? QVariant(4) : kNull, cancelled ? QVariant(later(at, 600)) : kNull, 4, at});
            // The documents get the orders that stand; a cancelled one exists just as a row.
            if (!cancelled)
                stay.facts.orders.push_back({at, texts.at(i)});
        }
    }

    void diagnoses(const Stay &stay)
    {
        const QStringList &codes = stay.scenario->icdCodes;
        // At most the first two codes of the scenario are recorded.
        const int count = codes.size() > 1 && m_random.chance(50) ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            const auto code = m_icd.constFind(codes.at(i));
            // A code missing from the ICD list is skipped, since there is no ID or description to
            // store for it.
            if (code == m_icd.constEnd())
                continue;
            m_diagnoses->insert({float(stay.id), code->first, codes.at(i), code->second, "N", 2, later(stay.admitted, 7200)});
        }
    }

    // The record as a generation from the admission's charges saves it: one line per item in the
    // medicine library, holding what was sold less what came back (items without a library code
    // are never saved).
    void medicineRecord(Stay &stay, const QList<Sold> &sold)
    {
        const QDateTime generated = stay.discharged.isValid() ? later(stay.discharged, 1800) : during(stay);
        // The nurse's and the pharmacy's accounts, by their position in accounts().
        const int generator = m_random.chance(50) ? 4 : 5;
        QList<Sold> lines;
        for (const Sold &charge : sold) {
            if (charge.item->drugCode.isEmpty())
                continue;
            // Items are compared by address, which works because each Sold points into m_items.
            // Charges of 7 and 5 of one item become a single line of 12, with the frequency of the
            // first charge.
            const auto same = std::find_if(lines.begin(), lines.end(), [&](const Sold &line) { return line.item == charge.item; });
            if (same == lines.end())
                lines.push_back(charge);
            else
                same->quantity += charge.quantity;
        }
        for (const Sold &line : std::as_const(lines)) {
            const Item &item = *line.item;
            if (line.quantity <= 0)
                continue;
            m_drugs->insert({double(stay.id),
                             item.descriptionId,
                             item.drugCode,
                             item.drugDescription,
                             item.generic,
                             item.description,
                             line.quantity,
                             QStringLiteral("1 %1").arg(item.itemUnit),
                             line.frequencyId ? QVariant(line.frequencyId) : kNull,
                             line.frequency,
                             item.routeId ? QVariant(item.routeId) : kNull,
                             item.route,
                             item.price,
                             item.unit,
                             item.strength,
                             item.form,
                             item.package,
                             "N",
                             generated,
                             generator,
                             "N"});
            // The documents list the lines just saved, with the quantities after returns and
            // merging.
            stay.facts.medicines.push_back(
                {item.generic, line.quantity, QStringLiteral("1 %1").arg(item.itemUnit), item.form, line.frequency, item.route});
        }
    }

    Database &m_db;
    Random m_random;
    DemoOptions m_options;
    QDateTime m_now;
    std::function<bool()> m_stopRequested;
    QHash<QString, std::pair<int, QString>> m_icd;  // code -> (ID, description)
    // Code -> HIS_PHICCASELIST.ID, filled by icdCodes().
    QHash<QString, int> m_caseRate;
    // Name -> ID for the rows already written to INV_GENERIC; the next member does the same for
    // INV_ITEMUNIT.
    QHash<QString, qint64> m_inventoryGeneric;
    QHash<QString, qint64> m_itemUnit;
    std::vector<Item> m_items;
    // Generic name -> indexes into m_items; the two lists below hold such indexes as well.
    QMultiHash<QString, int> m_itemsByGeneric;
    QList<int> m_uncodedMedicines;
    QList<int> m_supplies;
    // The last ID given out; it is raised before use, so the first charge is 1.
    qint64 m_salesId = 0;
    qint64 m_returnId = 0;
    // Null until admissions() creates them.
    std::unique_ptr<Inserter> m_pf, m_roomRecords, m_sales, m_salesDetail, m_returns, m_returnDetail, m_orders, m_diagnoses, m_drugs, m_cf4;
    // Stays null when companion documents are not asked for, which admission() tests.
    std::unique_ptr<demo::CompanionDocuments> m_documents;
};

}  // namespace

void createDemoDatabase(const QString &file, const DemoOptions &options, const std::function<void(const QString &)> &progress,
                        const std::function<bool()> &stopRequested)
{
    // The lists live in resources of a static library, which are registered by hand.
    initDemoResources();
    // An early answer before the long work; the rename at the end still guards against a file that
    // turns up in between.
    if (QFileInfo::exists(file))
        throw DbError(QStringLiteral("The file \"%1\" already exists; the demo database is only written to a new file.").arg(file));
    if (options.admissions < 1 || options.admissions > kMaxDemoAdmissions)
        throw DbError(QStringLiteral("The demo database holds from 1 to %1 admissions.").arg(kMaxDemoAdmissions));
    UnfinishedFile unfinished(file);
    {
        // The block ends the life of the connection before the file is renamed. The order also
        // holds on a failure: unfinished is declared outside, so the connection is destroyed first
        // and the file deleted after it.
        ConnectionSettings settings;
        settings.driver = QStringLiteral("sqlite");
        settings.db = unfinished.path();
        Database database(QStringLiteral("demo-builder"));
        database.open(settings);
        // Without a rollback journal, and without waiting for the disk, the inserts run faster,
        // but an interrupted build can leave an unusable file. That is acceptable because such a
        // file is never put in place. SQLite does not change these settings inside a transaction,
        // so they come before build().
        database.run(QStringLiteral("PRAGMA journal_mode = OFF"));
        database.run(QStringLiteral("PRAGMA synchronous = OFF"));
        DemoBuilder(database, options, stopRequested).build(progress);
    }
    // Reached only when build() has returned normally, so a file under the name asked for is a
    // complete one.
    unfinished.putInPlace();
}

}  // namespace tav
