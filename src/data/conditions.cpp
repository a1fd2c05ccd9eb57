/*
 * Keeps the conditions in a function-local list, built on first use, so constants in other files
 * can register during static initialisation.
 */
#include "data/conditions.h"

namespace tav {

namespace {

QList<ConditionUse> &registry()
{
    static QList<ConditionUse> uses;
    return uses;
}

}  // namespace

QString listedCondition(const QStringList &datasets, const QString &text)
{
    registry().append(ConditionUse{datasets, text});
    return text;
}

const QList<ConditionUse> &listedConditions()
{
    return registry();
}

}  // namespace tav
