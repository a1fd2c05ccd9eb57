#pragma once

#include <QList>
#include <QString>

namespace tav {

// The program's file, by which the self-update finds every running copy of it, and the updater
// beside it.
#ifdef Q_OS_WIN
inline const QString kProgramFile = QStringLiteral("TAV.exe");
inline const QString kUpdaterFile = QStringLiteral("Updater.exe");
#else
inline const QString kProgramFile = QStringLiteral("tav");
inline const QString kUpdaterFile = QStringLiteral("updater");
#endif

struct RunningProcess {
    qint64 pid = 0;
    QString programFile;  // its program's path (the file name alone where the system tells no more)
};

// The processes of the workstation whose program this user can see, in the system's order.
QList<RunningProcess> runningProcesses();

// Ends the process at once; false when it is gone or this user may not end it.
bool endProcess(qint64 pid);

// Whether a process's program is the file `name`: its file name, or its whole path, compared
// without regard to case.
bool isProgramNamed(const QString &programFile, const QString &name);

// Ends every process of the snapshot whose program is named `name`, in the snapshot's order,
// except this process itself; whether the last attempt succeeded (false when none matched).
bool KillTask(const QString &name, const QList<RunningProcess> &snapshot);
inline bool KillTask(const QString &name)
{
    return KillTask(name, runningProcesses());
}

}  // namespace tav
