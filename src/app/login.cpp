#include "app/login.h"

#include "app/listdata.h"
#include "data/conditions.h"
#include "data/dberror.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/session.h"
#include "users/useraccounts.h"

namespace tav {

namespace {

const QString kActiveAccountWithCredentials = listedCondition(
    {"brw_User"},
    QStringLiteral("where USERADMIN.LOGINNAME = :login and USERADMIN.LOGINPASSWORD = :password and USERADMIN.Cancelled = 'N'"));
const QString kAccountWithCredentials =
    listedCondition({"qry_User"}, QStringLiteral("where LOGINNAME = :login and LOGINPASSWORD = :password"));

}  // namespace

std::optional<Account> findAccount(ListData &data, const QString &loginName, const QString &password)
{
    Query &users = data.brw_User;
    users.openWhere(kActiveAccountWithCredentials, {{QStringLiteral(":login"), loginName}, {QStringLiteral(":password"), password}});
    if (users.isEmpty())
        return std::nullopt;
    users.first();
    Account account;
    account.id = users.field(QStringLiteral("ID")).toLongLong();
    account.name = users.text(QStringLiteral("NAME"));
    account.pharmacyAccess = isGranted(users.field(QStringLiteral("PHARMACYACCESS")));
    account.administrator = isGranted(users.field(QStringLiteral("ADMINISTRATOR")));
    account.unpostRight = isGranted(users.field(QStringLiteral("UNPOSTTAV")));
    return account;
}

std::optional<Account> logIn(ListData &data, const QString &loginName, const QString &password)
{
    Session &session = data.session;
    session.pharmacyLoc = false;
    const std::optional<Account> account = findAccount(data, loginName, password);
    if (!account)
        return account;
    MemTable &tempId = data.tb_TempID;
    tempId.emptyTable();
    tempId.append();
    tempId.setField(QStringLiteral("ID"), account->id);
    tempId.setField(QStringLiteral("TYPE"), QStringLiteral("D"));
    tempId.post();
    session.userid = account->id;
    session.username = account->name;
    session.pharmacyLoc = account->pharmacyAccess;
    session.postCF4 = account->unpostRight;
    session.administrator = account->administrator;
    return account;
}

bool findAccountForPasswordChange(ListData &data, const QString &loginName, const QString &password)
{
    Query &users = data.qry_User;
    users.openWhere(kAccountWithCredentials, {{QStringLiteral(":login"), loginName}, {QStringLiteral(":password"), password}});
    return !users.isEmpty();
}

void storeNewPassword(ListData &data, const QString &newPassword)
{
    Query &users = data.qry_User;
    users.edit();
    users.setField(QStringLiteral("LOGINPASSWORD"), newPassword);
    users.post();
    try {
        users.applyUpdates({QStringLiteral("LOGINPASSWORD")});
    } catch (const DbError &) {
        users.close();  // the account is read again for the next change
        throw;
    }
}

}  // namespace tav
