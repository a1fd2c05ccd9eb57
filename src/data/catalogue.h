#pragma once

#include "data/memtable.h"
#include "data/schema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

// One named data set of the program: a query of the data module or the report holder with its
// statement lines, or an in-memory table with its fields.
struct DatasetDefinition {
    enum class Owner { DataModule, ReportHolder };
    enum class Kind { Query, Writable, Memory };

    QString name;
    Owner owner = Owner::DataModule;
    Kind kind = Kind::Query;
    QStringList lines;       // queries: the statement, one entry a line
    int conditionLine = -1;  // the line code replaces to narrow the query; -1 for none
    QString updateTable;     // writable queries: the one table their changes go to
    QStringList calculatedFields;
    QList<MemFieldGroup> fieldGroups;  // in-memory tables: the declared fields

    QStringList memoryFields() const;
};

const QList<DatasetDefinition> &datasetCatalogue();

// The catalogue as a JSON array, one object a data set.
QByteArray catalogueToJson();

}  // namespace tav
