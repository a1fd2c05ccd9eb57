// Takes the user guide's pictures: builds the demo hospital on the guide's day, starts the
// program on it and writes a picture of each window the guide shows into the folder given
// (docs/images). scripts/screenshots runs it under Xvfb.
#include "camera.h"
#include "guideshots.h"

#include "app/workspace.h"
#include "data/demo/demodb.h"
#include "support/recordingdialogs.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

namespace {

// The same seed and day give the same hospital, so the pictures change only with the windows.
constexpr quint32 kDemoSeed = 18;
constexpr int kDemoAdmissions = 600;

void writeConfig(const QString &folder, const QString &database)
{
    QFile config(folder + QStringLiteral("/config.txt"));
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write config.txt for the demo database.");
    config.write("driver:sqlite\nserver:\ndb:" + database.toUtf8() + "\n");
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The font the setup installs, which a workstation's default sans-serif resolves to.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // A text cursor that does not blink, so that a picture never depends on the moment it is taken.
    QApplication::setCursorFlashTime(0);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: guide_screenshots FOLDER\n");
        return 2;
    }
    try {
        QTemporaryDir folder;
        const QString database = folder.filePath(QStringLiteral("demo.db"));
        tav::DemoOptions options;
        options.admissions = kDemoAdmissions;
        options.seed = kDemoSeed;
        options.today = tav::guide::kGuideNow.date();
        tav::createDemoDatabase(database, options);
        writeConfig(folder.path(), database);

        auto dialogs = std::make_unique<tav::test::RecordingDialogs>();
        tav::test::RecordingDialogs &recorded = *dialogs;
        tav::Workspace workspace(std::move(dialogs), folder.path());
        workspace.setJournalFolder(folder.path() + QStringLiteral("/journal"));
        tav::guide::Camera camera(arguments.at(1));
        tav::guide::GuideShots(workspace, recorded, camera).run();
        for (const QString &file : camera.written())
            std::printf("%s\n", qPrintable(file));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "guide_screenshots: %s\n", error.what());
        return 1;
    }
    return 0;
}
