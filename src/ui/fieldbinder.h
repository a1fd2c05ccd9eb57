#pragma once

#include "data/fieldstate.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace tav {

class DataSet;
class DateBox;
class Dialogs;
class TextGuard;
class TimeBox;

// Binds the controls of a single-row form to the fields of a data set's current row, by column
// name. Controls show the row as it is (they follow the data set's signals); a check box writes
// "Y" or "N" as soon as it is clicked (null shows unticked), a time box its time as soon as it is
// changed; a text box or memo writes when it is
// left, or at commit(), and takes no more than its column holds (TextGuard). Writing puts the
// data set in edit mode; nothing is applied to the database here. Controls bound to the same
// field show what any of them wrote.
class FieldBinder : public QObject {
    Q_OBJECT

public:
    FieldBinder(DataSet &dataSet, Dialogs &dialogs, QObject *parent = nullptr);

    void bindText(QLineEdit *box, const QString &field);
    void bindMemo(QPlainTextEdit *memo, const QString &field);
    void bindCheck(QCheckBox *box, const QString &field);
    // One choice of a group of auto-exclusive radio buttons: clicking it writes `value` at once;
    // a field holding none of the group's values shows no choice.
    void bindRadio(QRadioButton *button, const QString &field, const QString &value);
    // A date (the time of day is not kept); empty shows and writes null. Writes when left.
    void bindDate(DateBox *box, const QString &field);
    // A time of day; empty shows and writes null, midnight is a time like any other. Writes at
    // once when the user changes it.
    void bindTime(TimeBox *box, const QString &field);
    // A floating-point column typed as text: empty writes null. Writes when left.
    void bindNumber(QLineEdit *box, const QString &field);
    // A whole number: a box with a special value text shows null as its minimum, which writes
    // null. Writes at once when the user changes it.
    void bindSpin(QSpinBox *box, const QString &field);
    // A drop-down list of `list`'s `displayField`, keyed by its `keyField`: choosing an entry
    // writes its key into the field at once; a key not in the list shows nothing chosen.
    void bindLookup(QComboBox *box, const QString &field, DataSet &list, const QString &keyField, const QString &displayField);

    // Writes what the text boxes show and the row does not hold yet (before a save or a close).
    void commit();
    // Shows the current row in every bound control.
    void load();

    // Applies a rule's decisions to the controls bound to the columns it names (others are left
    // alone): enabled state, the marked look, and values it assigns (written into the row only
    // where they differ from what the row holds).
    void applyStates(const FieldStates &states);
    // Gives every bound control its plain look again.
    void unmarkAll();
    // The control bound to a field, or null.
    QWidget *control(const QString &field) const;
    DataSet &dataSet() const { return m_dataSet; }
    // What the control bound to the field shows, as the field takes it, written or not yet; the
    // row's value where it shows nothing the field can take.
    QVariant typedValue(const QString &field) const;
    // Shows the value in the field's control and writes it into the current row, as if the user
    // had typed it and left the box (or clicked, chosen): the same signal follows. False when no
    // control is bound to the field or there is no row.
    bool putTyped(const QString &field, const QVariant &value);

signals:
    // A text, memo, date or number control bound to the field lost the focus (after writing).
    void left(const QString &field);
    // The user changed a bound control: each key typed into a text, memo, date or number box
    // (written into the row only when the box is left), a click on a check box, a time changed,
    // a choice in a lookup (those written first).
    void changedByUser(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding {
        QWidget *control = nullptr;
        QString field;
        std::function<void(const QVariant &)> show;  // puts a value in the control
        // What the control holds, as the field takes it; nothing when it holds no value the field
        // can take (the row's value is shown again).
        std::function<std::optional<QVariant>()> typed;
        // Whether what the control holds is what the row holds already.
        std::function<bool(const QVariant &typed, const QVariant &current)> same;
        bool writesWhenLeft = false;  // text, memo, date and number controls; also written at commit()
        TextGuard *guard = nullptr;   // text boxes: what the column holds
        bool showsWritten = false;    // shows the row's value once written: a number in its plain form
    };

    Binding &add(Binding binding);
    // The first control bound to the field, or null.
    const Binding *bindingOf(const QString &field) const;
    // Tells of what the user types into a box that writes when left.
    template <typename Control, typename Signal>
    void tellTyping(Control *control, Signal changed, const QString &field)
    {
        connect(control, changed, this, [this, field] {
            if (!m_showing)
                emit changedByUser(field);
        });
    }
    void show(const Binding &binding, const QVariant &value);
    void write(const Binding &binding);
    void showField(int field);

    DataSet &m_dataSet;
    Dialogs &m_dialogs;
    std::vector<Binding> m_bindings;
    const QWidget *m_writingControl = nullptr;  // shows what it holds already
    bool m_showing = false;                     // a control shows the row: nobody typed
};

}  // namespace tav
