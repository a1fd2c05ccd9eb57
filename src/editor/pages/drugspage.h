#pragma once

#include "editor/editorpage.h"
#include "medicines/generation.h"
#include "medicines/manualmedicine.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "medicines/medicinesave.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tav {

class DataGrid;
class DataSetModel;
class GridFooter;
class Tf_Progress;

// Tab 5, "Drugs and Medicine": the admission's medicine record, generated from the pharmacy's
// charges, edited in place and saved, with medicines added by hand and the charges behind a line;
// the no-medicine categories.
class DrugsPage : public EditorPage {
    Q_OBJECT

public:
    DrugsPage(EditorContext &context, QWidget *parent = nullptr);
    ~DrugsPage() override;

    void enter() override { UIDRUGSExecute(); }
    QWidget *firstField() const override;

    QPushButton *generateButton = nullptr;  // Generate
    QLabel *lastGenerationLabel = nullptr;
    QGroupBox *noMedicineGroup = nullptr;      // "NO MEDICINE CATEGORY": OPD, NB, WB
    QList<QLabel *> sectionLabels;             // " PHARMACY CHARGES  ", " MANUAL DRUGS/MEDS  "
    QPushButton *addMedicineButton = nullptr;  // AddMeds
    QPushButton *saveButton = nullptr;         // Update
    DataGrid *grid = nullptr;                  // cxGrid1
    QLabel *totalLabel = nullptr;              // the sum of TOTAL under "TOTAL COST"
    QAction *deleteAction = nullptr;           // the grid's "Delete"
    Tf_Progress *progress = nullptr;

    // The data sets of the medicine record, for the windows the page opens.
    MedicineData &medicines() { return m_medicines; }
    // The grid's lines, as the ward edits them.
    DataSetModel &linesModel() const { return *m_model; }

    // Loads the saved record of the open admission, with the last generation's time.
    void viewDrugs();
    void GenerateExecute();
    void NOMEDSClick();
    // Saves the working record (the messages, when shown, saying that it is complete only when
    // `sayComplete`); false when the save failed, which was said.
    bool UpdateExecute(MedicineSaveMessages messages, bool sayComplete = true);
    // Whether "&Save Medicine Record" shows the save's messages: from the editor's showing until
    // the editor's Save button or posting has saved the record.
    void setOwnSaveMessages(MedicineSaveMessages messages) { m_ownSaveMessages = messages; }
    void UIDRUGSExecute();
    void DeleteMedsClick();
    // Asks for the manual-medicine window (not on a posted record).
    void AddMedsExecute();
    // Asks for the pharmacy's charges behind the current line.
    void ChargesExecute();
    // Ask for a new frequency or route.
    void AddFreqExecute();
    void AddRouteExecute();
    // A frequency or route just added, put into the current line (a new line when there is none).
    void putEntryIntoCurrentLine(const QString &nameField, const QString &idField, const QString &name, qint64 id);
    // Stores a line of the manual-medicine window: the record's own lines that changed since it
    // was loaded are saved first (the reload that shows the new line would drop them), then the
    // record is loaded again. A save that failed was said.
    ManualSaveResult storeManualMedicine(const ManualMedicineLine &line);
    // The medicine "Delete" command follows the first page's rules.
    void setDeleteEnabled(bool enabled);
    // Whether the working record differs from the stored one in what a save would store.
    bool hasUnsavedChanges() const;
    // Drops what the working record holds unsaved: it shows the stored record again.
    void discardChanges();

signals:
    // A write was refused because the CF4 was posted at another workstation.
    void summaryPostedElsewhere();
    // The page asks for one of its windows; whoever wires the page opens it.
    void addFrequencyWanted();
    void addRouteWanted();
    void addMedicineWanted();
    void chargesWanted(qint64 admissionId, const QVariant &invId, const QString &generic);

private:
    QWidget *buildTop();
    void buildGrid();
    void showTotal();
    // Takes a no-medicine category back.
    void untickNoMedicine(const QString &column);
    ProgressReport progressReport();
    // The names of the accounts the editor read as active, for the generators of the lines.
    ActiveAccountName activeAccountName() const;
    // The current line, made current in the record; -1 for none.
    int currentLine();

    MedicineData m_medicines;
    DataSetModel *m_model = nullptr;
    GridFooter *m_footer = nullptr;
    StoredMedicineLines m_storedLines;
    // The saved lines a generation took out of the list, cancelled by the next save.
    QList<qint64> m_cancelledLines;
    bool m_filling = false;  // the record is being loaded or generated: the total waits for the end
    bool m_loading = false;  // the record is being loaded from the database
    bool m_changed = false;  // lines were added or changed since the record was loaded
    MedicineSaveMessages m_ownSaveMessages = MedicineSaveMessages::Silent;
};

}  // namespace tav
