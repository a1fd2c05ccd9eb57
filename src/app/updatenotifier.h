#pragma once

#include "app/versioncheck.h"
#include "platform/selfupdate.h"

#include <QObject>
#include <memory>

class QSystemTrayIcon;

namespace tav {

class Dialogs;
class Tf_ChangeLogs;
class Tf_Main;
struct ConnectionSettings;

// Announces newer builds: the update timer's check, "System Update", the notification-area icon
// and its balloon, the update log window and the start of the update.
class UpdateNotifier : public QObject {
    Q_OBJECT

public:
    // The build's date and the settings are read at each check: start-up sets both.
    UpdateNotifier(const QDateTime &dateUpdated, const ConnectionSettings &settings, Dialogs &dialogs, Tf_ChangeLogs &logWindow);
    ~UpdateNotifier() override;

    // The update timer's ticks and "System Update" of the main window come here.
    void connectTo(Tf_Main &main);
    void setSelfUpdate(std::unique_ptr<SelfUpdate> selfUpdate) { m_selfUpdate = std::move(selfUpdate); }
    VersionCheck &check() { return m_check; }

    QSystemTrayIcon *TrayIcon1 = nullptr;  // hidden until a newer build is announced
    QString balloonHint;                   // the balloon's text

    void tmr_UpdateTimer();
    // Checks now; once that check (or the one already in flight) has ended, whatever it found,
    // runs the balloon's action.
    void SystemUpdateExecute();
    // The balloon clicked: the update log window, or the update question when there is nothing
    // to read.
    void TrayIcon1BalloonClick();
    // The update question; on Yes the updater is started and every running copy of the program
    // ends.
    void SysUpdate();

signals:
    // The update has started and this copy of the program ends.
    void programEnding();

private:
    void startCheck();
    void announce();
    void checkFinished();

    const QDateTime &m_dateUpdated;
    const ConnectionSettings &m_settings;
    Dialogs &m_dialogs;
    Tf_ChangeLogs &m_logWindow;
    VersionCheck m_check;
    std::unique_ptr<SelfUpdate> m_selfUpdate;
    bool m_balloonActionPending = false;
};

}  // namespace tav
