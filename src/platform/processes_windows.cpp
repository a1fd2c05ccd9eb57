#include "platform/processes.h"

#include <windows.h>
// windows.h first: the ToolHelp header needs its types.
#include <tlhelp32.h>

#include <iterator>

namespace tav {

namespace {

// The snapshot names the program file only; its folder is asked of the process, where this user
// may.
QString programPath(const PROCESSENTRY32W &entry)
{
    QString path = QString::fromWCharArray(entry.szExeFile);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (process) {
        wchar_t buffer[MAX_PATH * 4];
        DWORD size = DWORD(std::size(buffer));
        if (QueryFullProcessImageNameW(process, 0, buffer, &size))
            path = QString::fromWCharArray(buffer, int(size));
        CloseHandle(process);
    }
    return path;
}

}  // namespace

QList<RunningProcess> runningProcesses()
{
    QList<RunningProcess> processes;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        processes.append({static_cast<qint64>(entry.th32ProcessID), programPath(entry)});
    }
    CloseHandle(snapshot);
    return processes;
}

bool endProcess(qint64 pid)
{
    // Opening fails for a process this user may not end.
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    const bool ended = TerminateProcess(process, 0) != 0;
    CloseHandle(process);
    return ended;
}

}  // namespace tav
