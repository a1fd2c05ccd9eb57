#include "data/dm1.h"

#include "app/patientlist.h"
#include "medicines/medicinerecord.h"
#include "printing/printfields.h"

namespace tav {

Tdm_1::Tdm_1() : m_db(QStringLiteral("dm_1.db_1")), m_datasets(DatasetDefinition::Owner::DataModule, m_db)
{
    // The calculated fields are the rules of the parts that read them.
    installPatientListCalculations(query(QStringLiteral("brw_IpdList")), nullptr);
    installPrintCalculations(*this);
    installMedicineDisplayFields(table(QStringLiteral("tb_Drugs")));
}

QDateTime Tdm_1::serverTime() const
{
    Query &now = query(QStringLiteral("brw_ServerDateTime"));
    now.refresh();
    return now.isEmpty() ? QDateTime() : now.field(QStringLiteral("NOW")).toDateTime();
}

}  // namespace tav
