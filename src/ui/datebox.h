#pragma once

#include <QDateEdit>
#include <QVariant>

namespace tav {

// A date box that can be empty: a null date shows blank. Delete or Backspace over the whole text
// (or in an empty box) empties it again.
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
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace tav
