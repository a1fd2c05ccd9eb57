#pragma once

#include "data/connectionsettings.h"

#include <QByteArray>

namespace tav {

inline constexpr int kConfigValueMaxLength = 100;
inline constexpr qint64 kConfigMaxBytes = 64 * 1024;
inline constexpr auto kConfigNotFoundWarning = "Config.txt not found. Please create a config textfile.";

// Reads the text of a configuration file: a key counts only where a line begins with it, in
// exactly that case; the value is what follows the first colon, cut to 100 characters, with the
// leading blanks and control characters removed; the last line of a key wins. An unknown driver
// sets readError.
ConnectionSettings parseConfig(const QByteArray &fileContents);

// Reads config.txt from the given folder; configFound tells whether there was a file to read.
// A file larger than kConfigMaxBytes is refused (readError) without being read whole.
ConnectionSettings readConfigFile(const QString &folder);

// The settings as one JSON object, the password masked.
QByteArray settingsToJson(const ConnectionSettings &settings);

}  // namespace tav
