#include "app/commandline.h"
#include "app/tavapplication.h"
#include "app/workspace.h"

#include <QCoreApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    if (tav::isCommandLineRun(argc, argv)) {
        QCoreApplication app(argc, argv);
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
