#include "data/dm1.h"
#include "data/query.h"
#include "support/testdatabase.h"
#include "users/useraccounts.h"
#include "users/userdata.h"

#include <gtest/gtest.h>

namespace {

// A login name names one account on any server: the hospital's compares it case-blind and
// without its trailing blanks, so the program refuses a name that differs from another
// account's only so, on SQLite too. The login box types upper case; older rows may not be.
TEST(LoginNames, ANameDifferingOnlyInCaseOrTrailingBlanksIsAnotherAccountsOnEitherServer)
{
    tav::test::TestDatabase db;
    db.direct().execute(
        "INSERT INTO USERADMIN (LOGINNAME, LOGINPASSWORD, NAME, CANCELLED) VALUES ('wardnurse', 'pw', 'LEGACY NURSE', 'N'), "
        "('OLDDOC ', 'pw', 'FORMER DOCTOR', 'Y')");
    tav::Tdm_1 dm;
    dm.connect(db.settings());
    tav::UserData data(dm);
    tav::openUserList(data);
    const struct {
        const char *typed;
        bool taken;
    } cases[] = {
        {"WARDNURSE", true}, {"wardnurse", true}, {"WardNurse ", true}, {"OLDDOC", true}, {"olddoc", true}, {"WARDNURSE2", false},
    };
    for (const auto &c : cases) {
        const qint64 before = db.scalar("SELECT COUNT(*) FROM USERADMIN").toLongLong();
        data.qry_User.append();
        data.qry_User.setField("LOGINNAME", c.typed);
        data.qry_User.setField("LOGINPASSWORD", "pw");
        data.qry_User.setField("NAME", "NEW ACCOUNT");
        if (c.taken) {
            EXPECT_THROW(tav::storeAccount(data), tav::LoginNameTakenError) << c.typed;
        } else {
            EXPECT_NO_THROW(tav::storeAccount(data)) << c.typed;
        }
        tav::openUserList(data);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM USERADMIN").toLongLong(), before + (c.taken ? 0 : 1)) << c.typed;
    }
}

}  // namespace
