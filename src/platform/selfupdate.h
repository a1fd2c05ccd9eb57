#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace tav {

// What starting the update does to the workstation. The program uses the platform's; tests put a
// recording one in its place, so that no test ends a process it did not start.
class SelfUpdate {
public:
    virtual ~SelfUpdate() = default;
    virtual void removeFromInternetCache(const QList<QUrl> &addresses) = 0;
    // Starts the updater from the program's folder; false when it cannot be started.
    virtual bool startUpdater(const QString &argument) = 0;
    // Ends every other running copy of the program (KillTask on the program's file name); true
    // when this program runs under that name too, and so must end as well.
    virtual bool endRunningCopies() = 0;
};

class PlatformSelfUpdate : public SelfUpdate {
public:
    // The folder the updater is started from and this program's own file: the running program's,
    // unless a test names others.
    explicit PlatformSelfUpdate(QString programFolder = {}, QString ownProgramFile = {});

    void removeFromInternetCache(const QList<QUrl> &addresses) override;
    bool startUpdater(const QString &argument) override;
    bool endRunningCopies() override;

private:
    QString m_programFolder;
    QString m_ownProgramFile;
};

}  // namespace tav
