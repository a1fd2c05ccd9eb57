/*
 * Holds the update feature's rules as plain functions without state: forming a server address,
 * reading the server's date and text answers, and wording what the user sees. Input that cannot be
 * used gives an empty URL or no date instead of an exception, so callers must test for that.
 */
#include "app/updaterules.h"

#include <QStringDecoder>

namespace tav {

QUrl updateAddress(const QString &server, const QString &pathAndQuery)
{
    QString base = server.trimmed();
    // A "?" or "#" in the base would turn the path appended later into part of a query or
    // fragment.
    if (base.isEmpty() || base.contains(QLatin1Char('?')) || base.contains(QLatin1Char('#')))
        return {};
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl address(base + pathAndQuery, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || address.host().isEmpty() ||
        !address.userInfo().isEmpty())
        return {};
    return address;
}

std::optional<QDateTime> readServerDate(const QByteArray &body)
{
    // The workstations are set to month-first dates; the server may also answer in ISO form.
    static const char *const formats[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
        "M/d/yyyy h:mm:ss AP",     "M/d/yyyy h:mm AP",    "M/d/yyyy H:mm:ss",    "M/d/yyyy H:mm",    "M/d/yyyy",
    };
    QString text = QString::fromUtf8(body).trimmed();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A format must match the whole text, so "2021-02-18 11:00" fails those with seconds and is
    // read by the fourth. "2/3/2024" is 3 February.
    for (const char *format : formats) {
        const QDateTime date = QDateTime::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString decodeAnswer(const QByteArray &body, const QByteArray &contentType)
{
    const qsizetype charsetAt = contentType.toLower().indexOf("charset=");
    if (charsetAt >= 0) {
        QByteArray charset = contentType.mid(charsetAt + 8);
        charset = charset.left(charset.indexOf(';')).trimmed().replace('"', "");
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    // A byte 0xE9 followed by a plain letter is no UTF-8 sequence, so the whole body is read again
    // as Latin-1, which has a character for every byte.
    return utf8.hasError() ? QString::fromLatin1(body) : text;
}

QString balloonText(const QDateTime &exactDate)
{
    // With AP the hour is on the 12-hour clock: 14:05 is shown as "02:05 PM".
    return QStringLiteral("New Update is Available as of ") + exactDate.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

QString changeLogDate(const QDateTime &exactDate)
{
    return exactDate.toString(QStringLiteral("MMMM dd, yyyy hh:mm AP"));
}

// A single text always takes the first section, whichever kind it is; only its title differs, and
// secondText stays empty.
ChangeLogLayout changeLogLayout(const QString &bugsfixed, const QString &updatelogs)
{
    ChangeLogLayout layout;
    if (bugsfixed.isEmpty() && updatelogs.isEmpty()) {
        layout.straightToUpdate = true;
    } else if (!bugsfixed.isEmpty() && !updatelogs.isEmpty()) {
        layout = {false, kTwoSectionsHeight, QStringLiteral("Bug Fixes"), bugsfixed, updatelogs};
    } else if (!bugsfixed.isEmpty()) {
        layout = {false, kOneSectionHeight, QStringLiteral("Bug Fixes"), bugsfixed, QString()};
    } else {
        layout = {false, kOneSectionHeight, QStringLiteral("What's New"), updatelogs, QString()};
    }
    return layout;
}

}  // namespace tav
