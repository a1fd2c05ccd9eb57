/*
 * Splits the text of a date or time into single characters for the boxes of a form, leaving out
 * the separators.
 */
#include "printing/dateboxes.h"

#include "data/datetext.h"

namespace tav {

namespace {

// Positions count from 1. One beyond the end of the text gives an empty box, so the list keeps its
// length.
QStringList characters(const QString &text, std::initializer_list<int> positions)
{
    QStringList boxes;
    for (int position : positions)
        boxes << text.mid(position - 1, 1);
    return boxes;
}

}  // namespace

bool isPmTime(const QTime &time)
{
    return time.hour() >= 12;
}

QStringList dateBoxes(const QDate &date)
{
    return characters(dateText(date), {1, 2, 4, 5, 7, 8, 9, 10});
}

QStringList timeBoxes(const QTime &time)
{
    return characters(timeText(time), {1, 2, 4, 5});
}

}  // namespace tav
