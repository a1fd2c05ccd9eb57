#pragma once

#include <QTimeEdit>
#include <QVariant>

namespace tav {

// A time box on the 12-hour clock (hours and minutes, AM/PM) that can be empty: a null time
// shows blank, and midnight shows "12:00 AM", never blank. Delete or Backspace over the whole text
// (or in an empty box) empties it; a digit typed into an empty box, or a step of the arrows,
// starts from the current time.
class TimeBox : public QTimeEdit {
    Q_OBJECT

public:
    explicit TimeBox(QWidget *parent = nullptr);

    // The time shown, or a null QVariant when the box is empty.
    QVariant value() const;
    // Takes a QTime, a QDateTime (its time of day) or null (empty); an invalid time empties it.
    void setValue(const QVariant &value);
    bool isNull() const { return m_null; }

    void stepBy(int steps) override;

signals:
    // The user changed the time or emptied the box (not emitted for setValue()).
    void edited();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows the time, or blank for none, without a word.
    void showTime(const QTime &time);
    void startFromNow();

    bool m_null = true;
    bool m_settingValue = false;
};

}  // namespace tav
