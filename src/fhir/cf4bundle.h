#pragma once

#include "printing/cf4print.h"

#include <QDateTime>
#include <QJsonObject>

namespace tav {

class Tdm_1;
class Tf_Report;

namespace fhir {

// The CF4 of the admission the data module holds, as a FHIR R4 transaction Bundle. It runs the
// printed CF4's own preparation and reads the rows the printed form reads, so the two never
// disagree; a field left blank on the form is absent from the bundle. `now` stamps the claim's
// creation and the provenance's recording. A batch that has read the profiles once passes
// Profiles::AlreadyRead.
QJsonObject cf4Bundle(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, const QDateTime &now, Profiles profiles = Profiles::Read);

}  // namespace fhir
}  // namespace tav
