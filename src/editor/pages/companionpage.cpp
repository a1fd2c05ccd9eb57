/*
 * Gives the companion tabs their shared parts: controls bound to one document row, captions laid
 * out around them, and the copy from the CF4. A derived page calls the control makers while it
 * builds its layout; each one names the control after its column, binds it and passes it through
 * made(), which remembers the first. The binder gathers what the user typed, and commit() writes
 * it to the row. Code that reads the row must commit first, as copyFromCF4 does.
 */
#include "editor/pages/companionpage.h"

#include "admission/companion.h"
#include "data/query.h"
#include "editor/editordata.h"
#include "editor/editorstate.h"
#include "ui/datebox.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"
#include "ui/timebox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tav {

// The page is the binder's parent, so Qt deletes the two together. The document is held by
// reference and must outlive the page.
CompanionPage::CompanionPage(EditorContext &context, Query &document, QWidget *parent)
    : EditorPage(context, parent), m_document(document), m_binder(new FieldBinder(document, context.dialogs, this))
{}

void CompanionPage::commit()
{
    m_binder->commit();
}

// The button comes back unconnected; the derived page wires its click.
QPushButton *CompanionPage::addCopyButton(QBoxLayout *layout, const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("Copy Info from CF4"), this);
    button->setObjectName(name);
    // Inside a dialog a push button is auto-default, so Enter in a field could otherwise start the
    // copy.
    button->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    return button;
}

// All three binders are committed before the routine runs, so it works on what is on screen in
// this page, the summary and the admission, not on older values. The answer is handed on as a flag
// instead of ending the method, so the routine runs whatever the user chose.
void CompanionPage::copyFromCF4(const QString &question, CopyRoutine routine)
{
    EditorContext &c = context();
    commit();
    c.summary.commit();
    c.admission.commit();
    const bool copy = c.dialogs.confirm(kConfirmationCaption, question);
    const QStringList shortened = routine(c.data, c.state.refid, copy);
    // The routine stored the row and read it again.
    c.state.markStored(m_document);
    c.tellShortened(shortened);
}

template <typename Control>
Control *CompanionPage::made(Control *control)
{
    // Later controls leave the first one in place, so the order of construction decides where the
    // caret lands. Controls made by memoOf through another binder count as well.
    if (!m_firstField)
        m_firstField = control;
    return control;
}

QPlainTextEdit *CompanionPage::memoOf(FieldBinder &through, const QString &column, QWidget *parent, int lines)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(column);
    // With the bar always there the text width stays the same when the text outgrows the box, so
    // lines do not wrap anew.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of putting a tab character in the text.
    box->setTabChangesFocus(true);
    // Room for the asked number of lines plus 12 pixels: at a line spacing of 16, six lines need
    // at least 108.
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * lines + 12);
    through.bindMemo(box, column);
    refuseSpecialCharacters(box, context().dialogs);
    return made(box);
}

QPlainTextEdit *CompanionPage::memo(const QString &column, QWidget *parent, int lines)
{
    return memoOf(*m_binder, column, parent, lines);
}

QLineEdit *CompanionPage::textBox(const QString &column, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(column);
    m_binder->bindText(box, column);
    refuseSpecialCharacters(box, context().dialogs);
    return made(box);
}

QCheckBox *CompanionPage::checkBox(const QString &caption, const QString &column, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(column);
    m_binder->bindCheck(box, column);
    return made(box);
}

DateBox *CompanionPage::dateBox(const QString &column, QWidget *parent)
{
    auto *box = new DateBox(parent);
    box->setObjectName(column);
    m_binder->bindDate(box, column);
    return made(box);
}

TimeBox *CompanionPage::timeBox(const QString &column, QWidget *parent)
{
    auto *box = new TimeBox(parent);
    box->setObjectName(column);
    m_binder->bindTime(box, column);
    return made(box);
}

// Each logical row takes two grid rows: row 1 puts the caption in grid row 2 and the control in 3.
// Only the control's row stretches, so captions keep their height. The control must already have
// its parent, which the label takes over.
QLabel *CompanionPage::placeCaptioned(QGridLayout *grid, int row, int column, const QString &caption, QWidget *control)
{
    QLabel *label = captionLabel(caption, control->parentWidget(), control);
    // A caption of two lines beside one of one: both sit on their controls.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(label, 2 * row, column);
    grid->addWidget(control, 2 * row + 1, column);
    grid->setRowStretch(2 * row + 1, 1);
    return label;
}

// The form layout makes each label itself with the box as its buddy, so captions here follow the
// doubled ampersand rule too.
void CompanionPage::addTexts(QFormLayout *form, const QList<CaptionedColumn> &texts, QWidget *parent)
{
    for (const CaptionedColumn &text : texts)
        form->addRow(text.caption, textBox(text.column, parent));
}

void CompanionPage::addTexts(QBoxLayout *row, const QList<CaptionedColumn> &texts, QWidget *parent)
{
    for (const CaptionedColumn &text : texts) {
        QLineEdit *box = textBox(text.column, parent);
        row->addWidget(captionLabel(text.caption, parent, box));
        // The box takes the spare width, while its caption keeps its own.
        row->addWidget(box, 1);
    }
}

// Either way "HISTORY && PERTINENT" shows as "HISTORY & PERTINENT": QLabel reduces the pair itself
// when there is a buddy, and the replacement does it when there is none.
QLabel *captionLabel(const QString &caption, QWidget *parent, QWidget *buddy)
{
    auto *label = new QLabel(parent);
    // A label with a buddy reads its ampersands as a shortcut's mark, one without shows them.
    label->setText(buddy ? caption : QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    label->setBuddy(buddy);
    return label;
}

QLabel *headingLabel(const QString &caption, QWidget *parent)
{
    QLabel *label = captionLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace tav
