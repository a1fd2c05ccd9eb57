#pragma once

#include <QVariant>

namespace tav {

// Whether a type holds whole numbers (of any width and sign).
bool isWholeNumberType(int typeId);
// Whether the value is held as a number (of any width), not as text.
bool holdsNumber(const QVariant &value);

// Whether two values of one field are the same, whatever types they came as: a number read as
// text (equal within a billionth of its size, as computed prices come), a date as a date-time at
// midnight, a key as an integer or as its text. Null equals only null.
bool isSameLooseValue(const QVariant &a, const QVariant &b);

}  // namespace tav
