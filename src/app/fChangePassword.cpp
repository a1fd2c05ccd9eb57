/*
 * Asks for a new password in two boxes and hands it back to the caller without storing it. The
 * same window serves repeated showings, so askNewPassword() first runs prepare() to drop what was
 * typed before, then runs it modally and reads the box once it has closed. updateButton() follows
 * the typing and decides whether the button can be pressed; changePasswordClick() makes the last
 * check before accept(). An event filter on both boxes reports a mismatch when the user moves on.
 */
#include "app/fChangePassword.h"

#include "data/schema.h"
#include "ui/dialogs.h"
#include "ui/textguard.h"
#include "users/useraccounts.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tav {

Tf_ChangePassword::Tf_ChangePassword(Dialogs &dialogs) : m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_ChangePassword"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    newPasswordBox = new QLineEdit(this);
    newPasswordBox->setObjectName(QStringLiteral("cxTextEdit1"));
    confirmPasswordBox = new QLineEdit(this);
    confirmPasswordBox->setObjectName(QStringLiteral("cxTextEdit2"));
    for (QLineEdit *box : {newPasswordBox, confirmPasswordBox}) {
        box->setEchoMode(QLineEdit::Password);
        // No more than the column holds and the login box takes, so a password is stored as typed.
        new TextGuard(box, Schema::textWidth(QStringLiteral("USERADMIN"), QStringLiteral("LOGINPASSWORD")), dialogs);
        box->installEventFilter(this);
        // Also while typing, so that the button is ready when the texts agree.
        connect(box, &QLineEdit::textChanged, this, &Tf_ChangePassword::updateButton);
    }
    changeButton = new QPushButton(QStringLiteral("&Change Password"), this);
    changeButton->setObjectName(QStringLiteral("cxButton1"));
    connect(changeButton, &QPushButton::clicked, this, &Tf_ChangePassword::changePasswordClick);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("New Password"), this), 0, 0);
    layout->addWidget(newPasswordBox, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Confirm Password"), this), 1, 0);
    layout->addWidget(confirmPasswordBox, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Be sure to remember your password"), this), 2, 0, 1, 2);
    layout->addWidget(changeButton, 3, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);
}

void Tf_ChangePassword::prepare()
{
    newPasswordBox->clear();
    confirmPasswordBox->clear();
    // An earlier showing may have ended as Accepted; that must not pass for the answer to this
    // one.
    setResult(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Change your password"));
    // clear() emits no textChanged for a box that is already empty, as at the first showing, so
    // the button is disabled here explicitly.
    updateButton();
    newPasswordBox->setFocus();
}

QString Tf_ChangePassword::newPassword() const
{
    return newPasswordBox->text();
}

std::optional<QString> Tf_ChangePassword::askNewPassword()
{
    prepare();
    if (m_dialogs.execModal(*this) != QDialog::Accepted)
        return std::nullopt;
    // The boxes keep their text after the window closes, until the next prepare(), so it can still
    // be read here.
    return newPassword();
}

void Tf_ChangePassword::updateButton()
{
    // The comparison is case sensitive: "abc" with "abc" enables the button, "abc" with "Abc" does
    // not, nor do two empty boxes.
    changeButton->setEnabled(!newPasswordBox->text().isEmpty() && newPasswordBox->text() == confirmPasswordBox->text());
}

void Tf_ChangePassword::changePasswordClick()
{
    // Returning without accept() keeps the window open with both texts in place, so the user can
    // correct them.
    if (endsInBlank(newPassword())) {
        m_dialogs.information(kInformationCaption, kPasswordEndsInBlank);
        newPasswordBox->setFocus();
        return;
    }
    accept();
}

bool Tf_ChangePassword::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the control
    // being entered; it is null when the focus leaves the program, and isAncestorOf() is then
    // false.
    if (event->type() == QEvent::FocusOut) {
        updateButton();
        // Only for leaving the box to another control of this window: closing or cancelling the
        // window says nothing.
        const bool toThisWindow = isAncestorOf(QApplication::focusWidget());
        if (watched == confirmPasswordBox && toThisWindow && newPasswordBox->text() != confirmPasswordBox->text())
            m_dialogs.information(kInformationCaption, QStringLiteral("Confirm password does not match. Please enter again."));
    }
    // The event is passed on, not consumed, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace tav
