// The editor's document column: switching between the CF4 and its companion and referral
// documents as the document switch says, each stored as it is left or first shown.
#include "admission/companion.h"
#include "admission/referral.h"
#include "data/dm1.h"
#include "editor/fRFA.h"
#include "editor/pages/diagnosispanel.h"
#include "editor/pages/referralformpage.h"
#include "ui/databaseslot.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace tav {

void Tf_RFA::showDocument(Document document)
{
    const Document left = m_state.report();
    const int leftTab = pages->currentIndex();
    const DocumentSwitch change = switchDocument(document, m_state.isShow(), m_dm.session().pharmacyLoc);
    runReportingDatabaseErrors(m_dialogs, [&] { switchTo(change); }, [&] { returnTo(left, leftTab); });
}

void Tf_RFA::switchTo(const DocumentSwitch &change)
{
    if (change.storesSummaryFirst)
        SaveExecute();
    // The document is stored before it shows (a new one is created).
    if (change.storeCompanion)
        m_context->tellShortened(change.storeCompanion(m_data, m_state.refid, change.copiesFromCF4));
    if (change.readsHospitalProfile)
        referral::REFERRALUI(m_data);
    if (change.readsDiagnoses)
        m_pages.referralForm->diagnoses->GETICDRECORD();
    if (!change.tabChangeStoresTheDocumentLeft)
        m_state.showDocument(change.document);
    manageui2(change.document);
    m_state.showDocument(change.document);
    printButton->setText(change.printCaption);
    if (change.fillsAutomaticColumns)
        fillAutomaticColumns(change.document);
}

int Tf_RFA::applyDocumentTabs(const DocumentSwitch &change)
{
    const QScopedValueRollback settling(m_settingTabs, true);
    if (!change.drugsTabCaption.isEmpty())
        pages->setTabText(kDrugsTab, change.drugsTabCaption);
    // The marked document's button is drawn flat; the referral button marks both referrals.
    for (int index = 0; index < documentButtons.size(); ++index)
        documentButtons.at(index)->setFlat(change.marked && index + 1 == int(*change.marked));
    if (change.marked)
        referralButton->setFlat(isReferral(*change.marked));
    const int first = showOnlyTabs(*pages, change.tabs);
    m_activeTab = pages->currentIndex();
    return first;
}

void Tf_RFA::manageui2(Document document)
{
    const int left = pages->currentIndex();
    const int first = applyDocumentTabs(switchDocument(document, m_state.isShow(), m_dm.session().pharmacyLoc));
    if (first >= 0 && first != left) {
        cxPageControl1PageChanging(left);
        cxPageControl1Change();
    }
}

void Tf_RFA::returnTo(Document document, int tab)
{
    const DocumentSwitch shown = switchDocument(document, m_state.isShow(), m_dm.session().pharmacyLoc);
    applyDocumentTabs(shown);
    m_state.showDocument(document);
    printButton->setText(shown.printCaption);
    {
        const QScopedValueRollback settling(m_settingTabs, true);
        pages->setCurrentIndex(tab);
    }
    m_activeTab = pages->currentIndex();
    cxPageControl1Change();
}

void Tf_RFA::SaveCompanionDocument(Document document)
{
    companion::SaveCompanionDocument(m_data, m_state.refid, document);
}

void Tf_RFA::fillAutomaticColumns(Document document)
{
    Query &row = m_data.documentRow(document);
    // The columns the editor fills are no edit of the user's: a document only looked at is not
    // one to ask about when the editor closes.
    const bool untouched = !m_state.documentsWithUnstoredChanges().contains(&row);
    // The receiving physician is the TAV the CF4's header shows.
    const QStringList shortened =
        document == Document::ReferralForm
            ? referral::fillFormColumns(m_data, m_state.refid, tavLookup->currentText(), m_state.serverTime)
            : referral::fillLetterColumns(m_data, m_state.refid, m_state.serverTime);
    if (untouched)
        m_state.markStored(row);
    m_context->tellShortened(shortened);
}

}  // namespace tav
