#pragma once

#include "app/versioncheck.h"
#include "platform/selfupdate.h"

#include <QObject>
#include <memory>

class QSystemTrayIcon;

namespace tav {

class Dialogs;
struct ChangeLogLayout;
struct ConnectionSettings;

// Announces newer builds: the update timer's check, "System Update", the notification-area icon
// and its balloon, the update logs and the start of the update. The update log window shows
// what it asks for and answers with its "UPDATE" (SysUpdate).
class UpdateNotifier : public QObject {
    Q_OBJECT

public:
    // The build's date and the settings are read at each check: start-up sets both.
    UpdateNotifier(const QDateTime &dateUpdated, const ConnectionSettings &settings, Dialogs &dialogs);
    ~UpdateNotifier() override;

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
    // The newest build's update logs, to read before the update.
    void changeLogsRequested(const QDateTime &exactDate, const ChangeLogLayout &layout);
    // The updater is running: the update logs are done with.
    void updaterStarted();
    // The update has started and this copy of the program ends.
    void programEnding();

private:
    void startCheck();
    void announce();
    void checkFinished();

    const QDateTime &m_dateUpdated;
    const ConnectionSettings &m_settings;
    Dialogs &m_dialogs;
    VersionCheck m_check;
    std::unique_ptr<SelfUpdate> m_selfUpdate;
    bool m_balloonActionPending = false;
};

}  // namespace tav
