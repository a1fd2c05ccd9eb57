/*
 * Moves what the editor's boxes hold into the data sets and from there into the database, and
 * turns refused stores into messages and return values. SaveExecute is the centre: it commits the
 * boxes, applies the CF4 rules, has the shared EditorState store the summary and then stores the
 * referral document of the open tab. Both post and settleUnstoredChanges go through it, so a
 * refusal has already been explained when they see false. After a refusal that reads the rows
 * again, the rules and the shown page have to be run again too, in that order.
 */
#include "editor/editorstore.h"

#include "admission/companion.h"
#include "admission/referral.h"
#include "data/dberror.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/session.h"
#include "editor/doctororders.h"
#include "editor/editordata.h"
#include "editor/editormessages.h"
#include "editor/editorpage.h"
#include "editor/editorpages.h"
#include "editor/editorstate.h"
#include "editor/pages/drugspage.h"
#include "editor/posting.h"
#include "editor/validation.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

namespace tav {

// The context, pages and dialogs are kept as references and must outlive this object; the callback
// is moved in and owned here.
EditorStore::EditorStore(EditorContext &context, const EditorPages &pages, Dialogs &dialogs, std::function<void()> showPageAgain)
    : m_context(context), m_pages(pages), m_dialogs(dialogs), m_showPageAgain(std::move(showPageAgain))
{}

// Callers store or compare the rows, not the boxes, so a value still sitting in a box would be
// missed if this did not run first.
void EditorStore::commitBinders()
{
    m_context.summary.commit();
    m_context.admission.commit();
    m_pages.commit();
}

bool EditorStore::SaveExecute(bool prompt, int activeTab)
{
    EditorData &data = m_context.data;
    commitBinders();
    // PastMedsExecute: the rules of the first page, then the composed history (stored with the row).
    m_context.apply(cf4::UIRFAExecute(data.cf4Row()));
    EditorState::Stored stored;
    try {
        // These two refusals are handled here. Any other DbError goes on to the caller, before the
        // referral document has been touched.
        stored = m_context.state.storeSummary(workstationAddress);
    } catch (const SummaryChangedElsewhere &refusal) {
        offerReloadAfterConflict(refusal);
        return false;
    } catch (const RecordChangedError &) {
        showRefusedStore();
        return false;
    }
    UpdatePatPosting();
    // Leaves the stored row in edit, so that typing can go on after the save.
    m_context.state.settleStoredSummary();
    // The return value speaks for the CF4 alone: a refused referral document brings its own
    // message but does not turn the result false.
    saveReferralOfTab(activeTab);
    if (prompt)
        m_dialogs.information(kInformationCaption, stored == EditorState::Stored::Created ? QStringLiteral("Created successfully")
                                                                                          : QStringLiteral("Updated successfully"));
    return true;
}

// The rows are read again first, because the rules and the page work from them. The message comes
// last, when the stored values are already on the screen.
void EditorStore::showRefusedStore()
{
    m_context.state.reloadAfterRefusal();
    m_context.apply(cf4::UIRFAExecute(m_context.data.cf4Row()));
    // The page shown follows its rules again (read-only when the summary was posted).
    m_showPageAgain();
    m_dialogs.warning(kWarningCaption, QStringLiteral("This clinical summary was posted or removed at another workstation, so "
                                                      "your changes were not saved. It is shown again as it is stored."));
}

void EditorStore::offerReloadAfterConflict(const SummaryChangedElsewhere &refusal)
{
    // Declining leaves the rows as typed, and SaveExecute still returns false. Agreeing drops the
    // typed values of the CF4 and the chief complaint alike.
    if (!m_dialogs.confirm(kConfirmationCaption, reloadAfterConflictQuestion(refusal)))
        return;
    m_context.state.reloadAfterRefusal();
    m_context.apply(cf4::UIRFAExecute(m_context.data.cf4Row()));
    m_showPageAgain();
}

void EditorStore::keepTypedSummary()
{
    // Nothing is read again here, unlike in showRefusedStore. A data set without a current row is
    // passed over, and so is one already in edit.
    for (Query *row : {&m_context.data.qry_RFA, &m_context.data.qry_HospRec}) {
        if (row->hasCurrentRow() && !row->isEditing())
            row->edit();
    }
}

void EditorStore::chooseTav()
{
    try {
        // A false result means the ID was not in the list and nothing changed, so there is nothing
        // to tell the user.
        m_context.state.chooseTav(m_context.data.qry_RFA.field(QStringLiteral("TAVID")));
    } catch (const RecordChangedError &) {
        showRefusedStore();
    }
}

void EditorStore::SaveCompanionDocument(Document document)
{
    companion::SaveCompanionDocument(m_context.data, m_context.state.refid, document);
}

bool EditorStore::saveReferralDocument(Query &document)
{
    EditorState &state = m_context.state;
    try {
        // A false result from storeDocument is not a refusal: the stored mark stays as it was and
        // the save still counts as successful.
        if (referral::storeDocument(m_context.data, document, state.refid, m_context.data.session.userid))
            state.markStored(document);
        return true;
    } catch (const RecordChangedError &) {
        referral::reloadDocument(document, state.refid);
        // Without a new mark the reloaded row would be compared with the values stored earlier,
        // and the other workstation's changes would pass for unstored ones of this editor.
        state.markStored(document);
        m_dialogs.warning(kWarningCaption, QStringLiteral("This referral document was stored or removed at another workstation, so "
                                                          "your changes were not saved. It is shown again as it is stored."));
    } catch (const DbError &error) {
        // Here the row is neither reloaded nor marked, so what was typed stays and still counts as
        // unstored.
        m_dialogs.error(kErrorCaption, error.serverText());
    }
    return false;
}

// A tab that holds no referral document counts as success, so callers can pass whichever tab is
// open.
bool EditorStore::saveReferralOfTab(int tab)
{
    if (tab == editortab::kReferralForm)
        return saveReferralDocument(m_context.data.qry_refForm);
    if (tab == editortab::kReferralLetter)
        return saveReferralDocument(m_context.data.qry_refLetter);
    return true;
}

bool EditorStore::settleUnstoredChanges(int activeTab)
{
    EditorData &data = m_context.data;
    commitBinders();
    const QList<Query *> changed = m_context.state.documentsWithUnstoredChanges();
    // The medicine record reports its own changes, so the question can come up even when the list
    // of changed rows is empty.
    if (changed.isEmpty() && !m_pages.drugs->hasUnsavedChanges())
        return true;
    switch (m_dialogs.ask(kConfirmationCaption, QStringLiteral("Save changes?"))) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        // What was typed stays unstored; the next opening reads the rows again.
        m_pages.drugs->discardChanges();
        return true;
    case Answer::Yes:
        break;
    }
    // The CF4 row and the chief complaint are stored together, so a change in either runs the
    // whole save. With just the chief complaint changed, the list holds qry_HospRec and
    // SaveExecute still runs, without its success message.
    const bool summaryChanged = changed.contains(&data.qry_RFA) || changed.contains(&data.qry_HospRec);
    if (summaryChanged && !data.isPosted() && !SaveExecute(false, activeTab))
        return false;
    return storeChangedDocuments(changed);  // false: the user was told why; the editor stays open
}

void EditorStore::savePostedDocuments(Document shown, int activeTab)
{
    // A posted CF4 is final; its companion and referral documents are still written.
    const bool referralStored = saveReferralOfTab(activeTab);
    // A refused referral document does not hold back this store. It does suppress the closing
    // message, since the user has already been told of the refusal.
    SaveCompanionDocument(shown);
    if (!referralStored)
        return;
    m_dialogs.information(kInformationCaption, shown == Document::CF4 ? QStringLiteral("This clinical summary is posted and cannot be "
                                                                                       "changed: there was nothing to save.")
                                                                      : QStringLiteral("Saved successfully"));
}

bool EditorStore::storeChangedDocuments(const QList<Query *> &changed)
{
    // Stops at the first refused referral document, so those after it in the list stay unstored.
    // Rows that are neither companion nor referral documents are passed over.
    for (Query *row : changed) {
        const std::optional<Document> document = m_context.data.documentOf(*row);
        if (document && isCompanion(*document))
            SaveCompanionDocument(*document);
        else if (document && isReferral(*document) && !saveReferralDocument(*row))
            return false;
    }
    return true;
}

void EditorStore::UpdatePatPosting()
{
    posting::UpdatePatPosting(m_context.data, m_context.state.refid);
}

bool EditorStore::UpdateExecute(MedicineSaveMessages messages)
{
    return m_pages.drugs->UpdateExecute(messages);
}

// Each check can end the posting, but the medicine record and the CF4 may already have been stored
// by then: Refused and Cancelled mean not posted, not that nothing was written. Failed is returned
// without calling withdrawPostBox.
EditorStore::Posting EditorStore::post(int activeTab, const std::function<void()> &withdrawPostBox)
{
    EditorData &data = m_context.data;
    Session &session = data.session;
    // An empty text closes the attempt without a further message, either because the called step
    // reports its own failure or because the account or the posted state rules posting out.
    const auto refuse = [this, &withdrawPostBox](const QString &text) {
        withdrawPostBox();
        if (!text.isEmpty())
            m_dialogs.warning(kWarningCaption, text);
        return Posting::Refused;
    };
    // Only an account that may post does, whatever shows the box.
    if (!session.postCF4 || data.isPosted())
        return refuse({});
    if (data.brw_IpdList.field(QStringLiteral("DATETIMEDISCHARGED")).isNull())
        return refuse(QStringLiteral("Patient is not yet discharged! Cannot post CF4 at the moment."));
    m_pages.drugs->setOwnSaveMessages(MedicineSaveMessages::Silent);
    UpdatePatPosting();
    if (!UpdateExecute(MedicineSaveMessages::Silent))
        return refuse({});
    // The orders checked are the open admission's.
    orders::loadOrders(data, m_context.state.refid);
    // Ends at the first section that does not pass, so the warnings of later sections appear only
    // on another attempt.
    for (int section = 0; section <= editortab::kDrugs; ++section) {
        if (!manageui(section))
            return refuse(QStringLiteral("Pls. fill in all required fields! Cannot post CF4 at the moment."));
    }
    if (!SaveExecute(m_context.state.saveButtonStoredLast(), activeTab))
        return refuse({});
    if (!m_dialogs.confirm(kConfirmationCaption, QStringLiteral("Note: No changes can be made after posting. Do you want to continue?"))) {
        // SaveExecute has just stored the row, so cancel drops no more than what was set after
        // that. The row then goes back into edit for further typing.
        data.qry_RFA.cancel();
        data.qry_RFA.edit();
        withdrawPostBox();
        return Posting::Cancelled;
    }
    try {
        posting::postSummary(data, m_context.state.refid, session.userid);
    } catch (const RecordChangedError &) {
        showRefusedStore();
        return Posting::Failed;
    } catch (const DbError &error) {
        // Nothing was posted: the summary is shown as it is stored.
        m_context.state.reloadSummary();
        m_dialogs.error(kErrorCaption, error.serverText());
        return Posting::Failed;
    }
    // The row as it stands after the posting becomes the one that later comparisons start from.
    m_context.state.markStored(data.qry_RFA);
    m_dialogs.information(kInformationCaption, QStringLiteral("Patient Clinical Summary has been posted successfully!"));
    return Posting::Posted;
}

bool EditorStore::manageui(int proc)
{
    EditorData &data = m_context.data;
    const cf4::SectionCheck check = cf4::checkSection(proc, data.cf4Row(), &data.qry_DocOrder, &data.tb_Drugs);
    // Warnings and verdict are separate: each warning is shown, but passes alone decides the
    // result.
    for (const cf4::SectionWarning &warning : check.warnings)
        m_dialogs.warning(warning.caption, warning.text);
    return check.passes;
}

}  // namespace tav
