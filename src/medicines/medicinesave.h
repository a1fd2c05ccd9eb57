#pragma once

#include "data/conditions.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

namespace tav {

class Tdm_1;

// The stored rows of the admission's saved lines as they were loaded, by ID: a save relies on
// them, so that a line another workstation changed or cancelled meanwhile is not overwritten.
using StoredMedicineLines = QHash<qint64, QVariantMap>;

// The HIS_PHICDRUGS columns a save writes, the ones StoredMedicineLines keeps of each line.
const QStringList &medicineWrittenColumns();

struct MedicineSaveOutcome {
    bool empty = false;        // tb_Drugs held no line: nothing was stored
    bool noCodeLines = false;  // some lines have no generic code and were left out
    int stored = 0;            // lines inserted or updated
};

// Stores the working record's lines that have a drug code and a generic code, in one
// transaction: new lines are inserted, saved ones updated by their ID. Throws RecordChangedError
// ("changed or deleted by another user") or DbError with nothing stored and tb_Drugs untouched.
// tb_Drugs is left as it was after a save too: the caller reloads the record, which gives the new
// lines their IDs and the stored rows the next save relies on.
MedicineSaveOutcome saveMedicineRecord(Tdm_1 &dm, qint64 admissionId, qint64 userId, const StoredMedicineLines &loaded);

// Marks a saved line cancelled, with the user and the server's time.
void cancelMedicineLine(Tdm_1 &dm, qint64 lineId, qint64 userId);

// The frequencies and routes the lists offer: live, and with a name.
inline const QString kNamedEntriesCondition =
    listedCondition({"brw_Frequency", "brw_Route"}, QStringLiteral("WHERE CANCELLED = 'N' AND (NAME IS NOT NULL AND  NAME <> '')"));

// Adds a frequency (qry_Freq) or route (qry_Route) with its creation stamp and reopens its list
// (brw_Frequency, brw_Route); returns the new entry's ID.
qint64 addFrequency(Tdm_1 &dm, const QString &name, qint64 userId);
qint64 addRoute(Tdm_1 &dm, const QString &name, qint64 userId);

}  // namespace tav
