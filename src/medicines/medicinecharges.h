#pragma once

#include <QVariant>

namespace tav {

struct MedicineData;

// Fills tb_Charges with what the pharmacy charged the admission for one inventory item: every
// line of its sales and returns that are not cancelled, whatever their kind of sale, sales
// before returns. A return counts against the sales: its quantity is negated (its price and
// amount stay as read). False, with nothing listed, when the item has no sale on the admission
// (a line added by hand has no item).
bool loadMedicineCharges(MedicineData &data, qint64 admissionId, const QVariant &invId);

// The sums under the list, net of the returns: the quantity kept and the amount charged for it.
struct ChargeSums {
    double quantity = 0;
    double amount = 0;
};
ChargeSums chargeSums(const MedicineData &data);

}  // namespace tav
