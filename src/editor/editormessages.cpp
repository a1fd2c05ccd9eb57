/*
 * Composes the sentences the editor's frame shows about a patient, another holder of the record
 * and a store refused over a conflict.
 */
#include "editor/editormessages.h"

#include "data/dataset.h"
#include "data/datetext.h"
#include "editor/editorstate.h"

namespace tav {

// The separators stay even where a field is empty: without a middle name the caption ends in a
// blank.
QString patientCaption(const DataSet &list)
{
    return QStringLiteral("(") + list.text(QStringLiteral("ADMISSIONTYPE")) + QStringLiteral(") ") + list.text(QStringLiteral("ID")) +
           QStringLiteral("-") + list.text(QStringLiteral("LASTNAME")) + QStringLiteral(", ") + list.text(QStringLiteral("FIRSTNAME")) +
           QStringLiteral(" ") + list.text(QStringLiteral("MIDDLENAME"));
}

QString holderText(const OtherHolder &holder)
{
    // Address and time are added independently, so a stamp with only a valid time reads "Also
    // opened by another user since ...".
    QString text = QStringLiteral("Also opened by ") + (holder.name.isEmpty() ? QStringLiteral("another user") : holder.name);
    if (!holder.address.isEmpty())
        text += QStringLiteral(" at ") + holder.address;
    if (holder.since.isValid())
        text += QStringLiteral(" since ") + dateTimeText(holder.since);
    return text;
}

QString reloadAfterConflictQuestion(const SummaryChangedElsewhere &refusal)
{
    QString saved = (refusal.savedBy.isEmpty() ? QStringLiteral("Another user") : refusal.savedBy) +
                    QStringLiteral(" saved this clinical summary at another workstation");
    if (refusal.savedAt.isValid())
        saved += QStringLiteral(" on ") + dateTimeText(refusal.savedAt);
    // No can promise this because the refused store has already put the typed values onto the
    // freshly read row, so the next store compares against that newer row.
    return saved + QStringLiteral(", after you opened it, changing what you changed, so your changes were not saved. "
                                  "Show it as it is stored now? No keeps your changes on the screen, and your next "
                                  "save stores them.");
}

}  // namespace tav
