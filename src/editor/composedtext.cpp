/*
 * Builds the longer texts the editor writes itself, fits them to their columns, and words the
 * message about those that had to be cut.
 */
#include "editor/composedtext.h"

#include "data/dataset.h"
#include "data/datetext.h"
#include "data/schema.h"
#include "data/typedtext.h"

namespace tav {

void assignText(DataSet &document, const QString &field, const QString &text, QStringList &shortened)
{
    const int index = document.fieldIndex(field);
    const Column *column = index >= 0 ? document.column(index) : nullptr;
    // A width of 0 means no known limit, and the text goes in whole. With a width of 10, 10
    // characters stay and 11 are cut.
    const int width = column ? column->maxLength() : 0;
    if (width > 0 && text.size() > width) {
        document.setField(field, cutToLength(text, width));
        shortened << field;
    } else {
        document.setField(field, text);
    }
}

QString courseInTheWard(const DataSet &orders, const QString &afterDate)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString course;
    for (int row = 0; row < orders.recordCount(); ++row) {
        // With ":" as afterDate, an order "CBC" of 5 January 2024 adds "01/05/2024:", a break,
        // "CBC" and a break.
        course += dateText(orders.value(row, QStringLiteral("DATEORDERED")).toDateTime().date()) + afterDate + lineBreak +
                  orders.text(row, QStringLiteral("DOCTORSORDER")) + lineBreak;
    }
    return course;
}

QString shortenedFieldsMessage(const QStringList &fields)
{
    return QStringLiteral("These texts were longer than their fields and were shortened: ") + fields.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

}  // namespace tav
