#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace tav {

class DataSet;
class Query;
class Tdm_1;

// What the patient list's upper panel asks for.
struct ListSearch {
    enum class Column { LastName, FirstName, HospitalNumber };
    QDate start;
    QDate end;
    Column column = Column::LastName;
    bool discharged = false;
    QString text;  // matched anywhere in the column; % and _ keep their LIKE meaning

    static Column columnForFilter(int filterIndex);
};

// The search condition with the table alias of the admissions ("D" for the list, "HOSP" for the
// summaries), and its values. The range runs from the start date's midnight up to, and not
// including, the midnight after the end date.
QString listCondition(const QString &alias, const ListSearch &search);
QVariantMap listValues(const ListSearch &search);

// The patient list's calculated columns.
QString patientName(const QString &last, const QString &first, const QString &middle);
QString dispositionName(const QVariant &dispositionId);
QString listAddress(const QStringList &parts);
QString dateBox(const QVariant &dateTime);  // "MM/dd/yyyy", empty for none
QString medicalAbstractDischarge(const QVariant &discharged);
QString transferMark(const QVariant &reason, bool transferred);

// The CF4 state of every admission the list may show ("Y" posted, "N" draft; no entry for
// empty), read in one pass over brw_RFA, where the summary with the lowest ID decides.
QHash<qint64, QString> summaryStates(const DataSet &summaries);
QString summaryState(const QHash<qint64, QString> &states, qint64 admissionId);

// Searches the patient list: the CF4 states of the admissions in the range, then the list itself
// when the session allows it (tb_TempID holds TYPE "D"), counting the listed admissions by state
// into the session's counters. Returns the states, which the list's CF4POSTED column reads.
QHash<qint64, QString> searchPatientList(Tdm_1 &dm, const ListSearch &search);

// The legend's "%.0n" and the footer's "###,###": thousands separated; the footer's shows
// nothing for zero.
QString legendNumber(int count);
QString footerNumber(int count);

// Gives brw_IpdList its calculated columns. The CF4 state comes from the states of the last
// search; without them it stays empty.
void installPatientListCalculations(Query &list, const QHash<qint64, QString> *summaryStates);

// The remarks window's caption for an admission of the list: "(" type ") " ID "-" LAST ", "
// FIRST " " MIDDLE.
QString unpostCaption(const DataSet &list, int row);

}  // namespace tav
