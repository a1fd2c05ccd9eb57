#pragma once

#include "data/dataset.h"

#include <deque>

namespace tav {

enum class MemFieldType { Text, Float, Int, BigInt, DateTime };

struct MemFieldGroup {
    MemFieldType type = MemFieldType::Text;
    int size = 0;  // characters of a text field
    QStringList names;
};

// A table of declared fields whose rows the program composes to feed grids and reports; it is
// never stored. Opening keeps the rows; emptyTable() clears them.
class MemTable : public DataSet {
public:
    MemTable(QString name, const QList<MemFieldGroup> &fieldGroups);

    void open() override;
    void emptyTable();

private:
    std::deque<Column> m_columns;
};

}  // namespace tav
