// The routines of the editor that other parts bring: posting, the required
// fields, the ICD diagnoses, the companion and referral documents, the doctor's orders. Each is
// called where the ward's workflow runs it; until that feature is built it does only what is here.
#include "data/memtable.h"
#include "data/query.h"
#include "editor/fRFA.h"
#include "editor/validation.h"
#include "medicines/drugspage.h"
#include "ui/dialogs.h"

namespace tav {

void Tf_RFA::viewDrugs()
{
    m_drugsPage->viewDrugs();
}

bool Tf_RFA::UpdateExecute()
{
    return m_drugsPage->UpdateExecute();
}

void Tf_RFA::PostExecute() {}  // checks the required fields and posts the CF4

// The companion and referral documents' buttons stay hidden until their documents can be opened.
bool Tf_RFA::companionDocumentsReady() const
{
    return false;
}

void Tf_RFA::UpdatePatPosting() {}  // copies the CF4's posting into the admission

bool Tf_RFA::manageui(int proc)
{
    const cf4::SectionCheck check = cf4::checkSection(proc, m_data.cf4Row(), &m_data.qry_DocOrder, &m_data.tb_Drugs);
    for (const cf4::SectionWarning &warning : check.warnings)
        m_dialogs.warning(warning.caption, warning.text);
    return check.passes;
}

void Tf_RFA::GETICDRECORD() {}  // reads the admission's ICD diagnoses

void Tf_RFA::GETREFFERALRECORD() {}  // reads the referral form and letter

void Tf_RFA::REFERRALUI() {}  // the referral menu's entries

void Tf_RFA::SaveCompanionDocument(int) {}  // stores the displayed companion document

void Tf_RFA::saveReferralDocument(Query &) {}  // stamps and stores the referral form or letter

void Tf_RFA::UIDRORDERExecute() {}  // the doctor's orders page's commands

void Tf_RFA::UIDRUGSExecute()
{
    m_drugsPage->UIDRUGSExecute();
}

}  // namespace tav
