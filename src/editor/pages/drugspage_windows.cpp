// The windows the medicine page opens: adding a frequency or a route, a medicine by hand, and
// the pharmacy's charges behind a line.
#include "editor/pages/drugspage.h"

#include "data/dberror.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/typedtext.h"
#include "editor/editordata.h"
#include "editor/editorstate.h"
#include "medicines/fCharges.h"
#include "medicines/fListEntry.h"
#include "medicines/fMeds.h"
#include "medicines/medicinecharges.h"
#include "ui/dialogs.h"

#include <QScopedValueRollback>

namespace tav {

void DrugsPage::putEntryIntoCurrentLine(const QString &nameField, const QString &idField, const QString &name, qint64 id)
{
    MemTable &drugs = m_medicines.tb_Drugs;
    // An empty list gets a line holding only the new entry.
    if (currentLine() < 0)
        drugs.append();
    else
        drugs.edit();
    drugs.setField(nameField, cutToLength(name, 50));
    drugs.setField(idField, id);
    drugs.post();
}

void DrugsPage::takeListEntry(const QString &nameField, const QString &idField, const QString &medsField, const QString &name, qint64 id)
{
    if (context().data.session.meds)
        medsWindow->takeListEntry(medsField, name);
    else
        putEntryIntoCurrentLine(nameField, idField, name, id);
}

void DrugsPage::AddFreqExecute()
{
    EditorContext &c = context();
    frequencyWindow->clear();
    if (c.dialogs.execModal(*frequencyWindow) != QDialog::Accepted)
        return;
    const QString name = frequencyWindow->description();
    if (name.trimmed().isEmpty())
        return;  // a nameless entry would be hidden from every list
    const qint64 id = addFrequency(m_medicines, name, c.data.session.userid);
    takeListEntry(QStringLiteral("FREQ"), QStringLiteral("FREQID"), QStringLiteral("FREQNAME"), name, id);
}

void DrugsPage::AddRouteExecute()
{
    EditorContext &c = context();
    routeWindow->clear();
    if (c.dialogs.execModal(*routeWindow) != QDialog::Accepted)
        return;
    const QString name = routeWindow->description();
    if (name.trimmed().isEmpty())
        return;
    const qint64 id = addRoute(m_medicines, name, c.data.session.userid);
    takeListEntry(QStringLiteral("ROUTE"), QStringLiteral("ROUTEID"), QStringLiteral("ROUTENAME"), name, id);
}

void DrugsPage::AddMedsExecute()
{
    EditorContext &c = context();
    if (c.data.isPosted())
        return;
    medsWindow->prepare();
    {
        const QScopedValueRollback meds(c.data.session.meds, true);
        c.dialogs.execModal(*medsWindow);
    }
    medsWindow->discardLine();
}

ManualSaveResult DrugsPage::storeManualMedicine(const ManualMedicineLine &line)
{
    EditorContext &c = context();
    ManualSaveResult result;
    if (m_changed && !m_medicines.tb_Drugs.isEmpty()) {
        // The window says that the record was saved, in its own message.
        if (!UpdateExecute(m_ownSaveMessages, false))
            return result;
        result.recordSavedFirst = true;
    }
    try {
        result.outcome = tav::storeManualMedicine(m_medicines, c.state.refid, line);
    } catch (const DbError &error) {
        c.dialogs.error(kErrorCaption, QStringLiteral("The medicine was not added: %1").arg(error.serverText()));
        return result;
    }
    // Shows the new line, or the one another workstation stored meanwhile.
    viewDrugs();
    return result;
}

void DrugsPage::ChargesExecute()
{
    if (currentLine() < 0)
        return;
    EditorContext &c = context();
    const MemTable &drugs = m_medicines.tb_Drugs;
    if (!loadMedicineCharges(m_medicines, c.state.refid, drugs.field(QStringLiteral("INVID"))))
        return;
    chargesWindow->showCharges(drugs.text(QStringLiteral("GENERICDESCRIPTION")), chargeSums(m_medicines));
    c.dialogs.execModal(*chargesWindow);
}

}  // namespace tav
