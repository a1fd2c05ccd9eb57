#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav {

class Dialogs;

// Asks for the new password twice; "&Change Password" is enabled only when both boxes hold the
// same text and it is not empty, and closes the window only for a password that does not end in
// a blank.
class Tf_ChangePassword : public QDialog {
    Q_OBJECT

public:
    explicit Tf_ChangePassword(Dialogs &dialogs);

    QLineEdit *newPasswordBox = nullptr;      // "New Password"
    QLineEdit *confirmPasswordBox = nullptr;  // "Confirm Password"
    QPushButton *changeButton = nullptr;

    // Empties both boxes, sets the caption and forgets the last result, before each showing.
    void prepare();
    QString newPassword() const;
    // Shows the window modally, prepared; the new password when it closed by "&Change Password".
    std::optional<QString> askNewPassword();
    void updateButton();
    // "&Change Password": accepts the new password, or says why it cannot be stored.
    void changePasswordClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Dialogs &m_dialogs;
};

}  // namespace tav
