#include "app/fChangePassword.h"

#include "data/schema.h"
#include "ui/dialogs.h"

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
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit2 = new QLineEdit(this);
    for (QLineEdit *box : {cxTextEdit1, cxTextEdit2}) {
        box->setEchoMode(QLineEdit::Password);
        // No more than the column holds, so that nothing is cut silently.
        box->setMaxLength(Schema::textWidth(QStringLiteral("USERADMIN"), QStringLiteral("LOGINPASSWORD")));
        box->installEventFilter(this);
        // Also while typing, so that the button is ready when the texts agree.
        connect(box, &QLineEdit::textChanged, this, &Tf_ChangePassword::updateButton);
    }
    cxButton1 = new QPushButton(QStringLiteral("&Change Password"), this);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("New Password"), this), 0, 0);
    layout->addWidget(cxTextEdit1, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Confirm Password"), this), 1, 0);
    layout->addWidget(cxTextEdit2, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Be sure to remember your password"), this), 2, 0, 1, 2);
    layout->addWidget(cxButton1, 3, 1, Qt::AlignRight);
    setMinimumWidth(340);
}

void Tf_ChangePassword::prepare()
{
    cxTextEdit1->clear();
    cxTextEdit2->clear();
    setWindowTitle(QStringLiteral("Change your password"));
    updateButton();
    cxTextEdit1->setFocus();
}

QString Tf_ChangePassword::newPassword() const
{
    return cxTextEdit1->text();
}

void Tf_ChangePassword::updateButton()
{
    cxButton1->setEnabled(!cxTextEdit1->text().isEmpty() && cxTextEdit1->text() == cxTextEdit2->text());
}

bool Tf_ChangePassword::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        updateButton();
        if (watched == cxTextEdit2 && cxTextEdit1->text() != cxTextEdit2->text())
            m_dialogs.information(kInformationCaption, QStringLiteral("Confirm password does not match. Please enter again."));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tav
