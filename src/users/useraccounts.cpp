#include "users/useraccounts.h"

#include "data/conditions.h"
#include "data/dm1.h"
#include "data/query.h"
#include "data/transaction.h"
#include "users/userdata.h"

namespace tav {

namespace {

const QString kOtherHoldersOfLoginName =
    listedCondition({"brw_LoginName"}, QStringLiteral("WHERE ID <> :id AND UPPER(RTRIM(LOGINNAME)) = UPPER(RTRIM(:login))"));
const QString kActiveAccountsNamed = listedCondition({"qry_User"}, QStringLiteral("WHERE NAME LIKE :search AND CANCELLED = 'N'"));

const QString kLoginName = QStringLiteral("LOGINNAME");
const QString kActiveOnly = listedCondition({"qry_User", "brw_Physicians"}, QStringLiteral("WHERE CANCELLED = 'N'"));

// What an edit relies on: the account as the credentials window showed it, neither changed (its
// owner's new password included) nor cancelled since it was read.
const QStringList kAccountAsShown = {kLoginName,
                                     QStringLiteral("LOGINPASSWORD"),
                                     QStringLiteral("NAME"),
                                     QStringLiteral("PFID"),
                                     QStringLiteral("PHARMACYACCESS"),
                                     QStringLiteral("UNPOSTTAV"),
                                     QStringLiteral("CANCELLED"),
                                     QStringLiteral("UPDATEDDATETIME")};

// Whether an account other than `id` holds the login name, cancelled or not. Blanks at the end
// and the case of the letters do not tell two login names apart: the server may ignore either.
bool loginNameTaken(UserData &data, qint64 id, const QVariant &loginName)
{
    Query &holders = data.brw_LoginName;
    holders.openWhere(kOtherHoldersOfLoginName, {{QStringLiteral(":id"), id}, {QStringLiteral(":login"), loginName}});
    return !holders.isEmpty();
}

}  // namespace

bool isGranted(const QVariant &flag)
{
    return flag.toString() == QLatin1String("Y");
}

bool isDoctor(const QVariant &pfid)
{
    return !pfid.isNull() && pfid.toLongLong() >= 1;
}

bool endsInBlank(const QString &password)
{
    return password.endsWith(QLatin1Char(' '));
}

void installUserCalculations(const UserData &data)
{
    data.qry_User.setCalculation(QStringLiteral("ISDOCTOR"),
                                 [](const DataSet &accounts, int row) { return isDoctor(accounts.value(row, QStringLiteral("PFID"))); });
}

void openUserList(UserData &data)
{
    data.qry_User.openWhere(kActiveOnly);
    data.brw_Physicians.openWhere(kActiveOnly);
}

void requeryUsers(UserData &data, const QString &searchText)
{
    data.qry_User.openWhere(kActiveAccountsNamed, {{QStringLiteral(":search"), QLatin1Char('%') + searchText + QLatin1Char('%')}});
}

qint64 storeAccount(UserData &data)
{
    Query &accounts = data.qry_User;
    const bool adding = accounts.field(QStringLiteral("ID")).isNull();
    const qint64 user = data.session.userid;
    Transaction transaction(data.dm.db_1());
    const QDateTime now = data.dm.serverTime();
    accounts.edit();
    if (adding) {
        accounts.setField(QStringLiteral("CREATEDBY"), user);
        accounts.setField(QStringLiteral("CREATEDDATETIME"), now);
        accounts.setField(QStringLiteral("CANCELLED"), QStringLiteral("N"));
    } else {
        accounts.setField(QStringLiteral("UPDATEDBY"), user);
        accounts.setField(QStringLiteral("UPDATEDDATETIME"), now);
    }
    accounts.post();
    const QVariant loginName = accounts.field(kLoginName);
    const bool loginNameChanged = adding || accounts.originalField(kLoginName).toString() != loginName.toString();
    accounts.applyUpdates(adding ? QStringList() : kAccountAsShown);
    const qint64 id = accounts.field(QStringLiteral("ID")).toLongLong();
    // Looked for once the account is written, inside the same transaction: two workstations
    // storing the same new login name at the same time cannot both succeed. An account that
    // keeps its login name keeps it, whoever else holds it already.
    if (loginNameChanged && loginNameTaken(data, id, loginName))
        throw LoginNameTakenError(loginName.toString());
    transaction.commit();
    return id;
}

QString LoginNameTakenError::message() const
{
    return QStringLiteral("The user name \"%1\" is already used by another account. Please choose another one.").arg(m_loginName);
}

}  // namespace tav
