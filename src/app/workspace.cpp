#include "app/workspace.h"

#include "app/build.h"
#include "app/daterange.h"
#include "calculatedfields.h"
#include "data/conditions.h"
#include "data/dberror.h"
#include "editor/editorjournal.h"
#include "editor/fRFA.h"
#include "ui/databaseslot.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>

namespace tav {

namespace {

const QString kHospitalProfile = listedCondition({"brw_CompanyInfo"}, QStringLiteral("where ID = 1"));

}  // namespace

Workspace::Workspace(std::unique_ptr<Dialogs> dialogs, QString workingFolder)
    : m_dialogs(std::move(dialogs)), m_workingFolder(workingFolder.isEmpty() ? QDir::currentPath() : std::move(workingFolder))
{
    installFeatures(m_dm_1);
    m_f_Main = std::make_unique<Tf_Main>(m_listData, *m_dialogs, [this](const QString &caption, const std::function<bool()> &unpost) {
        return m_f_UnpostRemarks->ask(caption, unpost);
    });
    m_f_ChangePassword = std::make_unique<Tf_ChangePassword>(*m_dialogs);
    m_f_Login = std::make_unique<Tf_Login>(m_listData, *m_dialogs, [this] { return m_f_ChangePassword->askNewPassword(); });
    m_f_ChangeLogs = std::make_unique<Tf_ChangeLogs>(*m_dialogs);
    m_f_UnpostRemarks = std::make_unique<Tf_UnpostRemarks>(m_listData.qry_RFA, *m_dialogs);
    m_f_RFA = std::make_unique<Tf_RFA>(m_dm_1, m_f_Report, *m_dialogs, m_f_Main.get());
    connectReportingDatabaseErrors(*m_dialogs, m_f_RFA.get(), &Tf_RFA::editorClosed, m_f_Main.get(), &Tf_Main::editorClosed);
    m_f_Users = std::make_unique<Tf_Users>(
        m_userData, *m_dialogs, [this] { return m_f_UserTemp->askCredentials(); }, m_f_Main.get());
    m_f_UserTemp = new Tf_UserTemp(m_userData.qry_User, m_userData.brw_Physicians, *m_dialogs, m_f_Users.get());
    m_updates = std::make_unique<UpdateNotifier>(m_f_Main->dateUpdated, m_settings, *m_dialogs);
    wireWindows();
    // Override: a failed login ends the program, as at start-up, once the editor has closed the
    // way it always closes (the save question, the stamp released); cancelling the question
    // keeps both open.
    m_f_RFA->overrideLogin = [this] {
        if (runLogin())
            return true;
        if (m_f_RFA->close())
            endProgram();
        return false;
    };
}

void Workspace::wireWindows()
{
    Tf_Main *main = m_f_Main.get();
    // A login closes the user list for an account that is no administrator, then shows the session.
    QObject::connect(m_f_Login.get(), &Tf_Login::loggedIn, m_f_Users.get(), &Tf_Users::sessionStarted);
    QObject::connect(m_f_Login.get(), &Tf_Login::loggedIn, main, &Tf_Main::showSession);
    QObject::connect(main, &Tf_Main::logOffRequested, main, [this] { logOff(); });
    QObject::connect(main, &Tf_Main::exitRequested, main, [this] { endProgram(); });
    QObject::connect(main, &Tf_Main::viewPatientRequested, main, [this](qint64 admissionId) { openInEditor(admissionId); });
    connectReportingDatabaseErrors(*m_dialogs, main->actUsers, &QAction::triggered, m_f_Users.get(), &Tf_Users::UsersExecute);

    UpdateNotifier *updates = m_updates.get();
    QObject::connect(&main->tmr_Update, &QTimer::timeout, updates, &UpdateNotifier::tmr_UpdateTimer);
    QObject::connect(main->actSystemUpdate, &QAction::triggered, updates, &UpdateNotifier::SystemUpdateExecute);
    QObject::connect(updates, &UpdateNotifier::changeLogsRequested, m_f_ChangeLogs.get(), &Tf_ChangeLogs::showLogs);
    QObject::connect(m_f_ChangeLogs.get(), &Tf_ChangeLogs::updateRequested, updates, &UpdateNotifier::SysUpdate);
    QObject::connect(updates, &UpdateNotifier::updaterStarted, m_f_ChangeLogs.get(), &QDialog::accept);
    QObject::connect(updates, &UpdateNotifier::programEnding, updates, [this] { endProgram(); });
}

void Workspace::logOff()
{
    if (!runLogin())
        endProgram();
}

void Workspace::openInEditor(qint64 admissionId)
{
    runReportingDatabaseErrors(
        *m_dialogs, [&] { m_f_RFA->ViewPatExecute(admissionId); },
        [this] {
            if (!m_f_RFA->isVisible())
                m_f_Main->editorNotOpened();
        });
}

// Defined here because the header only declares Tf_RFA, and unique_ptr needs the whole class to
// delete it.
Workspace::~Workspace() = default;

Workspace::StartUp Workspace::startUp(const QDateTime &now)
{
    if (!connect())
        return StartUp::Failed;
    // A journal nobody came back to in a month holds nothing the ward still wants; with the journal
    // turned off, none is kept at all.
    removeStaleJournals(m_f_RFA->journal().folder(), now, m_settings.keepsJournal() ? 30 : 0);

    Tf_Main &main = *m_f_Main;
    main.dateUpdated = kBuildDate;
    main.tmr_Update.start();

    m_f_Login->setWindowTitle(QLatin1String(kTemplateName) + QLatin1Char(' ') + QLatin1String(kBuildStamp));
    if (!runLogin()) {
        endProgram();
        return StartUp::Ended;
    }
    main.setWindowTitle(mainCaption(m_hospitalName));
    const DateRange range = defaultDateRange(now);
    main.admittedFrom->setDate(range.start);
    main.admittedTo->setDate(range.end);
    main.filterBox->setCurrentIndex(0);
    main.admittedOrDischarged->button(0)->setChecked(true);
    // The first search runs on the list's own thread: the window is there, "Searching…", while
    // the rows are read, and a refused statement is reported when the search ends.
    main.startSearch(QString());
    return StartUp::Ready;
}

bool Workspace::connect()
{
    try {
        m_settings = readConfigFile(m_workingFolder);
        if (!m_settings.readError.isEmpty()) {
            m_dialogs->error(kErrorCaption, m_settings.readError);
            return false;
        }
        m_f_RFA->journal().setPlace(m_journalFolder.isEmpty() ? defaultJournalFolder() : m_journalFolder, m_settings.keepsJournal());
        if (m_settings.configFound) {
            m_dm_1.connect(m_settings);
            m_f_Report.connect(m_settings);
        } else {
            m_dialogs->warning(kWarningCaption, QLatin1String(kConfigNotFoundWarning));
        }
        loadHospitalProfile();
    } catch (const DbError &error) {
        m_dialogs->error(kErrorCaption, error.serverText());
        return false;
    }
    return true;
}

void Workspace::loadHospitalProfile()
{
    Query &profile = m_listData.brw_CompanyInfo;
    profile.openWhere(kHospitalProfile);
    m_hospitalName = profile.isEmpty() ? QString() : profile.text(QStringLiteral("NAME"));
}

bool Workspace::runLogin()
{
    return m_dialogs->execModal(*m_f_Login) == QDialog::Accepted;
}

void Workspace::endProgram()
{
    m_programEnded = true;
    m_f_Main->tmr_Refresh.stop();
    m_f_Main->tmr_Update.stop();
    m_f_Main->hide();
    QCoreApplication::exit(0);
}

}  // namespace tav
