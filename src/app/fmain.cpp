/*
 * Assembles the main window around the patient list and fits it to the account that is logged in.
 * The constructor builds the menus and panels, which create the controls that showSession() later
 * changes, so that method needs a finished window and a started session. Log-off runs the login
 * again, and a login that fails there ends the program, as does a confirmed exit.
 */
#include "app/fmain.h"

#include "app/build.h"
#include "app/workspace.h"
#include "ui/searchbox.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tav {

Tf_Main::Tf_Main(Workspace &workspace) : m_workspace(workspace)
{
    setObjectName(QStringLiteral("f_Main"));
    setWindowTitle(QLatin1String(kInitialMainCaption));
    // Only the intervals are set here: 1000 seconds, or 16 minutes 40 seconds, and 20 seconds. The
    // refresh timer starts when "Auto-Refresh" is ticked.
    tmr_Update.setInterval(kUpdateIntervalMs);
    tmr_Refresh.setInterval(kRefreshIntervalMs);
    buildMenus();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 6, 4, 0);
    layout->addWidget(buildUpperPanel(central));
    // The stretch of 1 gives the list all the height the other two panels do not need.
    layout->addWidget(buildList(central), 1);
    layout->addWidget(buildLegend(central));
    setCentralWidget(central);

    auto *leftPanel = new QLabel(this);
    userLabel = new QLabel(this);
    userLabel->setObjectName(QStringLiteral("userLabel"));
    statusBar()->addWidget(leftPanel, 1);
    statusBar()->addWidget(userLabel, 1);
}

Tf_Main::~Tf_Main() = default;

void Tf_Main::buildMenus()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("Menu"));
    actLogOff = menu->addAction(QStringLiteral("Log off"), this, &Tf_Main::LogOffExecute);
    menu->addSeparator();
    actExit = menu->addAction(QStringLiteral("Exit Application"), this, &Tf_Main::ExitApplicationExecute);
    QMenu *settings = menuBar()->addMenu(QStringLiteral("Settings"));
    actUsers = settings->addAction(QStringLiteral("Users"));
    actSystemUpdate = settings->addAction(QStringLiteral("System Update"));
}

void Tf_Main::showSession()
{
    const Session &session = m_workspace.dm_1().session();
    userLabel->setText(QStringLiteral("User : ") + session.username);
    // Set in both directions, as the account before this one may have had other rights.
    actUsers->setEnabled(session.administrator);
    // The account list is an administrator's: it does not stay open for another account.
    if (!session.administrator)
        m_workspace.f_Users().close();
    Unpost->setEnabled(session.postCF4);
    // Typing after the login searches; it never changes the range's dates by accident.
    searchBox->setFocus();
}

void Tf_Main::LogOffExecute()
{
    // After a successful login nothing is left to do, because the login window has already called
    // showSession().
    if (!m_workspace.runLogin())
        m_workspace.endProgram();
}

void Tf_Main::ExitApplicationExecute()
{
    if (m_workspace.dialogs().confirm(kConfirmationCaption, QStringLiteral("Do you want to exit application?")))
        m_workspace.endProgram();
}

}  // namespace tav
