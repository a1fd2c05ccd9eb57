/*
 * Starts the program in one of three forms, as applicationKind decides from the arguments. The
 * console and painter forms run the command line and return its result; the window form builds the
 * workspace and enters the event loop only when startUp reports Ready.
 */
#include "app/commandline.h"
#include "app/tavapplication.h"
#include "app/workspace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    switch (tav::applicationKind(argc, argv)) {
    case tav::ApplicationKind::Console: {
        QCoreApplication app(argc, argv);
        return tav::runCommandLine(QCoreApplication::arguments());
    }
    case tav::ApplicationKind::Painter: {
        // Must come before the application object, which picks its platform plugin when built; a
        // platform already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return tav::runCommandLine(QCoreApplication::arguments());
    }
    case tav::ApplicationKind::Window:
        break;
    }
    // Widgets need the application to exist, so it is built before the workspace and destroyed
    // after it.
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
