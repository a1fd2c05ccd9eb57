#include "app/commandline.h"
#include "app/tavapplication.h"
#include "app/workspace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    if (tav::isCommandLineRun(argc, argv)) {
        if (!tav::isWindowlessCommand(argv[1])) {
            QCoreApplication app(argc, argv);
            return tav::runCommandLine(QCoreApplication::arguments()).value_or(2);
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return tav::runCommandLine(QCoreApplication::arguments()).value_or(2);
    }
    tav::TavApplication app(argc, argv);
    tav::Workspace workspace(std::make_unique<tav::WidgetDialogs>());
    app.setDialogs(&workspace.dialogs());
    // Where no window manager maximises it, the window still takes the whole screen.
    workspace.f_Main().setGeometry(workspace.f_Main().screen()->availableGeometry());
    workspace.f_Main().showMaximized();
    switch (workspace.startUp()) {
    case tav::Workspace::StartUp::Failed:
        return 1;
    case tav::Workspace::StartUp::Ended:
        return 0;
    case tav::Workspace::StartUp::Ready:
        break;
    }
    return app.exec();
}
