#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tav::fhir {

// Sets the element at `path` inside `object`, creating what lies on the way. A path is names
// separated by dots, each optionally followed by
//   [N]    the array's element N (an index past the end appends, so an array never has gaps),
//   []     a new element appended to the array,
//   (URL)  the element of the array whose "url" is URL, appended with that url when missing
//          (how FHIR extensions are addressed: "extension(https://…/AgeYears).valueInteger").
// Example: setPath(patient, "name[0].given[]", "JUAN").
void setPath(QJsonObject &object, const QString &path, const QJsonValue &value);

// The value at `path`, or undefined when any step is missing ([] is not allowed here).
QJsonValue valueAt(const QJsonObject &object, const QString &path);

}  // namespace tav::fhir
