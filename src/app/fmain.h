#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QTimer>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace tav {

// The main window: the patient list of the hospital's admissions and the program's menus.
class Tf_Main : public QMainWindow {
    Q_OBJECT

public:
    Tf_Main();

    // Session and build values other windows read.
    QString username;
    qint64 userid = 0;
    qint64 hospid = 0;
    QDateTime dateUpdated;
    QDateTime exactDate;
    QString bugsfixed;
    QString updatelogs;

    // The upper panel of the patient list.
    QDateEdit *cxDateEdit1 = nullptr;
    QDateEdit *cxDateEdit2 = nullptr;
    QComboBox *cxComboBox1 = nullptr;
    QLineEdit *cxButtonEdit2 = nullptr;
    QButtonGroup *cxRadioGroup1 = nullptr;  // 0: Admitted, 1: Discharged
    QLabel *statusUser = nullptr;

    QTimer tmr_Update;

    QAction *actLogOff = nullptr;
    QAction *actExit = nullptr;
    QAction *actUsers = nullptr;
    QAction *actSystemUpdate = nullptr;

    static constexpr int kUpdateIntervalMs = 1000 * 1000;

private:
    void buildMenus();
    void buildUpperPanel();
};

}  // namespace tav
