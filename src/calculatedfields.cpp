/*
 * Calls each subsystem's installer on one data module; four work on the whole module, while the
 * medicine fields go to its table tb_Drugs alone.
 */
#include "calculatedfields.h"

#include "app/patientlist.h"
#include "data/dm1.h"
#include "editor/companionfields.h"
#include "medicines/medicinerecord.h"
#include "printing/printfields.h"
#include "users/useraccounts.h"

namespace tav {

void installFeatures(Tdm_1 &dm)
{
    installPatientListCalculations(dm);
    installPrintCalculations(dm);
    installCompanionCalculations(dm);
    installMedicineDisplayFields(dm.table(QStringLiteral("tb_Drugs")));
    installUserCalculations(dm);
}

}  // namespace tav
