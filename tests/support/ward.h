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
        Admission(qint64 admissionId, QString last, QString first, QString middle, QDateTime admittedAt, QDateTime dischargedAt = {},
                  QString type = QStringLiteral("IPD"), QString cancelledFlag = QStringLiteral("N"), int dispositionId = 0)
            : id(admissionId), lastName(std::move(last)), firstName(std::move(first)), middleName(std::move(middle)),
              admitted(std::move(admittedAt)), discharged(std::move(dischargedAt)), admissionType(std::move(type)),
              cancelled(std::move(cancelledFlag)), disposition(dispositionId)
        {}
        qint64 id;
        QString lastName;
        QString firstName;
        QString middleName;
        QDateTime admitted;
        QDateTime discharged;  // invalid: still admitted
        QString admissionType;
        QString cancelled;
        int disposition;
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
    // Selects the admission in the patient list and double-clicks it, as a user opens the
    // clinical summary editor; false when the list does not show it.
    bool openInEditor(qint64 admissionId);

    TestDatabase db;
    RecordingDialogs *dialogs = nullptr;
    std::unique_ptr<Workspace> workspace;
};

// A second workstation on the ward's database: a workspace of its own, with its own connection
// and its own recorded messages.
class Workstation {
public:
    explicit Workstation(Ward &ward);
    // A workstation whose config.txt is in the working folder, keeping its journals in its own.
    Workstation(const QString &workingFolder, const QString &journalFolder);

    Workspace::StartUp startUp(const QString &login, const QString &password,
                               const QDateTime &now = QDateTime(QDate(2021, 5, 15), QTime(9, 0)));
    bool openInEditor(qint64 admissionId);

    RecordingDialogs *dialogs = nullptr;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace tav::test
