#pragma once

#include <QString>

namespace tav {

struct EditorData;

namespace posting {

// Copies the posting of the admission's stored CF4 row (posted flag, poster, posting time) into
// the admission's row, where the hospital's other modules read it. The stored row is read in the
// same statement, so a workstation holding an old copy of the summary never undoes another's
// posting. An admission without a stored CF4 gets nothing.
void UpdatePatPosting(EditorData &data, qint64 admissionId);
// The statement UpdatePatPosting sends (its values bound).
QString postingCopyStatement();

// Marks the admission's CF4 row (qry_RFA) posted by `user` at the server's time and copies the
// posting into the admission's row, both in one transaction. Throws RecordChangedError when
// another workstation posted or removed the summary since it was read, DbError when a write
// failed; then nothing is posted and the rows hold the unstored change until read again.
void postSummary(EditorData &data, qint64 admissionId, qint64 user);

}  // namespace posting
}  // namespace tav
