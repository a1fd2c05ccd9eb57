#pragma once

#include <QString>
#include <QVariant>
#include <exception>

namespace tav {

struct UserData;

// An access flag is granted only by exactly "Y": "y", a blank or null grant nothing.
bool isGranted(const QVariant &flag);

// An account is a physician's when it names its physician: PFID 1 or more. Below 1 or empty, it
// is not.
bool isDoctor(const QVariant &pfid);

// A password is stored in a char(10) column and read back without its trailing blanks, so one that
// ends in a blank (one of only blanks included) would never match what its owner types: a new
// password may not.
bool endsInBlank(const QString &password);
inline const QString kPasswordEndsInBlank = QStringLiteral("A password cannot end in a blank.");

// Gives qry_User its calculated field ISDOCTOR.
void installUserCalculations(const UserData &data);

// Only an administrator's session lists, adds and edits accounts; anyone else is told so.
inline const QString kNotAnAdministrator = QStringLiteral("Your account has no right to maintain user accounts.");

// The user list as it opens: every active account in qry_User, by name, the first one current;
// and the active physicians in brw_Physicians for the physician choice.
void openUserList(UserData &data);
// The active accounts whose display name contains the text (the wildcards of LIKE a user types
// keep their meaning), by name.
void requeryUsers(UserData &data, const QString &searchText);

// Stores the account being added or edited in qry_User (its current row) with its stamps at the
// server's time: a new one's creator, creation time and "N" in CANCELLED, an edited one's updater
// and update time. Returns the account's ID. Nothing is stored, and the row stays as typed, when
// its login name belongs to another account (LoginNameTakenError) or an edited account is no
// longer as it was read: changed, cancelled or deleted at another workstation (RecordChangedError).
qint64 storeAccount(UserData &data);

// The login name is another account's, cancelled or not: it would name two accounts.
class LoginNameTakenError : public std::exception {
public:
    explicit LoginNameTakenError(QString loginName) : m_loginName(std::move(loginName)) {}
    const char *what() const noexcept override { return "the login name belongs to another account"; }
    QString message() const;

private:
    QString m_loginName;
};

}  // namespace tav
