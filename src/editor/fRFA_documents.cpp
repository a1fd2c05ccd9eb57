// The editor's document column: switching between the CF4 and its companion documents, each
// stored as it is left or first shown, and the tabs each shows.
#include "data/dm1.h"
#include "admission/companion.h"
#include "editor/fRFA.h"
#include "admission/referral.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace tav {

namespace {


}  // namespace

void Tf_RFA::cxButton15Click()
{
    m_state.prompt = false;
    if (!m_state.isShow)
        SaveExecute();
    m_state.report = Document::CF4;
    m_state.saved = false;
    manageui2(Document::CF4);
    m_state.saved = false;
    printButton->setText(QStringLiteral("Print CF4"));
}

void Tf_RFA::manageui2(Document document)
{
    const int left = pages->currentIndex();
    int first = -1;
    {
        const QScopedValueRollback settling(m_settingTabs, true);
        QList<int> shown;
        if (m_dm.session().pharmacyLoc) {
            pages->setTabText(kDrugsTab, QStringLiteral("Drugs and Medicine (Rx Access)"));
            shown = {kDrugsTab};
            for (QPushButton *button : documentButtons)
                button->setFlat(false);
        } else {
            // The marked document's button is drawn flat; the referral button marks both referrals.
            for (int index = 0; index < documentButtons.size(); ++index)
                documentButtons.at(index)->setFlat(index + 1 == int(document));
            referralButton->setFlat(isReferral(document));
            if (document == Document::CF4)
                pages->setTabText(kDrugsTab, QStringLiteral("Drugs and Medicine"));
            shown = describe(document).tabs;
        }
        // Only the tabs that change are touched: each change lays the tab bar out again.
        for (int tab = 0; tab < pages->count(); ++tab) {
            if (pages->isTabVisible(tab) != shown.contains(tab))
                pages->setTabVisible(tab, shown.contains(tab));
        }
        // A document opens at its top, however far down it was read before.
        for (const int tab : std::as_const(shown)) {
            auto *scroll = static_cast<QScrollArea *>(pages->widget(tab));
            scroll->verticalScrollBar()->setValue(0);
            scroll->horizontalScrollBar()->setValue(0);
        }
        first = shown.isEmpty() ? -1 : shown.first();
        if (first >= 0)
            pages->setCurrentIndex(first);
    }
    m_activeTab = pages->currentIndex();
    if (first >= 0 && first != left) {
        cxPageControl1PageChanging(left);
        cxPageControl1Change();
    }
}

void Tf_RFA::cxButton16Click()
{
    showCompanionDocument(Document::DischargeSummary);
}

void Tf_RFA::cxButton17Click()
{
    showCompanionDocument(Document::MedicalAbstract);
}

void Tf_RFA::cxButton18Click()
{
    showCompanionDocument(Document::ClinicalRecord);
}

void Tf_RFA::cxButton19Click()
{
    showCompanionDocument(Document::OBHistory);
}

void Tf_RFA::showCompanionDocument(Document document)
{
    m_state.prompt = false;
    SaveExecute();
    // The document is stored before it shows (a new one is created), without copying.
    m_context->tellShortened(describe(document).store(m_data, m_state.refid, false));
    m_state.report = document;
    m_state.saved = false;
    manageui2(document);
    m_state.saved = false;
    printButton->setText(describe(document).printCaption);
}

void Tf_RFA::cxButton12Click()
{
    m_state.prompt = false;
    SaveExecute();
    // The CF3 takes the CF4's menstrual and obstetric history at every switch, without asking.
    m_context->tellShortened(companion::SaveCF3(m_data, m_state.refid, true));
    // The tab change stores the document being left: the report still names it.
    manageui2(Document::CF3);
    m_state.saved = false;
    m_state.report = Document::CF3;
    m_state.saved = false;
    printButton->setText(QStringLiteral("Print CF3"));
}

void Tf_RFA::SaveCompanionDocument(Document document)
{
    companion::SaveCompanionDocument(m_data, m_state.refid, document);
}

}  // namespace tav
