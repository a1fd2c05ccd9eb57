#pragma once

#include <QJsonObject>
#include <QString>

namespace tav::fhir {

// Writes the bundle as indented UTF-8 JSON. The file takes its name only once written whole, so a
// failed write leaves an earlier file as it was and no part of a new one (a device or a pipe is
// written in place). Throws WriteError naming the file and the reason when it cannot be written.
void writeBundleFile(const QJsonObject &bundle, const QString &file);

}  // namespace tav::fhir
