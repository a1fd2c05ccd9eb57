#pragma once

#include <QVariant>
#include <cstdint>
#include <vector>

namespace tav {

// The rows a query read, as compactly as they came from the server: eight bytes a value, with
// whole numbers and texts of up to seven bytes in place, longer texts (UTF-8) and the rest in one
// shared buffer. A value becomes a QVariant only when something reads it, so opening a long list
// costs little more than the server's own work.
class PackedRows {
public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, DateTime, Date, Time };

    explicit PackedRows(int width = 0) : m_width(width) {}

    void reset(int width);
    int width() const { return m_width; }
    int rowCount() const { return m_width == 0 ? m_rows : int(m_cells.size() / std::size_t(m_width)); }

    // Filling, one row after another, each with exactly width() values.
    void addNull() { m_cells.push_back(0); }
    void addInteger(qint64 value);
    void addReal(double value);
    // UTF-8 text; Kind::DateTime, Date and Time mark text in the database's date-time form.
    void addText(const char *utf8, std::size_t length, Kind kind = Kind::Text);
    void addVariant(const QVariant &value);
    void addEmptyRow();
    void removeRow(int row);

    QVariant value(int row, int column) const;

private:
    // A value: what it is in its top three bits, the value itself or where the buffer holds it
    // in the rest (packedrows.cpp).
    using Cell = std::uint64_t;

    int m_width = 0;
    int m_rows = 0;  // rows of a data set without columns
    std::vector<Cell> m_cells;
    std::vector<char> m_text;  // longer texts, each after its length; reals and the widest whole numbers
};

}  // namespace tav
