/*
 * Opens the medicine record's modal windows and passes on what the user entered. Adding a
 * frequency or a route takes one path: ask for a name, store it, then hand it over according to
 * the session's meds flag. AddMedsExecute raises that flag while its window is open, so an entry
 * added from inside goes back into that window and any other is signalled to the record.
 */
#include "medicines/medicinewindows.h"

#include "data/memtable.h"
#include "data/session.h"
#include "medicines/fCharges.h"
#include "medicines/fListEntry.h"
#include "medicines/fMeds.h"
#include "medicines/medicinecharges.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinesave.h"
#include "ui/databaseslot.h"
#include "ui/dialogs.h"

#include <QScopedValueRollback>
#include <QWidget>

namespace tav {

MedicineWindows::MedicineWindows(MedicineData &data, Session &session, Dialogs &dialogs, QWidget *parent)
    : QObject(parent), m_data(data), m_session(session), m_dialogs(dialogs)
{
    frequencyWindow = new Tf_ListEntry(QStringLiteral("f_Freq"), QStringLiteral("Add Frequency"), 30, dialogs, parent);
    routeWindow = new Tf_ListEntry(QStringLiteral("f_Route"), QStringLiteral("Add Route"), 100, dialogs, parent);
    medsWindow = new Tf_Meds(data, dialogs, parent);
    connectReportingDatabaseErrors(dialogs, medsWindow, &Tf_Meds::addFrequencyClicked, this, &MedicineWindows::AddFreqExecute);
    connectReportingDatabaseErrors(dialogs, medsWindow, &Tf_Meds::addRouteClicked, this, &MedicineWindows::AddRouteExecute);
    chargesWindow = new Tf_Charges(data.tb_Charges, parent);
}

void MedicineWindows::setStoreLine(std::function<ManualSaveResult(const ManualMedicineLine &)> storeLine)
{
    medsWindow->storeLine = std::move(storeLine);
}

QString MedicineWindows::askDescription(Tf_ListEntry &window)
{
    // The same window serves each request, so the text of the previous entry has to go first.
    window.clear();
    if (m_dialogs.execModal(window) != QDialog::Accepted)
        return {};
    const QString name = window.description();
    // Trimming serves the test alone: three blanks give an empty string, which the callers take as
    // a cancel, while "BID " is returned with its blank.
    return name.trimmed().isEmpty() ? QString() : name;
}

void MedicineWindows::AddFreqExecute()
{
    const QString name = askDescription(*frequencyWindow);
    if (name.isEmpty())
        return;
    const qint64 id = addFrequency(m_data, name, m_session.userid);
    if (m_session.meds)
        medsWindow->takeListEntry(QStringLiteral("FREQNAME"), name);
    else
        emit frequencyAdded(name, id);
}

void MedicineWindows::AddRouteExecute()
{
    const QString name = askDescription(*routeWindow);
    if (name.isEmpty())
        return;
    const qint64 id = addRoute(m_data, name, m_session.userid);
    if (m_session.meds)
        medsWindow->takeListEntry(QStringLiteral("ROUTENAME"), name);
    else
        emit routeAdded(name, id);
}

void MedicineWindows::AddMedsExecute()
{
    medsWindow->prepare();
    {
        // The rollback puts the former value back when this block ends, even if execModal throws;
        // a flag left raised would send later entries to a closed window.
        const QScopedValueRollback meds(m_session.meds, true);
        m_dialogs.execModal(*medsWindow);
    }
    medsWindow->discardLine();
}

void MedicineWindows::ChargesExecute(qint64 admissionId, const QVariant &invId, const QString &generic)
{
    if (!loadMedicineCharges(m_data, admissionId, invId))
        return;
    // The sums come from m_data, so the load above has to succeed first.
    chargesWindow->showCharges(generic, chargeSums(m_data));
    m_dialogs.execModal(*chargesWindow);
}

}  // namespace tav
