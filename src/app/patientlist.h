#pragma once

#include "data/listsearch.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace tav {

class DataSet;
class Query;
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

// Searches the patient list when the session allows it (tb_TempID holds TYPE "D"): opens
// brw_IpdList narrowed by the search, then brw_CF4States over the listed admissions' ID span
// (two statements), and counts the listed admissions by CF4 state into the session's counters.
// A statement that fails leaves both closed and the counters at zero, and is thrown as DbError.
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
