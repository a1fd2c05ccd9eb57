#pragma once

#include <QDateTime>

namespace tav {

// The build this program is, as the captions and the version check show it.
inline constexpr auto kBuildStamp = "0218202110000";
inline constexpr auto kTemplateName = "Tavelin CF4 Template V1.02";
inline const QDateTime kBuildDate(QDate(2021, 2, 18), QTime(11, 0));

inline constexpr auto kInitialMainCaption = "TAV - CF4 V2.02";

// The main window's caption once the program has started: the hospital name, then the build.
inline QString mainCaption(const QString &hospitalName)
{
    return hospitalName + QLatin1Char(' ') + QLatin1String(kTemplateName) + QLatin1String(" Build ") + QLatin1String(kBuildStamp);
}

}  // namespace tav
