#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav {

class Workspace;

// The login window: shown at start-up and by "Log off". Closing it by any means without valid
// credentials ends the program.
class Tf_Login : public QDialog {
    Q_OBJECT

public:
    explicit Tf_Login(Workspace &workspace);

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

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Wide enough for the whole caption, and no resizing.
    void fitToCaption();

    Workspace &m_workspace;
};

}  // namespace tav
