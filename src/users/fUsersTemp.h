#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tav {

class DataSet;
class Dialogs;
class FieldBinder;

// The credentials window: the account being added or edited (the current row of the accounts'
// data set), its login name, password, display name, physician and the two access flags of this
// program. "&Save" closes it with the OK result, "&Close" with Cancel; the caller stores or
// discards the row.
class Tf_UserTemp : public QDialog {
    Q_OBJECT

public:
    Tf_UserTemp(DataSet &accounts, DataSet &physicians, Dialogs &dialogs, QWidget *parent = nullptr);

    QLineEdit *loginNameBox = nullptr;  // LOGINNAME, typed in upper case, 10 characters
    QLineEdit *passwordBox = nullptr;   // LOGINPASSWORD, masked, 10 characters
    QToolButton *showPasswordButton = nullptr;
    QLineEdit *nameBox = nullptr;            // NAME, typed in upper case
    QComboBox *physicianLookup = nullptr;    // PFID, from brw_Physicians
    QCheckBox *postRecordBox = nullptr;      // UNPOSTTAV
    QCheckBox *pharmacyAccessBox = nullptr;  // PHARMACYACCESS
    QPushButton *closeButton = nullptr;
    QPushButton *saveButton = nullptr;

    // Before each showing: the row's values, the password masked, the login name to type first.
    void FormShow();
    // Shows the window modally for the row, prepared; whether it closed by "&Save".
    bool askCredentials();
    // Each press shows the password in plain letters or masks it again.
    void showPasswordClick();
    // Save writes what the boxes show into the row before the window closes; a password that
    // ends in a blank is refused, and the window stays open as typed.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dialogs &m_dialogs;
    FieldBinder *m_binder = nullptr;
};

}  // namespace tav
