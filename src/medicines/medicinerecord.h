#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace tav {

class DataSet;
struct MedicineData;

// The display fields of the working medicine record tb_Drugs: DQTY, TOTALCOST and DOSAGEDESC.
void installMedicineDisplayFields(DataSet &drugs);

// A quantity as plain number text: 10, 2.5.
QString plainNumber(double value);
// An amount rounded to whole centavos, as the hospital's money columns keep it.
double centavos(double amount);
// An amount with thousands separators and two decimals: 1,250.00.
QString amountText(double value);
// "10 TABLET(s)"
QString quantityWithForm(double quantity, const QString &form);
// "Php 1,250.00 (P125.00 X 10 TABLET(S))"
QString costLine(double total, double cost, double quantity, const QString &form);
// "10 TABLET(S), 500 MG TABLET(S), TID, ORAL"
QString dosageDescription(double quantity, const QString &form, const QString &dosage, const QString &frequency, const QString &route);

struct SavedMedicineRecord {
    int rows = 0;
    QDateTime lastGenerated;                 // the earliest generation time of the admission's lines; invalid for none
    QHash<qint64, QVariantMap> storedLines;  // each loaded line's stored row, by ID, for the next save
};

// A line's generation time as tb_Drugs keeps it, "03/07/2021 02:05:09 PM", and back; a text that is
// empty or not of that form reads as an invalid date-time.
QString generationTimeText(const QDateTime &generated);
QDateTime generationTimeFromText(const QString &text);

// "Last Date and Time of Generation: 03/07/2021 02:05 PM"; empty for none.
QString lastGenerationText(const QDateTime &lastGenerated);

// The name of an active account (USERADMIN.CANCELLED 'N') as the caller has it read already, or
// none when the caller does not know the account or knows it is not active.
using ActiveAccountName = std::function<std::optional<QString>(qint64 accountId)>;

// Loads the admission's saved medicine record (its live HIS_PHICDRUGS rows, in ID order) into
// tb_Drugs, which it empties first; each line shows the name of the (active) user who generated
// it, and its stored columns as read are kept for the next save. The names come from
// `activeAccountName` where it knows every generator of the lines, otherwise from the lines joined
// with the accounts; the first generation's time comes from the lines read.
// `progress` hears each row loaded (row, of).
SavedMedicineRecord loadSavedMedicineRecord(MedicineData &data, qint64 admissionId, const ActiveAccountName &activeAccountName = {},
                                            const std::function<void(int, int)> &progress = {});

}  // namespace tav
