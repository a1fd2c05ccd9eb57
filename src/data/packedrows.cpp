/*
 * Keeps rows of mixed values compactly: one 64-bit cell per value, row after row in m_cells, with
 * longer content appended to the shared byte buffer m_text. The add methods append cells from left
 * to right, so a row is complete only after as many calls as there are columns. value() finds the
 * cell by row and column, and its code tells how to decode the rest. Cells refer to the buffer by
 * offset, so the buffer may grow but its bytes must not move.
 */
#include "data/packedrows.h"

#include "data/dialect.h"

#include <QDateTime>
#include <cstring>

namespace tav {

namespace {

// A cell's top three bits say what it holds; the other 61 bits hold it.
using Cell = std::uint64_t;
constexpr int kCodeShift = 61;
constexpr Cell kPayload = (Cell(1) << kCodeShift) - 1;
enum Code : Cell {
    kNull = 0,
    kInteger = 1,       // a whole number of 61 bits, in place
    kNumberInBuffer = 2,  // a real, or a wider whole number: 8 bytes in the buffer
    kTextInBuffer = 3,  // a text's length (7 bits a byte) and its UTF-8 in the buffer
    kShortText = 4,     // a text of up to 7 bytes, in place
};
// Below the code: for a text, its kind (2 bits: Text, DateTime, Date, Time); for a number in the
// buffer, whether it is a real. The buffer's offset takes the bits after them.
constexpr int kTextKindShift = 59;
// A short text uses bits 59-60 for its kind, 56-58 for its length and 0-55 for its bytes. Three
// length bits count to 7, which is also the number of bytes that fit.
constexpr int kShortLengthShift = 56;
// This bit overlaps the text kind; the code in the top bits tells which meaning applies.
constexpr Cell kRealFlag = Cell(1) << 60;
// In-place whole numbers run from -2^60 to 2^60 - 1, the signed range of 61 bits.
constexpr qint64 kWidestInPlace = (qint64(1) << 60) - 1;

Cell coded(Code code, Cell payload)
{
    // The mask cuts a negative number's upper sign bits, which would otherwise overwrite the code;
    // value() restores them.
    return (Cell(code) << kCodeShift) | (payload & kPayload);
}

Code codeOf(Cell cell)
{
    return Code(cell >> kCodeShift);
}

Cell textKindBits(PackedRows::Kind kind)
{
    // Two bits hold the distance from Kind::Text, so Text, DateTime, Date and Time must stay
    // consecutive in the enum and no fifth text kind fits.
    return Cell(int(kind) - int(PackedRows::Kind::Text)) << kTextKindShift;
}

PackedRows::Kind textKindOf(Cell cell)
{
    return PackedRows::Kind(int(PackedRows::Kind::Text) + int((cell >> kTextKindShift) & 3));
}

QVariant textValue(PackedRows::Kind kind, const char *utf8, qsizetype length)
{
    const QString text = QString::fromUtf8(utf8, length);
    switch (kind) {
    case PackedRows::Kind::DateTime:
        return dateTimeFromText(text);
    case PackedRows::Kind::Date:
        return dateTimeFromText(text).date();
    case PackedRows::Kind::Time:
        return timeFromText(text);
    default:
        return text;
    }
}

}  // namespace

void PackedRows::reset(int width)
{
    m_width = width;
    m_rows = 0;
    // Cells and buffer are cleared together, since the offsets in the cells mean nothing without
    // the buffer.
    m_cells.clear();
    m_text.clear();
}

void PackedRows::addInteger(qint64 value)
{
    if (value >= -kWidestInPlace - 1 && value <= kWidestInPlace) {
        m_cells.push_back(coded(kInteger, Cell(value)));
        return;
    }
    // The offset is the buffer's size before the bytes are appended, so the cell must be made
    // first.
    m_cells.push_back(coded(kNumberInBuffer, m_text.size()));
    const char *bytes = reinterpret_cast<const char *>(&value);
    m_text.insert(m_text.end(), bytes, bytes + sizeof value);
}

void PackedRows::addReal(double value)
{
    m_cells.push_back(coded(kNumberInBuffer, kRealFlag | m_text.size()));
    const char *bytes = reinterpret_cast<const char *>(&value);
    m_text.insert(m_text.end(), bytes, bytes + sizeof value);
}

void PackedRows::addText(const char *utf8, std::size_t length, Kind kind)
{
    // An empty text is stored here with length 0 and so stays distinct from a null, which has its
    // own code.
    if (length <= 7) {
        Cell inPlace = 0;
        // The first byte goes into the lowest bits: "ab" is stored as 0x6261 with length 2.
        for (std::size_t i = 0; i < length; ++i)
            inPlace |= Cell(static_cast<unsigned char>(utf8[i])) << (8 * i);
        m_cells.push_back(coded(kShortText, textKindBits(kind) | (Cell(length) << kShortLengthShift) | inPlace));
        return;
    }
    m_cells.push_back(coded(kTextInBuffer, textKindBits(kind) | m_text.size()));
    // The length is written seven bits at a time, lowest first, and the high bit marks that more
    // follow: 300 becomes the bytes 0xAC 0x02.
    for (std::size_t rest = length; ; rest >>= 7) {
        const bool last = rest < 0x80;
        m_text.push_back(char((rest & 0x7f) | (last ? 0 : 0x80)));
        if (last)
            break;
    }
    m_text.insert(m_text.end(), utf8, utf8 + length);
}

void PackedRows::addVariant(const QVariant &value)
{
    if (value.isNull()) {
        addNull();
        return;
    }
    // The original type is not kept exactly: whole numbers and booleans come back as 64-bit
    // integers, and floats as doubles.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        addInteger(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        addReal(value.toDouble());
        return;
    case QMetaType::QDateTime: {
        // Date-times are kept as text with milliseconds; a time zone is not stored.
        const QByteArray text = dateTimeToText(value.toDateTime()).toUtf8();
        addText(text.constData(), std::size_t(text.size()), Kind::DateTime);
        return;
    }
    case QMetaType::QDate: {
        // The date is written with midnight so that dateTimeFromText() can read it; its kind makes
        // textValue() return only the date.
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
    // Without columns there are no cells to show that a row exists, so m_rows counts the rows;
    // with columns it is left alone.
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
    // Later rows move up by one, so row numbers held elsewhere after this one shift too.
    m_cells.erase(first, first + m_width);
}

QVariant PackedRows::value(int row, int column) const
{
    // Row and column are not checked; both must lie within the rows held.
    const Cell cell = m_cells[std::size_t(row) * std::size_t(m_width) + std::size_t(column)];
    const Cell payload = cell & kPayload;
    switch (codeOf(cell)) {
    case kNull:
        return {};
    case kInteger:
        // The 61 bits again as a signed number.
        return qint64(payload << (64 - kCodeShift)) >> (64 - kCodeShift);
    case kNumberInBuffer: {
        // The offset is the payload below the real flag.
        const char *bytes = m_text.data() + (payload & (kRealFlag - 1));
        if (payload & kRealFlag) {
            double real = 0;
            // The bytes may start at any offset, so they are copied out instead of being read
            // through a cast pointer that could be misaligned.
            std::memcpy(&real, bytes, sizeof real);
            return real;
        }
        qint64 integer = 0;
        std::memcpy(&integer, bytes, sizeof integer);
        return integer;
    }
    case kShortText: {
        const int length = int((payload >> kShortLengthShift) & 7);
        char text[7];
        for (int i = 0; i < length; ++i)
            text[i] = char((payload >> (8 * i)) & 0xff);
        return textValue(textKindOf(cell), text, length);
    }
    case kTextInBuffer: {
        // The offset lies below the two kind bits.
        std::size_t offset = std::size_t(payload & ((Cell(1) << kTextKindShift) - 1));
        std::size_t length = 0;
        // Reads back the length written by addText(); afterwards offset points at the first byte
        // of the text.
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(m_text[offset++]);
            length |= std::size_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                break;
        }
        return textValue(textKindOf(cell), m_text.data() + offset, qsizetype(length));
    }
    }
    return {};
}

}  // namespace tav
