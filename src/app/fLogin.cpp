#include "app/fLogin.h"

#include "app/fChangePassword.h"
#include "app/login.h"
#include "app/workspace.h"
#include "data/schema.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

Tf_Login::Tf_Login(Workspace &workspace) : m_workspace(workspace)
{
    setObjectName(QStringLiteral("f_Login"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    Label4 = new QLabel(QStringLiteral("Press [F3] to change your current password."), this);
    edit_username = new QLineEdit(this);
    edit_username->setMaxLength(Schema::textWidth(QStringLiteral("USERADMIN"), QStringLiteral("LOGINNAME")));
    edit_password = new QLineEdit(this);
    edit_password->setEchoMode(QLineEdit::Password);
    cxButtonSave = new QPushButton(QStringLiteral("&Login"), this);
    cxButtonSave->setDefault(true);
    Label3 = new QLabel(QStringLiteral("Tavelin CF4 Template v1.0.1"), this);
    Label3->setAlignment(Qt::AlignRight);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("User name"), this), 0, 0);
    form->addWidget(edit_username, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    form->addWidget(edit_password, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label4);
    layout->addLayout(form);
    layout->addWidget(cxButtonSave, 0, Qt::AlignRight);
    layout->addWidget(Label3);
    setMinimumWidth(360);

    edit_username->installEventFilter(this);
    edit_password->installEventFilter(this);
    connect(cxButtonSave, &QPushButton::clicked, this, [this] { checkLogin(edit_username->text(), edit_password->text()); });
}

void Tf_Login::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    edit_username->clear();
    edit_password->clear();
    edit_username->setFocus();
}

bool Tf_Login::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_F3) {
        changePassword();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == edit_username)
            edit_password->setFocus();
        else
            checkLogin(edit_username->text(), edit_password->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool Tf_Login::checkLogin(const QString &loginName, const QString &password)
{
    if (!logIn(m_workspace.dm_1(), loginName, password)) {
        m_workspace.dialogs().information(kInformationCaption,
                                          QStringLiteral("Please try again. User Name and Password are case sensitive."));
        edit_username->setFocus();
        return false;
    }
    m_workspace.f_Main().showSession();
    QDialog::done(QDialog::Accepted);
    return true;
}

void Tf_Login::done(int result)
{
    // Closing the window without logging in (close box, Escape) checks the typed credentials
    // once more: valid ones log in, anything else ends the program after the message.
    if (result != QDialog::Accepted && !checkLogin(edit_username->text(), edit_password->text()))
        QDialog::done(QDialog::Rejected);
}

void Tf_Login::changePassword()
{
    Tdm_1 &dm = m_workspace.dm_1();
    if (!findAccountForPasswordChange(dm, edit_username->text(), edit_password->text())) {
        m_workspace.dialogs().information(kInformationCaption, QStringLiteral("User and password not valid."));
        return;
    }
    Tf_ChangePassword &change = m_workspace.f_ChangePassword();
    change.prepare();
    if (m_workspace.dialogs().execModal(change) != QDialog::Accepted)
        return;
    Query &users = dm.query(QStringLiteral("qry_User"));
    users.edit();
    users.setField(QStringLiteral("LOGINPASSWORD"), change.newPassword());
    users.post();
    users.applyUpdates();
    m_workspace.dialogs().information(kInformationCaption, QStringLiteral("You have successfully changed your password."));
}

}  // namespace tav
