#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace tav {

struct MedicineData;

// Hears the progress of a long piece of work: the window's caption, the row done and of how many.
using ProgressReport = std::function<void(const QString &caption, int row, int of)>;

// The generic name as the record keeps it: "&" becomes " AND "; "<", the double quote and the
// apostrophe become a blank; nothing else changes.
QString cleanedDescription(QString text);

enum class GenerationOutcome { NoCharges, Generated };

struct GenerationResult {
    GenerationOutcome outcome = GenerationOutcome::NoCharges;
    // The saved lines taken out of the list, for the save to cancel.
    QList<qint64> cancelledLines;
};

// Merges the pharmacy's charges of the admission (sales less returns, items with and without a
// medicine code) into the working record tb_Drugs; nothing reaches the database. An item sold at
// several prices is one line at the weighted average price. Each item charged keeps one line, its
// first, holding its net quantity; its other lines, and the lines of an item no longer charged,
// leave the list (lines added by hand, without a pharmacy item, stay). Lines are stamped with the
// server time as brw_ServerDateTime last read it. The generating user is read through the
// generation's own instances of brw_user1. NoCharges leaves tb_Drugs as it was.
GenerationResult generateMedicineRecord(MedicineData &data, qint64 admissionId, qint64 userId, const ProgressReport &progress = {});

}  // namespace tav
