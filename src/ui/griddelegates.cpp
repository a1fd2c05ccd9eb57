/*
 * Four cell delegates for grid views. The list, text and number ones create a fresh editor widget
 * each time a cell is opened; the list one moves the value between cell and editor itself, while
 * the other two leave that to QStyledItemDelegate. The button one creates no editor: it paints a
 * button into the cell and reacts to mouse events there. The data set, dialogs and callbacks
 * handed over at construction are used later, so what they refer to must outlive the delegate.
 */
#include "ui/griddelegates.h"

#include "data/dataset.h"
#include "ui/textguard.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace tav {

ListCellDelegate::ListCellDelegate(const DataSet &list, QString displayField, QObject *parent)
    : QStyledItemDelegate(parent), m_list(list), m_displayField(std::move(displayField))
{}

QWidget *ListCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The list is read anew for each edit, so entries added since the last one appear; a list that
    // is not open gives an empty box.
    auto *box = new QComboBox(parent);
    if (m_list.isOpen()) {
        for (int row = 0; row < m_list.recordCount(); ++row)
            box->addItem(m_list.text(row, m_displayField));
    }
    // Picking is choosing: the name goes into the row at once.
    connect(box, &QComboBox::activated, this, [this, box] {
        // This method is const but the signals are not, hence the cast. Committing comes first: it
        // makes the view call setModelData while the box still exists, and closing then lets the
        // box go.
        auto *self = const_cast<ListCellDelegate *>(this);
        emit self->commitData(box);
        emit self->closeEditor(box);
    });
    return box;
}

void ListCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // A value missing from the list gives index -1, which shows nothing chosen; setModelData then
    // leaves the row's value untouched.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
}

void ListCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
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
    // The guard makes itself a child of the box, so it needs no owner here and goes when the
    // editor does.
    new TextGuard(box, m_length, m_dialogs);
    return box;
}

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QDoubleSpinBox(parent);
    box->setFrame(false);
    // The decimals also round what is loaded, and the range clamps it: 1000000 would open as
    // 999999.
    box->setDecimals(2);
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
    button.rect = option.rect.adjusted(2, 2, -2, -2);
    button.text = m_text;
    // The callback is asked at every paint, so a changed answer shows only once the cell is
    // repainted.
    button.state = QStyle::State_Raised | (m_enabled() ? QStyle::State_Enabled : QStyle::State_None);
    const QWidget *widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool ButtonCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Returning false leaves the event unhandled, so the view goes on with it as for an ordinary
    // cell.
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
    // A text 50 pixels wide asks for a cell of 66; paint() takes 2 off each side, leaving a button
    // of 62.
    return QSize(option.fontMetrics.horizontalAdvance(m_text) + 16, option.fontMetrics.height() + 8);
}

}  // namespace tav
