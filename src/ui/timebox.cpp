#include "ui/timebox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace tav {

TimeBox::TimeBox(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("hh:mm AP"));
    showTime(QTime());
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (m_settingValue)
            return;
        // Any change the user makes gives the box a time.
        if (m_null)
            showTime(time());
        emit edited();
    });
}

QVariant TimeBox::value() const
{
    return m_null ? QVariant() : QVariant(time());
}

void TimeBox::setValue(const QVariant &value)
{
    QTime shown;
    if (!value.isNull())
        shown = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
    showTime(shown);
}

void TimeBox::showTime(const QTime &shown)
{
    const QScopedValueRollback setting(m_settingValue, true);
    m_null = !shown.isValid();
    // An empty box holds the lowest time, midnight, and shows blank for it; a box with a time
    // shows midnight as "12:00 AM".
    if (m_null) {
        setTime(minimumTime());
        setSpecialValueText(QStringLiteral(" "));
    } else {
        setSpecialValueText(QString());
        setTime(shown);
    }
}

void TimeBox::startFromNow()
{
    const QTime now = QTime::currentTime();
    showTime(QTime(now.hour(), now.minute()));
    emit edited();
}

void TimeBox::stepBy(int steps)
{
    if (m_null) {
        startFromNow();
        return;
    }
    QTimeEdit::stepBy(steps);
}

void TimeBox::keyPressEvent(QKeyEvent *event)
{
    // Tab leaves an empty box for the next field (the time box would keep it, having no parts).
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && m_null && !(event->modifiers() & Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab);
        event->accept();
        return;
    }
    const bool erasing = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erasing && (m_null || lineEdit()->selectedText() == lineEdit()->text())) {
        const bool hadTime = !m_null;
        showTime(QTime());
        selectAll();
        event->accept();
        if (hadTime)
            emit edited();
        return;
    }
    // A digit typed into an empty box starts a time: now, typed over from the hour on.
    if (m_null && event->text().size() == 1 && event->text().at(0).isDigit()) {
        startFromNow();
        setSelectedSection(QDateTimeEdit::HourSection);
    }
    QTimeEdit::keyPressEvent(event);
}

}  // namespace tav
