#pragma once

#include "data/conditions.h"
#include "data/dberror.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace tav {

struct MedicineData;

// The stored rows of the admission's saved lines as they were loaded, by ID: a save relies on
// them, so that a line another workstation changed or cancelled meanwhile is not overwritten.
using StoredMedicineLines = QHash<qint64, QVariantMap>;

// The HIS_PHICDRUGS columns a save writes, the ones StoredMedicineLines keeps of each line.
const QStringList &medicineWrittenColumns();

// Whether a save of the medicine record tells the user what it did or found (the editor's Save
// button, the page's own button) or saves silently (closing the editor, posting).
enum class MedicineSaveMessages { Shown, Silent };

struct MedicineSaveOutcome {
    bool empty = false;        // tb_Drugs held no line and none was to be cancelled: nothing was stored
    bool noCodeLines = false;  // some lines have no generic code and were left out
    int stored = 0;            // lines inserted or updated
    int cancelled = 0;         // saved lines cancelled
    QStringList shortened;     // the HIS_PHICDRUGS columns a stored line's text was cut to
};

// The CF4 of the admission was posted since the record was read: its medicine record no longer
// changes.
class MedicineRecordPostedError : public DbError {
public:
    MedicineRecordPostedError() : DbError(QStringLiteral("The clinical summary was posted at another workstation.")) {}
};

// Another workstation stored generated lines of an item this save would add again.
class MedicineRecordGeneratedElsewhereError : public DbError {
public:
    MedicineRecordGeneratedElsewhereError() : DbError(QStringLiteral("The medicine record was generated at another workstation.")) {}
};

// Whether the working record holds a line the save would store: a new one, or a saved one with a
// value other than the one loaded.
bool medicineRecordChanged(const MedicineData &data, qint64 admissionId, const StoredMedicineLines &loaded);

// Stores, in one transaction, the working record's lines that have a drug code and a generic code
// and whose values changed: new lines are inserted, saved ones updated by their ID; the saved
// lines in `cancelled` (taken out of the list by a generation) are cancelled as a deletion does.
// A save with nothing to store writes nothing. A save that writes checks first, in its
// transaction, that the CF4 is still unposted (MedicineRecordPostedError), that no new generated
// line has a live line of its item stored meanwhile (MedicineRecordGeneratedElsewhereError), and
// that its saved lines are still as loaded (RecordChangedError, "changed or deleted by another
// user"); on any error, DbError included, nothing is stored and tb_Drugs is untouched.
// tb_Drugs is left as it was after a save too: the caller reloads the record, which gives the new
// lines their IDs and the stored rows the next save relies on.
MedicineSaveOutcome saveMedicineRecord(MedicineData &data, qint64 admissionId, qint64 userId, const StoredMedicineLines &loaded,
                                       const QList<qint64> &cancelled = {});

// Marks a saved line of the admission cancelled, with the user and the server's time, while the
// CF4 is unposted (MedicineRecordPostedError) and the line still live (RecordChangedError: it
// was cancelled or deleted at another workstation, and keeps who did it and when).
void cancelMedicineLine(MedicineData &data, qint64 admissionId, qint64 lineId, qint64 userId);

// The frequencies and routes the lists offer: live, and with a name. A name of blanks is none, on
// SQLite as on the hospital's server, which ignores trailing blanks when it compares.
inline const QString kNamedEntriesCondition =
    listedCondition({"brw_Frequency", "brw_Route"}, QStringLiteral("WHERE CANCELLED = 'N' AND (NAME IS NOT NULL AND RTRIM(NAME) <> '')"));

// Adds a frequency (qry_Freq) or route (qry_Route) with its creation stamp and reopens its list
// (brw_Frequency, brw_Route); returns the new entry's ID.
qint64 addFrequency(MedicineData &data, const QString &name, qint64 userId);
qint64 addRoute(MedicineData &data, const QString &name, qint64 userId);

}  // namespace tav
