/*
 * Hands each statement first to the observer, if one is set, then to the log file, if one is open.
 */
#include "data/sqllog.h"

#include <QFile>
#include <QtGlobal>
#include <memory>

namespace tav {

namespace {

QFile *logFile()
{
    // Initialized once, at the first logged statement: later changes to the variable have no
    // effect, and a file that fails to open leaves logging off for the whole run.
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

StatementObserver &observer()
{
    static StatementObserver current;
    return current;
}

}  // namespace

void setStatementObserver(StatementObserver newObserver)
{
    observer() = std::move(newObserver);
}

void logStatement(const QString &statementText, const QVariantMap &values)
{
    if (const StatementObserver &watching = observer())
        watching(statementText, values);
    QFile *file = logFile();
    if (!file)
        return;
    QString line = statementText;
    // A CR LF pair becomes two spaces.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    file->write(line.toUtf8() + '\n');
    // Flushed each time, so the line outlives a crash of the program.
    file->flush();
}

}  // namespace tav
