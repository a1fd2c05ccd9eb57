#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

// A condition line the code puts into named queries, and the queries it narrows.
struct ConditionUse {
    QStringList datasets;
    QString text;
};

// Registers a condition the code puts into the named queries and returns its text. Each file
// keeps its conditions as constants made with this, so the program knows every statement it can
// send (`tav --list-statements`); a condition formed from parts registers each form it can take.
QString listedCondition(const QStringList &datasets, const QString &text);

// Every condition registered, in the order the program registered them.
const QList<ConditionUse> &listedConditions();

}  // namespace tav
