/*
 * Loads the patient list together with the CF4 summaries of its admissions, and works out the
 * columns and counts derived from them. A search goes through three steps: patientListReading
 * prepares the statements, readPatientListRows fetches the rows without touching the data sets,
 * and loadPatientList puts them in place and counts the states. searchPatientList runs the three
 * in a row. The CF4 state of a row is not stored in the list but looked up in a SummaryStates,
 * which is rebuilt whenever the CF4 rows are opened, so installPatientListCalculations has to run
 * before the first load.
 */
#include "app/patientlist.h"

#include "app/listdata.h"
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/dberror.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/session.h"
#include "printing/printfields.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace tav {

namespace {

// Used twice, and both uses must agree: to prepare the statement that fetches the rows, and to
// open the data set with those rows.
const QString kSummariesOfAdmissionRange =
    listedCondition({"brw_CF4States"}, QStringLiteral("WHERE CF4.HOSPITALRECORDID BETWEEN :lowest AND :highest"));

}  // namespace

// The separators are fixed, so "SANTOS", "ANA" and an empty middle name give "SANTOS, ANA " with a
// trailing blank.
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
    // IDs count from 1 and the array from 0: 3 gives names[2], "HAMA". A value that is no number,
    // 0 or 10 gives an empty string. The bounds must change along with the array.
    return ok && id >= 1 && id <= 9 ? QLatin1String(names[id - 1]) : QString();
}

// Empty parts keep their separators: "A", "" and "B" become "A, , B".
QString listAddress(const QStringList &parts)
{
    return parts.join(QStringLiteral(", "));
}

QString dateBox(const QVariant &dateTime)
{
    const QDateTime value = dateTime.toDateTime();
    return dateText(value.date());
}

QString medicalAbstractDischarge(const QVariant &discharged)
{
    return discharged.isNull() ? QStringLiteral("STILL ADMITTED") : dateBox(discharged);
}

// Keeps one summary for each admission, the one with the lowest ID, so the result does not depend
// on the order of the rows.
SummaryStates::SummaryStates(const DataSet &summaries)
{
    const int idField = summaries.fieldIndex(QStringLiteral("ID"));
    const int admissionField = summaries.fieldIndex(QStringLiteral("HOSPITALRECORDID"));
    const int postedField = summaries.fieldIndex(QStringLiteral("CF4POSTED"));
    m_first.reserve(summaries.recordCount());
    for (int row = 0; row < summaries.recordCount(); ++row) {
        const FirstSummary summary{summaries.value(row, idField).toLongLong(),
                                   summaries.value(row, postedField).toString() == QLatin1String("Y")};
        // Reading through double also accepts a value held as a decimal number; whole numbers up
        // to 2^53 come through exactly.
        const qint64 admission = qint64(summaries.value(row, admissionField).toDouble());
        const auto first = m_first.find(admission);
        // With summary 12 posted and summary 7 a draft for the same admission, 7 replaces 12 and
        // the admission counts as a draft.
        if (first == m_first.end())
            m_first.insert(admission, summary);
        else if (summary.id < first->id)
            *first = summary;
    }
}

// "E" stands for an admission without any CF4 row, "N" for a draft and "Y" for a posted summary.
QString SummaryStates::state(qint64 admissionId) const
{
    const auto first = m_first.constFind(admissionId);
    if (first == m_first.constEnd())
        return QStringLiteral("E");
    return first->posted ? QStringLiteral("Y") : QStringLiteral("N");
}

std::optional<PatientListReading> patientListReading(ListData &data, const ListSearch &search)
{
    Session &session = data.session;
    session.posted = session.draft = session.empty = 0;
    // logIn writes this "D" row. Without it there is no reading, and the caller gets nullopt
    // rather than an empty list.
    if (data.tb_TempID.text(QStringLiteral("TYPE")) != QLatin1String("D"))
        return std::nullopt;
    PatientListReading reading;
    reading.listCondition = listCondition(QStringLiteral("D"), search);
    reading.listValues = listValues(search);
    reading.list = data.brw_IpdList.readingWhere(reading.listCondition, reading.listValues);
    // No values are given for the range yet: they are known only once the list rows have been
    // read.
    reading.summaries = data.brw_CF4States.readingWhere(kSummariesOfAdmissionRange);
    return reading;
}

// Works from its arguments alone and returns the rows, leaving the data sets and the session to
// loadPatientList. The same cancel object is handed to both reads.
PatientListRows readPatientListRows(const Database &database, const PatientListReading &reading, ReadingCancel *cancel)
{
    PatientListRows read;
    read.list = readRows(database, reading.list.statement, reading.list.values, cancel);
    const PackedRows &list = read.list.rows;
    // With no rows there is no lowest or highest ID. The summaries stay unset, which
    // loadPatientList takes as the sign to close them.
    if (list.rowCount() == 0)
        return read;
    // The CF4 rows of every admission between the lowest and the highest listed ID: a range of
    // the CF4 rows' admission index, read in one pass, where narrowing by the search's
    // condition would look each listed admission's CF4 row up one by one.
    const auto isId = [](const QString &column) { return column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0; };
    // The statement must return an ID column, in whatever case; the index is its position among
    // the columns.
    const int idField = int(std::find_if(read.list.columns.cbegin(), read.list.columns.cend(), isId) - read.list.columns.cbegin());
    // Starting from the opposite extremes lets the first ID replace both. IDs 40, 12 and 95 give
    // the range 12 to 95. It may bring in summaries of unlisted admissions, such as 50, which do
    // no harm because states are looked up by listed ID.
    qint64 lowest = std::numeric_limits<qint64>::max();
    qint64 highest = std::numeric_limits<qint64>::min();
    for (int row = 0; row < list.rowCount(); ++row) {
        const qint64 id = list.value(row, idField).toLongLong();
        lowest = std::min(lowest, id);
        highest = std::max(highest, id);
    }
    read.summaryValues = {{QStringLiteral(":lowest"), lowest}, {QStringLiteral(":highest"), highest}};
    read.summaries = readRows(database, reading.summaries.statement, read.summaryValues, cancel);
    return read;
}

// Takes the rows by value so that they can be moved into the data sets. The reading must be the
// one the rows were fetched with, since its condition and values are stored along with them.
void loadPatientList(ListData &data, const PatientListReading &reading, PatientListRows rows)
{
    Query &list = data.brw_IpdList;
    list.openWhereWithRows(reading.listCondition, reading.listValues, std::move(rows.list));
    Query &summaries = data.brw_CF4States;
    if (!rows.summaries) {
        summaries.close();
        return;
    }
    summaries.openWhereWithRows(kSummariesOfAdmissionRange, rows.summaryValues, std::move(*rows.summaries));
    Session &session = data.session;
    // Counting starts from zero again, so loading twice does not add up. It has to follow the
    // opening of the summaries, from which CF4POSTED is calculated.
    session.posted = session.draft = session.empty = 0;
    const int stateField = list.fieldIndex(QStringLiteral("CF4POSTED"));
    for (int row = 0; row < list.recordCount(); ++row) {
        const QString state = list.value(row, stateField).toString();
        // Whatever is neither "Y" nor "N" counts as empty, so the three counters add up to the
        // number of listed rows.
        int &counter = state == QLatin1String("Y") ? session.posted : state == QLatin1String("N") ? session.draft : session.empty;
        ++counter;
    }
}

void clearPatientList(ListData &data)
{
    data.brw_IpdList.close();
    data.brw_CF4States.close();
    Session &session = data.session;
    session.posted = session.draft = session.empty = 0;
}

void searchPatientList(ListData &data, const ListSearch &search)
{
    const std::optional<PatientListReading> reading = patientListReading(data, search);
    if (!reading)
        return;
    try {
        loadPatientList(data, *reading, readPatientListRows(data.db_1, *reading));
    } catch (const DbError &) {
        // A failure may come between the two openings. Closing both keeps a new list from standing
        // beside old summaries, and the error still reaches the caller.
        clearPatientList(data);
        throw;
    }
}

// The admissions are tried in the order given, skipping IDs of zero or below. In a list of 12, 40
// and 95, asking for 50 and then 95 gives row 2. If none is listed the first row is taken; -1
// means there is no row to select.
int rowToSelect(const DataSet &list, const QList<qint64> &admissions)
{
    if (!list.isOpen() || list.isEmpty())
        return -1;
    for (const qint64 admission : admissions) {
        const int row = admission > 0 ? list.find(QStringLiteral("ID"), admission) : -1;
        if (row >= 0)
            return row;
    }
    return 0;
}

QString legendNumber(int count)
{
    return QLocale().toString(count);
}

// Zero is left blank here, while legendNumber writes it out.
QString footerNumber(int count)
{
    return count == 0 ? QString() : QLocale().toString(count);
}

void installPatientListCalculations(const ListData &listData)
{
    Query &list = listData.brw_IpdList;
    const Query &summaries = listData.brw_CF4States;
    // Read once each time the CF4 rows are read, not once a row.
    auto states = std::make_shared<std::optional<SummaryStates>>();
    // The calculation of CF4POSTED shares this pointer with both handlers, so it sees each rebuilt
    // set of states, and none once the summaries are closed.
    QObject::connect(&summaries, &DataSet::opened, &summaries, [states, &summaries] { states->emplace(summaries); });
    QObject::connect(&summaries, &DataSet::closed, &summaries, [states] { states->reset(); });
    list.setCalculation(QStringLiteral("PATNAME"), [](const DataSet &data, int row) {
        return patientName(data.text(row, QStringLiteral("LASTNAME")), data.text(row, QStringLiteral("FIRSTNAME")),
                           data.text(row, QStringLiteral("MIDDLENAME")));
    });
    list.setCalculation(QStringLiteral("DISPOSITION"),
                        [](const DataSet &data, int row) { return dispositionName(data.value(row, QStringLiteral("DISPOSITIONID"))); });
    list.setCalculation(QStringLiteral("ADRESS"), [](const DataSet &data, int row) {
        return listAddress({data.text(row, QStringLiteral("NOSTREET")), data.text(row, QStringLiteral("BARANGAY")),
                            data.text(row, QStringLiteral("CITY")), data.text(row, QStringLiteral("PROVINCE")),
                            data.text(row, QStringLiteral("ZIPCODE"))});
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
    // Empty while no CF4 rows are open, which differs from "E", where they are open but hold none
    // for this admission.
    list.setCalculation(QStringLiteral("CF4POSTED"), [states](const DataSet &data, int row) {
        return *states ? (*states)->state(data.value(row, QStringLiteral("ID")).toLongLong()) : QString();
    });
}

// Reads the given row rather than the current one, so the caption matches the admission the caller
// picked, for example "(A) 1234-SANTOS, ANA LOPEZ".
QString unpostCaption(const DataSet &list, int row)
{
    const auto text = [&list, row](const char *field) {
        return list.text(row, QLatin1String(field));
    };
    return QLatin1Char('(') + text("ADMISSIONTYPE") + QStringLiteral(") ") + text("ID") + QLatin1Char('-') + text("LASTNAME") +
           QStringLiteral(", ") + text("FIRSTNAME") + QLatin1Char(' ') + text("MIDDLENAME");
}

}  // namespace tav
