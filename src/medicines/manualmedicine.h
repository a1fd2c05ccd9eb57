#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tav {

class DataSet;
struct MedicineData;

// A medicine the ward adds by hand to the admission's record, picked from the hospital's
// medicine library or first created there.

// The code of a medicine created by hand: the first five characters of the name as typed (blanks
// included), upper-cased, and the number at least five digits wide: PARAC00000.
QString manualMedicineCode(const QString &typed, qint64 number);

// Reopens what the manual-medicine window lists: the medicine library and its code tables, the
// named frequencies and routes, and the pharmacy's live prices.
void openMedicineLibrary(MedicineData &data);

// Creates a library medicine (ISMANUAL "Y") named after the trimmed text, under the manual code
// numbered by the count of manual medicines; a code another medicine holds by then is passed over
// for the next number. Reopens brw_Medicine; returns the code.
QString addManualMedicine(MedicineData &data, const QString &typed);

// What choosing a library medicine fills in: the generic's description (empty when the library
// names none), the codes of its salt, strength, form, unit and package (empty when it has none)
// and its price in the pharmacy (null when the pharmacy has none).
struct MedicineChoice {
    QString generic;
    QString saltCode;
    QString strengthCode;
    QString formCode;
    QString unitCode;
    QString packageCode;
    QVariant cost;
};
// Nothing when the code is not in brw_Medicine.
std::optional<MedicineChoice> medicineChoice(const MedicineData &data, const QString &drugCode);

// The line the window holds when "&Save" is clicked: its bound fields, and the texts its code
// drop-downs show (empty when they show none).
struct ManualMedicineLine {
    QVariant drugCode;
    QVariant quantity;
    QVariant cost;
    QVariant frequency;
    QVariant route;
    QVariant generic;
    QString strength;
    QString form;
    QString unit;
    QString package;
};

enum class ManualLineCheck { Ready, NoQuantity, NoCost, NoMedicine, AlreadyListed };
// Whether the line may be stored: a quantity and a cost above zero, a medicine chosen, and no line
// of the working record `drugs` (tb_Drugs) with its drug code.
ManualLineCheck checkManualLine(const ManualMedicineLine &line, const DataSet &drugs);
// The warning for a line that may not be stored.
QString manualLineMessage(ManualLineCheck check);

struct ManualStoreOutcome {
    bool stored = false;    // false: the admission's stored record holds the medicine already
    QStringList shortened;  // the fields whose text was cut to its column
};
// Stores the line as a new HIS_PHICDRUGS row of the admission (through qry_Drugs), relying on the
// stored record not holding the medicine already (another workstation may have added it).
ManualStoreOutcome storeManualMedicine(MedicineData &data, qint64 admissionId, const ManualMedicineLine &line);

// What "&Save" of the manual-medicine window came to: the working record's changed lines are
// stored first (the reload that shows the new line would drop them), then the line.
struct ManualSaveResult {
    bool recordSavedFirst = false;              // the working record's changes were stored first
    std::optional<ManualStoreOutcome> outcome;  // nothing: a save failed, and the user was told
};

}  // namespace tav
