#include "printing/dateboxes.h"

namespace tav {

namespace {

QStringList characters(const QString &text, std::initializer_list<int> positions)
{
    QStringList boxes;
    for (int position : positions)
        boxes << text.mid(position - 1, 1);
    return boxes;
}

}  // namespace

QString formDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString formTime(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm AP"));
}

bool isPmTime(const QTime &time)
{
    return time.hour() >= 12;
}

QStringList dateBoxes(const QDate &date)
{
    return characters(formDate(date), {1, 2, 4, 5, 7, 8, 9, 10});
}

QStringList timeBoxes(const QTime &time)
{
    return characters(formTime(time), {1, 2, 4, 5});
}

}  // namespace tav
