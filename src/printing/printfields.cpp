/*
 * Adds calculated fields to the data sets the forms print, so that a form can name a tick, a
 * single digit or an address line like an ordinary column. installPrintCalculations is the way in;
 * it hands each data set to a helper that registers lambdas on it. The lambdas take the data set
 * and a row and work the value out from other columns. The rules for addresses, initials and ticks
 * are free functions, which can be called without a data set.
 */
#include "printing/printfields.h"

#include "data/datetext.h"
#include "data/dm1.h"
#include "printing/dateboxes.h"
#include "printing/printdata.h"

#include <QDateTime>

namespace tav {

namespace {

QString mark(bool ticked)
{
    return ticked ? QStringLiteral("P") : QString();
}

// The digit boxes, AM/PM marks and time texts of one date-time column, under its prefix.
void installDateTimeBoxes(DataSet &patient, const QString &prefix, const QString &column)
{
    // Position matters: a name's index in this list is also the index into what dateBoxes answers,
    // and the same holds for timeNames and timeBoxes. Reordering one side would put digits in the
    // wrong boxes.
    const QStringList dateNames = {"M1", "M2", "D1", "D2", "Y1", "Y2", "Y3", "Y4"};
    const QStringList timeNames = {"H1", "H2", "MIN1", "MIN2"};
    // The column name is captured by copy because the calculations keep this lambda after the
    // function has returned.
    const auto moment = [column](const DataSet &data, int row) {
        return data.value(row, column).toDateTime();
    };
    for (int i = 0; i < dateNames.size(); ++i) {
        patient.setCalculation(prefix + dateNames.at(i), [moment, i](const DataSet &data, int row) -> QVariant {
            const QDateTime value = moment(data, row);
            // An invalid date gives an empty variant, so the box stays blank instead of showing 0.
            return value.isValid() ? QVariant(dateBoxes(value.date()).at(i).toInt()) : QVariant();
        });
    }
    for (int i = 0; i < timeNames.size(); ++i) {
        patient.setCalculation(prefix + timeNames.at(i), [moment, i](const DataSet &data, int row) -> QVariant {
            const QDateTime value = moment(data, row);
            return value.isValid() ? QVariant(timeBoxes(value.time()).at(i).toInt()) : QVariant();
        });
    }
    // The two passes exclude each other: for a valid time either AM and TIME are filled or PM and
    // TIMEPM are. Without a valid time all four stay empty, which is why validity is tested before
    // the half of the day.
    for (const bool pm : {false, true}) {
        patient.setCalculation(prefix + (pm ? QStringLiteral("PM") : QStringLiteral("AM")), [moment, pm](const DataSet &data, int row) {
            const QDateTime value = moment(data, row);
            return mark(value.isValid() && isPmTime(value.time()) == pm);
        });
        patient.setCalculation(prefix + (pm ? QStringLiteral("TIMEPM") : QStringLiteral("TIME")),
                               [moment, pm](const DataSet &data, int row) {
                                   const QDateTime value = moment(data, row);
                                   return value.isValid() && isPmTime(value.time()) == pm ? timeText(value.time()) : QString();
                               });
    }
}

void installPatientCalculations(DataSet &patient)
{
    patient.setCalculation(QStringLiteral("MI"),
                           [](const DataSet &data, int row) { return middleInitial(data.text(row, QStringLiteral("MIDDLENAME"))); });
    for (const bool transferred : {true, false}) {
        patient.setCalculation(transferred ? QStringLiteral("TRANSYES") : QStringLiteral("TRANSNO"),
                               [transferred](const DataSet &data, int row) {
                                   return transferMark(data.value(row, QStringLiteral("TRANSREASON")), transferred);
                               });
    }
    patient.setCalculation(QStringLiteral("SEXM"),
                           [](const DataSet &data, int row) { return mark(data.text(row, QStringLiteral("SEX")) == "MALE"); });
    patient.setCalculation(QStringLiteral("SEXF"),
                           [](const DataSet &data, int row) { return mark(data.text(row, QStringLiteral("SEX")) == "FEMALE"); });
    installDateTimeBoxes(patient, QStringLiteral("ADM"), QStringLiteral("DATETIMEADMITTED"));
    installDateTimeBoxes(patient, QStringLiteral("DIS"), QStringLiteral("DATETIMEDISCHARGED"));
    for (const QString outcome : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
        patient.setCalculation(outcome, [outcome](const DataSet &data, int row) {
            // Without a discharge date no outcome is ticked, even when a disposition is already
            // entered.
            const bool discharged = !data.value(row, QStringLiteral("DATETIMEDISCHARGED")).isNull();
            return mark(discharged && outcomeMark(data.text(row, QStringLiteral("DISPOSITION"))) == outcome);
        });
    }
}

// Kept apart from the accreditation boxes because the letterhead's data set needs the address but
// not the boxes.
void installHospitalAddress(DataSet &hospital)
{
    hospital.setCalculation(QStringLiteral("ADDRESS"), [](const DataSet &data, int row) {
        const auto part = [&](const char *field) {
            return data.value(row, QLatin1String(field)).toString();
        };
        return hospitalAddress(part("NOSTREET"), part("BARANGAY"), part("CITY"), part("PROVINCE"));
    });
}

void installHospitalCalculations(DataSet &hospital)
{
    installHospitalAddress(hospital);
    // Registers ACC1 to ACC9; box is captured by value, so each field keeps its own position.
    for (int box = 1; box <= 9; ++box) {
        hospital.setCalculation(QStringLiteral("ACC%1").arg(box), [box](const DataSet &data, int row) {
            return accreditationBox(data.value(row, QStringLiteral("PHICACCREDITATIONNO")), box);
        });
    }
}

}  // namespace

// Blank parts are skipped together with their comma: "12 Rizal St", a blank barangay, "Tagum City"
// and "Davao del Norte" give "12 RIZAL ST, TAGUM CITY, DAVAO DEL NORTE".
QString hospitalAddress(const QString &street, const QString &barangay, const QString &city, const QString &province)
{
    QString address;
    for (const QString &part : {street, barangay, city}) {
        if (!part.trimmed().isEmpty())
            address += part.toUpper() + QStringLiteral(", ");
    }
    if (!province.trimmed().isEmpty())
        address += province.toUpper();
    return address;
}

QString accreditationBox(const QVariant &number, int box)
{
    // Boxes count from 1 and characters from 0: box 3 of "H12345678" is "2". Past the end mid
    // answers an empty string.
    return number.isNull() ? QString() : number.toString().mid(box - 1, 1);
}

// Trims first, so a name of spaces counts as none and " Santos" gives "S.". The letter's case is
// kept.
QString middleInitial(const QString &middleName)
{
    const QString trimmed = middleName.trimmed();
    return trimmed.isEmpty() ? QString() : trimmed.left(1) + QLatin1Char('.');
}

QString transferMark(const QVariant &reason, bool transferred)
{
    // A tick appears when "is blank" and transferred differ: a written reason gives false against
    // true for Yes, a blank one true against false for No. A null reason reads as blank.
    return mark(reason.toString().trimmed().isEmpty() != transferred);
}

QString outcomeMark(const QString &dispositionName)
{
    // Two names share the IMPROVED box. The comparison is exact, so a name in another case or with
    // spaces around it ticks nothing.
    if (dispositionName == QLatin1String("IMPROVED") || dispositionName == QLatin1String("DISCHARGE"))
        return QStringLiteral("IMPROVED");
    for (const char *name : {"HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
        if (dispositionName == QLatin1String(name))
            return dispositionName;
    }
    return {};
}

// Run this before a form is printed, since the reports name these fields as if they were stored
// columns.
void installPrintCalculations(const Tdm_1 &dm)
{
    const PrintData &data = dm.holder<PrintData>();
    installHospitalCalculations(data.brw_HCI);
    installHospitalAddress(data.brw_CompanyInfo);
    installPatientCalculations(data.brw_Patient);
    data.qry_RFA.setCalculation(QStringLiteral("OBGYN_NAY"), [](const DataSet &summary, int row) {
        return mark(summary.value(row, QStringLiteral("OBAPPLICABLE")).toString() == QLatin1String("Y"));
    });
}

}  // namespace tav
