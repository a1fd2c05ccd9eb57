#include "app/login.h"

#include "app/listdata.h"
#include "data/conditions.h"
#include "data/dberror.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/session.h"
#include "data/transaction.h"
#include "users/useraccounts.h"

namespace tav {

namespace {

// The accounts are read by login name only and the credentials compared here: SQL Server, as the
// hospital sets it up, compares text case-blind and ignores trailing blanks, so a password
// compared in SQL would open an account with "SANTOS" or "santos " as well as "santos".
const QString kActiveAccountsNamed =
    listedCondition({"brw_User"}, QStringLiteral("where USERADMIN.LOGINNAME = :login and USERADMIN.Cancelled = 'N'"));
const QString kAccountsNamed = listedCondition({"qry_User"}, QStringLiteral("where LOGINNAME = :login"));
const QString kAccountById = listedCondition({"qry_User"}, QStringLiteral("where ID = :id"));

const QString kLoginName = QStringLiteral("LOGINNAME");
const QString kPassword = QStringLiteral("LOGINPASSWORD");

bool isExactly(const QVariant &stored, const QString &typed)
{
    return !stored.isNull() && stored.toString() == typed;
}

// Makes current the first account whose login name and password are exactly these, case and
// blanks counting; false when none is. A case-blind server's read by "wardnurse" also returns
// "WARDNURSE".
bool moveToCredentials(DataSet &accounts, const QString &loginName, const QString &password)
{
    for (int row = 0; row < accounts.recordCount(); ++row) {
        if (isExactly(accounts.value(row, kLoginName), loginName) && isExactly(accounts.value(row, kPassword), password)) {
            accounts.moveTo(row);
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Account> findAccount(ListData &data, const QString &loginName, const QString &password)
{
    Query &users = data.brw_User;
    users.openWhere(kActiveAccountsNamed, {{QStringLiteral(":login"), loginName}});
    if (!moveToCredentials(users, loginName, password))
        return std::nullopt;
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
    users.openWhere(kAccountsNamed, {{QStringLiteral(":login"), loginName}});
    if (moveToCredentials(users, loginName, password))
        return true;
    users.close();  // nothing is held for a change
    return false;
}

void storeNewPassword(ListData &data, const QString &newPassword)
{
    Query &account = data.qry_User;
    const QVariant id = account.field(QStringLiteral("ID"));
    const QString oldPassword = account.text(kPassword);
    try {
        Transaction transaction(data.db_1);
        // Read again inside the write's transaction and compared here, exactly: the server's own
        // comparison in the UPDATE would take a password changed meanwhile to "NURSE" for "nurse".
        account.openWhere(kAccountById, {{QStringLiteral(":id"), id}});
        if (account.isEmpty() || !isExactly(account.field(kPassword), oldPassword))
            throw RecordChangedError();
        account.edit();
        account.setField(kPassword, newPassword);
        account.post();
        account.applyUpdates({kPassword});
        transaction.commit();
    } catch (const DbError &) {
        account.close();  // the account is read again for the next change
        throw;
    }
}

}  // namespace tav
