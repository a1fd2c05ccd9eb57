#include "app/fmain.h"

#include "app/build.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tav {

Tf_Main::Tf_Main()
{
    setObjectName(QStringLiteral("f_Main"));
    setWindowTitle(QLatin1String(kInitialMainCaption));
    tmr_Update.setInterval(kUpdateIntervalMs);
    buildMenus();
    buildUpperPanel();

    auto *leftPanel = new QLabel(this);
    statusUser = new QLabel(this);
    statusBar()->addWidget(leftPanel, 1);
    statusBar()->addWidget(statusUser, 1);
}

void Tf_Main::buildMenus()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("Menu"));
    actLogOff = menu->addAction(QStringLiteral("Log off"));
    menu->addSeparator();
    actExit = menu->addAction(QStringLiteral("Exit Application"));
    QMenu *settings = menuBar()->addMenu(QStringLiteral("Settings"));
    actUsers = settings->addAction(QStringLiteral("Users"));
    actSystemUpdate = settings->addAction(QStringLiteral("System Update"));
    // Each command is enabled by the part of the program that carries it out.
    for (QAction *action : {actLogOff, actExit, actUsers, actSystemUpdate})
        action->setEnabled(false);
}

void Tf_Main::buildUpperPanel()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout;

    row->addWidget(new QLabel(QStringLiteral("Date Admitted"), panel));
    cxDateEdit1 = new QDateEdit(panel);
    cxDateEdit2 = new QDateEdit(panel);
    for (QDateEdit *edit : {cxDateEdit1, cxDateEdit2}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        row->addWidget(edit);
    }

    row->addWidget(new QLabel(QStringLiteral("Filter"), panel));
    cxComboBox1 = new QComboBox(panel);
    cxComboBox1->addItems({QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("HOSPNO")});
    row->addWidget(cxComboBox1);

    row->addWidget(new QLabel(QStringLiteral("Search"), panel));
    cxButtonEdit2 = new QLineEdit(panel);
    cxButtonEdit2->setMinimumWidth(220);
    row->addWidget(cxButtonEdit2);

    cxRadioGroup1 = new QButtonGroup(panel);
    for (const QString &choice : {QStringLiteral("Admitted"), QStringLiteral("Discharged")}) {
        auto *button = new QRadioButton(choice, panel);
        cxRadioGroup1->addButton(button, int(cxRadioGroup1->buttons().size()));
        row->addWidget(button);
    }
    row->addStretch(1);

    auto *note = new QLabel(QStringLiteral("Note: Double click to view patient"), panel);
    note->setStyleSheet(QStringLiteral("color: red;"));
    auto *column = new QVBoxLayout(panel);
    column->addLayout(row);
    column->addWidget(note);
    column->addStretch(1);
    setCentralWidget(panel);
}

}  // namespace tav
