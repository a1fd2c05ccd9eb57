/*
 * Edits one account row through boxes bound to its columns. askCredentials has FormShow load the
 * row into the boxes, runs the window modally and tells whether it was accepted; accept checks the
 * password, commits the boxes to the row and only then closes. Nothing is written to the database
 * here: the caller stores the row, and after a refusal may call askCredentials again for the same
 * one. The window object is reused between showings, so whatever must start afresh belongs in
 * FormShow.
 */
#include "users/fUsersTemp.h"

#include "ui/dialogs.h"
#include "ui/fieldbinder.h"
#include "ui/icons.h"
#include "ui/keyfilters.h"
#include "ui/windowplace.h"
#include "users/useraccounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tav {

namespace {

QLineEdit *textBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

// The binder is a child of the window and is deleted with it. It is created before the boxes
// because they are bound to it as they are made.
Tf_UserTemp::Tf_UserTemp(DataSet &accounts, DataSet &physicians, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_binder(new FieldBinder(accounts, dialogs, this))
{
    setObjectName(QStringLiteral("f_UserTemp"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Credentials"));
    setModal(true);

    loginNameBox = textBox("loginNameBox", this);
    passwordBox = textBox("passwordBox", this);
    // Masked before it is bound, so that no message about what is typed ever shows it.
    passwordBox->setEchoMode(QLineEdit::Password);
    nameBox = textBox("nameBox", this);
    // Each box takes what its column holds, and what the database's code page can store.
    m_binder->bindText(loginNameBox, QStringLiteral("LOGINNAME"));
    m_binder->bindText(passwordBox, QStringLiteral("LOGINPASSWORD"));
    m_binder->bindText(nameBox, QStringLiteral("NAME"));
    typeUpperCase(loginNameBox);
    typeUpperCase(nameBox);
    showPasswordButton = new QToolButton(this);
    showPasswordButton->setObjectName(QStringLiteral("showPasswordButton"));
    showPasswordButton->setIcon(showPasswordIcon());
    showPasswordButton->setToolTip(QStringLiteral("Show or hide the password"));
    // A click leaves the cursor in the password box, and Tab passes the button by.
    showPasswordButton->setFocusPolicy(Qt::NoFocus);
    connect(showPasswordButton, &QToolButton::clicked, this, &Tf_UserTemp::showPasswordClick);

    physicianLookup = new QComboBox(this);
    physicianLookup->setObjectName(QStringLiteral("physicianLookup"));
    QFont upper = physicianLookup->font();
    // Only the drawing is in capitals; the names in the physicians data set keep their case.
    upper.setCapitalization(QFont::AllUppercase);
    physicianLookup->setFont(upper);
    physicianLookup->setMinimumContentsLength(30);
    // The box shows a physician's NAME and stands for that physician's ID in PFID, from which the
    // list's DOCTOR column follows. openUserList reads the physicians; a search of the accounts
    // does not read them again.
    m_binder->bindLookup(physicianLookup, QStringLiteral("PFID"), physicians, QStringLiteral("ID"), QStringLiteral("NAME"));

    postRecordBox = new QCheckBox(QStringLiteral("Post Record"), this);
    postRecordBox->setObjectName(QStringLiteral("postRecordBox"));
    m_binder->bindCheck(postRecordBox, QStringLiteral("UNPOSTTAV"));
    pharmacyAccessBox = new QCheckBox(QStringLiteral("Pharmacy Access"), this);
    pharmacyAccessBox->setObjectName(QStringLiteral("pharmacyAccessBox"));
    m_binder->bindCheck(pharmacyAccessBox, QStringLiteral("PHARMACYACCESS"));

    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    saveButton = new QPushButton(QStringLiteral("&Save"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &Tf_UserTemp::accept);

    auto *fields = new QGridLayout;
    const auto addRow = [this, fields](int row, const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(control);
        fields->addWidget(label, row, 0);
        fields->addWidget(control, row, 1);
    };
    addRow(0, QStringLiteral("Username :"), loginNameBox);
    addRow(1, QStringLiteral("Password  :"), passwordBox);
    fields->addWidget(showPasswordButton, 1, 2);
    addRow(2, QStringLiteral("Name        :"), nameBox);
    addRow(3, QStringLiteral("Physician :"), physicianLookup);
    fields->addWidget(postRecordBox, 4, 1);
    fields->addWidget(pharmacyAccessBox, 5, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {closeButton, saveButton}) {
        button->setMinimumSize(90, 30);
        // Enter in a box saves nothing by accident.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The window keeps the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tf_UserTemp::FormShow()
{
    m_binder->load();
    // The last showing may have ended with the password in plain letters, and the box would still
    // be in that mode.
    passwordBox->setEchoMode(QLineEdit::Password);
    loginNameBox->setFocus();
}

bool Tf_UserTemp::askCredentials()
{
    FormShow();
    // Closing by the title bar or Esc rejects the dialog, so it counts as not saved, like
    // "&Close".
    return m_dialogs.execModal(*this) == QDialog::Accepted;
}

void Tf_UserTemp::showPasswordClick()
{
    const bool masked = passwordBox->echoMode() != QLineEdit::Normal;
    passwordBox->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
}

void Tf_UserTemp::accept()
{
    // The check comes before the commit, so a refused password never reaches the row. "ABC " is
    // refused; " ABC" and an empty password pass this check.
    if (endsInBlank(passwordBox->text())) {
        m_dialogs.warning(kWarningCaption, kPasswordEndsInBlank);
        passwordBox->setFocus();
        return;
    }
    // The commit must come first: once accept ends the modal loop, askCredentials returns and the
    // caller stores the row as it finds it.
    m_binder->commit();
    QDialog::accept();
}

void Tf_UserTemp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

}  // namespace tav
