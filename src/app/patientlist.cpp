#include "app/patientlist.h"

#include "data/dm1.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace tav {

ListSearch::Column ListSearch::columnForFilter(int filterIndex)
{
    switch (filterIndex) {
    case 0:
        return Column::LastName;
    case 1:
        return Column::FirstName;
    default:
        return Column::HospitalNumber;
    }
}

QString listCondition(const QString &alias, const ListSearch &search)
{
    const QString dateColumn = search.discharged ? QStringLiteral("DATETIMEDISCHARGED") : QStringLiteral("DATETIMEADMITTED");
    const QString searched = search.column == ListSearch::Column::LastName    ? QStringLiteral("LASTNAME")
                             : search.column == ListSearch::Column::FirstName ? QStringLiteral("FIRSTNAME")
                                                                              : QStringLiteral("ID");
    QString condition = QStringLiteral("WHERE (%1.%2 >= :rangestart AND %1.%2 < :rangeend) AND %1.CANCELLED = 'N' AND %1.%3 LIKE :search")
                            .arg(alias, dateColumn, searched);
    if (!search.discharged)
        condition += QStringLiteral(" AND %1.DATETIMEDISCHARGED IS NULL").arg(alias);
    return condition;
}

QVariantMap listValues(const ListSearch &search)
{
    return {{QStringLiteral(":rangestart"), QDateTime(search.start, QTime(0, 0))},
            {QStringLiteral(":rangeend"), QDateTime(search.end.addDays(1), QTime(0, 0))},
            {QStringLiteral(":search"), QLatin1Char('%') + search.text + QLatin1Char('%')}};
}

QString patientName(const QString &last, const QString &first, const QString &middle)
{
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

QString dispositionName(const QVariant &dispositionId)
{
    static const char *const names[] = {"DISCHARGED", "TRANSFFERED", "HAMA",      "ABSCONDED", "UNIMPROVED",
                                        "IMPROVED",   "EXPIRED",     "WELL BABY", "OTHERS"};
    bool ok = false;
    const int id = dispositionId.toInt(&ok);
    return ok && id >= 1 && id <= 9 ? QLatin1String(names[id - 1]) : QString();
}

QString listAddress(const QStringList &parts)
{
    return parts.join(QStringLiteral(", "));
}

QString dateBox(const QVariant &dateTime)
{
    const QDateTime value = dateTime.toDateTime();
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString medicalAbstractDischarge(const QVariant &discharged)
{
    return discharged.isNull() ? QStringLiteral("STILL ADMITTED") : dateBox(discharged);
}

QString transferMark(const QVariant &reason, bool transferred)
{
    const bool hasReason = !reason.toString().trimmed().isEmpty();
    return hasReason == transferred ? QStringLiteral("P") : QString();
}

QHash<qint64, QString> summaryStates(const DataSet &summaries)
{
    QHash<qint64, QString> states;
    if (!summaries.isOpen())
        return states;
    const int admission = summaries.fieldIndex(QStringLiteral("HOSPITALRECORDID"));
    const int posted = summaries.fieldIndex(QStringLiteral("CF4POSTED"));
    for (int row = 0; row < summaries.recordCount(); ++row) {
        const qint64 id = qint64(summaries.value(row, admission).toDouble());
        if (!states.contains(id))
            states.insert(id, summaries.value(row, posted).toString() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    return states;
}

QString summaryState(const QHash<qint64, QString> &states, qint64 admissionId)
{
    return states.value(admissionId, QStringLiteral("E"));
}

QHash<qint64, QString> searchPatientList(Tdm_1 &dm, const ListSearch &search)
{
    const QVariantMap values = listValues(search);
    Query &summaries = dm.query(QStringLiteral("brw_RFA"));
    summaries.openWhere(listCondition(QStringLiteral("HOSP"), search), values);
    Session &session = dm.session();
    session.posted = session.draft = session.empty = 0;
    QHash<qint64, QString> states = summaryStates(summaries);

    const MemTable &tempId = dm.table(QStringLiteral("tb_TempID"));
    if (tempId.text(QStringLiteral("TYPE")) != QLatin1String("D"))
        return states;
    Query &list = dm.query(QStringLiteral("brw_IpdList"));
    list.openWhere(listCondition(QStringLiteral("D"), search), values);
    const int idField = list.fieldIndex(QStringLiteral("ID"));
    for (int row = 0; row < list.recordCount(); ++row) {
        const QString state = summaryState(states, list.value(row, idField).toLongLong());
        int &counter = state == QLatin1String("Y") ? session.posted : state == QLatin1String("N") ? session.draft : session.empty;
        ++counter;
    }
    return states;
}

QString legendNumber(int count)
{
    return QLocale().toString(count);
}

QString footerNumber(int count)
{
    return count == 0 ? QString() : QLocale().toString(count);
}

void installPatientListCalculations(Query &list, const QHash<qint64, QString> *summaryStates)
{
    const auto text = [](const DataSet &data, int row, const char *field) {
        return data.value(row, QLatin1String(field)).toString();
    };
    list.setCalculation(QStringLiteral("PATNAME"), [text](const DataSet &data, int row) {
        return patientName(text(data, row, "LASTNAME"), text(data, row, "FIRSTNAME"), text(data, row, "MIDDLENAME"));
    });
    list.setCalculation(QStringLiteral("DISPOSITION"),
                        [](const DataSet &data, int row) { return dispositionName(data.value(row, QStringLiteral("DISPOSITIONID"))); });
    list.setCalculation(QStringLiteral("ADRESS"), [text](const DataSet &data, int row) {
        return listAddress({text(data, row, "NOSTREET"), text(data, row, "BARANGAY"), text(data, row, "CITY"), text(data, row, "PROVINCE"),
                            text(data, row, "ZIPCODE")});
    });
    list.setCalculation(QStringLiteral("TRANSYES"),
                        [](const DataSet &data, int row) { return transferMark(data.value(row, QStringLiteral("TRANSREASON")), true); });
    list.setCalculation(QStringLiteral("TRANSNO"),
                        [](const DataSet &data, int row) { return transferMark(data.value(row, QStringLiteral("TRANSREASON")), false); });
    list.setCalculation(QStringLiteral("DATE"),
                        [](const DataSet &data, int row) { return dateBox(data.value(row, QStringLiteral("DATETIMEDISCHARGED"))); });
    list.setCalculation(QStringLiteral("ADMITTED"),
                        [](const DataSet &data, int row) { return dateBox(data.value(row, QStringLiteral("DATETIMEADMITTED"))); });
    list.setCalculation(QStringLiteral("MEDABSDISCHARGE"), [](const DataSet &data, int row) {
        return medicalAbstractDischarge(data.value(row, QStringLiteral("DATETIMEDISCHARGED")));
    });
    list.setCalculation(QStringLiteral("CF4POSTED"), [summaryStates](const DataSet &data, int row) -> QVariant {
        if (!summaryStates)
            return QString();
        return summaryState(*summaryStates, data.value(row, QStringLiteral("ID")).toLongLong());
    });
}

QString unpostCaption(const DataSet &list, int row)
{
    const auto text = [&](const char *field) {
        return list.value(row, QLatin1String(field)).toString();
    };
    return QLatin1Char('(') + text("ADMISSIONTYPE") + QStringLiteral(") ") + text("ID") + QLatin1Char('-') + text("LASTNAME") +
           QStringLiteral(", ") + text("FIRSTNAME") + QLatin1Char(' ') + text("MIDDLENAME");
}

}  // namespace tav
