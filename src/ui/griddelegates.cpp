/*
 * Supplies the editors and painting for grid cells that hold a list choice, a text, a number or a
 * button. The view asks a delegate for an editor, and what the user enters returns to the model
 * through commitData, which must come before closeEditor. Refused text takes a longer path: the
 * guard's signal queues a message, and one call from the event loop shows those waiting. Editor
 * creation is const in Qt, hence the mutable members and const casts.
 */
#include "ui/griddelegates.h"

#include "data/dataset.h"
#include "ui/dialogs.h"
#include "ui/textguard.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <utility>

namespace tav {

ListCellDelegate::ListCellDelegate(const DataSet &list, QString displayField, QObject *parent)
    : QStyledItemDelegate(parent), m_list(list), m_displayField(std::move(displayField))
{}

QWidget *ListCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    if (m_list.isOpen()) {
        // The names are copied when the editor opens; a closed list gives an empty box.
        for (int row = 0; row < m_list.recordCount(); ++row)
            box->addItem(m_list.text(row, m_displayField));
    }
    // Picking is choosing: the name goes into the row at once.
    connect(box, &QComboBox::activated, this, [this, box] {
        auto *self = const_cast<ListCellDelegate *>(this);
        emit self->commitData(box);
        emit self->closeEditor(box);
    });
    return box;
}

void ListCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // A name the list lacks gives index -1, so nothing is chosen.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
}

void ListCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    // With nothing chosen the cell keeps its value; writing the empty current text would erase a
    // name the list lacks.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentText(), Qt::EditRole);
}

TextCellDelegate::TextCellDelegate(int length, Dialogs &dialogs, QObject *parent)
    : QStyledItemDelegate(parent), m_length(length), m_dialogs(dialogs)
{}

QWidget *TextCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QLineEdit(parent);
    box->setFrame(false);
    auto *guard = new TextGuard(box, m_length);
    connect(guard, &TextGuard::refused, this, [this](const QString &message) { const_cast<TextCellDelegate *>(this)->refused(message); });
    m_openEditor = box;
    // Each new editor may give the same warning again.
    m_told.clear();
    return box;
}

void TextCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Destroying an earlier editor must not forget a newer one.
    if (editor == m_openEditor)
        m_openEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// Enter gives the text to the row and closes the cell at once (the standard delegate waits for
// the event loop), so that a warning waiting for the event loop finds the cell the user left
// closed, not closing under the open box. The focus a warning's box takes leaves the cell open.
bool TextCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_openEditor) {
        // The base class would commit and close the editor on this event; returning false still
        // lets the box handle it.
        if (event->type() == QEvent::FocusOut && m_warning)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto *editor = static_cast<QWidget *>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void TextCellDelegate::refused(const QString &message)
{
    if (m_told.contains(message))
        return;
    m_told << message;
    m_refusals << message;
    // Only the first waiting message queues a call: if A and B are refused before it runs, A makes
    // the size 1 and queues it, B makes it 2, and that call shows both.
    if (m_refusals.size() == 1)
        QMetaObject::invokeMethod(this, &TextCellDelegate::warnRefused, Qt::QueuedConnection);
}

void TextCellDelegate::warnRefused()
{
    const QScopedValueRollback warning(m_warning, true);
    // Emptied before any box opens, so a message refused meanwhile counts as first again and
    // queues its own call.
    const QStringList refusals = std::exchange(m_refusals, {});
    for (const QString &message : refusals)
        m_dialogs.warning(kWarningCaption, message);
}

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QDoubleSpinBox(parent);
    box->setFrame(false);
    box->setDecimals(2);
    // The inherited code moves the value in and out, so the box's limits apply: 1.239 becomes
    // 1.24.
    box->setRange(0, 999999);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

ButtonCellDelegate::ButtonCellDelegate(QString text, std::function<bool()> enabled, std::function<void(int)> pressed, QObject *parent)
    : QStyledItemDelegate(parent), m_text(std::move(text)), m_enabled(std::move(enabled)), m_pressed(std::move(pressed))
{}

void ButtonCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QStyleOptionButton button;
    // A 100 by 30 cell gets a 96 by 26 button.
    button.rect = option.rect.adjusted(2, 2, -2, -2);
    button.text = m_text;
    button.state = QStyle::State_Raised | (m_enabled() ? QStyle::State_Enabled : QStyle::State_None);
    const QWidget *widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool ButtonCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Enabled is asked again at the click, since the answer may have changed after painting.
    if (event->type() != QEvent::MouseButtonRelease || !m_enabled())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    m_pressed(index.row());
    return true;
}

QSize ButtonCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Text 40 wide and 15 high asks for 56 by 23, leaving a 52 by 19 button after paint's margins.
    return QSize(option.fontMetrics.horizontalAdvance(m_text) + 16, option.fontMetrics.height() + 8);
}

}  // namespace tav
