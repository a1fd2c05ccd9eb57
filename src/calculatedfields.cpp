#include "calculatedfields.h"

#include "admission/admissiondata.h"
#include "app/listdata.h"
#include "app/patientlist.h"
#include "data/dm1.h"
#include "editor/companionfields.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "printing/printfields.h"
#include "users/useraccounts.h"
#include "users/userdata.h"

namespace tav {

void installFeatures(Tdm_1 &dm)
{
    installPatientListCalculations(dm.holder<ListData>());
    installPrintCalculations(dm);
    installCompanionCalculations(dm.holder<AdmissionData>());
    installMedicineDisplayFields(dm.holder<MedicineData>().tb_Drugs);
    installUserCalculations(dm.holder<UserData>());
}

}  // namespace tav
