/*
 * Announces a newer build in the tray and leads the user from there to the updater. Timer checks
 * and user requests share one VersionCheck; m_balloonActionPending records that the user is
 * waiting, so that the end of the check continues as if the balloon had been clicked. From there
 * the change logs are requested or SysUpdate() asks for confirmation and starts the updater.
 */
#include "app/updatenotifier.h"

#include "app/updaterules.h"
#include "data/connectionsettings.h"
#include "platform/processes.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

namespace tav {

UpdateNotifier::UpdateNotifier(const QDateTime &dateUpdated, const ConnectionSettings &settings, Dialogs &dialogs)
    : m_dateUpdated(dateUpdated), m_settings(settings), m_dialogs(dialogs), m_selfUpdate(std::make_unique<PlatformSelfUpdate>())
{
    TrayIcon1 = new QSystemTrayIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation), this);
    TrayIcon1->setToolTip(kBalloonTitle);
    connect(TrayIcon1, &QSystemTrayIcon::messageClicked, this, &UpdateNotifier::TrayIcon1BalloonClick);
    connect(&m_check, &VersionCheck::announced, this, &UpdateNotifier::announce);
    connect(&m_check, &VersionCheck::finished, this, &UpdateNotifier::checkFinished);
}

UpdateNotifier::~UpdateNotifier()
{
    // Override cursors are application-wide and stacked, so one still set would outlast this
    // object.
    if (m_balloonActionPending)
        QApplication::restoreOverrideCursor();
}

void UpdateNotifier::tmr_UpdateTimer()
{
    startCheck();
}

void UpdateNotifier::startCheck()
{
    m_check.start(m_settings.update, m_dateUpdated);
}

void UpdateNotifier::SystemUpdateExecute()
{
    // Pushed once per wait: a second request while one is pending would otherwise need two
    // restores.
    if (!m_balloonActionPending)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_balloonActionPending = true;
    // A check already running, such as the timer's, serves this request too.
    if (!m_check.inFlight())
        startCheck();
}

void UpdateNotifier::announce()
{
    balloonHint = balloonText(m_check.newest().exactDate);
    TrayIcon1->show();
    TrayIcon1->showMessage(kBalloonTitle, balloonHint, QSystemTrayIcon::Information);
}

void UpdateNotifier::checkFinished()
{
    // A check nobody asked for ends here without opening anything.
    if (!m_balloonActionPending)
        return;
    // Cleared before the click handler, which may open a dialog: a request made meanwhile then
    // counts as a new one.
    m_balloonActionPending = false;
    QApplication::restoreOverrideCursor();
    TrayIcon1BalloonClick();
}

void UpdateNotifier::TrayIcon1BalloonClick()
{
    const NewestBuild &newest = m_check.newest();
    const ChangeLogLayout layout = changeLogLayout(newest.bugsfixed, newest.updatelogs);
    if (layout.straightToUpdate) {
        SysUpdate();
        return;
    }
    emit changeLogsRequested(newest.exactDate, layout);
}

void UpdateNotifier::SysUpdate()
{
    if (!m_dialogs.confirm(kConfirmationCaption, kUpdateQuestion))
        return;
    // Done before the updater starts, so cached copies of the two downloads are not there to be
    // picked up.
    m_selfUpdate->removeFromInternetCache(
        {updateAddress(m_settings.update, kDownloadExePath), updateAddress(m_settings.update, kDownloadZipPath)});
    if (!m_selfUpdate->startUpdater(kProgramNumber)) {
        // Ending now would leave the user without the program and without the update that was to
        // start it again.
        m_dialogs.warning(kWarningCaption, QStringLiteral("%1 could not be started from the program's folder, so the update has not "
                                                          "started. The program keeps running.")
                                               .arg(kUpdaterFile));
        return;
    }
    // Reached only after the updater has started. programEnding follows updaterStarted, and only
    // if this copy is among those to end.
    const bool thisCopyEnds = m_selfUpdate->endRunningCopies();
    emit updaterStarted();
    if (thisCopyEnds)
        emit programEnding();
}

}  // namespace tav
