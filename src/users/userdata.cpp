#include "users/userdata.h"

#include "data/dm1.h"

namespace tav {

UserData::UserData(Tdm_1 &module)
    : dm(module), session(module.session()), qry_User(module.query(QStringLiteral("qry_User"))),
      brw_Physicians(module.query(QStringLiteral("brw_Physicians"))), brw_LoginName(module.query(QStringLiteral("brw_LoginName")))
{}

}  // namespace tav
