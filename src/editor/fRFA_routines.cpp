// Posting (the post box asks the store to post, and the frame shows the outcome) and the
// medicine record's save.
#include "data/dm1.h"
#include "data/query.h"
#include "editor/fRFA.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"

#include <QCheckBox>
#include <QTabWidget>

namespace tav {

bool Tf_RFA::UpdateExecute(MedicineSaveMessages messages)
{
    return m_pages.drugs->UpdateExecute(messages);
}

void Tf_RFA::PostExecute()
{
    if (!postBox->isChecked())
        return;
    const EditorStore::Posting posting = m_store.post(m_activeTab, [this] { postBox->setChecked(false); });
    if (posting == EditorStore::Posting::Posted) {
        pages->setCurrentIndex(m_dm.session().pharmacyLoc ? kDrugsTab : 0);
        showPostedRules();
        return;
    }
    if (posting == EditorStore::Posting::Cancelled)
        postBox->setEnabled(true);
}

void Tf_RFA::showPostedRules()
{
    const cf4::RowValue row = m_data.cf4Row();
    for (const FieldStates &states : {cf4::UIRFAExecute(row), cf4::UIROSExecute(row), cf4::UIPEExecute(row)})
        m_context->apply(states);
    m_pages.orders->UIDRORDERExecute();
    m_pages.drugs->UIDRUGSExecute();
}

}  // namespace tav
