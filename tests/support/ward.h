#pragma once

#include "app/workspace.h"
#include "support/recordingdialogs.h"
#include "support/testdatabase.h"

#include <QDateTime>
#include <memory>

namespace tav::test {

// A hospital database with accounts, and a workspace on it whose messages are recorded.
class Ward {
public:
    Ward();

    struct Admission {
        qint64 id = 0;
        QString lastName = QStringLiteral("DELA CRUZ");
        QString firstName = QStringLiteral("JUAN");
        QString middleName = QStringLiteral("SANTOS");
        QDateTime admitted;
        QDateTime discharged;  // invalid: still admitted
        QString admissionType = QStringLiteral("IPD");
        QString cancelled = QStringLiteral("N");
        int disposition = 0;
    };
    void addAdmission(const Admission &admission);
    // A CF4 row for the admission; posted "Y" copies the posting into the admission as well.
    void addSummary(qint64 admissionId, const QString &posted);
    void addAccount(const QString &login, const QString &password, const QString &name, const QVariant &unpost = "N",
                    const QVariant &administrator = "N", const QVariant &pharmacy = "N", const QString &cancelled = "N");

    // Starts the program; the login window is answered with these credentials.
    Workspace::StartUp startUp(const QString &login = QStringLiteral("ADMIN"), const QString &password = QStringLiteral("admin"),
                               const QDateTime &now = QDateTime(QDate(2021, 5, 15), QTime(9, 0)));
    // Answers the next login window with these credentials (and closes it if they fail).
    void answerLogin(const QString &login, const QString &password);

    TestDatabase db;
    RecordingDialogs *dialogs = nullptr;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace tav::test
