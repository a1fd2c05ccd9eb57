#pragma once

#include <QString>
#include <QStringList>

namespace tav {

class DataSet;

// Puts a text the editor composed (from the CF4, the orders, the medicines, the admission) into
// a field, cut between characters to what its column holds; the name of a field that had to be
// shortened is added to `shortened`, so the user can be told.
void assignText(DataSet &document, const QString &field, const QString &text, QStringList &shortened);

// The course in the ward: each order of the data set, in its order, as its date (mm/dd/yyyy)
// and `afterDate`, a line break, its text and a line break.
QString courseInTheWard(const DataSet &orders, const QString &afterDate);

// What the user reads for a field the editor composes: the caption of its box on the document's
// page, or for a column only the printed form shows, the form's caption. A field that is not
// composed goes by its name.
QString composedFieldCaption(const QString &field);

// The message naming the shortened fields by their captions.
QString shortenedFieldsMessage(const QStringList &fields);

}  // namespace tav
