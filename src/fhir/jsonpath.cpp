/*
 * Writes and reads single values in nested JSON by a textual element path. Both public functions
 * first cut the path into steps with stepsOf, which throws std::invalid_argument for a malformed
 * one before anything is changed. setPath then goes down recursively and puts each changed object
 * and array back into its parent on the way up, while valueAt goes down in a loop and changes
 * nothing. Both look up array elements through elementIndex, so an index or url means the same to
 * each.
 */
#include "fhir/jsonpath.h"

#include <QJsonArray>
#include <QList>
#include <algorithm>
#include <stdexcept>

namespace tav::fhir {

namespace {

// `index` counts only for Index and `key` only for Keyed; `name` is needed for each kind, as an
// array is itself a member of its object.
struct Step {
    enum class Kind { Member, Index, Append, Keyed };
    QString name;
    Kind kind = Kind::Member;
    qsizetype index = 0;
    QString key;
};

// Dots inside (URL) belong to the URL.
QList<Step> stepsOf(const QString &path)
{
    QList<Step> steps;
    Step step;
    QString text;
    QChar closing;  // inside [ ] or ( ): the character that ends it
    const auto finish = [&] {
        if (step.kind == Step::Kind::Member)
            step.name = text;
        // Catches an empty part, as in "a..b" or an empty path, and a bracket still open at the
        // end.
        if (step.name.isEmpty() || !closing.isNull())
            throw std::invalid_argument("bad step in the element path " + path.toStdString());
        steps << step;
        step = Step();
        text.clear();
    };
    for (const QChar c : path) {
        if (!closing.isNull() && c != closing) {
            text += c;
        } else if (c == QLatin1Char('.')) {
            finish();
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            step.name = text;
            text.clear();
            closing = c == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char(']');
        } else if (c == QLatin1Char(')')) {
            step.kind = Step::Kind::Keyed;
            step.key = text;
            text.clear();
            closing = QChar();
        } else if (c == QLatin1Char(']')) {
            bool number = false;
            step.index = text.toLongLong(&number);
            step.kind = text.isEmpty() ? Step::Kind::Append : Step::Kind::Index;
            if (!text.isEmpty() && !number)
                throw std::invalid_argument("bad index in the element path " + path.toStdString());
            text.clear();
            closing = QChar();
        } else {
            text += c;
        }
    }
    finish();
    return steps;
}

qsizetype elementIndex(const QJsonArray &array, const Step &step)
{
    switch (step.kind) {
    case Step::Kind::Index:
        // With two elements, [1] finds the second, and [5] becomes 2, one past the end, which
        // setSteps takes as "append" and valueAt as "missing".
        return std::min(step.index, array.size());
    case Step::Kind::Keyed:
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (array.at(i).toObject().value(QStringLiteral("url")).toString() == step.key)
                return i;
        }
        return array.size();
    case Step::Kind::Member:
    case Step::Kind::Append:
        break;
    }
    return array.size();
}

// Qt's JSON containers are values, so each level changes a copy and must insert it back into its
// parent. For "name[0].family" on an empty object, the first step finds an empty array, lets the
// inner call put family into a new object, appends that object and stores the array under name.
void setSteps(QJsonObject &object, const QList<Step> &steps, qsizetype at, const QJsonValue &value)
{
    const Step &step = steps.at(at);
    const bool last = at + 1 == steps.size();
    const auto inner = [&](QJsonValue current) -> QJsonValue {
        if (last)
            return value;
        // A missing value, or one that is no object, becomes an empty object here; this is how the
        // levels on the way are created.
        QJsonObject child = current.toObject();
        setSteps(child, steps, at + 1, value);
        return child;
    };
    if (step.kind == Step::Kind::Member) {
        object.insert(step.name, inner(object.value(step.name)));
        return;
    }
    QJsonArray array = object.value(step.name).toArray();
    const qsizetype index = elementIndex(array, step);
    QJsonValue element;
    if (index < array.size())
        element = array.at(index);
    else if (step.kind == Step::Kind::Keyed)
        element = QJsonObject{{QStringLiteral("url"), step.key}};
    element = inner(element);
    if (index < array.size())
        array.replace(index, element);
    else
        array.append(element);
    object.insert(step.name, array);
}

}  // namespace

void setPath(QJsonObject &object, const QString &path, const QJsonValue &value)
{
    setSteps(object, stepsOf(path), 0, value);
}

QJsonValue valueAt(const QJsonObject &object, const QString &path)
{
    QJsonValue current = object;
    for (const Step &step : stepsOf(path)) {
        current = current.toObject().value(step.name);
        if (step.kind == Step::Kind::Member)
            continue;
        const QJsonArray array = current.toArray();
        // For [] the index is the array's size, so the check below ends in undefined.
        const qsizetype index = step.kind == Step::Kind::Append ? array.size() : elementIndex(array, step);
        if (index >= array.size())
            return QJsonValue(QJsonValue::Undefined);
        current = array.at(index);
    }
    return current;
}

}  // namespace tav::fhir
