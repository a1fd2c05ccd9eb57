/*
 * Gives empty answers only: the five routines returning a list leave their arguments untouched and
 * name no shortened field, SaveCompanionDocument does nothing, and the message is a null string.
 */
#include "editor/companion.h"

namespace tav::companion {

QStringList SaveDischargeSummary(EditorData &, qint64, bool) { return {}; }
QStringList SaveMedicalAbstract(EditorData &, qint64, bool) { return {}; }
QStringList SaveClinicalRecord(EditorData &, qint64, bool) { return {}; }
QStringList SaveOBHistory(EditorData &, qint64, bool) { return {}; }
QStringList SaveCF3(EditorData &, qint64, bool) { return {}; }
void SaveCompanionDocument(EditorData &, qint64, int) {}
QString shortenedFieldsMessage(const QStringList &) { return {}; }

}  // namespace tav::companion
