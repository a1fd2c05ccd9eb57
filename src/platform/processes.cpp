/*
 * Matches running processes to a program by name and ends the matching ones.
 */
#include "platform/processes.h"

#include <QCoreApplication>

namespace tav {

namespace {

// Windows writes its paths with backslashes, whichever system reads them.
QString withSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

bool isProgramNamed(const QString &programFile, const QString &name)
{
    const QString path = withSlashes(programFile);
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and keeps the whole name.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return fileName.compare(name, Qt::CaseInsensitive) == 0 || path.compare(withSlashes(name), Qt::CaseInsensitive) == 0;
}

bool KillTask(const QString &name, const QList<RunningProcess> &snapshot)
{
    // Skipping its own ID lets the loop go on to the remaining copies instead of ending the
    // program that runs it.
    const qint64 self = QCoreApplication::applicationPid();
    bool lastEnded = false;
    for (const RunningProcess &process : snapshot) {
        if (process.pid != self && isProgramNamed(process.programFile, name))
            lastEnded = endProcess(process.pid);
    }
    return lastEnded;
}

}  // namespace tav
