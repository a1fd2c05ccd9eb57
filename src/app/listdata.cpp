/*
 * Binds each reference of ListData to the object the data module returns for that name, so code
 * holding a ListData works on the module's own data sets and session, not on copies.
 */
#include "app/listdata.h"

#include "data/dm1.h"

namespace tav {

ListData::ListData(Tdm_1 &dm)
    : db_1(dm.db_1()), session(dm.session()), brw_IpdList(dm.query(QStringLiteral("brw_IpdList"))),
      brw_CF4States(dm.query(QStringLiteral("brw_CF4States"))), tb_TempID(dm.table(QStringLiteral("tb_TempID"))),
      qry_RFA(dm.query(QStringLiteral("qry_RFA"))), qry_PatRec(dm.query(QStringLiteral("qry_PatRec"))),
      brw_User(dm.query(QStringLiteral("brw_User"))), qry_User(dm.ownQuery(QStringLiteral("qry_User"), QStringLiteral("password change"))),
      brw_CompanyInfo(dm.query(QStringLiteral("brw_CompanyInfo")))
{}

}  // namespace tav
