// The updater: started by the program with the argument "2", it installs the newest build (see
// UpdateRun) and starts the program again, and says why when it left the program as it was.
#include "app/config.h"
#include "platform/processes.h"
#include "updater/releasekey.h"
#include "updater/updaterun.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

const QString kCaption = QStringLiteral("TAV Updater");

// Where no one can see a window (no screen), the reason goes to the error output alone.
bool hasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    tav::UpdatePlan plan;
    plan.arguments = QCoreApplication::arguments().mid(1);
    plan.programFile = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(tav::kProgramFile);
    plan.workingFolder = QDir::currentPath();
    plan.serverAddress = tav::readConfigFile(plan.workingFolder).update;
    plan.publicKeyPem = tav::releasePublicKey();

    QLabel status;
    status.setWindowTitle(kCaption);
    status.setMargin(24);
    status.setMinimumWidth(420);
    tav::UpdateRun run(plan);
    QObject::connect(&run, &tav::UpdateRun::step, &status, &QLabel::setText);
    QObject::connect(&run, &tav::UpdateRun::refused, &app, [&status](const QString &why) {
        status.hide();
        if (hasScreen())
            QMessageBox::warning(nullptr, kCaption, why);
    });
    QObject::connect(&run, &tav::UpdateRun::finished, &app, [](const QString &report) {
        if (!report.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(report));
        QCoreApplication::exit(report.isEmpty() ? 0 : 1);
    });
    status.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        status.move(screen->availableGeometry().center() - status.rect().center());
    status.show();
    QTimer::singleShot(0, &run, &tav::UpdateRun::start);
    return QApplication::exec();
}
