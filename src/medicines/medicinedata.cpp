/*
 * Resolves the data sets of the medicine features by name and keeps them as references, so the
 * data module must outlive the record built here. All but three are the module's shared instances,
 * which means that reopening one changes what its other users see. The three taken through
 * ownQuery carry a feature name that keeps their rows apart.
 */
#include "medicines/medicinedata.h"

#include "data/dm1.h"

namespace tav {

namespace {

// The features with instances of their own: the generation reads its user's account through them
// (once as the generator of earlier lines, once as the account), the manual-medicine window holds
// its line in one.
const QString kGeneration = QStringLiteral("generation");
// This and the name above both go with brw_user1; two names let the generation hold two results of
// that one query under different conditions.
const QString kGenerationGenerator = QStringLiteral("generation generator");
// Sharing qry_Drugs instead would lose the line being typed as soon as a save reopened it.
const QString kManualMedicineWindow = QStringLiteral("manual medicine window");

}  // namespace

// Members are initialised in the header's declaration order, so keep this list in the same order.
// The callback may be empty for a reader, but saveMedicineRecord and cancelMedicineLine call it
// untested, and an empty std::function throws when called.
MedicineData::MedicineData(Tdm_1 &module, std::function<bool(qint64)> postedAsStored)
    : dm(module), summaryPostedAsStored(std::move(postedAsStored)), tb_Drugs(module.table(QStringLiteral("tb_Drugs"))),
      tb_Charges(module.table(QStringLiteral("tb_Charges"))), qry_Drugs(module.query(QStringLiteral("qry_Drugs"))),
      brw_Drugs(module.query(QStringLiteral("brw_Drugs"))), brw_userdrugs(module.query(QStringLiteral("brw_userdrugs"))),
      meds_Drugs(module.ownQuery(QStringLiteral("qry_Drugs"), kManualMedicineWindow)), brw_Items(module.query(QStringLiteral("brw_Items"))),
      brw_ReturnItems(module.query(QStringLiteral("brw_ReturnItems"))), brw_RetNoGeneric(module.query(QStringLiteral("brw_RetNoGeneric"))),
      brw_NoGeneric(module.query(QStringLiteral("brw_NoGeneric"))), brw_phicdrugs(module.query(QStringLiteral("brw_phicdrugs"))),
      brw_ServerDateTime(module.query(QStringLiteral("brw_ServerDateTime"))),
      generation_generator(module.ownQuery(QStringLiteral("brw_user1"), kGenerationGenerator)),
      generation_user1(module.ownQuery(QStringLiteral("brw_user1"), kGeneration)),
      brw_Frequency(module.query(QStringLiteral("brw_Frequency"))), brw_Route(module.query(QStringLiteral("brw_Route"))),
      qry_Freq(module.query(QStringLiteral("qry_Freq"))), qry_Route(module.query(QStringLiteral("qry_Route"))),
      brw_Medicine(module.query(QStringLiteral("brw_Medicine"))), brw_Generic(module.query(QStringLiteral("brw_Generic"))),
      brw_Salt(module.query(QStringLiteral("brw_Salt"))), brw_Strength(module.query(QStringLiteral("brw_Strength"))),
      brw_Form(module.query(QStringLiteral("brw_Form"))), brw_Unit(module.query(QStringLiteral("brw_Unit"))),
      brw_Package(module.query(QStringLiteral("brw_Package"))), brw_Cost(module.query(QStringLiteral("brw_Cost"))),
      brw_MaxCode(module.query(QStringLiteral("brw_MaxCode"))), qry_Medicine(module.query(QStringLiteral("qry_Medicine"))),
      brw_Charges(module.query(QStringLiteral("brw_Charges"))), brw_Return(module.query(QStringLiteral("brw_Return")))
{}

}  // namespace tav
