/*
 * Compares field values that may have arrived in different types, trying them as numbers first,
 * then as dates, and last as text.
 */
#include "data/loosevalues.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace tav {

namespace {

bool holdsDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

}  // namespace

bool isWholeNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool holdsNumber(const QVariant &value)
{
    return isWholeNumberType(value.typeId()) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isSameLooseValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // One number is enough to try this, so 12 equals "12"; text that does not read as a number
    // falls through to the later comparisons.
    if (holdsNumber(a) || holdsNumber(b)) {
        bool aIsNumber = false;
        bool bIsNumber = false;
        const double x = a.toDouble(&aIsNumber);
        const double y = b.toDouble(&bIsNumber);
        // The tolerance is 1e-9 for sizes up to 1 and grows with b above that: 0.001 at 1,000,000.
        if (aIsNumber && bIsNumber)
            return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y));
    }
    if (holdsDate(a) || holdsDate(b))
        return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

}  // namespace tav
