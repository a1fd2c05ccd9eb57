#include "platform/selfupdate.h"

#include "platform/internetcache.h"
#include "platform/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace tav {

PlatformSelfUpdate::PlatformSelfUpdate(QString programFolder, QString ownProgramFile)
    : m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(programFolder)),
      m_ownProgramFile(ownProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(ownProgramFile))
{}

void PlatformSelfUpdate::removeFromInternetCache(const QList<QUrl> &addresses)
{
    tav::removeFromInternetCache(addresses);
}

bool PlatformSelfUpdate::startUpdater(const QString &argument)
{
    // By its full path, never through the search path or the working folder; it starts in this
    // program's working folder, where config.txt names the download server.
    return QProcess::startDetached(QDir(m_programFolder).absoluteFilePath(kUpdaterFile), {argument}, QDir::currentPath());
}

bool PlatformSelfUpdate::endRunningCopies()
{
    KillTask(kProgramFile);
    return isProgramNamed(m_ownProgramFile, kProgramFile);
}

}  // namespace tav
