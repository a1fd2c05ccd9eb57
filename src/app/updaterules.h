#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace tav {

// The version-check server's three questions, the download server's two files, and the request
// headers every one of them is asked with. "2" is this program's number on those servers; the
// updater is started with the same number.
inline const QString kProgramNumber = QStringLiteral("2");
inline const QString kNewestBuildPath = QStringLiteral("/TAV/index.php?id=2");
inline const QString kBugFixesPath = QStringLiteral("/TAV/bugsfix.php?id=2");
inline const QString kWhatsNewPath = QStringLiteral("/TAV/updates.php?id=2");
inline const QString kDownloadExePath = QStringLiteral("/TAV-zuzo/TAV.exe");
inline const QString kDownloadZipPath = QStringLiteral("/TAV-zuzo/TAV.zip");
inline const QByteArray kAcceptHeader = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline const QByteArray kUserAgentHeader = "Mozilla/3.0 (compatible; Indy Library)";

inline const QString kBalloonTitle = QStringLiteral("TAV CF4 Template");
inline const QString kUpdateQuestion =
    QStringLiteral("Note: Application will be terminated and will automatically run after a short while. Do you want to continue?");

// The address of a path on the server that config.txt's update: key names ("host", "host:port" or
// "http://host[:port][/folder]"). Empty when the key is empty or is no plain http(s) address of a
// host: the key cannot add a query, a fragment or credentials to the request.
QUrl updateAddress(const QString &server, const QString &pathAndQuery);

// The newest build's date as the version-check server writes it, read the way the workstations'
// regional settings read dates (month before day, 12- or 24-hour time, or ISO); nothing for a
// text that is no date.
std::optional<QDateTime> readServerDate(const QByteArray &body);

// A text answer of the server: in the charset its Content-Type names, else UTF-8 where the bytes
// are UTF-8, else Latin-1.
QString decodeAnswer(const QByteArray &body, const QByteArray &contentType);

// "New Update is Available as of " and the date as mm/dd/yyyy hh:nn AM/PM.
QString balloonText(const QDateTime &exactDate);
// The update log window's date: "mmmm dd, yyyy hh:nn AM/PM".
QString changeLogDate(const QDateTime &exactDate);

// What clicking the balloon shows for the texts fetched: nothing to read goes straight to the
// update question; else one section (245 high) or both (420 high).
struct ChangeLogLayout {
    bool straightToUpdate = false;
    int height = 0;
    QString firstTitle;
    QString firstText;
    QString secondText;
};
inline constexpr int kOneSectionHeight = 245;
inline constexpr int kTwoSectionsHeight = 420;
ChangeLogLayout changeLogLayout(const QString &bugsfixed, const QString &updatelogs);

}  // namespace tav
