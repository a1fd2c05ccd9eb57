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

// The active account with this login name and password, matched exactly as typed (case and
// blanks counting), whatever the server's collation.
std::optional<Account> findAccount(ListData &data, const QString &loginName, const QString &password);

// A login attempt. Each attempt withdraws the pharmacy access first; a valid one starts the
// account's session: the session values, and tb_TempID holding the account with TYPE "D", which
// lets the patient list load.
std::optional<Account> logIn(ListData &data, const QString &loginName, const QString &password);

// Reads into qry_User the accounts of this login name, cancelled or not (a cancelled account may
// still change its password), and makes current the one whose login name and password are
// exactly these; true when it was found.
bool findAccountForPasswordChange(ListData &data, const QString &loginName, const QString &password);

// Stores the new password of the account found for the change, provided it still has exactly the
// old one when it is written: a change made meanwhile on another workstation, if only in the case
// of its letters, is kept, and RecordChangedError says so.
void storeNewPassword(ListData &data, const QString &newPassword);

}  // namespace tav
