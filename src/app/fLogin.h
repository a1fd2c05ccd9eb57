#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav {

class Dialogs;
struct ListData;

// The login window: shown at start-up and by "Log off". Closing it by any means without valid
// credentials ends the program.
class Tf_Login : public QDialog {
    Q_OBJECT

public:
    // Asks the new password for the account found for the change; nothing when the user gave up.
    using AskNewPassword = std::function<std::optional<QString>()>;

    Tf_Login(ListData &listData, Dialogs &dialogs, AskNewPassword askNewPassword);

    QLineEdit *userNameBox = nullptr;  // edit_username
    QLineEdit *passwordBox = nullptr;  // edit_password
    QPushButton *loginButton = nullptr;
    QLabel *passwordNote = nullptr;
    QLabel *versionLabel = nullptr;

    // Checks the credentials and, when they belong to an active account, starts its session
    // and closes the window.
    bool checkLogin(const QString &loginName, const QString &password);
    // F3: changes the password of the account the two boxes name.
    void changePassword();

    void done(int result) override;

signals:
    // A valid login started the account's session.
    void loggedIn();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Wide enough for the whole caption, and no resizing.
    void fitToCaption();
    // The Login button, or Enter in the password box: the typed credentials.
    void logInTyped();

    ListData &m_data;
    Dialogs &m_dialogs;
    AskNewPassword m_askNewPassword;
};

}  // namespace tav
