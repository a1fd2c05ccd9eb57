#include "editor/typingjournal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace tav {

namespace {

constexpr auto kSuffix = ".journal";
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser;

// A value keeps its kind: a date, a time and a date-time come back as such, not as text.
QJsonValue toJson(const QVariant &value)
{
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return QJsonObject{{QStringLiteral("dateTime"), value.toDateTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::QDate:
        return QJsonObject{{QStringLiteral("date"), value.toDate().toString(Qt::ISODate)}};
    case QMetaType::QTime:
        return QJsonObject{{QStringLiteral("time"), value.toTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QJsonObject{{QStringLiteral("number"), value.toDouble()}};
    default:
        return value.toString();
    }
}

QVariant fromJson(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isObject())
        return {};
    const QJsonObject object = value.toObject();
    if (object.contains(QStringLiteral("dateTime")))
        return QDateTime::fromString(object.value(QStringLiteral("dateTime")).toString(), Qt::ISODateWithMs);
    if (object.contains(QStringLiteral("date")))
        return QDate::fromString(object.value(QStringLiteral("date")).toString(), Qt::ISODate);
    if (object.contains(QStringLiteral("time")))
        return QTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    if (object.contains(QStringLiteral("number")))
        return object.value(QStringLiteral("number")).toDouble();
    return {};
}

}  // namespace

QString defaultJournalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/journal");
}

QString journalPath(const QString &folder, qint64 userId, qint64 admissionId)
{
    return folder + QStringLiteral("/user%1-admission%2").arg(userId).arg(admissionId) + QLatin1String(kSuffix);
}

QByteArray journalText(qint64 userId, qint64 admissionId, const std::vector<JournalValue> &values)
{
    QJsonArray entries;
    for (const JournalValue &value : values) {
        entries.append(QJsonObject{{QStringLiteral("table"), value.table},
                                   {QStringLiteral("row"), value.rowKey},
                                   {QStringLiteral("column"), value.column},
                                   {QStringLiteral("stored"), toJson(value.storedWhenRead)},
                                   {QStringLiteral("typed"), toJson(value.typed)},
                                   {QStringLiteral("time"), value.typedAt.toString(Qt::ISODateWithMs)},
                                   {QStringLiteral("place"), value.place}});
    }
    const QJsonObject journal{{QStringLiteral("user"), double(userId)}, {QStringLiteral("admission"), double(admissionId)},
                              {QStringLiteral("values"), entries}};
    return QJsonDocument(journal).toJson(QJsonDocument::Compact);
}

std::vector<JournalValue> readJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    std::vector<JournalValue> values;
    for (const QJsonValue &entry : document.object().value(QStringLiteral("values")).toArray()) {
        const QJsonObject object = entry.toObject();
        JournalValue value{object.value(QStringLiteral("table")).toString(),
                           object.value(QStringLiteral("row")).toString(),
                           object.value(QStringLiteral("column")).toString(),
                           fromJson(object.value(QStringLiteral("stored"))),
                           fromJson(object.value(QStringLiteral("typed"))),
                           QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs),
                           object.value(QStringLiteral("place")).toString()};
        if (!value.table.isEmpty() && !value.rowKey.isEmpty() && !value.column.isEmpty())
            values.push_back(std::move(value));
    }
    return values;
}

bool writeJournalFile(const QString &path, const QByteArray &text, QString *reason)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnlyFolder)) {
        *reason = QStringLiteral("The folder %1 cannot be made this account's own.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) || file.write(text) != text.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

int removeStaleJournals(const QString &folder, const QDateTime &now, int days)
{
    int removed = 0;
    const QDateTime oldest = now.addDays(-days);
    // A cut during a write may leave the save's temporary file beside the journal.
    QDirIterator journals(folder, {QStringLiteral("*") + QLatin1String(kSuffix), QStringLiteral("*") + QLatin1String(kSuffix) + QStringLiteral(".*")},
                          QDir::Files | QDir::Hidden);
    while (journals.hasNext()) {
        const QFileInfo journal(journals.next());
        if (journal.lastModified() < oldest && QFile::remove(journal.filePath()))
            ++removed;
    }
    return removed;
}

JournalWriter::JournalWriter() : m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("typing journal"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

JournalWriter::~JournalWriter()
{
    // What was asked last (the removal of a journal whose typing was stored) is not left undone.
    waitForWrites();
    m_thread.quit();
    m_thread.wait();
}

void JournalWriter::write(const QString &path, const QByteArray &text)
{
    QMetaObject::invokeMethod(m_worker, [this, path, text] {
        QString reason;
        if (text.isEmpty()) {
            QFile file(path);
            if (file.exists() && !file.remove())
                emit failed(file.errorString());
        } else if (!writeJournalFile(path, text, &reason)) {
            emit failed(reason);
        }
    });
}

void JournalWriter::waitForWrites()
{
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}

}  // namespace tav
