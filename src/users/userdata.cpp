/*
 * Resolves the session and queries once and keeps only references, so the module must outlive this
 * object.
 */
#include "users/userdata.h"

#include "data/dm1.h"

namespace tav {

UserData::UserData(Tdm_1 &module)
    : dm(module), session(module.session()), qry_User(module.ownQuery(QStringLiteral("qry_User"), QStringLiteral("user list"))),
      brw_Physicians(module.query(QStringLiteral("brw_Physicians"))), brw_LoginName(module.query(QStringLiteral("brw_LoginName")))
{}

}  // namespace tav
