// What the medicine page asks of the windows it opens (a frequency or a route, a medicine by hand,
// the pharmacy's charges behind a line), and what it does with what they add.
#include "editor/pages/drugspage.h"

#include "data/dberror.h"
#include "data/memtable.h"
#include "data/typedtext.h"
#include "editor/editordata.h"
#include "editor/editorstate.h"
#include "ui/dialogs.h"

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

void DrugsPage::AddFreqExecute()
{
    emit addFrequencyWanted();
}

void DrugsPage::AddRouteExecute()
{
    emit addRouteWanted();
}

void DrugsPage::AddMedsExecute()
{
    if (context().data.isPosted())
        return;
    emit addMedicineWanted();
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
    const MemTable &drugs = m_medicines.tb_Drugs;
    emit chargesWanted(context().state.refid, drugs.field(QStringLiteral("INVID")), drugs.text(QStringLiteral("GENERICDESCRIPTION")));
}

}  // namespace tav
