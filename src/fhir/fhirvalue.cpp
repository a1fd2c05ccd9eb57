/*
 * Turns one value of the printed CF4 into the JSON its element takes. writtenValue trims the value
 * and picks the conversion by the field's Writing; the helpers hand back undefined rather than an
 * empty string or a zero, so a caller can tell "nothing to write" from a real value. writtenPath
 * is applied afterwards to that result, since the element can depend on whether a number or a text
 * came out.
 */
#include "fhir/fhirvalue.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace tav::fhir {

namespace {

const QString kTicked = QStringLiteral("P");

QString trimmedText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QJsonValue textOrNothing(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text);
}

// The whole text must be a plain number: "12.5" gives 12.5, while "12.5 kg", "1,250.00" or a blank
// gives undefined.
QJsonValue numberOrNothing(const QVariant &value)
{
    bool number = false;
    const double amount = trimmedText(value).toDouble(&number);
    return number ? QJsonValue(amount) : QJsonValue(QJsonValue::Undefined);
}

QDate dateOf(const QVariant &value)
{
    // Real dates are taken first: turned into text they would be in ISO order, which the ward's
    // pattern below does not read.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(trimmedText(value), QStringLiteral("MM/dd/yyyy"));
}

QJsonValue quantityOf(const QString &text)
{
    // "0.5ML" gives 0.5 and "ML", "500" gives 500 without a unit, and "MG 500" does not match.
    static const QRegularExpression leadingNumber(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*(.*)$"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return QJsonValue(QJsonValue::Undefined);
    QJsonObject quantity{{QStringLiteral("value"), match.captured(1).toDouble()}};
    if (!match.captured(2).isEmpty())
        quantity.insert(QStringLiteral("unit"), match.captured(2));
    return quantity;
}

}  // namespace

QString fhirDateTime(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    // Qt writes a local time in ISO form without an offset; converting it to a fixed offset first
    // puts the offset into the text.
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonValue writtenValue(const FieldMapping &field, const QVariant &value)
{
    const QString text = trimmedText(value);
    switch (field.writing) {
    case Writing::Text:
        return textOrNothing(text);
    case Writing::WholeNumber: {
        bool whole = false;
        const int number = text.toInt(&whole);
        return whole ? QJsonValue(number) : textOrNothing(text);
    }
    case Writing::Decimal:
        return numberOrNothing(value);
    case Writing::Money: {
        const QJsonValue amount = numberOrNothing(value);
        if (amount.isUndefined())
            return amount;
        return QJsonObject{{QStringLiteral("value"), amount}, {QStringLiteral("currency"), QStringLiteral("PHP")}};
    }
    case Writing::DateTime:
        return textOrNothing(fhirDateTime(value.toDateTime()));
    case Writing::Date:
        return textOrNothing(dateOf(value).toString(Qt::ISODate));
    case Writing::Tick:
        if (text != kTicked)
            return QJsonValue(QJsonValue::Undefined);
        return field.ticked.isEmpty() ? field.field : field.ticked;
    case Writing::YesNo:
        // A blank counts as unticked and writes false; here alone a blank still writes something.
        return text == kTicked;
    case Writing::Flag:
        return text == kTicked ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined);
    case Writing::Identifier:
        if (text.isEmpty())
            return QJsonValue(QJsonValue::Undefined);
        return QJsonObject{{QStringLiteral("type"), QJsonObject{{QStringLiteral("text"), field.field}}}, {QStringLiteral("value"), text}};
    case Writing::Quantity:
        return quantityOf(text);
    case Writing::BloodPressure:
        return text == QLatin1String("/") ? QJsonValue(QJsonValue::Undefined) : textOrNothing(text);
    }
    return QJsonValue(QJsonValue::Undefined);
}

QString writtenPath(const FieldMapping &field, const QJsonValue &written)
{
    static const QString integer = QStringLiteral("valueInteger");
    // The text "12 weeks" moves "Observation.valueInteger" to "Observation.valueString"; an
    // integer, or a path with another ending, keeps its element.
    if (field.writing == Writing::WholeNumber && written.isString() && field.path.endsWith(integer))
        return field.path.chopped(integer.size()) + QStringLiteral("valueString");
    return field.path;
}

}  // namespace tav::fhir
