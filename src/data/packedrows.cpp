/*
 * Stores query results as small cells, row after row in one vector, with all text in a second one.
 * reset() sets the width, the add methods append a cell at a time, and value() rebuilds a QVariant
 * on demand. Rows are not marked: they follow from the cell count, so a row with too few or too
 * many cells shifts all rows after it.
 */
#include "data/packedrows.h"

#include "data/dialect.h"

#include <QDateTime>

namespace tav {

void PackedRows::reset(int width)
{
    m_width = width;
    m_rows = 0;
    m_cells.clear();
    m_text.clear();
}

void PackedRows::addInteger(qint64 value)
{
    Cell cell{Kind::Integer, 0, {0}};
    cell.integer = value;
    m_cells.push_back(cell);
}

void PackedRows::addReal(double value)
{
    Cell cell{Kind::Real, 0, {0}};
    cell.real = value;
    m_cells.push_back(cell);
}

void PackedRows::addText(const char *utf8, std::size_t length, Kind kind)
{
    Cell cell{kind, std::uint32_t(length), {0}};
    // An offset is kept, not a pointer, because the buffer may move as it grows. It must be taken
    // before the text is appended.
    cell.offset = m_text.size();
    m_text.insert(m_text.end(), utf8, utf8 + length);
    m_cells.push_back(cell);
}

void PackedRows::addVariant(const QVariant &value)
{
    // Tested first, so that a typed null becomes a Null cell and not a zero or an empty text; its
    // type is not kept.
    if (value.isNull()) {
        addNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        // Booleans and all integer widths share one kind, so true is read back as the integer 1.
        addInteger(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        addReal(value.toDouble());
        return;
    case QMetaType::QDateTime: {
        const QByteArray text = dateTimeToText(value.toDateTime()).toUtf8();
        addText(text.constData(), std::size_t(text.size()), Kind::DateTime);
        return;
    }
    case QMetaType::QDate: {
        // Midnight is added so that one parser reads dates and date-times; value() drops it again.
        const QByteArray text = dateTimeToText(QDateTime(value.toDate(), QTime(0, 0))).toUtf8();
        addText(text.constData(), std::size_t(text.size()), Kind::Date);
        return;
    }
    case QMetaType::QTime: {
        const QByteArray text = timeToText(value.toTime()).toUtf8();
        addText(text.constData(), std::size_t(text.size()), Kind::Time);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        addText(text.constData(), std::size_t(text.size()));
        return;
    }
    }
}

void PackedRows::addEmptyRow()
{
    // Without columns there are no cells to count, so m_rows carries the number of rows.
    if (m_width == 0) {
        ++m_rows;
        return;
    }
    for (int i = 0; i < m_width; ++i)
        addNull();
}

void PackedRows::removeRow(int row)
{
    if (m_width == 0) {
        --m_rows;
        return;
    }
    // The row's texts stay in the buffer unreferenced until the rows are reset.
    const auto first = m_cells.begin() + std::ptrdiff_t(row) * m_width;
    // Later rows move up by one, so row numbers held elsewhere change; their text offsets stay
    // valid.
    m_cells.erase(first, first + m_width);
}

QVariant PackedRows::value(int row, int column) const
{
    // With width 5, row 2, column 3 is cell 2 * 5 + 3 = 13. Neither index is checked.
    const Cell &cell = m_cells[std::size_t(row) * std::size_t(m_width) + std::size_t(column)];
    switch (cell.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return cell.integer;
    case Kind::Real:
        return cell.real;
    case Kind::Text:
        return QString::fromUtf8(m_text.data() + cell.offset, qsizetype(cell.length));
    case Kind::DateTime:
        return dateTimeFromText(QString::fromUtf8(m_text.data() + cell.offset, qsizetype(cell.length)));
    case Kind::Date:
        return dateTimeFromText(QString::fromUtf8(m_text.data() + cell.offset, qsizetype(cell.length))).date();
    case Kind::Time:
        return timeFromText(QString::fromUtf8(m_text.data() + cell.offset, qsizetype(cell.length)));
    }
    return {};
}

}  // namespace tav
