/*
 * Builds a MedicineWindows on each call and wires it to a drugs page in both directions. The
 * page's four request signals run the matching Execute slots through
 * connectReportingDatabaseErrors. Results return by two routes: an added frequency or route as a
 * signal, a manual medicine line through a callback whose return value goes back to the windows.
 */
#include "editor/pages/drugspagewiring.h"

#include "editor/pages/drugspage.h"
#include "medicines/medicinewindows.h"
#include "ui/databaseslot.h"

namespace tav {

MedicineWindows &connectMedicineWindows(DrugsPage &page, Session &session, Dialogs &dialogs)
{
    auto *windows = new MedicineWindows(page.medicines(), session, dialogs, &page);
    windows->setStoreLine([&page](const ManualMedicineLine &line) { return page.storeManualMedicine(line); });
    connectReportingDatabaseErrors(dialogs, &page, &DrugsPage::addFrequencyWanted, windows, &MedicineWindows::AddFreqExecute);
    connectReportingDatabaseErrors(dialogs, &page, &DrugsPage::addRouteWanted, windows, &MedicineWindows::AddRouteExecute);
    connectReportingDatabaseErrors(dialogs, &page, &DrugsPage::addMedicineWanted, windows, &MedicineWindows::AddMedsExecute);
    connectReportingDatabaseErrors(dialogs, &page, &DrugsPage::chargesWanted, windows, &MedicineWindows::ChargesExecute);
    // Name and id are written as a pair, here into FREQ and FREQID, so that the line's text and
    // its id stay in step.
    QObject::connect(windows, &MedicineWindows::frequencyAdded, &page, [&page](const QString &name, qint64 id) {
        page.putEntryIntoCurrentLine(QStringLiteral("FREQ"), QStringLiteral("FREQID"), name, id);
    });
    QObject::connect(windows, &MedicineWindows::routeAdded, &page, [&page](const QString &name, qint64 id) {
        page.putEntryIntoCurrentLine(QStringLiteral("ROUTE"), QStringLiteral("ROUTEID"), name, id);
    });
    return *windows;
}

}  // namespace tav
