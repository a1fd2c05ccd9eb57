/*
 * Supplies the two referral tabs with controls that are already named and bound. Each page has its
 * own binder over the query it was given, apart from the shared ones of the editor context, and
 * commit() passes through to it.
 */
#include "editor/pages/referralpage.h"

#include "data/query.h"
#include "ui/datebox.h"
#include "ui/fieldbinder.h"
#include "ui/timebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tav {

// The query is kept by reference, so it must outlive the page. The binder is a child of the page
// and is deleted with it.
ReferralPage::ReferralPage(EditorContext &editor, Query &document, QWidget *parent)
    : EditorPage(editor, parent), m_document(document), m_binder(new FieldBinder(document, editor.dialogs, this))
{}

// The data set's name keeps object names apart where the letter and the CF4 share a column name.
void ReferralPage::nameAfterColumn(QWidget *control, const QString &column) const
{
    control->setObjectName(m_document.name() + QLatin1Char('.') + column);
}

void ReferralPage::commit()
{
    m_binder->commit();
}

QLabel *ReferralPage::titleLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    QFont font = label->font();
    font.setBold(true);
    // Scales the inherited size, so a 10 point font gives a 13 point title.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    return label;
}

QPlainTextEdit *ReferralPage::boundMemo(const QString &column)
{
    auto *memo = new QPlainTextEdit(this);
    nameAfterColumn(memo, column);
    memo->setTabChangesFocus(true);
    m_binder->bindMemo(memo, column);
    return memo;
}

QLineEdit *ReferralPage::boundText(const QString &column)
{
    auto *box = new QLineEdit(this);
    nameAfterColumn(box, column);
    m_binder->bindText(box, column);
    return box;
}

DateBox *ReferralPage::boundDate(const QString &column)
{
    auto *box = new DateBox(this);
    nameAfterColumn(box, column);
    m_binder->bindDate(box, column);
    return box;
}

TimeBox *ReferralPage::boundTime(const QString &column)
{
    auto *box = new TimeBox(this);
    nameAfterColumn(box, column);
    m_binder->bindTime(box, column);
    return box;
}

}  // namespace tav
