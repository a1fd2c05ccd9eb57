#pragma once

#include "printing/cf4print.h"

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace tav {

class Tdm_1;
class Tf_Report;

namespace fhir {

// Only a posted CF4 is final, and only a final one goes to a claim.
class NotPostedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The statement that reads a summary's stored posting (its :id the CF4 row's ID).
QString storedPostingStatement();

// Writes the electronic CF4 of the admission the data module holds (the editor's, or one loaded
// for printing) into `file`. The posting is read from the database at that moment: a summary
// unposted meanwhile at another workstation throws NotPostedError and writes nothing. Throws
// std::runtime_error when the file cannot be written whole. A batch that has read the profiles
// once (openPrintProfiles) passes Profiles::AlreadyRead.
void writeCF4Bundle(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, const QString &file,
                    const QDateTime &now = QDateTime::currentDateTime(), Profiles profiles = Profiles::Read);

// Loads the admission the way printing without the editor does, then writes its electronic CF4.
// Throws std::runtime_error for an admission that does not exist or is cancelled.
void exportAdmission(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, const QString &file,
                     const QDateTime &now = QDateTime::currentDateTime(), Profiles profiles = Profiles::Read);

}  // namespace fhir
}  // namespace tav
