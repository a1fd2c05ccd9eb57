/*
 * Builds the surroundings of a whole-program test: a database with its accounts, and a workspace
 * on it whose windows are driven through their own controls. Rows go in through the test's direct
 * connection, while the workspace finds the database through the config.txt in its folder. A
 * start-up first scripts the login, then runs the workspace's own start-up and waits for the
 * list's search, after which an admission can be opened from the list. Ward and Workstation share
 * the helpers in the unnamed namespace, so both behave alike.
 */
#include "support/ward.h"
#include "support/controls.h"
#include "support/searchwait.h"

#include "editor/fRFA.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tav::test {

Ward::Ward()
{
    // The configuration is written before the workspace is made on the same folder.
    db.writeConfig();
    db.direct().run("INSERT INTO SYS_COMPANYLIST (ID, NAME) VALUES (1, 'DAVAO NORTE MERCY HOSPITAL')");
    // ADMIN may unpost and is an administrator; NURSE keeps the default "N" for these rights, so
    // tests can compare the two.
    addAccount("ADMIN", "admin", "SYSTEM ADMINISTRATOR", "Y", "Y");
    addAccount("NURSE", "nurse", "ALCANTARA, JOY M., RN");
    auto recording = std::make_unique<RecordingDialogs>();
    // The workspace takes ownership below; this plain pointer stays for the test to read messages
    // and set answers, and is valid only while the workspace keeps the dialogs.
    dialogs = recording.get();
    workspace = std::make_unique<Workspace>(std::move(recording), db.folder());
    workspace->setJournalFolder(db.folder() + QStringLiteral("/journal"));
}

// Times are stored as text with milliseconds. An invalid discharge time becomes NULL, and so does
// disposition 0, while disposition 2 is stored as 2; the nulls carry the type of their column's
// values.
void Ward::addAdmission(const Admission &admission)
{
    db.direct().execute("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, MIDDLENAME, DATETIMEADMITTED, DATETIMEDISCHARGED, "
                        "ADMISSIONTYPE, CANCELLED, DISPOSITIONID) VALUES (:id, :last, :first, :middle, :admitted, :discharged, :type, "
                        ":cancelled, :disposition)",
                        {{":id", admission.id},
                         {":last", admission.lastName},
                         {":first", admission.firstName},
                         {":middle", admission.middleName},
                         {":admitted", admission.admitted.toString("yyyy-MM-dd HH:mm:ss.zzz")},
                         {":discharged", admission.discharged.isValid() ? QVariant(admission.discharged.toString("yyyy-MM-dd HH:mm:ss.zzz"))
                                                                        : QVariant(QMetaType::fromType<QString>())},
                         {":type", admission.admissionType},
                         {":cancelled", admission.cancelled},
                         {":disposition", admission.disposition ? QVariant(admission.disposition) : QVariant(QMetaType::fromType<int>())}});
}

// The admission must be there before a posted summary is added: the UPDATE would otherwise match
// no row and leave only the CF4 row. Any value other than "Y" leaves the admission as it was. The
// poster and the posting time are fixed, so tests can compare against them.
void Ward::addSummary(qint64 admissionId, const QString &posted)
{
    db.direct().execute("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID, CF4POSTED) VALUES (:id, :posted)",
                        {{":id", admissionId}, {":posted", posted}});
    if (posted == QLatin1String("Y"))
        db.direct().execute("UPDATE HIS_HOSPITALRECORD SET CF4POSTED = 'Y', CF4POSTEDBY = 1, CF4POSTEDDATETIME = '2021-05-01 10:00:00.000' "
                            "WHERE ID = :id",
                            {{":id", admissionId}});
}

// A null variant for a right is stored as NULL, which is not the same as leaving the argument out:
// that stores "N". The password goes in just as given.
void Ward::addAccount(const QString &login, const QString &password, const QString &name, const QVariant &unpost,
                      const QVariant &administrator, const QVariant &pharmacy, const QString &cancelled)
{
    db.direct().execute("INSERT INTO USERADMIN (LOGINNAME, LOGINPASSWORD, NAME, PFID, UNPOSTTAV, ADMINISTRATOR, PHARMACYACCESS, CANCELLED) "
                        "VALUES (:login, :password, :name, 0, :unpost, :administrator, :pharmacy, :cancelled)",
                        {{":login", login},
                         {":password", password},
                         {":name", name},
                         {":unpost", unpost.isNull() ? QVariant(QMetaType::fromType<QString>()) : unpost},
                         {":administrator", administrator.isNull() ? QVariant(QMetaType::fromType<QString>()) : administrator},
                         {":pharmacy", pharmacy.isNull() ? QVariant(QMetaType::fromType<QString>()) : pharmacy},
                         {":cancelled", cancelled}});
}

namespace {

// The handler copies the credentials, so it outlives this call, and it stays installed until
// replaced. It casts whatever modal window comes to the login window, so a test that expects
// another kind must set its own handler first.
void answerLoginWith(RecordingDialogs &dialogs, const QString &login, const QString &password)
{
    dialogs.modalHandler = [login, password](QDialog &dialog) {
        auto &window = static_cast<Tf_Login &>(dialog);
        control<QLineEdit>(window, "edit_username").setText(login);
        control<QLineEdit>(window, "edit_password").setText(password);
        // Cleared before the click, so that an Accepted left from an earlier showing cannot pass
        // for a successful login. click() runs the button's handler before it returns, so the
        // result can be read right after it.
        window.setResult(QDialog::Rejected);
        control<QPushButton>(window, "cxButtonSave").click();
        // Not accepted: the user gives up and closes the window.
        if (window.result() != QDialog::Accepted)
            window.reject();
        return window.result();
    };
}

// Follows the user's path instead of calling the editor: the query finds the record, the grid
// selects the matching row, and the double-click signal does the opening. False also comes back
// when the double-click left the editor hidden.
bool openInEditorOf(Workspace &workspace, qint64 admissionId)
{
    Query &list = workspace.listData().brw_IpdList;
    if (!list.locate(QStringLiteral("ID"), admissionId))
        return false;
    auto &grid = control<DataGrid>(workspace.f_Main(), "cxGrid1");
    grid.setCurrentDataRow(list.recNo());
    emit grid.doubleClicked(grid.currentIndex());
    // Keyboard focus in Qt belongs to the active window, and no user is there to activate the
    // editor.
    QApplication::setActiveWindow(&workspace.f_RFA());
    return workspace.f_RFA().isVisible();
}

// The start-up's first search runs on the list's own thread: the tests go on once it has filled
// the list (or failed).
Workspace::StartUp searchedAfterStartUp(Workspace &workspace, Workspace::StartUp started)
{
    // Any other outcome is passed on without waiting. A search that does not end marks the test as
    // failed but does not stop it, so the caller still gets the outcome.
    if (started == Workspace::StartUp::Ready) {
        EXPECT_TRUE(waitForSearch(workspace.f_Main())) << "the start-up's search never ended";
    }
    return started;
}

}  // namespace

void Ward::answerLogin(const QString &login, const QString &password)
{
    answerLoginWith(*dialogs, login, password);
}

bool Ward::openInEditor(qint64 admissionId)
{
    return openInEditorOf(*workspace, admissionId);
}

Workspace::StartUp Ward::startUp(const QString &login, const QString &password, const QDateTime &now)
{
    // The login must be scripted first: without a handler, RecordingDialogs ends a modal window
    // with 0, which is Rejected.
    answerLogin(login, password);
    return searchedAfterStartUp(*workspace, workspace->startUp(now));
}

// Shares the ward's folder, and with it config.txt and the database, but keeps separate journals.
// The ward must outlive the workstation, since the folder is removed with the ward's TestDatabase.
Workstation::Workstation(Ward &ward) : Workstation(ward.db.folder(), ward.db.folder() + QStringLiteral("/journal-second-workstation")) {}

// Writes no config.txt and adds no rows; the working folder must already be prepared.
Workstation::Workstation(const QString &workingFolder, const QString &journalFolder)
{
    auto recording = std::make_unique<RecordingDialogs>();
    dialogs = recording.get();
    workspace = std::make_unique<Workspace>(std::move(recording), workingFolder);
    workspace->setJournalFolder(journalFolder);
}

Workspace::StartUp Workstation::startUp(const QString &login, const QString &password, const QDateTime &now)
{
    answerLoginWith(*dialogs, login, password);
    return searchedAfterStartUp(*workspace, workspace->startUp(now));
}

bool Workstation::openInEditor(qint64 admissionId)
{
    return openInEditorOf(*workspace, admissionId);
}

}  // namespace tav::test
