#pragma once

#include <QDate>
#include <QStringList>
#include <QTime>

namespace tav {

// Dates and times as the PhilHealth forms want them written, one character a box.

bool isPmTime(const QTime &time);

// M1 M2 D1 D2 Y1 Y2 Y3 Y4: characters 1, 2, 4, 5 and 7 to 10 of the date's "mm/dd/yyyy".
QStringList dateBoxes(const QDate &date);
// H1 H2 MIN1 MIN2: characters 1, 2, 4 and 5 of the time's "hh:mm AM".
QStringList timeBoxes(const QTime &time);

}  // namespace tav
