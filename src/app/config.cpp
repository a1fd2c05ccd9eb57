#include "app/config.h"

#include "data/json.h"
#include "data/typedtext.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace tav {

namespace {

QString valueAfterFirstColon(const QString &line)
{
    QString value = cutToLength(line.mid(line.indexOf(QLatin1Char(':')) + 1), kConfigValueMaxLength);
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
        {QLatin1String("update:"), &ConnectionSettings::update},     {QLatin1String("dialect:"), &ConnectionSettings::dialect},
        {QLatin1String("journal:"), &ConnectionSettings::journal},
    };

    ConnectionSettings settings;
    settings.configFound = true;
    // The workstation's own code page; bytes it cannot decode become replacement characters.
    QStringDecoder decode(QStringConverter::System);
    QString text = decode(fileContents);
    // CR LF, LF and a CR on its own all end a line, so no value keeps a stray CR; the empty lines
    // this leaves are ignored like every other line without a key.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        for (const Key &key : keys) {
            if (line.startsWith(key.prefix)) {
                settings.*key.target = valueAfterFirstColon(line);
                break;
            }
        }
    }
    settings.readError = settings.driverError();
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
    // The file holds a few short lines; anything larger is not this program's configuration.
    const QByteArray contents = file.read(kConfigMaxBytes + 1);
    if (contents.size() > kConfigMaxBytes) {
        ConnectionSettings tooLarge;
        tooLarge.configFound = true;
        tooLarge.readError =
            QStringLiteral("Config.txt is larger than 64 KB and is not read; it holds only a few short lines such as server: and db:.");
        return tooLarge;
    }
    return parseConfig(contents);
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
    json += ",\"dialect\":" + text(settings.dialect);
    json += ",\"update\":" + text(settings.update);
    json += ",\"journal\":" + text(settings.keepsJournal() ? QStringLiteral("on") : QStringLiteral("off"));
    json += "}";
    return json;
}

}  // namespace tav
