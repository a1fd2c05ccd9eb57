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
    // A click into the text puts the caret into a part of the date.
    lineEdit()->installEventFilter(this);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget()->window() && event->type() == QEvent::Show && isNull()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        m_typingPart = false;
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    m_typingPart = false;
    QDateEdit::focusInEvent(event);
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
    m_typingPart = false;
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
    const bool digit = event->text().size() == 1 && event->text().at(0).isDigit();
    if (!digit) {
        // Erasing goes on typing the part; any other key (a move of the caret) ends it.
        m_typingPart = m_typingPart && erasing;
        QDateEdit::keyPressEvent(event);
        return;
    }
    // A digit typed into an empty box, or over the whole date, starts a date typed from the month
    // on. It starts on the first of a month, so that every month typed is a date.
    const bool wholeDateSelected = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
    if (isNull() || wholeDateSelected) {
        const QDate start = isNull() ? QDate::currentDate() : date();
        setDate(QDate(start.year(), 1, 1));
        setSelectedSection(QDateTimeEdit::MonthSection);
    } else if (!m_typingPart && !lineEdit()->hasSelectedText()) {
        // The first digit after a click or a move of the caret types over the part of the date the
        // caret is in or at the end of (the parts stand between slashes).
        const auto part = lineEdit()->text().left(lineEdit()->cursorPosition()).count(QLatin1Char('/'));
        setSelectedSection(sectionAt(int(qMin<qsizetype>(part, sectionCount() - 1))));
    }
    m_typingPart = true;
    QDateEdit::keyPressEvent(event);
}

}  // namespace tav
