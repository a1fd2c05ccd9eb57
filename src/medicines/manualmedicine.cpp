/*
 * Creates medicines in the hospital's library and adds lines entered by hand to an admission.
 * openMedicineLibrary loads the lists; medicineChoice then looks up in them what a chosen code
 * brings, without opening them itself. checkManualLine tests a line against the list in memory,
 * and storeManualMedicine looks for a duplicate again in the database before it writes. Both
 * writers work inside a transaction, and the duplicate checks ignore the case of codes.
 */
#include "medicines/manualmedicine.h"

#include "admission/composedtext.h"
#include "data/conditions.h"
#include "data/dm1.h"
#include "data/transaction.h"
#include "data/typedtext.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "medicines/medicinesave.h"

#include <cmath>

namespace tav {

namespace {

const QString kLivePrices = listedCondition({"brw_Cost"}, QStringLiteral("WHERE CANCELLED = 'N'"));
const QString kManualMedicines = listedCondition({"brw_MaxCode"}, QStringLiteral("WHERE ISMANUAL = 'Y'"));
// The database side of the comparison that rowOfCode makes in memory: both ignore case. A null
// CANCELLED counts as live, so such a line blocks a second one too.
const QString kLiveLinesOfDrug = listedCondition(
    {"qry_Drugs"}, QStringLiteral("WHERE HOSPID = :h AND UPPER(DRUGCODE) = UPPER(:code) AND (CANCELLED = 'N' OR CANCELLED IS NULL)"));

const QString kDrugCode = QStringLiteral("DRUGCODE");

// One of the codes a library medicine names, as text (the unit's is a number in its own table).
QString codeOf(const DataSet &medicines, int row, const char *column)
{
    return medicines.text(row, QLatin1String(column));
}

// A price as a money value, to four decimals.
double fourDecimals(double price)
{
    // For example, 12.34567 becomes 123457 / 10000 = 12.3457.
    return std::round(price * 10000.0) / 10000.0;
}

// The row holding a medicine code, in any case of its letters: the hospital's server takes
// parac00001 and PARAC00001 for one code, so the program does too, whatever the server.
int rowOfCode(const DataSet &medicines, const QString &code)
{
    for (int row = 0; row < medicines.recordCount(); ++row) {
        if (medicines.text(row, kDrugCode).compare(code, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

bool isEmptyText(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

}  // namespace

// For example, "Paracetamol" and 1 give PARAC00001, and "Ibu" and 12 give IBU00012. Five digits
// are a minimum width, so 100000 makes the code one character longer.
QString manualMedicineCode(const QString &typed, qint64 number)
{
    return cutToLength(typed, 5).toUpper() + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

void openMedicineLibrary(MedicineData &data)
{
    for (Query *list :
         {&data.brw_Generic, &data.brw_Unit, &data.brw_Strength, &data.brw_Form, &data.brw_Package, &data.brw_Salt, &data.brw_Medicine})
        list->refresh();
    data.brw_Frequency.openWhere(kNamedEntriesCondition);
    data.brw_Route.openWhere(kNamedEntriesCondition);
    data.brw_Cost.openWhere(kLivePrices);
}

QString addManualMedicine(MedicineData &data, const QString &typed)
{
    const QString name = typed.trimmed();
    // Opened before the count is read, so choosing the code and inserting the row belong to one
    // transaction.
    Transaction transaction(data.dm.db_1());
    Query &manualCount = data.brw_MaxCode;
    manualCount.openWhere(kManualMedicines);
    qint64 number = manualCount.isEmpty() ? 0 : manualCount.field(QStringLiteral("MAXMANUAL")).toLongLong();
    // The library as it stands now: a manual medicine removed from it, or one another workstation
    // has just added, leaves the count on a code that is taken.
    Query &library = data.qry_Medicine;
    library.refresh();
    QString code = manualMedicineCode(typed, number);
    // Tries the count itself first, then the numbers after it: with a count of 7 and PARAC00007
    // taken, PARAC00008 is tried next.
    while (rowOfCode(library, code) >= 0)
        code = manualMedicineCode(typed, ++number);
    library.append();
    library.setField(kDrugCode, code);
    library.setField(QStringLiteral("DRUGDESCRIPTION"), name);
    library.setField(QStringLiteral("GENERICNAME"), name);
    library.setField(QStringLiteral("ISMANUAL"), QStringLiteral("Y"));
    library.post();
    library.applyUpdates();
    transaction.commit();
    // medicineChoice searches this list, so it has to be read again before the returned code can
    // be found there.
    data.brw_Medicine.refresh();
    return code;
}

std::optional<MedicineChoice> medicineChoice(const MedicineData &data, const QString &drugCode)
{
    const Query &medicines = data.brw_Medicine;
    // A list that is not open is treated like a code not found, and gives no choice at all. A
    // missing generic or price, by contrast, just leaves its field at the default.
    const int row = medicines.isOpen() ? medicines.find(kDrugCode, drugCode) : -1;
    if (row < 0)
        return std::nullopt;
    MedicineChoice choice;
    const QString genericCode = codeOf(medicines, row, "GENCODE");
    const Query &generics = data.brw_Generic;
    // An empty code is not searched for, as it could match a generic row whose own code is blank.
    const int generic = genericCode.isEmpty() || !generics.isOpen() ? -1 : generics.find(QStringLiteral("GENERICCODE"), genericCode);
    if (generic >= 0)
        choice.generic = generics.text(generic, QStringLiteral("GENERICDESCRIPTION"));
    choice.saltCode = codeOf(medicines, row, "SALTCODE");
    choice.strengthCode = codeOf(medicines, row, "STRENGTHCODE");
    choice.formCode = codeOf(medicines, row, "FORMCODE");
    choice.unitCode = codeOf(medicines, row, "UNITCODE");
    choice.packageCode = codeOf(medicines, row, "PACKAGECODE");
    const Query &prices = data.brw_Cost;
    const int price = prices.isOpen() ? prices.find(QStringLiteral("MEDICINECODE"), drugCode) : -1;
    const QVariant priceValue = price >= 0 ? prices.value(price, QStringLiteral("PRICE1")) : QVariant();
    if (!priceValue.isNull())
        choice.cost = fourDecimals(priceValue.toDouble());
    return choice;
}

ManualLineCheck checkManualLine(const ManualMedicineLine &line, const DataSet &drugs)
{
    const double quantity = line.quantity.toDouble();
    // Nulls and texts that are not numbers convert to 0 and fail here. Quantity is reported before
    // cost: 0 and 0 give NoQuantity, a quantity of 2 without a cost gives NoCost. A quantity of
    // 0.5 with a cost passes and is raised to 1 when stored.
    if (!(line.cost.toDouble() > 0 && quantity > 0))
        return quantity < 1 ? ManualLineCheck::NoQuantity : ManualLineCheck::NoCost;
    // A line without a medicine would stand in the record with no name at all.
    if (isEmptyText(line.drugCode))
        return ManualLineCheck::NoMedicine;
    // Skipped when the table is not open; storeManualMedicine makes its own check in the database.
    if (drugs.isOpen() && rowOfCode(drugs, line.drugCode.toString()) >= 0)
        return ManualLineCheck::AlreadyListed;
    return ManualLineCheck::Ready;
}

QString manualLineMessage(ManualLineCheck check)
{
    switch (check) {
    case ManualLineCheck::NoQuantity:
        return QStringLiteral("Quantity must be greater than zero!");
    case ManualLineCheck::NoCost:
        return QStringLiteral("Cost must be greater than zero!");
    case ManualLineCheck::NoMedicine:
        return QStringLiteral("Please choose a drug description!");
    case ManualLineCheck::AlreadyListed:
        return QStringLiteral("Generic already exists!");
    case ManualLineCheck::Ready:
        break;
    }
    return {};
}

ManualStoreOutcome storeManualMedicine(MedicineData &data, qint64 admissionId, const ManualMedicineLine &line)
{
    ManualStoreOutcome outcome;
    const QString code = line.drugCode.toString();
    Transaction transaction(data.dm.db_1());
    Query &stored = data.qry_Drugs;
    // Serves twice: rows found mean the medicine is already on the admission and nothing is
    // written; an empty result is the open query that the new line is appended to.
    stored.openWhere(kLiveLinesOfDrug, {{QStringLiteral(":h"), double(admissionId)}, {QStringLiteral(":code"), code}});
    if (!stored.isEmpty())
        return outcome;

    QString generic = line.generic.toString();
    const Query &medicines = data.brw_Medicine;
    // A code absent from the loaded library is still stored, but without a description and manual
    // mark.
    const int medicine = medicines.isOpen() ? medicines.find(kDrugCode, code) : -1;
    const QString description = medicine >= 0 ? medicines.text(medicine, QStringLiteral("DRUGDESCRIPTION")) : QString();
    const QVariant manual = medicine >= 0 ? medicines.value(medicine, QStringLiteral("ISMANUAL")) : QVariant();
    // A medicine made by hand is its own generic.
    if (manual.toString() == QLatin1String("Y"))
        generic = description;
    QStringList &shortened = outcome.shortened;
    stored.append();
    stored.setField(QStringLiteral("HOSPID"), double(admissionId));
    assignText(stored, kDrugCode, code, shortened);
    if (medicine >= 0) {
        assignText(stored, QStringLiteral("DRUGDESCRIPTION"), description, shortened);
        stored.setField(QStringLiteral("ISMANUAL"), manual);
    }
    assignText(stored, QStringLiteral("GENERIC"), generic, shortened);
    // An empty code leaves its field unset instead of writing an empty text.
    const auto fromList = [&](const char *column, const QString &text) {
        if (!text.isEmpty())
            assignText(stored, QLatin1String(column), text, shortened);
    };
    fromList("STRENGTH", line.strength);
    fromList("FORM", line.form);
    fromList("UNIT", line.unit);
    fromList("PACKAGE", line.package);
    assignText(stored, QStringLiteral("DOSSAGE"), line.strength + QLatin1Char(' ') + line.form, shortened);
    // Stores at least 1, so 0.5 or a null quantity becomes 1.
    stored.setField(QStringLiteral("QTY"), std::max(line.quantity.toDouble(), 1.0));
    stored.setField(QStringLiteral("COST"), centavos(line.cost.toDouble()));
    if (!line.frequency.isNull())
        assignText(stored, QStringLiteral("FREQNAME"), line.frequency.toString(), shortened);
    if (!line.route.isNull())
        assignText(stored, QStringLiteral("ROUTENAME"), line.route.toString(), shortened);
    // Live like every line the record's save writes.
    stored.setField(QStringLiteral("CANCELLED"), QStringLiteral("N"));
    stored.post();
    stored.applyUpdates();
    transaction.commit();
    // Set only after the commit, so an outcome marked as stored is not returned for a line still
    // uncommitted.
    outcome.stored = true;
    return outcome;
}

}  // namespace tav
