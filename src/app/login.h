#pragma once

#include <QString>
#include <optional>

namespace tav {

struct ListData;

struct Account {
    qint64 id = 0;
    QString name;
    bool pharmacyAccess = false;
    bool administrator = false;
    bool unpostRight = false;
};

// The active account with this login name and password, matched exactly as typed.
std::optional<Account> findAccount(ListData &data, const QString &loginName, const QString &password);

// A login attempt. Each attempt withdraws the pharmacy access first; a valid one starts the
// account's session: the session values, and tb_TempID holding the account with TYPE "D", which
// lets the patient list load.
std::optional<Account> logIn(ListData &data, const QString &loginName, const QString &password);

// Narrows qry_User to the account with these credentials, cancelled or not (a cancelled
// account may still change its password); true when it was found.
bool findAccountForPasswordChange(ListData &data, const QString &loginName, const QString &password);

// Stores the new password of the account found for the change, provided it still has the old
// one: a change made meanwhile on another workstation is kept, and RecordChangedError says so.
void storeNewPassword(ListData &data, const QString &newPassword);

}  // namespace tav
