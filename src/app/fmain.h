#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QTimer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace tav {

class DataGrid;
class DataSetModel;
class Workspace;
struct ListSearch;

// The main window: the patient list of the hospital's admissions and the program's menus.
class Tf_Main : public QMainWindow {
    Q_OBJECT

public:
    explicit Tf_Main(Workspace &workspace);
    ~Tf_Main() override;

    // The build's date, which the update check compares with the newest build.
    QDateTime dateUpdated;

    // The upper panel.
    QDateEdit *cxDateEdit1 = nullptr;
    QDateEdit *cxDateEdit2 = nullptr;
    QComboBox *cxComboBox1 = nullptr;
    QLineEdit *cxButtonEdit2 = nullptr;
    QButtonGroup *cxRadioGroup1 = nullptr;  // 0: Admitted, 1: Discharged
    // The list and its lower panel.
    DataGrid *cxGrid1 = nullptr;
    QLabel *footer = nullptr;
    QLabel *cxLabel5 = nullptr;  // Draft
    QLabel *cxLabel6 = nullptr;  // Empty
    QLabel *cxLabel7 = nullptr;  // Posted
    QCheckBox *cxCheckBox1 = nullptr;
    QLabel *statusUser = nullptr;

    QTimer tmr_Update;
    QTimer tmr_Refresh;
    static constexpr int kUpdateIntervalMs = 1000 * 1000;
    static constexpr int kRefreshIntervalMs = 20 * 1000;

    QAction *actLogOff = nullptr;
    QAction *actExit = nullptr;
    QAction *actUsers = nullptr;
    QAction *actSystemUpdate = nullptr;
    QAction *Unpost = nullptr;

    // After a successful login: the status bar and the items the account's rights govern.
    void showSession();

    // Reloads the list for the upper panel's choices and the given search text.
    void search(const QString &searchText);
    ListSearch currentSearch(const QString &searchText) const;

    // Every 20 seconds while "Auto-Refresh" is ticked.
    void tmr_RefreshTimer();

    void LogOffExecute();
    void ExitApplicationExecute();
    void UnpostExecute();

private:
    void buildMenus();
    QWidget *buildUpperPanel(QWidget *parent);
    QWidget *buildList(QWidget *parent);
    QWidget *buildLegend(QWidget *parent);
    void installListCalculations();
    void followCurrentRow();

    Workspace &m_workspace;
    DataSetModel *m_listModel = nullptr;
    QHash<qint64, QString> m_summaryStates;
};

}  // namespace tav
