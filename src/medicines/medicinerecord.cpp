/*
 * Loads an admission's live medicine lines into the working table tb_Drugs and builds the texts
 * that show them. loadSavedMedicineRecord reads the lines once, takes the first generation time
 * from them, finds each line's generator, then copies row by row. Beside each working line it
 * keeps the stored columns as read, which the save needs to tell the user's changes from another
 * workstation's. Generation times sit in tb_Drugs as text, so the functions that write and parse
 * them share one format.
 */
#include "medicines/medicinerecord.h"

#include "data/conditions.h"
#include "data/datetext.h"
#include "data/memtable.h"
#include "data/query.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinesave.h"

#include <QLocale>
#include <cmath>

namespace tav {

namespace {

// A null CANCELLED counts as live, as it does in the save. Without the parentheses the OR would
// escape the admission filter and bring in null-flagged lines of other admissions.
const QString kLiveLinesOfAdmission =
    listedCondition({"brw_Drugs"}, QStringLiteral("where HOSPID = :id and (CANCELLED ='N' or CANCELLED is null)"));
// CANCELLED here is the account's flag, not the line's: a line whose generator is no longer active
// drops out of the join and ends up without a name.
const QString kGeneratorsOfAdmission =
    listedCondition({"brw_userdrugs"}, QStringLiteral("where  HIS_PHICDRUGS.HOSPID = :id AND USERADMIN.CANCELLED ='N'"));

}  // namespace

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3, and trailing zeros are
// dropped.
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// Halves round away from zero: 0.125 becomes 12.5, then 13, then 0.13, and -0.125 becomes -0.13.
double centavos(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// The separators come from the default QLocale, so this text is for display and not for reading
// back.
QString amountText(double value)
{
    return QLocale().toString(value, 'f', 2).trimmed();
}

QString quantityWithForm(double quantity, const QString &form)
{
    return plainNumber(quantity) + QLatin1Char(' ') + form + QStringLiteral("(s)");
}

// Only the part after the prefix is upper-cased, which keeps "Php" as written. The total is
// printed as given, not worked out from cost and quantity.
QString costLine(double total, double cost, double quantity, const QString &form)
{
    return QStringLiteral("Php ") + (amountText(total) + QStringLiteral(" (P") + amountText(cost) + QStringLiteral(" x ") +
                                     quantityWithForm(quantity, form) + QLatin1Char(')'))
                                        .toUpper();
}

// An empty part keeps its comma: without a dosage the text reads "10 TABLET(S), , TID, ORAL".
QString dosageDescription(double quantity, const QString &form, const QString &dosage, const QString &frequency, const QString &route)
{
    return (quantityWithForm(quantity, form) + QStringLiteral(", ") + dosage + QStringLiteral(", ") + frequency + QStringLiteral(", ") +
            route)
        .toUpper();
}

namespace {

// AP makes hh a 12-hour clock. Milliseconds are lost in the text, so the save compares texts and
// keeps the stored time when they match, rather than writing back the parsed one.
const QString kGenerationTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

}  // namespace

QString generationTimeText(const QDateTime &generated)
{
    return generated.isValid() ? generated.toString(kGenerationTimeFormat) : QString();
}

QDateTime generationTimeFromText(const QString &text)
{
    return text.trimmed().isEmpty() ? QDateTime() : QDateTime::fromString(text.trimmed(), kGenerationTimeFormat);
}

QString lastGenerationText(const QDateTime &lastGenerated)
{
    return lastGenerated.isValid() ? QStringLiteral("Last Date and Time of Generation: ") + dateTimeText(lastGenerated) : QString();
}

// The calculations read the row they are handed and capture no data set. A null number shows as 0.
void installMedicineDisplayFields(DataSet &drugs)
{
    const auto number = [](const DataSet &data, int row, const char *field) {
        return data.value(row, QLatin1String(field)).toDouble();
    };
    drugs.setCalculation(QStringLiteral("DQTY"), [number](const DataSet &data, int row) {
        return quantityWithForm(number(data, row, "QTY"), data.text(row, QStringLiteral("FORMDESCRIPTION")));
    });
    // TOTAL is shown as the row holds it, so code that changes COST or QTY has to set TOTAL too.
    drugs.setCalculation(QStringLiteral("TOTALCOST"), [number](const DataSet &data, int row) {
        return costLine(number(data, row, "TOTAL"), number(data, row, "COST"), number(data, row, "QTY"),
                        data.text(row, QStringLiteral("FORMDESCRIPTION")));
    });
    drugs.setCalculation(QStringLiteral("DOSAGEDESC"), [number](const DataSet &data, int row) {
        return dosageDescription(number(data, row, "QTY"), data.text(row, QStringLiteral("FORMDESCRIPTION")),
                                 data.text(row, QStringLiteral("DOSAGE")), data.text(row, QStringLiteral("FREQ")),
                                 data.text(row, QStringLiteral("ROUTE")));
    });
}

namespace {

// Narrower than the load condition: a line with a null CANCELLED is loaded, yet does not count
// towards the first generation time.
bool isCancelledN(const QVariant &cancelled)
{
    return cancelled.toString() == QLatin1String("N");
}

// The earliest generation time of the lines marked live with 'N', as min(DATEGENERATED) gives it.
QDateTime firstGeneration(const Query &lines)
{
    // Stays invalid until a line qualifies, which is how an admission without generated lines is
    // reported.
    QDateTime first;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QDateTime generated = lines.value(row, QStringLiteral("DATEGENERATED")).toDateTime();
        if (generated.isValid() && isCancelledN(lines.value(row, QStringLiteral("CANCELLED"))) && (!first.isValid() || generated < first))
            first = generated;
    }
    return first;
}

// Each line's generator, by line ID, from the names the caller knows; none when a line's
// generator is not among them.
std::optional<QHash<qint64, QString>> knownGenerators(const Query &lines, const ActiveAccountName &activeAccountName)
{
    QHash<qint64, QString> generatorOfLine;
    // Remembers the answers, so the caller is asked once per account however many lines that user
    // generated.
    QHash<qint64, QString> nameOfAccount;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QVariant generator = lines.value(row, QStringLiteral("GENERATEDBY"));
        // A line without a generator needs no name and must not force the join.
        if (generator.isNull())
            continue;
        const qint64 account = generator.toLongLong();
        auto name = nameOfAccount.constFind(account);
        if (name == nameOfAccount.constEnd()) {
            // An empty callback knows nobody, so with the default argument the first line that has
            // a generator leads to the join.
            const std::optional<QString> known = activeAccountName ? activeAccountName(account) : std::nullopt;
            // All or nothing: a single unknown account discards the names found so far, and the
            // join then answers for the whole record.
            if (!known)
                return std::nullopt;
            name = nameOfAccount.insert(account, *known);
        }
        generatorOfLine.insert(lines.value(row, QStringLiteral("ID")).toLongLong(), *name);
    }
    return generatorOfLine;
}

// Each line's generator, by line ID, as the lines joined with the active accounts give it.
QHash<qint64, QString> joinedGenerators(MedicineData &data, const QVariantMap &admission)
{
    Query &generators = data.brw_userdrugs;
    generators.openWhere(kGeneratorsOfAdmission, admission);
    // The join gives each saved line (the first ID column, the drug row's) its generator's name.
    QHash<qint64, QString> generatorOfLine;
    for (int row = 0; row < generators.recordCount(); ++row) {
        const qint64 lineId = generators.value(row, QStringLiteral("ID")).toLongLong();
        // Should the join return a line more than once, its first name stands.
        if (!generatorOfLine.contains(lineId))
            generatorOfLine.insert(lineId, generators.text(row, QStringLiteral("NAME")));
    }
    return generatorOfLine;
}

}  // namespace

SavedMedicineRecord loadSavedMedicineRecord(MedicineData &data, qint64 admissionId, const ActiveAccountName &activeAccountName,
                                            const std::function<void(int, int)> &progress)
{
    const QVariantMap admission{{QStringLiteral(":id"), admissionId}};
    Query &saved = data.brw_Drugs;
    saved.openWhere(kLiveLinesOfAdmission, admission);
    SavedMedicineRecord record;
    record.lastGenerated = firstGeneration(saved);
    std::optional<QHash<qint64, QString>> known = knownGenerators(saved, activeAccountName);
    // The join opens brw_userdrugs, a different query, so the rows of brw_Drugs stay open for the
    // loop below.
    const QHash<qint64, QString> generatorOfLine = known ? std::move(*known) : joinedGenerators(data, admission);

    MemTable &drugs = data.tb_Drugs;
    drugs.emptyTable();
    const QStringList &written = medicineWrittenColumns();
    const int count = saved.recordCount();
    for (int row = 0; row < count; ++row) {
        const auto field = [&](const char *name) {
            return saved.value(row, QLatin1String(name));
        };
        const qint64 lineId = field("ID").toLongLong();
        drugs.append();
        drugs.setField(QStringLiteral("REFID"), qint64(field("HOSPID").toDouble()));
        drugs.setField(QStringLiteral("QTY"), field("QTY"));
        drugs.setField(QStringLiteral("COST"), field("COST"));
        drugs.setField(QStringLiteral("DRUGCODE"), field("DRUGCODE"));
        drugs.setField(QStringLiteral("DRUGDESCRIPTION"), field("DRUGDESCRIPTION"));
        // From here several stored names differ from the working ones, such as GENERIC and
        // GENERICDESCRIPTION or DOSSAGE and DOSAGE. The save's writtenValues maps them back, so a
        // change to one side needs the other.
        drugs.setField(QStringLiteral("GENERICDESCRIPTION"), field("GENERIC"));
        drugs.setField(QStringLiteral("STRENGTHDESCRIPTION"), field("STRENGTH"));
        drugs.setField(QStringLiteral("FORMDESCRIPTION"), field("FORM"));
        drugs.setField(QStringLiteral("UNITDESCRIPTION"), field("UNIT"));
        drugs.setField(QStringLiteral("PACKAGEDESCRIPTION"), field("PACKAGE"));
        drugs.setField(QStringLiteral("FREQ"), field("FREQNAME"));
        drugs.setField(QStringLiteral("ROUTE"), field("ROUTENAME"));
        drugs.setField(QStringLiteral("FREQID"), field("FREQUENCYID"));
        drugs.setField(QStringLiteral("ROUTEID"), field("ROUTEID"));
        drugs.setField(QStringLiteral("ID"), lineId);
        drugs.setField(QStringLiteral("DOSAGE"), field("DOSSAGE"));
        drugs.setField(QStringLiteral("ISMANUAL"), field("ISMANUAL"));
        drugs.setField(QStringLiteral("INVID"), field("INVID"));
        // The total is not among the written columns and is worked out at each load: 10 at 12.50
        // gives 125. A null cost or quantity makes it 0.
        drugs.setField(QStringLiteral("TOTAL"), field("COST").toDouble() * field("QTY").toDouble());
        // The save passes over lines marked "Y", so a stored line needs "N" for its edits to be
        // written.
        drugs.setField(QStringLiteral("NOGENERIC"), QStringLiteral("N"));
        drugs.setField(QStringLiteral("DATEGENERATED"), generationTimeText(field("DATEGENERATED").toDateTime()));
        // A line missing from the map gets an empty name.
        drugs.setField(QStringLiteral("GENERATEDBY"), generatorOfLine.value(lineId));
        drugs.post();
        // Taken from the query, not from tb_Drugs, because the save compares these values with the
        // database column by column. A written column left out here would make an untouched line
        // look changed elsewhere.
        QVariantMap stored;
        for (const QString &column : written)
            stored.insert(column, saved.value(row, column));
        record.storedLines.insert(lineId, stored);
        if (progress)
            progress(row + 1, count);
    }
    if (!drugs.isEmpty())
        drugs.first();
    record.rows = count;
    return record;
}

}  // namespace tav
