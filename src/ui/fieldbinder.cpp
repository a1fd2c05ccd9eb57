#include "ui/fieldbinder.h"

#include "data/dataset.h"
#include "ui/textguard.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace tav {

namespace {

// The characters a text field's column holds (0: no limit).
int widthOf(const DataSet &dataSet, const QString &field)
{
    const int index = dataSet.fieldIndex(field);
    const Column *column = index >= 0 ? dataSet.column(index) : nullptr;
    return column ? column->maxLength() : 0;
}

// A memo shows every line break as "\n"; the hospital's other programs store "\r\n".
QString withPlainLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

FieldBinder::FieldBinder(DataSet &dataSet, Dialogs &dialogs, QObject *parent) : QObject(parent), m_dataSet(dataSet), m_dialogs(dialogs)
{
    connect(&dataSet, &DataSet::opened, this, &FieldBinder::load);
    connect(&dataSet, &DataSet::closed, this, &FieldBinder::load);
    connect(&dataSet, &DataSet::currentRowChanged, this, &FieldBinder::load);
    connect(&dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row == m_dataSet.recNo())
            load();
    });
    connect(&dataSet, &DataSet::fieldChanged, this, [this](int row, int field) {
        if (row == m_dataSet.recNo() && !m_writing)
            showField(field);
    });
}

void FieldBinder::add(QWidget *control, const QString &field, std::function<void(const QVariant &)> show, std::function<QVariant()> typed,
                      TextGuard *guard)
{
    m_bindings.push_back(Binding{control, field, std::move(show), std::move(typed), guard != nullptr, guard});
    if (hasRow())
        m_bindings.back().show(m_dataSet.field(field));
}

void FieldBinder::bindText(QLineEdit *box, const QString &field)
{
    box->installEventFilter(this);
    add(
        box, field,
        [box](const QVariant &value) {
            // Only a different text replaces what is there, so the caret and the undo stay.
            if (box->text() != value.toString())
                box->setText(value.toString());
        },
        [box] { return QVariant(box->text()); }, new TextGuard(box, widthOf(m_dataSet, field), m_dialogs));
}

void FieldBinder::bindMemo(QPlainTextEdit *memo, const QString &field)
{
    memo->installEventFilter(this);
    add(
        memo, field,
        [memo](const QVariant &value) {
            const QString text = withPlainLineBreaks(value.toString());
            if (memo->toPlainText() != text)
                memo->setPlainText(text);
        },
        [memo] { return QVariant(memo->toPlainText()); }, new TextGuard(memo, widthOf(m_dataSet, field), m_dialogs));
}

void FieldBinder::bindCheck(QCheckBox *box, const QString &field)
{
    add(
        box, field, [box](const QVariant &value) { box->setChecked(value.toString() == QLatin1String("Y")); },
        [box] { return QVariant(box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")); });
    const Binding binding = m_bindings.back();
    connect(box, &QCheckBox::clicked, this, [this, binding] { write(binding); });
}

bool FieldBinder::hasRow() const
{
    return m_dataSet.isOpen() && m_dataSet.recNo() >= 0;
}

void FieldBinder::load()
{
    for (const Binding &binding : m_bindings) {
        // A query knows its columns, and so their widths, once it is open.
        if (binding.guard && m_dataSet.isOpen())
            binding.guard->setLength(widthOf(m_dataSet, binding.field));
        binding.show(hasRow() && m_dataSet.hasField(binding.field) ? m_dataSet.field(binding.field) : QVariant());
    }
}

void FieldBinder::showField(int field)
{
    const QString name = m_dataSet.fieldNames().at(field);
    for (const Binding &binding : m_bindings) {
        if (binding.field.compare(name, Qt::CaseInsensitive) == 0)
            binding.show(m_dataSet.field(name));
    }
}

void FieldBinder::write(const Binding &binding)
{
    if (!hasRow())
        return;
    const QVariant typed = binding.typed();
    const QVariant current = m_dataSet.field(binding.field);
    // An empty text box over a null field has nothing to say; a check box always has.
    if (withPlainLineBreaks(typed.toString()) == withPlainLineBreaks(current.toString()) && (!current.isNull() || binding.emptyIsNull))
        return;
    const QScopedValueRollback writing(m_writing, true);
    m_dataSet.edit();
    m_dataSet.setField(binding.field, typed);
}

void FieldBinder::commit()
{
    for (const Binding &binding : m_bindings) {
        if (binding.emptyIsNull)
            write(binding);
    }
}

bool FieldBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (const Binding &binding : m_bindings) {
            if (binding.control == watched)
                write(binding);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tav
