/*
 * Collects a short text for each stored value that would print badly, judging it by the type of
 * its table column. The document-level function gathers the data sets a document draws on and
 * passes each to the data-set-level one, which puts the column's name before the reason it gets
 * for a value. An empty reason means the value prints.
 */
#include "printing/unreadablevalues.h"

#include "data/dm1.h"
#include "data/query.h"
#include "data/schema.h"
#include "printing/documents.h"
#include "printing/printdata.h"

#include <QDateTime>
#include <cmath>

namespace tav {

namespace {

constexpr double kLargestPrintedNumber = 1e15;

bool isNumberColumn(ColumnType type)
{
    switch (type) {
    case ColumnType::Int:
    case ColumnType::BigInt:
    case ColumnType::Float:
    case ColumnType::Real:
    case ColumnType::Decimal:
        return true;
    default:
        return false;
    }
}

// Why the value cannot be printed, or empty.
QString unreadable(const QVariant &value, ColumnType type)
{
    // Nulls leave first: the validity test below would report a null date as unparsable.
    if (value.isNull())
        return {};
    if (type == ColumnType::DateTime || type == ColumnType::Time) {
        // The variant's own type picks the conversion, not the column's; anything but a date-time
        // or a time must convert to a date.
        const bool valid = value.typeId() == QMetaType::QDateTime ? value.toDateTime().isValid()
                           : value.typeId() == QMetaType::QTime   ? value.toTime().isValid()
                                                                  : value.toDate().isValid();
        return valid ? QString() : QStringLiteral(" (not a %1)").arg(type == ColumnType::Time ? "time" : "date");
    }
    if (!isNumberColumn(type))
        return {};
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // Text that parses as a number passes. The limit holds for both signs and is itself refused:
    // -1e15 is reported, 999.5 is not.
    if (isNumber && std::isfinite(number) && std::fabs(number) < kLargestPrintedNumber)
        return {};
    return QStringLiteral(" \"%1\"").arg(value.typeId() == QMetaType::QString ? value.toString() : QString::number(number));
}

}  // namespace

QStringList unreadableValues(const DataSet &rows)
{
    QStringList found;
    if (!rows.isOpen())
        return found;
    for (int field = 0; field < rows.fieldCount(); ++field) {
        // Calculated fields have no table column, hence no type to check against.
        const Column *column = rows.isCalculated(field) ? nullptr : rows.column(field);
        if (!column)
            continue;
        for (int row = 0; row < rows.recordCount(); ++row) {
            // The row is not named, so two rows with the same bad value give equal entries.
            if (const QString why = unreadable(rows.value(row, field), column->type); !why.isEmpty())
                found << column->name + why;
        }
    }
    return found;
}

QStringList unreadableValuesOfDocument(const Tdm_1 &dm, Document document)
{
    const PrintData &data = dm.holder<PrintData>();
    QList<const Query *> datasets = {&data.brw_IpdList, &data.brw_Patient, &data.storedDocument(document)};
    if (document == Document::CF4)
        datasets << &data.brw_Drugs << &data.brw_DocOrder;
    QStringList found;
    for (const Query *dataset : datasets)
        found << unreadableValues(*dataset);
    // The admission's row and the patient's share their columns.
    found.removeDuplicates();
    return found;
}

}  // namespace tav
