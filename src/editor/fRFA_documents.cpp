// The editor's document column: switching between the CF4 and its companion and referral
// documents as the document switch says, each stored as it is left or first shown.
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

DocumentSwitch Tf_RFA::switchFor(Document document) const
{
    return switchDocument(document, m_state.isShow(), m_dm.session().pharmacyLoc);
}

void Tf_RFA::showDocument(Document document)
{
    const Document left = m_state.report();
    const int leftTab = pages->currentIndex();
    runReportingDatabaseErrors(
        m_dialogs, [&] { switchTo(switchFor(document)); }, [&] { returnTo(left, leftTab); });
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
    // The receiving physician is the TAV the CF4's header shows.
    if (change.fillsAutomaticColumns)
        m_context->tellShortened(m_state.fillReferralColumns(change.document, tavLookup->currentText()));
}

int Tf_RFA::applyDocumentTabs(const DocumentSwitch &change)
{
    const QScopedValueRollback settling(m_settingTabs, true);
    markDocument(*this, change);
    const int first = showOnlyTabs(*pages, change.tabs);
    m_activeTab = pages->currentIndex();
    return first;
}

void Tf_RFA::manageui2(Document document)
{
    const int left = pages->currentIndex();
    const int first = applyDocumentTabs(switchFor(document));
    if (first >= 0 && first != left) {
        cxPageControl1PageChanging(left);
        cxPageControl1Change();
    }
}

void Tf_RFA::returnTo(Document document, int tab)
{
    const DocumentSwitch shown = switchFor(document);
    applyDocumentTabs(shown);
    m_state.showDocument(document);
    printButton->setText(shown.printCaption);
    returnToTab(tab);
}

void Tf_RFA::returnToTab(int tab)
{
    // What was typed stays, for the next store; the tab left is shown again, following its rules.
    m_store.keepTypedSummary();
    {
        const QScopedValueRollback settling(m_settingTabs, true);
        pages->setCurrentIndex(tab);
    }
    m_activeTab = pages->currentIndex();
    cxPageControl1Change();
}

}  // namespace tav
