/*
 * Ties the controls of a form to the current row of a data set, in both directions. Each bind
 * method stores a Binding that knows how to show a value, how to read the control, and when a read
 * value equals the row's. The data set's signals fill the controls through load() and showField();
 * the user's input goes back through write(), at once for choices and on leaving for typed boxes.
 * m_showing is true while a control is being filled, and m_writingControl names the one being
 * written, which showField() passes over. Text in a box that still has the focus is not in the row
 * until commit().
 */
#include "ui/fieldbinder.h"

#include "data/dataset.h"
#include "data/loosevalues.h"
#include "ui/datebox.h"
#include "ui/markedlook.h"
#include "ui/textguard.h"
#include "ui/timebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace tav {

namespace {

// The characters a text field's column holds (0: no limit).
int widthOf(const DataSet &dataSet, const QString &field)
{
    const int index = dataSet.fieldIndex(field);
    const Column *column = index >= 0 ? dataSet.column(index) : nullptr;
    // A field without a column here counts as unlimited.
    return column ? column->maxLength() : 0;
}

// What an emptied text box stores: null, unless the column holds no null.
QVariant typedText(const DataSet &dataSet, const QString &field, const QString &text)
{
    if (!text.isEmpty())
        return text;
    const int index = dataSet.fieldIndex(field);
    const Column *column = index >= 0 ? dataSet.column(index) : nullptr;
    return column && column->notNull ? QVariant(QString()) : QVariant();
}

// A memo shows every line break as "\n"; the hospital's other programs store "\r\n".
QString withPlainLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// An empty text box over a null field has nothing to say.
bool sameText(const QVariant &typed, const QVariant &current)
{
    // Null and an empty text both compare as "", so leaving an untouched empty box writes nothing.
    // "a\r\nb" equals "a\nb", so merely visiting a memo does not rewrite its stored line breaks.
    return withPlainLineBreaks(typed.toString()) == withPlainLineBreaks(current.toString());
}

// A click on a null field always writes.
bool sameChoice(const QVariant &typed, const QVariant &current)
{
    return !current.isNull() && typed.toString() == current.toString();
}

// The date a field holds (a date-time column holds a date-time), or a null date.
QDate dateOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

// A number as a nurse writes it: 12.5, 60, never 6.0e1.
QString numberText(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The shortest form has just the digits that read back as the same number: 60.0 gives "60" and
    // 12.50 gives "12.5". A value that is no number is shown as its text.
    return ok ? QString::number(number, 'f', QLocale::FloatingPointShortest) : value.toString();
}

}  // namespace

FieldBinder::FieldBinder(DataSet &dataSet, Dialogs &dialogs, QObject *parent) : QObject(parent), m_dataSet(dataSet), m_dialogs(dialogs)
{
    connect(&dataSet, &DataSet::opened, this, &FieldBinder::load);
    connect(&dataSet, &DataSet::closed, this, [this] {
        // During a reopening the controls keep what they show instead of going blank between the
        // closing and the opening.
        if (!m_dataSet.isReopening())
            load();
    });
    // A data set being opened has its first row current before it is open; opened() shows it.
    connect(&dataSet, &DataSet::currentRowChanged, this, [this] {
        if (m_dataSet.isOpen() && !m_dataSet.isReopening())
            load();
    });
    connect(&dataSet, &DataSet::rowChanged, this, [this](int row) {
        // The controls show the current row alone, so changes to other rows do not concern them.
        if (row == m_dataSet.recNo())
            load();
    });
    connect(&dataSet, &DataSet::fieldChanged, this, [this](int row, int field) {
        if (row == m_dataSet.recNo())
            showField(field);
    });
}

FieldBinder::Binding &FieldBinder::add(Binding binding)
{
    m_bindings.push_back(std::move(binding));
    Binding &added = m_bindings.back();
    // Qt keeps a filter once per object, so a control bound to two fields still reports each
    // leaving once; eventFilter() then finds both bindings.
    if (added.writesWhenLeft)
        added.control->installEventFilter(this);
    // A control bound after the data set was opened would otherwise stay empty until the next
    // signal.
    if (m_dataSet.hasCurrentRow())
        show(added, m_dataSet.field(added.field));
    return added;
}

void FieldBinder::bindText(QLineEdit *box, const QString &field)
{
    // textEdited comes from the user's typing and not from setText, so filling the box is not
    // taken for input.
    tellTyping(box, &QLineEdit::textEdited, field);
    add(Binding{box, field,
                [box](const QVariant &value) {
                    // Only a different text replaces what is there, so the caret and the undo stay.
                    if (box->text() != value.toString()) {
                        box->setText(value.toString());
                        // A text longer than the box shows its beginning, as it is read; the
                        // caret of a box being typed in stays at the end.
                        if (!box->hasFocus())
                            box->setCursorPosition(0);
                    }
                },
                [this, box, field] { return std::optional<QVariant>(typedText(m_dataSet, field, box->text())); }, sameText, true,
                new TextGuard(box, widthOf(m_dataSet, field), m_dialogs)});
}

void FieldBinder::bindMemo(QPlainTextEdit *memo, const QString &field)
{
    // A memo has no signal for typing alone: textChanged comes for setPlainText as well, while
    // show() holds m_showing true.
    tellTyping(memo, &QPlainTextEdit::textChanged, field);
    add(Binding{memo, field,
                [memo](const QVariant &value) {
                    const QString text = withPlainLineBreaks(value.toString());
                    // setPlainText loses the caret and the undo history, so an equal text is left
                    // alone.
                    if (memo->toPlainText() != text)
                        memo->setPlainText(text);
                },
                [this, memo, field] { return std::optional<QVariant>(typedText(m_dataSet, field, memo->toPlainText())); }, sameText,
                true,
                new TextGuard(memo, widthOf(m_dataSet, field), m_dialogs)});
}

void FieldBinder::bindCheck(QCheckBox *box, const QString &field)
{
    // "Y" ticks the box; "N", null and other values clear it. The binding is copied, so that the
    // slot below holds no reference into m_bindings, which grows with later calls.
    const Binding binding =
        add(Binding{box, field, [box](const QVariant &value) { box->setChecked(value.toString() == QLatin1String("Y")); },
                    [box] { return std::optional<QVariant>(box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")); }, sameChoice});
    // clicked is not emitted by setChecked, so showing a row never writes to it.
    connect(box, &QCheckBox::clicked, this, [this, binding] {
        write(binding);
        emit changedByUser(binding.field);
    });
}

void FieldBinder::bindRadio(QRadioButton *button, const QString &field, const QString &value)
{
    // Each button of a group has its own binding to the same field. A button that is not chosen
    // reads as nullopt, not as null, so it cannot empty the field its neighbour has set.
    const Binding binding =
        add(Binding{button, field,
                    [button, value](const QVariant &shown) {
                        const bool chosen = shown.toString() == value;
                        if (button->isChecked() == chosen)
                            return;
                        // The chosen button of an exclusive group clears only outside it.
                        const bool exclusive = button->autoExclusive();
                        button->setAutoExclusive(false);
                        button->setChecked(chosen);
                        button->setAutoExclusive(exclusive);
                    },
                    [button, value] { return button->isChecked() ? std::optional<QVariant>(value) : std::nullopt; }, sameChoice});
    connect(button, &QRadioButton::clicked, this, [this, binding] {
        write(binding);
        emit changedByUser(binding.field);
    });
}

void FieldBinder::bindDate(DateBox *box, const QString &field)
{
    tellTyping(box, &QDateEdit::dateChanged, field);
    add(Binding{box, field, [box](const QVariant &value) { box->setValue(dateOf(value)); },
                [box] {
                    // A changed date is stored at midnight. A row holding May 3, 14:30 keeps that
                    // while the box says May 3, and takes May 4, 00:00 once the box says May 4.
                    const QVariant date = box->value();
                    return std::optional<QVariant>(date.isNull() ? QVariant() : QVariant(QDateTime(date.toDate(), QTime(0, 0))));
                },
                // The time of day a row holds stays while its date is not changed.
                [](const QVariant &typed, const QVariant &current) { return dateOf(typed) == dateOf(current); }, true});
}

void FieldBinder::bindTime(TimeBox *box, const QString &field)
{
    const Binding binding = add(Binding{box, field, [box](const QVariant &value) { box->setValue(value); },
                                        [box] { return std::optional<QVariant>(box->value()); },
                                        [](const QVariant &typed, const QVariant &current) {
                                            // Null has no time to compare: two nulls are the same,
                                            // and a null against a time is a change.
                                            if (typed.isNull() || current.isNull())
                                                return typed.isNull() && current.isNull();
                                            // Just the times are compared, so the date part of a
                                            // date-time value makes no difference.
                                            return typed.toTime() == current.toTime();
                                        }});
    connect(box, &TimeBox::edited, this, [this, binding] {
        write(binding);
        emit changedByUser(binding.field);
    });
}

void FieldBinder::bindNumber(QLineEdit *box, const QString &field)
{
    tellTyping(box, &QLineEdit::textEdited, field);
    // The closing true is showsWritten: the box is filled again from the row after each write, so
    // a typed "12.50" becomes "12.5".
    add(Binding{box, field,
                [box](const QVariant &value) {
                    const QString text = numberText(value);
                    if (box->text() != text)
                        box->setText(text);
                },
                [box]() -> std::optional<QVariant> {
                    const QString text = box->text().trimmed();
                    if (text.isEmpty())
                        return QVariant();
                    bool ok = false;
                    const double number = text.toDouble(&ok);
                    if (!ok)
                        return std::nullopt;
                    return QVariant(number);
                },
                isSameLooseValue, true, nullptr, true});
}

void FieldBinder::bindSpin(QSpinBox *box, const QString &field)
{
    // The minimum stands for null only in a box with a special text for it: with a minimum of 0,
    // such a box at 0 stores null, and one without the text stores 0.
    const auto empty = [box] {
        return !box->specialValueText().isEmpty() && box->value() == box->minimum();
    };
    const Binding binding =
        add(Binding{box, field,
                    [box](const QVariant &value) {
                        // Shown by the row, not typed: nothing to write back.
                        const QSignalBlocker quiet(box);
                        // Fractions are rounded, 2.5 to 3, and setValue keeps the number within
                        // the box's range: 120 in a box up to 99 shows 99, while the row keeps its
                        // 120 as no signal goes out.
                        box->setValue(value.isNull() ? box->minimum() : qRound(value.toDouble()));
                    },
                    [box, empty] { return std::optional<QVariant>(empty() ? QVariant() : QVariant(box->value())); }, isSameLooseValue});
    // valueChanged comes for each step of the arrows, so the row follows without waiting for the
    // box to be left.
    connect(box, &QSpinBox::valueChanged, this, [this, binding] {
        write(binding);
        emit changedByUser(binding.field);
    });
}

void FieldBinder::bindLookup(QComboBox *box, const QString &field, DataSet &list, const QString &keyField, const QString &displayField)
{
    box->setEditable(false);
    const Binding binding = add(Binding{box, field,
                                        [box](const QVariant &value) {
                                            int found = -1;
                                            // Stops at the first matching key. A null, or a key
                                            // the list lacks, leaves -1, which shows a blank box;
                                            // the row keeps its value, since showing writes
                                            // nothing.
                                            for (int i = 0; i < box->count() && found < 0 && !value.isNull(); ++i) {
                                                if (isSameLooseValue(box->itemData(i), value))
                                                    found = i;
                                            }
                                            box->setCurrentIndex(found);
                                        },
                                        [box] { return std::optional<QVariant>(box->currentData()); }, isSameLooseValue});
    // Rebuilds the whole list and then selects the row's value again, because clear() has dropped
    // the selection. Each item shows the display field and carries the key, which is what gets
    // stored.
    const auto fill = [this, box, binding, &list, keyField, displayField] {
        box->clear();
        if (list.isOpen()) {
            for (int row = 0; row < list.recordCount(); ++row)
                box->addItem(list.text(row, displayField), list.value(row, keyField));
        }
        show(binding, m_dataSet.hasCurrentRow() && m_dataSet.hasField(binding.field) ? m_dataSet.field(binding.field) : QVariant());
    };
    fill();
    connect(&list, &DataSet::opened, this, fill);
    connect(&list, &DataSet::closed, this, fill);
    // A list kept in memory is filled row by row.
    connect(&list, &DataSet::rowChanged, this, fill);
    // activated comes from the user's picks alone, not from fill. It comes for picking the same
    // item again too: nothing is written then, but changedByUser is still emitted.
    connect(box, &QComboBox::activated, this, [this, binding] {
        write(binding);
        emit changedByUser(binding.field);
    });
}

void FieldBinder::show(const Binding &binding, const QVariant &value)
{
    // The earlier value is put back rather than false, so a show() that leads to another one stays
    // marked until the outer one is done.
    const QScopedValueRollback showing(m_showing, true);
    binding.show(value);
}

// Finds the first binding of the field, whatever the letter case. The pointer leads into
// m_bindings, so it should not be kept while more controls are bound.
const FieldBinder::Binding *FieldBinder::bindingOf(const QString &field) const
{
    const auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                    [&field](const Binding &binding) { return binding.field.compare(field, Qt::CaseInsensitive) == 0; });
    return found != m_bindings.end() ? &*found : nullptr;
}

// What the user sees, even before it is written. The row's value steps in when no control is bound
// or its input reads as nullopt, and null when there is no such field or row.
QVariant FieldBinder::typedValue(const QString &field) const
{
    if (const Binding *binding = bindingOf(field)) {
        if (const std::optional<QVariant> typed = binding->typed())
            return *typed;
    }
    return m_dataSet.hasCurrentRow() && m_dataSet.hasField(field) ? m_dataSet.field(field) : QVariant();
}

// Acts as if the user had entered the value: the control is filled, written and announced with the
// signal its kind of control emits. False means that nothing was done, for want of a binding or a
// current row.
bool FieldBinder::putTyped(const QString &field, const QVariant &value)
{
    const Binding *binding = bindingOf(field);
    if (!binding || !m_dataSet.hasCurrentRow())
        return false;
    show(*binding, value);
    // write() reads the control back, so the row gets what the control made of the value: 120 put
    // into a spin box up to 99 stores 99.
    write(*binding);
    // The rules that follow the user's change follow this one.
    if (binding->writesWhenLeft)
        emit left(binding->field);
    else
        emit changedByUser(binding->field);
    return true;
}

void FieldBinder::load()
{
    for (const Binding &binding : m_bindings) {
        // A query knows its columns, and so their widths, once it is open.
        if (binding.guard && m_dataSet.isOpen())
            binding.guard->setLength(widthOf(m_dataSet, binding.field));
        // Without a current row, or without the field in it, the control is shown a null, so
        // nothing of the previous row stays on screen.
        show(binding, m_dataSet.hasCurrentRow() && m_dataSet.hasField(binding.field) ? m_dataSet.field(binding.field) : QVariant());
    }
}

void FieldBinder::showField(int field)
{
    const QString name = m_dataSet.fieldNames().at(field);
    for (const Binding &binding : m_bindings) {
        // The control being written already shows its input, and filling it again could disturb
        // the caret. Others on the same field do follow: clicking one radio button writes the
        // field, and that clears the button chosen before.
        if (binding.control != m_writingControl && binding.field.compare(name, Qt::CaseInsensitive) == 0)
            show(binding, m_dataSet.field(name));
    }
}

// The way from a control into the row. Reading gives nullopt for input that is no value; that is
// never stored.
void FieldBinder::write(const Binding &binding)
{
    if (!m_dataSet.hasCurrentRow())
        return;
    const std::optional<QVariant> typed = binding.typed();
    const QVariant current = m_dataSet.field(binding.field);
    // edit() is called for a real difference only, so tabbing through a form does not put the row
    // into editing.
    if (typed && !binding.same(*typed, current)) {
        // Stays set until the block ends, since setField() can announce the change through
        // showField() before it returns.
        const QScopedValueRollback<const QWidget *> writing(m_writingControl, binding.control);
        m_dataSet.edit();
        m_dataSet.setField(binding.field, *typed);
    }
    // What the field cannot take gives way to what the row holds.
    if (!typed || binding.showsWritten)
        show(binding, m_dataSet.field(binding.field));
}

// Writes the boxes that otherwise wait to be left, for use before the row is posted while one
// still has the focus. Choices are already in the row, and left() is not emitted.
void FieldBinder::commit()
{
    for (const Binding &binding : m_bindings) {
        if (binding.writesWhenLeft)
            write(binding);
    }
}

// Applies just the parts a state has set; an unset part leaves the control or the value as it is.
void FieldBinder::applyStates(const FieldStates &states)
{
    for (auto it = states.begin(); it != states.end(); ++it) {
        const FieldState &state = it.value();
        // States are looked up by control, so a field with none bound is passed over.
        QWidget *bound = control(it.key());
        if (!bound)
            continue;
        if (state.enabled)
            bound->setEnabled(*state.enabled);
        if (state.marked)
            setMarked(bound, *state.marked);
        // Written like a value set by code, so the control shows it through the data set.
        if (state.assign && m_dataSet.hasCurrentRow() && m_dataSet.hasField(it.key()) && !isSameLooseValue(*state.assign, m_dataSet.field(it.key()))) {
            // Reached only for a differing value, so applying the same states again does not start
            // another edit.
            m_dataSet.edit();
            m_dataSet.setField(it.key(), *state.assign);
        }
    }
}

void FieldBinder::unmarkAll()
{
    for (const Binding &binding : m_bindings)
        setMarked(binding.control, false);
}

QWidget *FieldBinder::control(const QString &field) const
{
    const Binding *binding = bindingOf(field);
    return binding ? binding->control : nullptr;
}

bool FieldBinder::eventFilter(QObject *watched, QEvent *event)
{
    // Qt also sends FocusOut when the window is deactivated or a popup opens, so left() can come
    // while the user is still on the field, and it comes whether or not anything changed.
    if (event->type() == QEvent::FocusOut) {
        QStringList leftFields;
        for (const Binding &binding : m_bindings) {
            if (binding.control == watched) {
                write(binding);
                leftFields << binding.field;
            }
        }
        // Told after the loop: whoever hears it may bind more controls.
        for (const QString &field : leftFields)
            emit left(field);
    }
    // The event is passed on, as the control needs its own FocusOut too.
    return QObject::eventFilter(watched, event);
}

}  // namespace tav
