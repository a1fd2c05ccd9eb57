#pragma once

#include "admission/documentswitch.h"
#include "editor/editordata.h"
#include "editor/editorframe.h"
#include "editor/editorpage.h"
#include "editor/editorpages.h"
#include "editor/editorstate.h"
#include "editor/editorstore.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace tav {

class EditorJournal;
class FieldBinder;
enum class MedicineSaveMessages;
class Tf_Report;

// The clinical summary editor: the frame of one admission's CF4 and its companion documents and
// its life from opening to closing. The pages hold their own controls and rules, the document
// switch says what a switch stores and shows, the store stores and tells of refusals; the frame
// applies them, and puts itself back as it was when a slot's statement is refused.
class Tf_RFA : public QDialog, public EditorWidgets {
    Q_OBJECT

public:
    Tf_RFA(Tdm_1 &dm, Tf_Report &reports, Dialogs &dialogs, QWidget *parent = nullptr);
    ~Tf_RFA() override;

    static constexpr int kOrdersTab = editortab::kOrders;
    static constexpr int kDrugsTab = editortab::kDrugs;
    static constexpr int kReferralFormTab = editortab::kReferralForm;
    static constexpr int kReferralLetterTab = editortab::kReferralLetter;

    EditorState &state() { return m_state; }
    EditorData &data() { return m_data; }
    // The workstation's journal of what is typed and not stored yet.
    EditorJournal &journal() { return *m_journal; }
    // Runs the login window for Override; true when a valid login took place.
    std::function<bool()> overrideLogin;

    // Opens an admission (the patient list's current row) and shows the editor over the list.
    void ViewPatExecute(qint64 admissionId);
    void FormShow();
    // Stores the CF4 row and the chief complaint, announcing the result when `prompt`; false when
    // the store was refused (the user was told).
    bool SaveExecute(bool prompt = false) { return m_store.SaveExecute(prompt, m_activeTab); }
    void btnSaveClick();
    void cxButton2Click() { close(); }
    // The document column: CF4, discharge summary, medical abstract, patient's clinical record,
    // OB history and PE, CF3, and the "Refferal" button's referral form and letter.
    void cxButton15Click() { showDocument(Document::CF4); }
    void cxButton16Click() { showDocument(Document::DischargeSummary); }
    void cxButton17Click() { showDocument(Document::MedicalAbstract); }
    void cxButton18Click() { showDocument(Document::ClinicalRecord); }
    void cxButton19Click() { showDocument(Document::OBHistory); }
    void cxButton12Click() { showDocument(Document::CF3); }
    void REFFERALFORM1Click() { showDocument(Document::ReferralForm); }
    void REFFERALLETTER1Click() { showDocument(Document::ReferralLetter); }
    // Print: the displayed document, prepared from what the editor holds, in the preview.
    void cxButton8Click();
    // Export eCF4…: the posted CF4 as a FHIR bundle, into a file the user names.
    void exportCF4Click();
    // Shows the tabs of a document and marks its button.
    void manageui2(Document document);
    void OverrideExecute();
    void reject() override { close(); }

signals:
    // The editor closed: the patient list refreshes.
    void editorClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    // The opened admission's rules on the pages that follow it, and the caret on the first field.
    void followOpenedAdmission();
    void showPostedState();
    void applyFrameStates(const FieldStates &states);
    DocumentSwitch switchFor(Document document) const;
    // The switch to a document; a refused store puts the document column and the tab back.
    void showDocument(Document document);
    void switchTo(const DocumentSwitch &change);
    // Shows a document's tabs and marks without a page change; the first tab, or -1.
    int applyDocumentTabs(const DocumentSwitch &change);
    // Puts the window back on a document and a tab after a refused store, the page's rules run.
    void returnTo(Document document, int tab);
    void returnToTab(int tab);
    // False when the medicine record could not be saved: the editor stays open.
    bool FormClose();
    void onTabChanged(int index);
    void cxPageControl1PageChanging(int leftTab);
    void cxPageControl1Change();
    // Posts the CF4 (the store says when it may) and shows it posted.
    void PostExecute();
    // The rules of the pages once the CF4 is posted: every control read-only.
    void showPostedRules();
    // Saves the medicine record; false when the save failed (the user was told).
    bool UpdateExecute(MedicineSaveMessages messages);

    Tdm_1 &m_dm;
    Tf_Report &m_reports;
    Dialogs &m_dialogs;
    EditorData m_data;
    EditorState m_state;
    FieldBinder *m_summaryBinder = nullptr;
    FieldBinder *m_admissionBinder = nullptr;
    std::unique_ptr<EditorContext> m_context;
    EditorPages m_pages;
    EditorStore m_store;
    EditorJournal *m_journal = nullptr;
    int m_activeTab = 0;
    bool m_settingTabs = false;
};

}  // namespace tav
