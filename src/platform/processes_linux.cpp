#include "platform/processes.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/types.h>

namespace tav {

QList<RunningProcess> runningProcesses()
{
    QList<RunningProcess> processes;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // Unreadable for another user's processes (which this user may not end either), and for
        // kernel threads, which have no program file.
        QString program = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (program.isEmpty())
            continue;
        // A copy still running a program file that has since been replaced.
        const QLatin1String deleted(" (deleted)");
        if (program.endsWith(deleted))
            program.chop(deleted.size());
        processes.append({pid, program});
    }
    return processes;
}

bool endProcess(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

}  // namespace tav
