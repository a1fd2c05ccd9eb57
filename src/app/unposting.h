#pragma once

#include <QString>

namespace tav {

struct ListData;

// Returns a posted clinical summary to draft: the CF4 row (narrowed in qry_RFA, still posted
// when it is written) takes "N" and the remarks as typed, the admission's posting copy takes "N"
// with no poster and no time. Both writes happen in one transaction, or neither does: a failure
// is thrown as DbError (RecordChangedError when the summary is no longer posted) and leaves the
// summary's change pending.
void unpostSummary(ListData &data, qint64 admissionId, const QString &remarks);

}  // namespace tav
