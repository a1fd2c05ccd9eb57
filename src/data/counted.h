#pragma once

#include <QString>

namespace tav {

// A count with its noun in the right number: "1 character", "2 characters", "0 characters".
inline QString counted(qint64 count, const QString &singular, const QString &plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

}  // namespace tav
