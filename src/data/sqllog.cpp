/*
 * Passes each statement to the observer, if one is set, and then to the log file, if one is open.
 * One mutex covers both steps and the replacing of the observer, so an observer is not swapped
 * while it runs. The mutex is not recursive: an observer that logs a statement itself would wait
 * for ever.
 */
#include "data/sqllog.h"

#include <QFile>
#include <QMutex>
#include <QtGlobal>
#include <memory>

namespace tav {

namespace {

QFile *logFile()
{
    // Runs once, at the first logged statement; a missing path or failed opening is remembered as
    // null until the process ends.
    static const std::unique_ptr<QFile> file = []() -> std::unique_ptr<QFile> {
        const QString path = qEnvironmentVariable("TAV_SQL_LOG");
        if (path.isEmpty())
            return nullptr;
        auto opened = std::make_unique<QFile>(path);
        if (!opened->open(QIODevice::Append | QIODevice::Text))
            return nullptr;
        return opened;
    }();
    return file.get();
}

// The patient list reads on a thread of its own: one statement at a time reaches the observer and
// the file.
QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

StatementObserver &observer()
{
    static StatementObserver current;
    return current;
}

}  // namespace

void setStatementObserver(StatementObserver newObserver)
{
    const QMutexLocker locked(&logMutex());
    observer() = std::move(newObserver);
}

void logStatement(const QString &statementText, const QVariantMap &values)
{
    const QMutexLocker locked(&logMutex());
    if (const StatementObserver &watching = observer())
        watching(statementText, values);
    QFile *file = logFile();
    if (!file)
        return;
    QString line = statementText;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    file->write(line.toUtf8() + '\n');
    file->flush();
}

}  // namespace tav
