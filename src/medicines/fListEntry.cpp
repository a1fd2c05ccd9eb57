/*
 * Asks for one line of text in a fixed-size dialog. Save and Cancel just end it as accepted or
 * rejected; nothing is stored here, and the caller reads description() afterwards and deals with
 * blank text itself. The text outlives closing, so a reused window needs clear() before it is
 * shown.
 */
#include "medicines/fListEntry.h"

#include "ui/textguard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

Tf_ListEntry::Tf_ListEntry(const QString &objectName, const QString &caption, int length, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    descriptionBox = new QLineEdit(this);
    descriptionBox->setObjectName(QStringLiteral("cxTextEdit1"));
    descriptionBox->setMinimumWidth(280);
    new TextGuard(descriptionBox, length, dialogs);
    form->addRow(QStringLiteral("Description:"), descriptionBox);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    saveButton = new QPushButton(QStringLiteral("&Save"), this);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    // Lets Enter in the box act as Save.
    saveButton->setDefault(true);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(saveButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_ListEntry::clear()
{
    descriptionBox->clear();
}

QString Tf_ListEntry::description() const
{
    return descriptionBox->text();
}

void Tf_ListEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set at every showing, because a reused dialog would otherwise keep the focus on the button
    // pressed last.
    descriptionBox->setFocus();
}

}  // namespace tav
