#pragma once

#include "admission/document.h"

#include <QList>
#include <QString>
#include <functional>

namespace tav {

class Dialogs;
enum class MedicineSaveMessages;
class Query;
class SummaryChangedElsewhere;
struct EditorContext;
struct EditorPages;

// Stores what the editor shows (the CF4 row and the chief complaint, the companion and referral
// documents) and tells the user when a store is refused: a row another workstation posted,
// removed or changed is shown as it is stored, any other refusal keeps what was typed.
class EditorStore {
public:
    // `showPageAgain` runs the shown page's rules after the rows were read again.
    EditorStore(EditorContext &context, const EditorPages &pages, Dialogs &dialogs, std::function<void()> showPageAgain);

    // The workstation's address, stamped on the CF4 row by each store.
    QString workstationAddress;

    // What the boxes of the frame and of every page show is written into the rows.
    void commitBinders();
    // Stores the CF4 row and the chief complaint, and the referral document of `activeTab`,
    // announcing the result when `prompt`; false when another workstation posted it meanwhile
    // (the user is told, and the editor shows it as stored) or stored a value this one changed
    // too (the user is told who and when, and chooses).
    bool SaveExecute(bool prompt, int activeTab);
    // A store refused because another workstation posted or removed the row: the editor shows
    // the row as stored, read-only, and says why.
    void showRefusedStore();
    // The CF4 row and the admission's row keep what was typed after a refused store, in edit for
    // the next one.
    void keepTypedSummary();
    // The TAV chosen in the header's list is stored with its name.
    void chooseTav();
    void SaveCompanionDocument(Document document);
    // Stores a referral document being edited; false when the store was refused (the user was
    // told).
    bool saveReferralDocument(Query &document);
    // The referral document of the tab, if it is one; false when its store was refused.
    bool saveReferralOfTab(int tab);
    // Stores the documents among `changed` that are companion or referral documents; false when
    // a referral document was refused (the user was told).
    bool storeChangedDocuments(const QList<Query *> &changed);
    // Asks about unstored changes as the editor closes and stores them if the user wants it so;
    // false when the editor stays open (the user cancelled, or a store was refused).
    bool settleUnstoredChanges(int activeTab);
    // Save of a posted CF4: the referral document of the tab and the document shown are still
    // written, and the user is told.
    void savePostedDocuments(Document shown, int activeTab);
    void UpdatePatPosting();
    // Checks the required fields of a CF4 section (the tab's number), warning of what is missing.
    bool manageui(int proc);

    enum class Posting {
        Refused,    // not posted: the user was told why, if there was something to tell
        Cancelled,  // the user did not confirm: what was typed is dropped, the CF4 stays editable
        Failed,     // the posting itself was refused: the CF4 is shown as stored
        Posted,
    };
    // Posts the CF4 once the patient is discharged, the medicine record is saved, every section
    // passes, the CF4 is stored and the user agrees. When it stops before the posting,
    // `withdrawPostBox` takes the tick back before the user is told why.
    Posting post(int activeTab, const std::function<void()> &withdrawPostBox);

private:
    // Tells who stored the CF4 over what this workstation changed, and shows it as stored if the
    // user wants it so; otherwise what was typed stays on the screen.
    void offerReloadAfterConflict(const SummaryChangedElsewhere &refusal);

    // Saves the medicine record; false when the save failed (the user was told).
    bool UpdateExecute(MedicineSaveMessages messages);

    EditorContext &m_context;
    const EditorPages &m_pages;
    Dialogs &m_dialogs;
    std::function<void()> m_showPageAgain;
};

}  // namespace tav
