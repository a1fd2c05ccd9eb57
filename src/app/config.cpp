#include "app/config.h"

#include "data/json.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace tav {

namespace {

QString valueAfterFirstColon(const QString &line)
{
    QString value = line.mid(line.indexOf(QLatin1Char(':')) + 1, kConfigValueMaxLength);
    qsizetype start = 0;
    while (start < value.size() && value.at(start).unicode() <= 0x20)
        ++start;
    return value.mid(start);
}

}  // namespace

ConnectionSettings parseConfig(const QByteArray &fileContents)
{
    struct Key {
        QLatin1String prefix;
        QString ConnectionSettings::*target;
    };
    static const Key keys[] = {
        {QLatin1String("server:"), &ConnectionSettings::server},     {QLatin1String("db:"), &ConnectionSettings::db},
        {QLatin1String("driver:"), &ConnectionSettings::driver},     {QLatin1String("user:"), &ConnectionSettings::user},
        {QLatin1String("password:"), &ConnectionSettings::password}, {QLatin1String("odbc:"), &ConnectionSettings::odbc},
        {QLatin1String("update:"), &ConnectionSettings::update},
    };

    ConnectionSettings settings;
    settings.configFound = true;
    // The workstation's own code page; bytes it cannot decode become replacement characters.
    QStringDecoder decode(QStringConverter::System);
    const QString text = decode(fileContents);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (const Key &key : keys) {
            if (line.startsWith(key.prefix)) {
                settings.*key.target = valueAfterFirstColon(line);
                break;
            }
        }
    }
    return settings;
}

ConnectionSettings readConfigFile(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("config.txt")));
    if (!file.exists())
        return ConnectionSettings{};
    if (!file.open(QIODevice::ReadOnly)) {
        ConnectionSettings unreadable;
        unreadable.configFound = true;
        unreadable.readError = QStringLiteral("Config.txt cannot be read: ") + file.errorString();
        return unreadable;
    }
    return parseConfig(file.readAll());
}

QByteArray settingsToJson(const ConnectionSettings &settings)
{
    // Written by hand so that the keys keep this order.
    const auto text = [](const QString &value) {
        return jsonString(value);
    };
    QByteArray json = "{\"configFound\":";
    json += settings.configFound ? "true" : "false";
    json += ",\"server\":" + text(settings.server);
    json += ",\"db\":" + text(settings.db);
    json += ",\"driver\":" + text(settings.driver);
    json += ",\"user\":" + text(settings.user);
    json += ",\"password\":" + text(settings.password.isEmpty() ? QString() : QStringLiteral("***"));
    json += ",\"odbc\":" + text(settings.odbc);
    json += ",\"update\":" + text(settings.update);
    json += "}";
    return json;
}

}  // namespace tav
