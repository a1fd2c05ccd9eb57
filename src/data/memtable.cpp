/*
 * Turns declared field groups into columns and opens them as a data set without asking a database.
 * The constructor fixes the columns; open() hands them to the base class, and emptyTable() clears
 * the rows.
 */
#include "data/memtable.h"

namespace tav {

namespace {

ColumnType columnTypeOf(MemFieldType type)
{
    switch (type) {
    case MemFieldType::Float:
        return ColumnType::Float;
    case MemFieldType::Int:
        return ColumnType::Int;
    case MemFieldType::BigInt:
        return ColumnType::BigInt;
    case MemFieldType::DateTime:
        return ColumnType::DateTime;
    case MemFieldType::Text:
        break;
    }
    return ColumnType::VarChar;
}

}  // namespace

MemTable::MemTable(QString name, const QList<MemFieldGroup> &fieldGroups) : DataSet(std::move(name))
{
    for (const MemFieldGroup &group : fieldGroups) {
        for (const QString &fieldName : group.names)
            m_columns.push_back(Column{fieldName, columnTypeOf(group.type), group.size});
    }
}

void MemTable::open()
{
    // A second call must not define the fields again, as the rows already composed have to stay.
    if (isOpen())
        return;
    std::vector<Field> fields;
    // Each field points into m_columns, which only the constructor fills, so the addresses stay
    // good while the table lives.
    for (const Column &column : m_columns)
        fields.push_back(Field{column.name, &column});
    defineFields(fields);
    finishLoading();
    setOpened();
}

void MemTable::emptyTable()
{
    if (!isOpen()) {
        open();
        return;
    }
    clearRows();
    emit opened();  // emptied: whoever shows the rows reads them anew
}

}  // namespace tav
