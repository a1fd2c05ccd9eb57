#pragma once

#include "fhir/cf4mapping.h"

#include <QDateTime>
#include <QJsonValue>
#include <QVariant>

namespace tav::fhir {

// A date-time of the ward (local time) in ISO 8601 with the UTC offset of the hospital's time
// zone at that moment, seconds included: "2026-12-14T08:30:00+08:00". Empty for an invalid one.
QString fhirDateTime(const QDateTime &moment);

// What a field's value writes into its element, by the field's Writing; undefined when it writes
// nothing (a blank, an unticked box, a text that is not what the element takes).
QJsonValue writtenValue(const FieldMapping &field, const QVariant &value);

// The element a written value goes to: a whole number that stays text goes to the text variant
// of a "valueInteger" element.
QString writtenPath(const FieldMapping &field, const QJsonValue &written);

}  // namespace tav::fhir
