#pragma once

#include <QDateEdit>
#include <QVariant>

namespace tav {

// A date box that can be empty: a null date shows blank. Delete or Backspace over the whole text
// (or in an empty box) empties it again. Digits typed into an empty box or over the whole date
// type a new date, month first; a digit typed where the caret is in a part of the date (the
// day, say) types that part over.
class DateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // The date shown, or a null QVariant when the box is empty.
    QVariant value() const;
    // Takes a QDate, a QDateTime (its date) or null (empty).
    void setValue(const QVariant &value);
    bool isNull() const { return date() == minimumDate(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_typingPart = false;  // the last key typed a digit into the part of the date the caret is in
};

}  // namespace tav
