#pragma once

#include "editor/editordata.h"
#include "editor/editorpage.h"
#include "editor/editorstate.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tav {

class Dialogs;
class DoctorOrdersPage;
class DrugsPage;
class FieldBinder;
class Query;
class ReferralFormPage;
class ReferralLetterPage;
class DischargeSummaryPage;
class Tdm_1;
class Tf_Report;

// The clinical summary editor: the frame of one admission's CF4 and its companion documents
// (header band, document column, pages, bottom bar) and its life from opening to closing. The
// pages hold their own controls and rules; the frame opens, stores and closes.
class Tf_RFA : public QDialog {
    Q_OBJECT

public:
    Tf_RFA(Tdm_1 &dm, Tf_Report &reports, Dialogs &dialogs, QWidget *parent = nullptr);
    ~Tf_RFA() override;

    // The tabs of the doctor's orders and of the medicine record.
    static constexpr int kOrdersTab = 4;
    static constexpr int kDrugsTab = 5;
    // The tabs of the referral form and letter.
    static constexpr int kReferralFormTab = 13;
    static constexpr int kReferralLetterTab = 14;

    EditorState &state() { return m_state; }
    // Runs the login window for Override; true when a valid login took place.
    std::function<bool()> overrideLogin;
    EditorData &data() { return m_data; }

    // Header band.
    QLabel *patientLabel = nullptr;     // cxLabel1
    QLabel *admittedLabel = nullptr;    // cxLabel2
    QLabel *dischargedLabel = nullptr;  // cxLabel3
    QList<QLabel *> dischargeLabels;    // the caption, separator and date of the discharge
    QLabel *holderNotice = nullptr;     // someone else's stamp on the unposted summary
    QCheckBox *postBox = nullptr;       // cxDBCheckBox1
    QComboBox *tavLookup = nullptr;     // cxDBLookupComboBox1
    QToolButton *overrideButton = nullptr;
    // Document column, top to bottom; the referral button carries the two referral documents.
    QList<QPushButton *> documentButtons;  // cxButton15 (CF4), 16, 17, 18, 19, 12 (CF3)
    QPushButton *referralButton = nullptr;
    // Page area and bottom bar.
    QTabWidget *pages = nullptr;  // cxPageControl1
    QPushButton *printButton = nullptr;
    QPushButton *exportButton = nullptr;  // the electronic CF4, beside Print
    QPushButton *closeButton = nullptr;   // cxButton2
    QPushButton *saveButton = nullptr;

    // Opens an admission (the patient list's current row) and shows the editor over the list.
    void ViewPatExecute(qint64 admissionId);
    void FormShow();
    // Stores the CF4 row and the chief complaint; false when another workstation posted it
    // meanwhile (the user is told, and the editor shows it as stored) or stored a value this one
    // changed too (the user is told who and when, and chooses).
    bool SaveExecute();
    void btnSaveClick();
    void cxButton2Click() { close(); }
    // The document column: CF4, discharge summary, medical abstract, patient's clinical record,
    // OB history and PE, CF3.
    void cxButton15Click();
    void cxButton16Click();
    void cxButton17Click();
    void cxButton18Click();
    void cxButton19Click();
    void cxButton12Click();
    // The "Refferal" button's entries: switch to the referral form or letter and fill in its
    // automatic columns; pending CF4 edits are not stored by the switch.
    void REFFERALFORM1Click();
    void REFFERALLETTER1Click();
    // Print: the displayed document, prepared from what the editor holds, in the preview.
    void cxButton8Click();
    // Export eCF4…: the posted CF4 as a FHIR bundle, into a file the user names.
    void exportCF4Click();
    // Shows the tabs of a document and marks its button.
    void manageui2(Document document);
    void OverrideExecute();
    void cxDBLookupComboBox1PropertiesCloseUp();
    // Reloads the doctor's orders of the admission.
    bool search(int stateType);
    // Escape closes the editor as the Close button does.
    void reject() override { close(); }

signals:
    // The editor closed: the patient list refreshes.
    void editorClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildDocumentColumn();
    QWidget *buildBottomBar();
    void buildPages();
    void showPostedState();
    void applyFrameStates(const FieldStates &states);
    // Asks about unstored changes; false when the user cancelled the closing.
    bool settleUnstoredChanges();
    // False when the medicine record could not be saved: the editor stays open.
    bool FormClose();
    void onTabChanged(int index);
    void cxPageControl1PageChanging(int leftTab);
    void cxPageControl1Change();
    void commitBinders();
    // A store refused because another workstation posted or removed the row: the editor shows
    // the row as stored, read-only, and says why.
    void showRefusedStore();
    // Tells who stored the CF4 over what this workstation changed, and shows it as stored if the
    // user wants it so; otherwise what was typed stays on the screen.
    void offerReloadAfterConflict(const SummaryChangedElsewhere &refusal);
    void showOtherHolder(const std::optional<OtherHolder> &holder);

    // The routines other features of the editor bring, called where the ward's workflow runs them
    // (fRFA_routines.cpp); each does nothing until that feature is built.
    void viewDrugs();
    // Posts the CF4 once the patient is discharged, every section passes and the user agrees.
    void PostExecute();
    // The rules of the pages once the CF4 is posted: every control read-only.
    void showPostedRules();
    // Saves the medicine record; false when the save failed (the user was told).
    bool UpdateExecute();
    void UpdatePatPosting();
    // Checks the required fields of a CF4 section (the tab's number), warning of what is missing.
    bool manageui(int proc);
    void GETICDRECORD();
    void GETREFFERALRECORD();
    void REFERRALUI();
    void SaveCompanionDocument(Document document);
    // A companion document's switch: the CF4 and the document stored, then its tabs shown.
    void showCompanionDocument(Document document);
    // Stores a referral document being edited; false when the store was refused (the user was
    // told: a row gone or stored at another workstation is shown as stored, any other refusal
    // keeps what the user typed).
    bool saveReferralDocument(Query &document);
    // The referral document of the active tab, if any; false when its store was refused.
    bool saveReferralOfActiveTab();
    // Fills a referral document's automatic columns and names the fields cut to fit, if any.
    void fillAutomaticColumns(Query &document, const std::function<QStringList()> &fill);
    void UIDRORDERExecute();
    void UIDRUGSExecute();
    // After its print the discharge summary is read again for editing, once what the user typed
    // is stored.
    void reopenDischargeSummary();

    Tdm_1 &m_dm;
    Tf_Report &m_reports;
    Dialogs &m_dialogs;
    EditorData m_data;
    EditorState m_state;
    FieldBinder *m_summaryBinder = nullptr;
    FieldBinder *m_admissionBinder = nullptr;
    std::unique_ptr<EditorContext> m_context;
    QList<EditorPage *> m_pages;                             // every page of the editor, by tab
    QList<EditorPage *> m_cf4Pages;                          // tabs 0 to 3
    DoctorOrdersPage *m_ordersPage = nullptr;                // tab 4
    DrugsPage *m_drugsPage = nullptr;                        // tab 5
    DischargeSummaryPage *m_dischargeSummaryPage = nullptr;  // tab 6
    ReferralFormPage *m_referralFormPage = nullptr;          // tab 13
    ReferralLetterPage *m_referralLetterPage = nullptr;      // tab 14
    QString m_workstationAddress;
    int m_activeTab = 0;
    bool m_settingTabs = false;
};

}  // namespace tav
