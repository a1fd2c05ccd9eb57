/*
 * Binds the editor's data sets by name to the queries and the one table of the data module.
 */
#include "editor/editordata.h"

#include "data/dm1.h"
#include "data/query.h"

namespace tav {

// The members are references, so each is bound here and stays on the same data set for the
// object's life.
EditorData::EditorData(Tdm_1 &module)
    : AdmissionData(module), brw_PFList(module.query(QStringLiteral("brw_PFList"))),
      tb_OrderType(module.table(QStringLiteral("tb_OrderType"))), brw_user1(module.query(QStringLiteral("brw_user1"))),
      brw_OrderAuthors(module.query(QStringLiteral("brw_OrderAuthors"))), brw_ST(module.query(QStringLiteral("brw_ST"))),
      brw_Frequency(module.query(QStringLiteral("brw_Frequency"))), brw_Route(module.query(QStringLiteral("brw_Route"))),
      brw_DrugCode(module.query(QStringLiteral("brw_DrugCode"))), brw_icdcode(module.query(QStringLiteral("brw_icdcode")))
{}

}  // namespace tav
