#include "medicines/medicinesave.h"

#include "data/conditions.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/loosevalues.h"
#include "data/transaction.h"
#include "data/typedtext.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <vector>

namespace tav {

namespace {

// Opens the query without existing entries, just to append a new one to it.
const QString kNoEntry = listedCondition({"qry_Freq", "qry_Route"}, QStringLiteral("WHERE ID = 0"));
// Cancelled rows are read too, and the save tests CANCELLED itself.
const QString kLinesOfAdmission = listedCondition({"qry_Drugs"}, QStringLiteral("WHERE HOSPID = :h"));
const QString kLineById = listedCondition({"qry_Drugs"}, QStringLiteral("WHERE ID = :id"));

const QString kDrugsTable = QStringLiteral("HIS_PHICDRUGS");

// The text as wide as its HIS_PHICDRUGS column allows; a column whose text had to be cut is
// added to `shortened`, once.
QVariant fitted(const QString &column, const QVariant &value, QStringList &shortened)
{
    const int width = Schema::textWidth(kDrugsTable, column);
    if (value.isNull() || width <= 0)
        return value;
    const QString text = value.toString();
    if (text.size() <= width)
        return text;
    if (!shortened.contains(column))
        shortened << column;
    return cutToLength(text, width);
}

bool isLive(const QVariant &cancelled)
{
    // Anything other than null or "N" counts as cancelled. Trimming allows for padding blanks.
    return cancelled.isNull() || cancelled.toString().trimmed() == QLatin1String("N");
}

// What a line writes to its stored row, by column; the columns its texts had to be cut to are
// added to `shortened`.
QVariantMap writtenValues(const DataSet &drugs, int row, qint64 admissionId, qint64 userId, const QVariantMap &storedAsRead,
                          QStringList &shortened)
{
    const auto text = [&](const char *field) {
        return drugs.value(row, QLatin1String(field));
    };
    const QString generatedText = drugs.text(row, QStringLiteral("DATEGENERATED"));
    QVariant generated;
    const QVariant storedGenerated = storedAsRead.value(QStringLiteral("DATEGENERATED"));
    // The line shows its time to the second; an unchanged text keeps the stored value as it was.
    if (!storedGenerated.isNull() && generationTimeText(storedGenerated.toDateTime()) == generatedText)
        generated = storedGenerated;
    else if (const QDateTime parsed = generationTimeFromText(generatedText); parsed.isValid())
        generated = parsed;
    const QVariant cost = text("COST");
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
        it.value() = fitted(it.key(), it.value(), shortened);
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

// Whether a saved line's values are those it was loaded with; who saves it is not one of them.
bool unchanged(const QVariantMap &values, const QVariantMap &asRead)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key() != QLatin1String("GENERATEDBY") && !isSameLooseValue(it.value(), asRead.value(it.key())))
            return false;
    }
    return true;
}

bool isSaved(const QVariant &id)
{
    return !id.isNull() && !id.toString().isEmpty();
}

// A line to write: an update of a saved line (its ID), or a new one.
struct Write {
    qint64 id = 0;  // 0: a new line
    QVariantMap values;
};

struct PlannedWrites {
    std::vector<Write> writes;
    bool noCodeLines = false;
    QStringList shortened;  // the columns a written line's text is cut to
};

// The lines of the working record the save stores: those with a drug code and a generic code,
// new or changed since they were loaded. A saved line whose loaded row is not known is written,
// so that the save's check refuses it.
PlannedWrites plannedWrites(const DataSet &drugs, qint64 admissionId, qint64 userId, const StoredMedicineLines &loaded)
{
    PlannedWrites planned;
    for (int row = 0; drugs.isOpen() && row < drugs.recordCount(); ++row) {
        if (drugs.text(row, QStringLiteral("NOGENERIC")) == QLatin1String("Y")) {
            planned.noCodeLines = true;
            continue;
        }
        if (drugs.text(row, QStringLiteral("DRUGCODE")).trimmed().isEmpty())
            continue;
        const QVariant id = drugs.value(row, QStringLiteral("ID"));
        QStringList shortened;
        if (!isSaved(id)) {
            planned.writes.push_back(Write{0, writtenValues(drugs, row, admissionId, userId, {}, shortened)});
        } else {
            const QVariantMap asRead = loaded.value(id.toLongLong());
            QVariantMap values = writtenValues(drugs, row, admissionId, userId, asRead, shortened);
            if (!asRead.isEmpty() && unchanged(values, asRead))
                continue;
            planned.writes.push_back(Write{id.toLongLong(), std::move(values)});
        }
        for (const QString &column : std::as_const(shortened)) {
            if (!planned.shortened.contains(column))
                planned.shortened << column;
        }
    }
    return planned;
}

void markCancelled(Query &line, qint64 userId, const QDateTime &now)
{
    line.edit();
    line.setField(QStringLiteral("CANCELLED"), QStringLiteral("Y"));
    line.setField(QStringLiteral("CANCELLEDBY"), userId);
    line.setField(QStringLiteral("CANCELLEDDATETIME"), now);
    line.post();
}

qint64 addNamedEntry(Tdm_1 &dm, Query &entry, Query &list, const QString &table, const QString &name, qint64 userId)
{
    entry.openWhere(kNoEntry);
    entry.append();
    entry.setField(QStringLiteral("NAME"), cutToLength(name, Schema::textWidth(table, QStringLiteral("NAME"))));
    entry.setField(QStringLiteral("CREATEDBY"), userId);
    entry.setField(QStringLiteral("CREATEDDATETIME"), dm.serverTime());
    entry.setField(QStringLiteral("CANCELLED"), QStringLiteral("N"));
    entry.post();
    entry.applyUpdates();
    const qint64 id = entry.field(QStringLiteral("ID")).toLongLong();
    list.openWhere(kNamedEntriesCondition);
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

bool medicineRecordChanged(const MedicineData &data, qint64 admissionId, const StoredMedicineLines &loaded)
{
    return !plannedWrites(data.tb_Drugs, admissionId, 0, loaded).writes.empty();
}

MedicineSaveOutcome saveMedicineRecord(MedicineData &data, qint64 admissionId, qint64 userId, const StoredMedicineLines &loaded,
                                       const QList<qint64> &cancelled)
{
    MedicineSaveOutcome outcome;
    Tdm_1 &dm = data.dm;
    const MemTable &drugs = data.tb_Drugs;
    if ((!drugs.isOpen() || drugs.isEmpty()) && cancelled.isEmpty()) {
        outcome.empty = true;
        return outcome;
    }
    const PlannedWrites planned = plannedWrites(drugs, admissionId, userId, loaded);
    outcome.noCodeLines = planned.noCodeLines;
    if (planned.writes.empty() && cancelled.isEmpty())
        return outcome;

    Transaction transaction(dm.db_1());
    if (data.summaryPostedAsStored(admissionId))
        throw MedicineRecordPostedError();
    Query &stored = data.qry_Drugs;
    stored.openWhere(kLinesOfAdmission, {{QStringLiteral(":h"), double(admissionId)}});
    QHash<qint64, int> storedRowOfId;
    QSet<qint64> itemsStoredMeanwhile;  // INVIDs of live lines stored since the record was loaded
    for (int row = 0; row < stored.recordCount(); ++row) {
        const qint64 id = stored.value(row, QStringLiteral("ID")).toLongLong();
        storedRowOfId.insert(id, row);
        const QVariant invId = stored.value(row, QStringLiteral("INVID"));
        if (!invId.isNull() && isLive(stored.value(row, QStringLiteral("CANCELLED"))) && !loaded.contains(id))
            itemsStoredMeanwhile.insert(invId.toLongLong());
    }
    const auto liveRow = [&](qint64 id) {
        const int row = storedRowOfId.value(id, -1);
        if (row < 0 || !isLive(stored.value(row, QStringLiteral("CANCELLED"))))
            throw RecordChangedError();
        return row;
    };

    // Everything is checked before anything is written: a saved line another workstation changed
    // or cancelled since it was loaded, or an item whose generated line another workstation
    // stored meanwhile, refuses the whole save.
    for (const Write &write : planned.writes) {
        if (write.id == 0) {
            const QVariant invId = write.values.value(QStringLiteral("INVID"));
            if (!invId.isNull() && itemsStoredMeanwhile.contains(invId.toLongLong()))
                throw MedicineRecordGeneratedElsewhereError();
            continue;
        }
        const auto asRead = loaded.constFind(write.id);
        if (asRead == loaded.constEnd() || !stillAsRead(stored, liveRow(write.id), *asRead))
            throw RecordChangedError();
    }
    for (const qint64 id : cancelled)
        liveRow(id);

    for (const Write &write : planned.writes) {
        if (write.id != 0) {
            stored.moveTo(storedRowOfId.value(write.id));
            stored.edit();
        } else {
            stored.append();
        }
        for (auto it = write.values.constBegin(); it != write.values.constEnd(); ++it)
            stored.setField(it.key(), it.value());
        stored.post();
    }
    const QDateTime now = cancelled.isEmpty() ? QDateTime() : dm.serverTime();
    for (const qint64 id : cancelled) {
        stored.moveTo(storedRowOfId.value(id));
        markCancelled(stored, userId, now);
    }
    // The update also finds its row still live and as read, whatever the server's types make of
    // date-times and amounts.
    stored.applyUpdates({QStringLiteral("CANCELLED"), QStringLiteral("DRUGCODE"), QStringLiteral("GENERIC"), QStringLiteral("DOSSAGE"),
                         QStringLiteral("INVID")});
    transaction.commit();
    outcome.stored = int(planned.writes.size());
    outcome.cancelled = int(cancelled.size());
    outcome.shortened = planned.shortened;
    return outcome;
}

void cancelMedicineLine(MedicineData &data, qint64 admissionId, qint64 lineId, qint64 userId)
{
    Tdm_1 &dm = data.dm;
    Transaction transaction(dm.db_1());
    if (data.summaryPostedAsStored(admissionId))
        throw MedicineRecordPostedError();
    Query &line = data.qry_Drugs;
    line.openWhere(kLineById, {{QStringLiteral(":id"), lineId}});
    // Cancelled or deleted already (by another workstation): its stamp stays whose it is.
    if (line.isEmpty() || !isLive(line.field(QStringLiteral("CANCELLED"))))
        throw RecordChangedError();
    markCancelled(line, userId, dm.serverTime());
    line.applyUpdates({QStringLiteral("CANCELLED")});
    transaction.commit();
}

qint64 addFrequency(MedicineData &data, const QString &name, qint64 userId)
{
    return addNamedEntry(data.dm, data.qry_Freq, data.brw_Frequency, QStringLiteral("INV_FREQUENCY"), name, userId);
}

qint64 addRoute(MedicineData &data, const QString &name, qint64 userId)
{
    return addNamedEntry(data.dm, data.qry_Route, data.brw_Route, QStringLiteral("INV_ROUTE"), name, userId);
}

}  // namespace tav
