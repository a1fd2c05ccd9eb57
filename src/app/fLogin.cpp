/*
 * Runs the login window: it takes a user name and password, starts the session for a valid pair
 * and offers a password change on F3. The Login button, Enter in the password box and closing the
 * window all end in checkLogin(), which alone closes the window as Accepted. The session and the
 * account data live in the shared ListData, so loggedIn() is emitted once the session is there to
 * be read. Database work started from the window runs through helpers that report its errors.
 */
#include "app/fLogin.h"

#include "app/listdata.h"
#include "app/login.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "ui/databaseslot.h"
#include "ui/dialogs.h"
#include "ui/textguard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

Tf_Login::Tf_Login(ListData &listData, Dialogs &dialogs, AskNewPassword askNewPassword)
    : m_data(listData), m_dialogs(dialogs), m_askNewPassword(std::move(askNewPassword))
{
    setObjectName(QStringLiteral("f_Login"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    passwordNote = new QLabel(QStringLiteral("Press [F3] to change your current password."), this);
    passwordNote->setObjectName(QStringLiteral("Label4"));
    userNameBox = new QLineEdit(this);
    userNameBox->setObjectName(QStringLiteral("edit_username"));
    passwordBox = new QLineEdit(this);
    passwordBox->setObjectName(QStringLiteral("edit_password"));
    passwordBox->setEchoMode(QLineEdit::Password);
    // Both boxes take what the account's columns hold, exactly as a password is stored.
    const QString accounts = QStringLiteral("USERADMIN");
    new TextGuard(userNameBox, Schema::textWidth(accounts, QStringLiteral("LOGINNAME")), dialogs);
    new TextGuard(passwordBox, Schema::textWidth(accounts, QStringLiteral("LOGINPASSWORD")), dialogs);
    loginButton = new QPushButton(QStringLiteral("&Login"), this);
    loginButton->setObjectName(QStringLiteral("cxButtonSave"));
    loginButton->setDefault(true);
    versionLabel = new QLabel(QStringLiteral("Tavelin CF4 Template v1.0.1"), this);
    versionLabel->setObjectName(QStringLiteral("Label3"));
    versionLabel->setAlignment(Qt::AlignRight);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("User name"), this), 0, 0);
    form->addWidget(userNameBox, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    form->addWidget(passwordBox, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(passwordNote);
    layout->addLayout(form);
    layout->addWidget(loginButton, 0, Qt::AlignRight);
    layout->addWidget(versionLabel);
    // Needs the layout installed above. A window title set earlier in this constructor would reach
    // fitToCaption() through changeEvent() with no layout to measure.
    fitToCaption();

    userNameBox->installEventFilter(this);
    passwordBox->installEventFilter(this);
    connectReportingDatabaseErrors(m_dialogs, loginButton, &QPushButton::clicked, this, &Tf_Login::logInTyped);
}

void Tf_Login::fitToCaption()
{
    // The caption is drawn by the window manager in its own font; leave room for its buttons.
    constexpr int kTitleBarButtons = 140;
    const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons;
    // The widest of three wins: the layout's own width, the caption plus 140, and 360. A caption
    // of 300 pixels asks for 440, while one of 200 asks for 340 and gives way to the 360.
    setFixedSize(qMax(layout()->sizeHint().width(), qMax(captionWidth, 360)), layout()->sizeHint().height());
}

void Tf_Login::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        fitToCaption();
}

void Tf_Login::showEvent(QShowEvent *event)
{
    // Runs again when the window returns after a log off, so the previous user's name and password
    // are gone before the next one types.
    QDialog::showEvent(event);
    raise();
    activateWindow();
    userNameBox->clear();
    passwordBox->clear();
    userNameBox->setFocus();
}

bool Tf_Login::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_F3) {
        // F3 works from both boxes, since the filter is installed on each.
        runReportingDatabaseErrors(m_dialogs, [this] { changePassword(); });
        return true;
    }
    // Enter is consumed here. Passed on, it would reach the dialog and press the default Login
    // button, so Enter in the user name box would try to log in before a password was typed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == userNameBox)
            passwordBox->setFocus();
        else
            runReportingDatabaseErrors(m_dialogs, [this] { logInTyped(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_Login::logInTyped()
{
    checkLogin(userNameBox->text(), passwordBox->text());
}

bool Tf_Login::checkLogin(const QString &loginName, const QString &password)
{
    // A refused login leaves the window open and the typed texts in place for correction.
    if (!logIn(m_data, loginName, password)) {
        m_dialogs.information(kInformationCaption, QStringLiteral("Please try again. User Name and Password are case sensitive."));
        userNameBox->setFocus();
        return false;
    }
    emit loggedIn();
    // Calls the base class directly: this class's own done() returns at once for Accepted, so the
    // window would stay open.
    QDialog::done(QDialog::Accepted);
    return true;
}

void Tf_Login::done(int result)
{
    // Accepted is ignored here, so a plain accept() cannot close the window without a credentials
    // check.
    if (result == QDialog::Accepted)
        return;
    // Closing the window without logging in (close box, Escape) checks the typed credentials
    // once more: valid ones log in, anything else ends the program after the message. When the
    // accounts cannot be read, the window stays open with what was typed.
    bool valid = false;
    // Two answers are needed: whether the check ran without a database error, and whether it found
    // a valid login. A valid one has already closed the window inside checkLogin(), so just a
    // completed but failed check closes it as Rejected.
    if (runReportingDatabaseErrors(m_dialogs, [&] { valid = checkLogin(userNameBox->text(), passwordBox->text()); }) && !valid)
        QDialog::done(QDialog::Rejected);
}

void Tf_Login::changePassword()
{
    // Stands outside the try below, so an error while reading the accounts goes to the reporting
    // wrapper around the F3 call.
    if (!findAccountForPasswordChange(m_data, userNameBox->text(), passwordBox->text())) {
        m_dialogs.information(kInformationCaption, QStringLiteral("User and password not valid."));
        return;
    }
    const std::optional<QString> newPassword = m_askNewPassword();
    if (!newPassword)
        return;
    try {
        // Gets no account name, just m_data and the new text, so the account lookup above must
        // have succeeded first. Both failures below return before the success message.
        storeNewPassword(m_data, *newPassword);
    } catch (const RecordChangedError &) {
        m_dialogs.warning(kWarningCaption, QStringLiteral("Your password was changed on another workstation in the meantime. Nothing "
                                                          "was saved: log in with the password set there."));
        return;
    } catch (const DbError &error) {
        m_dialogs.error(kErrorCaption, error.serverText() + QStringLiteral("\n\nNothing was saved."));
        return;
    }
    m_dialogs.information(kInformationCaption, QStringLiteral("You have successfully changed your password."));
}

}  // namespace tav
