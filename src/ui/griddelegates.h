#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace tav {

class DataSet;
class Dialogs;

// A cell edited by choosing from a list: the names of `list`'s `displayField`. The chosen name
// goes into the row as soon as it is picked.
class ListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListCellDelegate(const DataSet &list, QString displayField, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const DataSet &m_list;
    QString m_displayField;
};

// A cell typed into, holding at most `length` characters the database can store (0: no limit).
// Its editor takes no more, as a text box does; the user is told once for each edit of the cell.
// The warning waits for the event loop (the key press that was refused is done with the editor
// first), and the editor stays open under it: the box takes the focus without closing the cell,
// and the keys typed once the box is closed go on into the same cell, never into a new edit that
// would replace its text.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TextCellDelegate(int length, Dialogs &dialogs, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void refused(const QString &message);
    // Shows the warnings waiting, over the cell editor if it is still open.
    void warnRefused();

    int m_length;
    Dialogs &m_dialogs;
    mutable QPointer<QWidget> m_openEditor;  // the view's editor of this delegate's cell, until the view closes it
    mutable QStringList m_told;              // the warnings given (or waiting) since the editor was opened
    QStringList m_refusals;                  // the warnings waiting for the event loop
    bool m_warning = false;                  // a warning's box is open
};

// A cell holding a quantity: a number from 0 up, with at most two decimals.
class NumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A cell that is a small button: a click runs `pressed` with the cell's grid row, while the
// grid takes input.
class ButtonCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ButtonCellDelegate(QString text, std::function<bool()> enabled, std::function<void(int row)> pressed, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QString m_text;
    std::function<bool()> m_enabled;
    std::function<void(int)> m_pressed;
};

}  // namespace tav
