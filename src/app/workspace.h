#pragma once

#include "app/config.h"
#include "app/fChangeLogs.h"
#include "app/fChangePassword.h"
#include "app/fLogin.h"
#include "app/fUnpostRemarks.h"
#include "app/fmain.h"
#include "app/listdata.h"
#include "app/updatenotifier.h"
#include "data/dm1.h"
#include "printing/fReport.h"
#include "ui/dialogs.h"
#include "users/fUsers.h"
#include "users/fUsersTemp.h"
#include "users/userdata.h"

#include <QDateTime>
#include <memory>

namespace tav {

class Tf_RFA;

// Everything one running copy of the program owns: the data module and the data sets each part
// works on, the windows (each created once, in start-up order, and wired to each other here) and
// the way it talks to the user.
class Workspace {
public:
    explicit Workspace(std::unique_ptr<Dialogs> dialogs, QString workingFolder = {});
    ~Workspace();

    Dialogs &dialogs() { return *m_dialogs; }
    Tdm_1 &dm_1() { return m_dm_1; }
    // The patient list's data sets, as the main window and the login work on them.
    ListData &listData() { return m_listData; }
    Tf_Main &f_Main() { return *m_f_Main; }
    Tf_ChangePassword &f_ChangePassword() { return *m_f_ChangePassword; }
    Tf_Login &f_Login() { return *m_f_Login; }
    Tf_Report &f_Report() { return m_f_Report; }
    Tf_RFA &f_RFA() { return *m_f_RFA; }
    Tf_UnpostRemarks &f_UnpostRemarks() { return *m_f_UnpostRemarks; }
    Tf_Users &f_Users() { return *m_f_Users; }
    Tf_UserTemp &f_UserTemp() { return *m_f_UserTemp; }
    Tf_ChangeLogs &f_ChangeLogs() { return *m_f_ChangeLogs; }
    UpdateNotifier &updates() { return *m_updates; }
    const ConnectionSettings &settings() const { return m_settings; }
    // Where this workstation keeps its journals of unsaved typing: the application-data folder's
    // unless set here (before start-up).
    void setJournalFolder(const QString &folder) { m_journalFolder = folder; }

    enum class StartUp { Ready, Failed, Ended };
    // Start-up of the main window: reads config.txt, opens both connections, loads the hospital
    // profile, arms the update timer, runs the login, titles the window, sets the list's default
    // choices and searches. Failed: the reason was shown. Ended: the login was closed.
    StartUp startUp(const QDateTime &now = QDateTime::currentDateTime());

    // Shows the login window modally; true when it closed on a valid login.
    bool runLogin();
    // Ends the program (the login closed without valid credentials, or "Exit Application").
    void endProgram();
    bool programEnded() const { return m_programEnded; }

private:
    bool connect();
    void loadHospitalProfile();
    // What each window asks of the others: the login, the editor, the user list, the updates.
    void wireWindows();
    // "Log off": the login again; closed without a valid login, the program ends.
    void logOff();
    // Opens the admission in the clinical summary editor; an opening the database refused before
    // the editor showed leaves the patient list as it was.
    void openInEditor(qint64 admissionId);

    std::unique_ptr<Dialogs> m_dialogs;
    QString m_workingFolder;
    QString m_journalFolder;
    ConnectionSettings m_settings;
    QString m_hospitalName;
    bool m_programEnded = false;
    // Start-up order: the data module, its data sets, then the windows.
    Tdm_1 m_dm_1;
    ListData m_listData{m_dm_1};
    UserData m_userData{m_dm_1};
    std::unique_ptr<Tf_Main> m_f_Main;
    std::unique_ptr<Tf_ChangePassword> m_f_ChangePassword;
    std::unique_ptr<Tf_Login> m_f_Login;
    Tf_Report m_f_Report;
    std::unique_ptr<Tf_ChangeLogs> m_f_ChangeLogs;
    std::unique_ptr<Tf_UnpostRemarks> m_f_UnpostRemarks;
    std::unique_ptr<Tf_RFA> m_f_RFA;
    std::unique_ptr<Tf_Users> m_f_Users;
    Tf_UserTemp *m_f_UserTemp = nullptr;  // a child of the user list, which it shows over
    std::unique_ptr<UpdateNotifier> m_updates;
};

}  // namespace tav
