#pragma once

#include "medicines/manualmedicine.h"

#include <QObject>
#include <QVariant>
#include <functional>

class QWidget;

namespace tav {

class Dialogs;
class Tf_Charges;
class Tf_ListEntry;
class Tf_Meds;
struct MedicineData;
struct Session;

// The windows the medicine record opens: a frequency or a route for the hospital's lists, a
// medicine added by hand, and the pharmacy's charges behind a line. Each opens modally through
// Dialogs; a medicine added by hand is written into the data sets, which the record follows, and
// a new frequency or route is handed to the line being edited by a signal.
class MedicineWindows : public QObject {
    Q_OBJECT

public:
    // The windows are children of `parent`, the page that asks for them.
    MedicineWindows(MedicineData &data, Session &session, Dialogs &dialogs, QWidget *parent);

    Tf_ListEntry *frequencyWindow = nullptr;  // f_Freq
    Tf_ListEntry *routeWindow = nullptr;      // f_Route
    Tf_Meds *medsWindow = nullptr;            // f_Meds
    Tf_Charges *chargesWindow = nullptr;      // f_Charges

    // Stores a checked line of the manual-medicine window in the record.
    void setStoreLine(std::function<ManualSaveResult(const ManualMedicineLine &)> storeLine);

    // Adds an entry to the hospital's frequencies or routes: it goes to the manual-medicine window
    // while that is open, else it is announced for the record's current line.
    void AddFreqExecute();
    void AddRouteExecute();
    // Opens the manual-medicine window on a new line.
    void AddMedsExecute();
    // Shows the pharmacy's charges of the admission for an inventory item; nothing when it has no
    // sale.
    void ChargesExecute(qint64 admissionId, const QVariant &invId, const QString &generic);

signals:
    void frequencyAdded(const QString &name, qint64 id);
    void routeAdded(const QString &name, qint64 id);

private:
    // The description typed into the window, or nothing when it was cancelled or left blank (a
    // nameless entry would be hidden from every list).
    QString askDescription(Tf_ListEntry &window);

    MedicineData &m_data;
    Session &m_session;
    Dialogs &m_dialogs;
};

}  // namespace tav
