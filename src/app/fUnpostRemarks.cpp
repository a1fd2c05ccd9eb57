/*
 * Collects the reason for unposting and lets the caller's function decide whether the window may
 * close. ask() stores that function and runs the window modally; the Unpost button leads to
 * accept(), which writes the memo into the bound row, calls the function and closes on success.
 * Close rejects the window without calling it.
 */
#include "app/fUnpostRemarks.h"

#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

Tf_UnpostRemarks::Tf_UnpostRemarks(DataSet &summary, Dialogs &dialogs) : m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_UnpostRemarks"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    auto *heading = new QLabel(QStringLiteral("Remarks to Unpost"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    remarksMemo = new QPlainTextEdit(this);
    remarksMemo->setObjectName(QStringLiteral("cxMemo1"));
    // Tab moves on to the buttons instead of being typed into the remarks.
    remarksMemo->setTabChangesFocus(true);
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    unpostButton = new QPushButton(QStringLiteral("Unpost"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    unpostButton->setObjectName(QStringLiteral("unpostButton"));
    for (QPushButton *button : {closeButton, unpostButton})
        button->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // accept() is virtual, so this connection runs the override below although it names QDialog.
    connect(unpostButton, &QPushButton::clicked, this, &QDialog::accept);
    m_binder = new FieldBinder(summary, dialogs, this);
    m_binder->bindMemo(remarksMemo, QStringLiteral("UNPOSTREMARKS"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    buttons->addWidget(unpostButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(remarksMemo, 1);
    layout->addLayout(buttons);
    setFixedSize(460, 260);
}

void Tf_UnpostRemarks::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Whatever had the focus when the window last closed, typing goes into the remarks.
    remarksMemo->setFocus();
}

bool Tf_UnpostRemarks::ask(const QString &caption, const std::function<bool()> &unpost)
{
    setWindowTitle(caption);
    m_unpostRequested = unpost;
    const bool confirmed = m_dialogs.execModal(*this) == QDialog::Accepted;
    // The function may refer to the caller's local variables, so it is not kept beyond this call.
    m_unpostRequested = nullptr;
    return confirmed;
}

void Tf_UnpostRemarks::accept()
{
    // The commit comes first because the function expects the remarks in the row. If it returns
    // false, the window stays open for another try; with no function stored, the window simply
    // closes.
    m_binder->commit();
    if (m_unpostRequested && !m_unpostRequested())
        return;
    QDialog::accept();
}

}  // namespace tav
