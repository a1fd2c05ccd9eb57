#include "ui/datebox.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace tav {

namespace {

// The box's lowest date stands for "no date"; nobody is admitted or born on it.
const QDate kNoDate(1900, 1, 1);

}  // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kNoDate);
    setSpecialValueText(QStringLiteral(" "));  // blank, not the sentinel date
    setDate(kNoDate);
    // An empty box's calendar opens on this month, not on the sentinel's.
    calendarWidget()->window()->installEventFilter(this);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget()->window() && event->type() == QEvent::Show && isNull()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

QVariant DateBox::value() const
{
    return isNull() ? QVariant() : QVariant(date());
}

void DateBox::setValue(const QVariant &value)
{
    QDate shown;
    if (!value.isNull())
        shown = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    setDate(shown.isValid() && shown > kNoDate ? shown : kNoDate);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const bool erasing = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erasing && (isNull() || lineEdit()->selectedText() == lineEdit()->text())) {
        setValue(QVariant());
        selectAll();
        event->accept();
        return;
    }
    // Tab leaves an empty box for the next field (the date box would keep it, having no parts).
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && isNull() && !(event->modifiers() & Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab);
        event->accept();
        return;
    }
    // A digit typed into an empty box starts a date: today's, typed over from the month on.
    if (isNull() && event->text().size() == 1 && event->text().at(0).isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(QDateTimeEdit::MonthSection);
    }
    QDateEdit::keyPressEvent(event);
}

}  // namespace tav
