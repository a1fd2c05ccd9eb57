/*
 * Writes the working medicine lines of tb_Drugs back to HIS_PHICDRUGS, cancels single lines and
 * adds frequencies and routes. A save first reads the admission's stored rows, then checks each
 * line against the values kept at load and collects what is to be written, and only then edits,
 * applies and commits. The values kept at load come from loadSavedMedicineRecord, and both sides
 * rely on medicineWrittenColumns to name the same columns. Saving and cancelling share the query
 * qry_Drugs, so each reopens it with its own condition before use.
 */
#include "medicines/medicinesave.h"

#include "data/conditions.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/transaction.h"
#include "data/typedtext.h"
#include "medicines/medicinerecord.h"

#include <vector>

namespace tav {

namespace {

// Opens the query without existing entries, just to append a new one to it.
const QString kNoEntry = listedCondition({"qry_Freq", "qry_Route"}, QStringLiteral("WHERE ID = 0"));
// Cancelled rows are read too, and the save tests CANCELLED itself.
const QString kLinesOfAdmission = listedCondition({"qry_Drugs"}, QStringLiteral("WHERE HOSPID = :h"));
const QString kLineById = listedCondition({"qry_Drugs"}, QStringLiteral("WHERE ID = :id"));

const QString kDrugsTable = QStringLiteral("HIS_PHICDRUGS");

// The text as wide as its HIS_PHICDRUGS column allows.
QVariant fitted(const QString &column, const QVariant &value)
{
    // A null stays null, where toString would turn it into an empty text.
    if (value.isNull())
        return value;
    // Columns without a text width keep their value and its type, so numbers and date-times are
    // not turned into text.
    const int width = Schema::textWidth(kDrugsTable, column);
    return width > 0 ? QVariant(cutToLength(value.toString(), width)) : value;
}

bool isLive(const QVariant &cancelled)
{
    // Anything other than null or "N" counts as cancelled. Trimming allows for padding blanks.
    return cancelled.isNull() || cancelled.toString().trimmed() == QLatin1String("N");
}

// What a line writes to its stored row, by column.
QVariantMap writtenValues(const DataSet &drugs, int row, qint64 admissionId, qint64 userId, const QVariantMap &storedAsRead)
{
    const auto text = [&](const char *field) {
        return drugs.value(row, QLatin1String(field));
    };
    const QString generatedText = drugs.text(row, QStringLiteral("DATEGENERATED"));
    // Stays null when the line's text is empty or cannot be read as a generation time.
    QVariant generated;
    // A stored time of 14:05:09.250 shows as "02:05:09 PM". While that text is unchanged the .250
    // is written back, whereas parsing the text would lose it.
    const QVariant storedGenerated = storedAsRead.value(QStringLiteral("DATEGENERATED"));
    // The line shows its time to the second; an unchanged text keeps the stored value as it was.
    if (!storedGenerated.isNull() && generationTimeText(storedGenerated.toDateTime()) == generatedText)
        generated = storedGenerated;
    else if (const QDateTime parsed = generationTimeFromText(generatedText); parsed.isValid())
        generated = parsed;
    // A null cost is stored as null and not as 0.00; other costs are rounded, 125.456 to 125.46.
    const QVariant cost = text("COST");
    // The keys must be the same columns as in medicineWrittenColumns: a column written here but
    // missing there would not be compared before it is overwritten. GENERATEDBY becomes the saving
    // user on updated lines as well as on new ones, and a null CANCELLED becomes "N".
    QVariantMap values{
        {QStringLiteral("DATEGENERATED"), generated},
        {QStringLiteral("GENERIC"), text("GENERICDESCRIPTION")},
        {QStringLiteral("HOSPID"), double(admissionId)},
        {QStringLiteral("QTY"), text("QTY")},
        {QStringLiteral("UNIT"), text("UNITDESCRIPTION")},
        {QStringLiteral("DOSSAGE"), text("DOSAGE")},
        {QStringLiteral("COST"), cost.isNull() ? cost : QVariant(centavos(cost.toDouble()))},
        {QStringLiteral("FREQUENCYID"), text("FREQID")},
        {QStringLiteral("ROUTEID"), text("ROUTEID")},
        {QStringLiteral("FREQNAME"), text("FREQ")},
        {QStringLiteral("ROUTENAME"), text("ROUTE")},
        {QStringLiteral("DRUGCODE"), text("DRUGCODE")},
        {QStringLiteral("DRUGDESCRIPTION"), text("DRUGDESCRIPTION")},
        {QStringLiteral("STRENGTH"), text("STRENGTHDESCRIPTION")},
        {QStringLiteral("FORM"), text("FORMDESCRIPTION")},
        {QStringLiteral("PACKAGE"), text("PACKAGEDESCRIPTION")},
        {QStringLiteral("CANCELLED"), QStringLiteral("N")},
        {QStringLiteral("INVID"), text("INVID")},
        {QStringLiteral("GENERATEDBY"), userId},
    };
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = fitted(it.key(), it.value());
    return values;
}

// The written columns of a stored row as the save reads them now.
bool stillAsRead(const Query &stored, int row, const QVariantMap &asRead)
{
    // One differing column is enough to fail. A column missing from asRead compares as an invalid
    // value, so a newly written column must also be kept at load.
    for (const QString &column : medicineWrittenColumns()) {
        if (stored.value(row, column) != asRead.value(column))
            return false;
    }
    return true;
}

// Shared by frequencies and routes: `writable` is the query that inserts, `list` the one offered
// to the user, and `table` serves only to look up the width of NAME.
qint64 addNamedEntry(Tdm_1 &dm, const char *writable, const char *list, const QString &table, const QString &name, qint64 userId)
{
    Query &entry = dm.query(QLatin1String(writable));
    entry.openWhere(kNoEntry);
    entry.append();
    entry.setField(QStringLiteral("NAME"), cutToLength(name, Schema::textWidth(table, QStringLiteral("NAME"))));
    entry.setField(QStringLiteral("CREATEDBY"), userId);
    entry.setField(QStringLiteral("CREATEDDATETIME"), dm.serverTime());
    entry.setField(QStringLiteral("CANCELLED"), QStringLiteral("N"));
    entry.post();
    entry.applyUpdates();
    // The ID is not set by this function and is read back only once the entry has been applied.
    const qint64 id = entry.field(QStringLiteral("ID")).toLongLong();
    // Reopened after the insert so that the list can include the new entry.
    dm.query(QLatin1String(list)).openWhere(kNamedEntriesCondition);
    return id;
}

}  // namespace

const QStringList &medicineWrittenColumns()
{
    static const QStringList columns{
        QStringLiteral("DATEGENERATED"),
        QStringLiteral("GENERIC"),
        QStringLiteral("HOSPID"),
        QStringLiteral("QTY"),
        QStringLiteral("UNIT"),
        QStringLiteral("DOSSAGE"),
        QStringLiteral("COST"),
        QStringLiteral("FREQUENCYID"),
        QStringLiteral("ROUTEID"),
        QStringLiteral("FREQNAME"),
        QStringLiteral("ROUTENAME"),
        QStringLiteral("DRUGCODE"),
        QStringLiteral("DRUGDESCRIPTION"),
        QStringLiteral("STRENGTH"),
        QStringLiteral("FORM"),
        QStringLiteral("PACKAGE"),
        QStringLiteral("CANCELLED"),
        QStringLiteral("INVID"),
        QStringLiteral("GENERATEDBY"),
    };
    return columns;
}

MedicineSaveOutcome saveMedicineRecord(Tdm_1 &dm, qint64 admissionId, qint64 userId, const StoredMedicineLines &loaded)
{
    MedicineSaveOutcome outcome;
    const MemTable &drugs = dm.table(QStringLiteral("tb_Drugs"));
    if (!drugs.isOpen() || drugs.isEmpty()) {
        outcome.empty = true;
        return outcome;
    }
    // Begun before the stored rows are read, so the checks and the writes share one transaction.
    // An exception below leaves the function before the commit.
    Transaction transaction(dm.db_1());
    Query &stored = dm.query(QStringLiteral("qry_Drugs"));
    stored.openWhere(kLinesOfAdmission, {{QStringLiteral(":h"), double(admissionId)}});
    // Finds a line's row in the query by its ID, so lines may stand in tb_Drugs in another order
    // than in the database.
    QHash<qint64, int> storedRowOfId;
    for (int row = 0; row < stored.recordCount(); ++row)
        storedRowOfId.insert(stored.value(row, QStringLiteral("ID")).toLongLong(), row);

    // Every saved line is checked before anything is written: a line another workstation changed
    // or cancelled since it was loaded refuses the whole save.
    struct Write {
        int storedRow = -1;  // -1: a new line
        QVariantMap values;
    };
    std::vector<Write> writes;
    for (int row = 0; row < drugs.recordCount(); ++row) {
        // Tested before the drug code, so a line lacking both is still reported through
        // noCodeLines. A line that lacks only the drug code is passed over without a report.
        if (drugs.text(row, QStringLiteral("NOGENERIC")) == QLatin1String("Y")) {
            outcome.noCodeLines = true;
            continue;
        }
        if (drugs.text(row, QStringLiteral("DRUGCODE")).trimmed().isEmpty())
            continue;
        const QVariant id = drugs.value(row, QStringLiteral("ID"));
        // A line without an ID was never stored, so there is nothing to compare it with.
        if (id.isNull() || id.toString().isEmpty()) {
            writes.push_back(Write{-1, writtenValues(drugs, row, admissionId, userId, {})});
            continue;
        }
        // Four cases refuse the save: the line was not among those loaded, its row is gone, it is
        // cancelled, or a written column differs. If QTY was 10 at load and is 12 now, the
        // exception is thrown even when this user changed nothing.
        const auto asRead = loaded.constFind(id.toLongLong());
        const int storedRow = storedRowOfId.value(id.toLongLong(), -1);
        if (asRead == loaded.constEnd() || storedRow < 0 || !isLive(stored.value(storedRow, QStringLiteral("CANCELLED"))) ||
            !stillAsRead(stored, storedRow, *asRead))
            throw RecordChangedError();
        writes.push_back(Write{storedRow, writtenValues(drugs, row, admissionId, userId, *asRead)});
    }

    // Runs only after the loop above has accepted the lines, so a refusal leaves no half-edited
    // rows in the query.
    for (const Write &write : writes) {
        if (write.storedRow >= 0) {
            stored.moveTo(write.storedRow);
            stored.edit();
        } else {
            stored.append();
        }
        for (auto it = write.values.constBegin(); it != write.values.constEnd(); ++it)
            stored.setField(it.key(), it.value());
        stored.post();
    }
    // The update also finds its row still live and as read, whatever the server's types make of
    // date-times and amounts.
    stored.applyUpdates({QStringLiteral("CANCELLED"), QStringLiteral("DRUGCODE"), QStringLiteral("GENERIC"), QStringLiteral("DOSSAGE"),
                         QStringLiteral("INVID")});
    transaction.commit();
    // Counts the lines written, including updated ones whose values did not change; skipped lines
    // are not counted.
    outcome.stored = int(writes.size());
    return outcome;
}

void cancelMedicineLine(Tdm_1 &dm, qint64 lineId, qint64 userId)
{
    Query &line = dm.query(QStringLiteral("qry_Drugs"));
    // Read afresh by ID, so the decision rests on the row's present state and not on tb_Drugs. A
    // line that no longer exists is passed over silently.
    line.openWhere(kLineById, {{QStringLiteral(":id"), lineId}});
    // Cancelled already (by another workstation): its stamp stays whose it is.
    if (line.isEmpty() || line.text(QStringLiteral("CANCELLED")).trimmed() == QLatin1String("Y"))
        return;
    line.edit();
    line.setField(QStringLiteral("CANCELLED"), QStringLiteral("Y"));
    line.setField(QStringLiteral("CANCELLEDBY"), userId);
    line.setField(QStringLiteral("CANCELLEDDATETIME"), dm.serverTime());
    line.post();
    // CANCELLED is named so that the update also checks it, in case the line was cancelled after
    // it was read above.
    line.applyUpdates({QStringLiteral("CANCELLED")});
}

qint64 addFrequency(Tdm_1 &dm, const QString &name, qint64 userId)
{
    return addNamedEntry(dm, "qry_Freq", "brw_Frequency", QStringLiteral("INV_FREQUENCY"), name, userId);
}

qint64 addRoute(Tdm_1 &dm, const QString &name, qint64 userId)
{
    return addNamedEntry(dm, "qry_Route", "brw_Route", QStringLiteral("INV_ROUTE"), name, userId);
}

}  // namespace tav
