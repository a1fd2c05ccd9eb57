#pragma once

#include "camera.h"

#include "support/recordingdialogs.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <functional>

class QDialog;

namespace tav {
class Tf_RFA;
class Workspace;
}  // namespace tav

namespace tav::guide {

// The day the guide's pictures are taken on: the demo hospital's "today" and the clock the
// windows start with, so that the same program gives the same pictures.
inline const QDateTime kGuideNow(QDate(2026, 3, 16), QTime(9, 0));

// Drives a workspace on the demo database through the ward's work, as the guide tells it, and
// takes the picture of each window the guide shows. Everything goes through the windows'
// own handlers and controls; modal windows are answered through the workspace's dialogs.
//
// A new picture: a step in run() that brings the window to the state the chapter describes
// (whenOpened() for a window that opens modally) and shoots it under a new name; the chapter
// shows images/NAME.png under a "Window: `objectName`" line; then scripts/screenshots.
class GuideShots {
public:
    GuideShots(Workspace &workspace, test::RecordingDialogs &dialogs, Camera &camera);

    void run();

private:
    using Handler = std::function<int(QDialog &)>;
    // The next time the window of this object name (class name when it has none) opens modally,
    // the handler takes it; a window nobody answers is cancelled.
    void whenOpened(const QString &window, Handler handler);
    int dispatch(QDialog &dialog);
    Handler pictureThenCancel(const QString &name);
    Handler logIn(const QString &login, const QString &password, bool withPictures);

    void startUp();
    void patientList();
    void newSummary(qint64 admission);
    void summaryPages(qint64 admission);
    void doctorsOrders();
    void medicineRecord();
    void posting();
    void shootMessage(const test::RecordingDialogs::Message &message, const QString &name,
                      QMessageBox::Icon icon = QMessageBox::Warning, QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    void companionAndReferral(qint64 admission);
    void unposting(qint64 admission);
    void userAdministration();
    void updateLogs();
    // Text typed and not saved when the power went, offered back at the next opening.
    void typingJournal(qint64 admission);

    // Lists the admission in the patient list and selects it.
    void select(qint64 admission);
    // Selects the admission and opens it in the editor.
    Tf_RFA &open(qint64 admission);
    void closeEditor();
    void showTab(int tab);
    // The first admission of the demo hospital, in this order, that meets the condition on its
    // admission row H.
    qint64 admission(const QString &condition, const QString &order) const;
    // Fails the run when the program told the user something this one did not expect.
    void expectMessage(const QString &text) const;

    Workspace &m_workspace;
    test::RecordingDialogs &m_dialogs;
    Camera &m_camera;
    QHash<QString, QList<Handler>> m_handlers;
};

}  // namespace tav::guide
