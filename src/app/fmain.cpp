/*
 * Assembles the main window's frame: menus, the three stacked panels, and the status bar with the
 * user's name. The constructor builds every control once, before a session exists; showSession()
 * then applies the logged-in account's name and rights. Logging off and exiting leave as signals,
 * so this window decides neither what follows.
 */
#include "app/fmain.h"

#include "app/build.h"
#include "app/listdata.h"
#include "app/patientlistreader.h"
#include "data/session.h"
#include "ui/busyindicator.h"
#include "ui/dialogs.h"
#include "ui/searchbox.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tav {

Tf_Main::Tf_Main(ListData &listData, Dialogs &dialogs, AskUnpostRemarks askUnpostRemarks)
    : m_data(listData), m_dialogs(dialogs), m_askUnpostRemarks(std::move(askUnpostRemarks))
{
    setObjectName(QStringLiteral("f_Main"));
    setWindowTitle(QLatin1String(kInitialMainCaption));
    // Sets the intervals and starts neither timer. 1000 * 1000 ms is 16 minutes 40 seconds; the
    // refresh timer starts when Auto-Refresh is ticked.
    tmr_Update.setInterval(kUpdateIntervalMs);
    tmr_Refresh.setInterval(kRefreshIntervalMs);
    buildMenus();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 6, 4, 0);
    layout->addWidget(buildUpperPanel(central));
    layout->addWidget(buildList(central), 1);
    layout->addWidget(buildLegend(central));
    setCentralWidget(central);

    // An empty label with the same stretch as the user's label, so the name starts about halfway
    // across the bar.
    auto *leftPanel = new QLabel(this);
    userLabel = new QLabel(this);
    userLabel->setObjectName(QStringLiteral("userLabel"));
    statusBar()->addWidget(leftPanel, 1);
    statusBar()->addWidget(userLabel, 1);
}

// Defined here, where the reader and the busy indicator are complete types; the header just
// declares them, and their unique_ptr members could not be destroyed there.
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
    const Session &session = m_data.session;
    userLabel->setText(QStringLiteral("User : ") + session.username);
    // Set in both directions at each login, as the next account after a log off may have fewer
    // rights or more.
    actUsers->setEnabled(session.administrator);
    Unpost->setEnabled(session.postCF4);
    // Typing after the login searches; it never changes the range's dates by accident.
    searchBox->setFocus();
}

void Tf_Main::LogOffExecute()
{
    emit logOffRequested();
}

void Tf_Main::ExitApplicationExecute()
{
    if (m_dialogs.confirm(kConfirmationCaption, QStringLiteral("Do you want to exit application?")))
        emit exitRequested();
}

}  // namespace tav
