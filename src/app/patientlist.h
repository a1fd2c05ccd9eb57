#pragma once

#include "data/listsearch.h"
#include "data/query.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace tav {

class Database;
class DataSet;
class ReadingCancel;
struct ListData;

// The patient list's calculated columns.
QString patientName(const QString &last, const QString &first, const QString &middle);
QString dispositionName(const QVariant &dispositionId);
QString listAddress(const QStringList &parts);
QString dateBox(const QVariant &dateTime);  // "MM/dd/yyyy", empty for none
QString medicalAbstractDischarge(const QVariant &discharged);

// The CF4 states of the admissions whose CF4 rows a data set holds (ID, HOSPITALRECORDID and
// CF4POSTED, in any order): the row with the lowest ID decides.
class SummaryStates {
public:
    explicit SummaryStates(const DataSet &summaries);
    // "Y" posted, "N" draft (a CF4 row that is not posted), "E" empty (no CF4 row).
    QString state(qint64 admissionId) const;

private:
    struct FirstSummary {
        qint64 id;
        bool posted;
    };
    QHash<qint64, FirstSummary> m_first;
};

// One search of the patient list: brw_IpdList narrowed by the search, then brw_CF4States over the
// listed admissions' ID span (two statements). Made on the window's thread, read on any
// connection to the database, loaded on the window's thread again.
struct PatientListReading {
    QString listCondition;
    QVariantMap listValues;
    Query::Reading list;
    Query::Reading summaries;  // bound to the span when the list is read
};
// What a reading read. No CF4 rows for an empty list.
struct PatientListRows {
    ReadRows list;
    std::optional<ReadRows> summaries;
    QVariantMap summaryValues;
};

// The search's reading when the session allows it (tb_TempID holds TYPE "D"); otherwise none,
// and the session's counters are zero.
std::optional<PatientListReading> patientListReading(ListData &data, const ListSearch &search);
// Runs a reading's statements on a connection; a reading cancelled while it runs stops where it
// is and throws DbError, as a refused statement does.
PatientListRows readPatientListRows(const Database &database, const PatientListReading &reading, ReadingCancel *cancel = nullptr);
// Opens both data sets with the rows read and counts the listed admissions by CF4 state into the
// session's counters.
void loadPatientList(ListData &data, const PatientListReading &reading, PatientListRows rows);
// After a failed reading nothing half-read stays on the screen: both closed, the counters zero.
void clearPatientList(ListData &data);

// Searches the patient list on the window's own connection: reading, reading the rows and
// loading them. A statement that fails clears the list and is thrown as DbError.
void searchPatientList(ListData &data, const ListSearch &search);

// The row of the list to make current after a search: that of the first of the admissions
// (IDs above 0) that is listed, else the first row; -1 for an empty list.
int rowToSelect(const DataSet &list, const QList<qint64> &admissions);

// The legend's "%.0n" and the footer's "###,###": thousands separated; the footer's shows
// nothing for zero.
QString legendNumber(int count);
QString footerNumber(int count);

// Gives brw_IpdList its calculated columns. Its CF4POSTED follows brw_CF4States: the state of
// the row's admission while that data set is open, empty while it is closed.
void installPatientListCalculations(const ListData &listData);

// The remarks window's caption for an admission of the list: "(" type ") " ID "-" LAST ", "
// FIRST " " MIDDLE.
QString unpostCaption(const DataSet &list, int row);

}  // namespace tav
