#include "calculatedfields.h"

#include "app/listdata.h"
#include "app/patientlist.h"
#include "data/dm1.h"
#include "editor/companionfields.h"
#include "medicines/medicinerecord.h"
#include "printing/printfields.h"
#include "users/useraccounts.h"
#include "users/userdata.h"

namespace tav {

void installFeatures(Tdm_1 &dm)
{
    installPatientListCalculations(ListData(dm));
    installPrintCalculations(dm);
    installCompanionCalculations(dm);
    installMedicineDisplayFields(dm.table(QStringLiteral("tb_Drugs")));
    installUserCalculations(UserData(dm));
}

}  // namespace tav
