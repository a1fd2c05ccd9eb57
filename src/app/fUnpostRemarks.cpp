#include "app/fUnpostRemarks.h"

#include "data/schema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tav {

Tf_UnpostRemarks::Tf_UnpostRemarks()
{
    setObjectName(QStringLiteral("f_UnpostRemarks"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    auto *heading = new QLabel(QStringLiteral("Remarks to Unpost"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    cxMemo1 = new QPlainTextEdit(this);
    cxMemo1->setTabChangesFocus(true);
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    unpostButton = new QPushButton(QStringLiteral("Unpost"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(unpostButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxMemo1, &QPlainTextEdit::textChanged, this, &Tf_UnpostRemarks::keepWithinLength);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    buttons->addWidget(unpostButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(cxMemo1, 1);
    layout->addLayout(buttons);
    resize(460, 260);
}

QString Tf_UnpostRemarks::remarks() const
{
    return cxMemo1->toPlainText();
}

void Tf_UnpostRemarks::keepWithinLength()
{
    // The memo takes no more than UNPOSTREMARKS holds.
    static const int kRemarksLength = Schema::textWidth(QStringLiteral("HIS_PHICCF4"), QStringLiteral("UNPOSTREMARKS"));
    const QString text = cxMemo1->toPlainText();
    if (text.size() <= kRemarksLength)
        return;
    QTextCursor cursor = cxMemo1->textCursor();
    const int position = qMin(cursor.position(), kRemarksLength);
    cxMemo1->setPlainText(text.left(kRemarksLength));
    cursor = cxMemo1->textCursor();
    cursor.setPosition(position);
    cxMemo1->setTextCursor(cursor);
}

}  // namespace tav
