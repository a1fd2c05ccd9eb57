#pragma once

#include "app/config.h"
#include "app/dialogs.h"
#include "app/fmain.h"
#include "data/dm1.h"
#include "printing/fReport.h"

#include <QDateTime>
#include <memory>

namespace tav {

// Everything one running copy of the program owns: the data module, the windows (each created
// once, in start-up order) and the way it talks to the user.
class Workspace {
public:
    explicit Workspace(std::unique_ptr<Dialogs> dialogs, QString workingFolder = {});
    ~Workspace();

    Dialogs &dialogs() { return *m_dialogs; }
    Tdm_1 &dm_1() { return m_dm_1; }
    Tf_Main &f_Main() { return *m_f_Main; }
    Tf_Report &f_Report() { return m_f_Report; }
    const ConnectionSettings &settings() const { return m_settings; }
    const QString &hospitalName() const { return m_hospitalName; }

    // Start-up of the main window: reads config.txt, opens both connections, loads the hospital
    // profile, arms the update timer, titles the window and sets the list's default choices.
    // A failure has been shown to the user when this returns false.
    bool startUp(const QDateTime &now = QDateTime::currentDateTime());

private:
    void loadHospitalProfile();

    std::unique_ptr<Dialogs> m_dialogs;
    QString m_workingFolder;
    ConnectionSettings m_settings;
    QString m_hospitalName;
    // Start-up order: the data module, then the windows.
    Tdm_1 m_dm_1;
    std::unique_ptr<Tf_Main> m_f_Main;
    Tf_Report m_f_Report;
};

}  // namespace tav
