#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QString;

namespace tav {

class BusyIndicator;
class DataGrid;
class DataSetModel;
class Dialogs;
class PatientListReader;
class SearchBox;
struct ListData;
struct ListSearch;
struct PatientListReading;
struct PatientListRows;

// The main window: the patient list of the hospital's admissions and the program's menus. Each
// control carries the hospital system's control name as its object name. What it asks of other
// windows it asks through its signals and the remarks question the Workspace gives it.
class Tf_Main : public QMainWindow {
    Q_OBJECT

public:
    // Asks the reason for unposting in a window with this caption. `unpost` runs at its "Unpost"
    // with the remarks typed into qry_RFA, and the window closes only when it returns true.
    // Whether the window closed by "Unpost".
    using AskUnpostRemarks = std::function<bool(const QString &caption, const std::function<bool()> &unpost)>;

    Tf_Main(ListData &listData, Dialogs &dialogs, AskUnpostRemarks askUnpostRemarks);
    ~Tf_Main() override;

    // The build's date, which the update check compares with the newest build.
    QDateTime dateUpdated;

    // The upper panel.
    QDateEdit *admittedFrom = nullptr;             // cxDateEdit1
    QDateEdit *admittedTo = nullptr;               // cxDateEdit2
    QComboBox *filterBox = nullptr;                // cxComboBox1
    SearchBox *searchBox = nullptr;                // cxButtonEdit2
    QButtonGroup *admittedOrDischarged = nullptr;  // cxRadioGroup1; 0: Admitted, 1: Discharged
    // The list and its lower panel.
    DataGrid *patientGrid = nullptr;  // cxGrid1
    QLabel *footerLabel = nullptr;
    QLabel *draftLabel = nullptr;         // cxLabel5
    QLabel *emptyLabel = nullptr;         // cxLabel6
    QLabel *postedLabel = nullptr;        // cxLabel7
    QCheckBox *autoRefreshBox = nullptr;  // cxCheckBox1
    QLabel *userLabel = nullptr;

    QTimer tmr_Update;
    QTimer tmr_Refresh;
    static constexpr int kUpdateIntervalMs = 1000 * 1000;
    static constexpr int kRefreshIntervalMs = 20 * 1000;

    QAction *actLogOff = nullptr;
    QAction *actExit = nullptr;
    QAction *actUsers = nullptr;
    QAction *actSystemUpdate = nullptr;
    QAction *Unpost = nullptr;
    QAction *actViewPatient = nullptr;

    // After a successful login: the status bar, the items the account's rights govern, and the
    // focus in the search box.
    void showSession();

    // Reloads the list for the upper panel's choices and the given search text; the last opened
    // admission is the current row where it is listed, else the first row. Reads on the window's
    // thread and returns with the list filled, where the list must be current before the caller
    // goes on (a supersede of any search running).
    void search(const QString &searchText);
    // The same, read on the list's own thread while the window goes on ("Searching…" and the wait
    // cursor meanwhile); searchFinished() when the list is filled, or emptied by a failure. A
    // later search supersedes it. The start-up, the search box and the Auto-Refresh search this way.
    void startSearch(const QString &searchText);
    bool isSearching() const;
    ListSearch currentSearch(const QString &searchText) const;

    // Every 20 seconds while "Auto-Refresh" is ticked: searches the trimmed text and keeps the
    // selected admission current where it is still listed.
    void tmr_RefreshTimer();

    void LogOffExecute();
    void ExitApplicationExecute();
    void UnpostExecute();
    // Asks for the current row's admission in the clinical summary editor, over the list; the
    // refresh timer rests until the editor closes.
    void ViewPatExecute();
    // The editor closed: the list refreshes now, or at the timer's next tick.
    void editorClosed();
    // The editor did not open: the list goes on as before it was asked.
    void editorNotOpened();

signals:
    // "Log off": the login window again.
    void logOffRequested();
    // "Exit Application", confirmed.
    void exitRequested();
    // The admission to open in the clinical summary editor.
    void viewPatientRequested(qint64 admissionId);
    // A search started by startSearch() filled the list, or failed.
    void searchFinished();

private:
    void buildMenus();
    QWidget *buildUpperPanel(QWidget *parent);
    QWidget *buildList(QWidget *parent);
    QWidget *buildLegend(QWidget *parent);
    void searchTypedText();
    void searchAndSelect(const QString &searchText, const QList<qint64> &admissionsToSelect);
    void startSearchAndSelect(const QString &searchText, const QList<qint64> &admissionsToSelect);
    // A reading of startSearchAndSelect() arrived.
    void showReadRows(const PatientListReading &reading, PatientListRows &rows);
    void showReadingFailure(const QString &serverText);
    void showCounters();
    void selectAfterSearch(const QList<qint64> &admissionsToSelect, int scrolledTo);
    void followCurrentRow();
    qint64 selectedAdmission() const;

    ListData &m_data;
    Dialogs &m_dialogs;
    AskUnpostRemarks m_askUnpostRemarks;
    DataSetModel *m_listModel = nullptr;
    std::unique_ptr<PatientListReader> m_reader;
    // While a reading of the list's thread runs: what it selects then, and the indicator.
    QList<qint64> m_admissionsToSelect;
    int m_scrolledTo = 0;
    std::unique_ptr<BusyIndicator> m_busy;
};

}  // namespace tav
