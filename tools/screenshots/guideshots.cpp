/*
 * Plays one scripted session of the program, and its steps build on each other: a summary drafted
 * in one is posted in another and offered for unposting later. Each step opens windows through the
 * workspace, fills their controls by object name and hands them to the camera. A modal window
 * opens inside the call that triggers it, so its handler is queued beforehand with whenOpened(),
 * and the dialogs object passes the window to dispatch(), which runs that handler. Answers to
 * plain questions are queued on the dialogs in the same way. A step that finds the program in an
 * unexpected state throws, which ends the run.
 */
#include "guideshots.h"

#include "app/daterange.h"
#include "app/updaterules.h"
#include "app/workspace.h"
#include "data/dm1.h"
#include "editor/editorjournal.h"
#include "editor/fRFA.h"
#include "editor/pages/diagnosispanel.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"
#include "support/controls.h"
#include "support/recordingdialogs.h"
#include "ui/datagrid.h"
#include "ui/searchbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

namespace tav::guide {

namespace {

using test::control;

// The sizes the guide shows the two large windows at: a ward workstation's screen.
const QSize kMainWindowSize(1280, 720);
const QSize kEditorSize(1280, 820);

// An index into the main window's filterBox; it has to follow the order of the entries there.
constexpr int kHospitalNumberFilter = 2;
// Button ids in the main window's admittedOrDischarged group. QButtonGroup::button() returns null
// for an id it does not know, so these must match the ids given there.
constexpr int kStillAdmitted = 0;
constexpr int kDischarged = 1;

// Returns the exception instead of throwing it, so that each call site shows its own throw and the
// compiler sees that the path ends there.
std::runtime_error failure(const QString &text)
{
    return std::runtime_error(text.toStdString());
}

// Finds the editor's page by its type, at any depth below the editor. Page needs its own Q_OBJECT:
// findChild matches on the meta-object, and without one the search would match the base class.
template <typename Page>
Page &pageOf(Tf_RFA &editor)
{
    Page *page = editor.findChild<Page *>();
    if (!page)
        throw failure(QStringLiteral("The editor has no page %1.").arg(QLatin1String(Page::staticMetaObject.className())));
    return *page;
}

}  // namespace

GuideShots::GuideShots(Workspace &workspace, test::RecordingDialogs &dialogs, Camera &camera)
    : m_workspace(workspace), m_dialogs(dialogs), m_camera(camera)
{
    // The handler captures this object, so it may be called only while the object lives.
    m_dialogs.modalHandler = [this](QDialog &dialog) {
        return dispatch(dialog);
    };
}

// The order matters. The queries pick admissions by their state at that moment, and later steps
// use what earlier ones left behind.
void GuideShots::run()
{
    startUp();
    patientList();
    // A patient still in the ward whose CF4 nobody has started.
    const qint64 fresh = admission(QStringLiteral("H.DATETIMEDISCHARGED IS NULL "
                                                  "AND NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID)"),
                                   QStringLiteral("H.DATETIMEADMITTED DESC"));
    // Closes the editor with "No", and typingJournal() opens the same admission again at the end.
    newSummary(fresh);
    // A discharged patient's draft with orders to validate and a medicine record: the road to
    // posting. Its past history holds only "Others: NONE", which the story below takes back.
    const qint64 draft = admission(
        QStringLiteral("H.DATETIMEDISCHARGED IS NOT NULL "
                       "AND EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID AND C.CF4POSTED = 'N' "
                       "AND C.PERTINENTMEDHISTORY = 'NONE') "
                       "AND EXISTS (SELECT 1 FROM HIS_DOCTORSORDER O WHERE O.HOSPITALRECNO = H.ID AND O.VALIDATE = 'N' "
                       "AND O.CANCELLED = 'N') "
                       "AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS D WHERE D.HOSPID = H.ID AND (D.CANCELLED = 'N' OR D.CANCELLED IS NULL))"),
        QStringLiteral("H.DATETIMEDISCHARGED DESC"));
    // Leaves the editor open on the draft. The next three steps work in that same window and take
    // no admission of their own, until closeEditor() ends the sequence.
    summaryPages(draft);
    doctorsOrders();
    medicineRecord();
    posting();
    closeEditor();
    // A transferred patient with a discharge summary and a referral form.
    companionAndReferral(admission(QStringLiteral("EXISTS (SELECT 1 FROM HIS_REFFERALFORM F WHERE F.HOSPRECID = H.ID) "
                                                  "AND EXISTS (SELECT 1 FROM HIS_PHICDISCHARGESUMMARY S WHERE S.HOSPRECID = H.ID)"),
                                   QStringLiteral("H.DATETIMEDISCHARGED DESC")));
    // Works on the draft that posting() has posted by now, so it cannot move ahead of that step.
    unposting(draft);
    userAdministration();
    updateLogs();
    typingJournal(fresh);
}

// Handlers for one window queue up and each serves one opening, first in, first out. f_Login is
// answered twice in a run this way, first for DRSANTOS and later for ADMIN.
void GuideShots::whenOpened(const QString &window, Handler handler)
{
    m_handlers[window].append(std::move(handler));
}

int GuideShots::dispatch(QDialog &dialog)
{
    // The same name has to be used in whenOpened(). Qt's print preview, for example, is registered
    // under its class name, QPrintPreviewDialog.
    const QString window = dialog.objectName().isEmpty() ? QLatin1String(dialog.metaObject()->className()) : dialog.objectName();
    QList<Handler> &waiting = m_handlers[window];
    if (waiting.isEmpty())
        return QDialog::Rejected;
    // Taken out of the queue before it runs, because a handler may itself call whenOpened(), as
    // logIn() does for f_ChangePassword. That can insert into m_handlers and move its lists, so
    // the reference above must not be used after this point.
    const Handler handler = waiting.takeFirst();
    return handler(dialog);
}

GuideShots::Handler GuideShots::pictureThenCancel(const QString &name)
{
    // The name is captured by value, since the handler runs long after this call has returned.
    return [this, name](QDialog &dialog) {
        dialog.show();
        m_camera.shoot(dialog, name);
        dialog.hide();
        return int(QDialog::Rejected);
    };
}

// Unlike pictureThenCancel(), this handler completes the window: it presses the window's own
// button and returns the result the window set. A refused login leaves the result at something
// other than Accepted and stops the run.
GuideShots::Handler GuideShots::logIn(const QString &login, const QString &password, bool withPictures)
{
    return [this, login, password, withPictures](QDialog &dialog) {
        dialog.show();
        control<QLineEdit>(dialog, "edit_username").setText(login);
        control<QLineEdit>(dialog, "edit_password").setText(password);
        if (withPictures) {
            m_camera.shoot(dialog, QStringLiteral("login"));
            // F3 in the login window: the password change, shown and cancelled.
            whenOpened(QStringLiteral("f_ChangePassword"), [this](QDialog &change) {
                change.show();
                control<QLineEdit>(change, "cxTextEdit1").setText(QStringLiteral("ward2026"));
                control<QLineEdit>(change, "cxTextEdit2").setText(QStringLiteral("ward2026"));
                m_camera.shoot(change, QStringLiteral("change-password"));
                change.hide();
                return int(QDialog::Rejected);
            });
            QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
            // sendEvent() delivers the key at once, so the password window opens, is pictured and
            // is cancelled inside this call. The login window still holds its name and password
            // for the click that follows.
            QApplication::sendEvent(&control<QLineEdit>(dialog, "edit_username"), &f3);
        }
        control<QPushButton>(dialog, "cxButtonSave").click();
        if (dialog.result() != QDialog::Accepted)
            throw failure(QStringLiteral("%1 could not log in.").arg(login));
        return dialog.result();
    };
}

void GuideShots::startUp()
{
    // Queued before startUp(), which asks for the login while it runs. Without the handler the
    // login would be cancelled.
    whenOpened(QStringLiteral("f_Login"), logIn(QStringLiteral("DRSANTOS"), QStringLiteral("santos"), true));
    Tf_Main &main = m_workspace.f_Main();
    main.resize(kMainWindowSize);
    main.show();
    if (m_workspace.startUp(kGuideNow) != Workspace::StartUp::Ready)
        throw failure(QStringLiteral("The program did not start: %1").arg(m_dialogs.texts().join(QLatin1Char(' '))));
}

void GuideShots::patientList()
{
    // The discharged patients of the range show all three states of the CF4.
    Tf_Main &main = m_workspace.f_Main();
    main.admittedOrDischarged->button(kDischarged)->setChecked(true);
    // setChecked() does not emit clicked() as a user's click would, so the search is run
    // explicitly.
    main.search(main.searchBox->text());
    m_camera.shoot(main, QStringLiteral("patient-list"));
}

void GuideShots::select(qint64 admission)
{
    // By its hospital number: among the patients still admitted, else among the discharged.
    Tf_Main &main = m_workspace.f_Main();
    // The grid shows this query's rows, so the record found in it gives the grid row to select.
    Query &list = m_workspace.listData().brw_IpdList;
    main.filterBox->setCurrentIndex(kHospitalNumberFilter);
    main.searchBox->setText(QString::number(admission));
    // The first pass lists the patients still admitted, the second the discharged. A discharged
    // admission is missed by locate() in pass one and found in pass two; only when both miss does
    // the run stop.
    for (const int choice : {kStillAdmitted, kDischarged}) {
        main.admittedOrDischarged->button(choice)->setChecked(true);
        main.search(main.searchBox->text());
        if (list.locate(QStringLiteral("ID"), admission)) {
            main.patientGrid->setCurrentDataRow(list.recNo());
            return;
        }
    }
    throw failure(QStringLiteral("The patient list does not show admission %1.").arg(admission));
}

// Returns the workspace's one editor window, not a new one for each admission, so the reference
// stays usable when another admission is opened.
Tf_RFA &GuideShots::open(qint64 admission)
{
    select(admission);
    m_workspace.f_Main().ViewPatExecute();
    Tf_RFA &editor = m_workspace.f_RFA();
    // A maximized window would not take the guide's size, so the window state is reset before the
    // resize.
    editor.setWindowState(Qt::WindowNoState);
    editor.resize(kEditorSize);
    settle();
    return editor;
}

// The answer is queued first, because close() may ask about unsaved changes while it runs. The
// window can refuse to close, which the visibility check catches.
void GuideShots::closeEditor()
{
    // Nothing the pictures typed is kept.
    m_dialogs.choices << tav::Answer::No;
    m_workspace.f_RFA().close();
    if (m_workspace.f_RFA().isVisible())
        throw failure(QStringLiteral("The editor did not close: %1").arg(m_dialogs.texts().join(QLatin1Char(' '))));
    // If nothing had changed, no question was asked and the "No" is still queued. Left there, it
    // would answer some later question.
    m_dialogs.choices.clear();
}

void GuideShots::showTab(int tab)
{
    m_workspace.f_RFA().pages->setCurrentIndex(tab);
    settle();
}

void GuideShots::newSummary(qint64 admission)
{
    open(admission);
    m_camera.shoot(m_workspace.f_RFA(), QStringLiteral("cf4-new"));
    closeEditor();
}

void GuideShots::summaryPages(qint64 admission)
{
    open(admission);
    // The position in this list is the tab's index: tab 2, for example, gives
    // cf4-physical-examination-a. A page added or moved in the editor needs the same change here.
    const QStringList names = {QStringLiteral("cf4-reason-for-admission"), QStringLiteral("cf4-signs-and-symptoms"),
                               QStringLiteral("cf4-physical-examination-a"), QStringLiteral("cf4-physical-examination-b")};
    for (int tab = 0; tab < names.size(); ++tab) {
        showTab(tab);
        m_camera.shoot(m_workspace.f_RFA(), names.at(tab));
    }
}

void GuideShots::doctorsOrders()
{
    showTab(Tf_RFA::kOrdersTab);
    m_camera.shoot(m_workspace.f_RFA(), QStringLiteral("doctors-orders"));
    // Each order waiting for a physician is opened and validated, the first one pictured.
    auto &page = pageOf<DoctorOrdersPage>(m_workspace.f_RFA());
    Query &orders = m_workspace.f_RFA().data().qry_DocOrder;
    bool first = true;
    // Searches from the start after each order, since a validated one no longer matches. With N in
    // rows 1 and 3, the loop visits row 1, then row 3, and ends when find() returns a negative
    // row.
    for (int row = orders.find(QStringLiteral("VALIDATE"), QStringLiteral("N")); row >= 0;
         row = orders.find(QStringLiteral("VALIDATE"), QStringLiteral("N"))) {
        page.grid->setCurrentDataRow(row);
        // Captures first by value, so the handler keeps the value from its own round although the
        // variable is set to false before the window opens.
        whenOpened(QStringLiteral("f_DoctorOrder"), [this, first](QDialog &window) {
            window.show();
            if (first)
                m_camera.shoot(window, QStringLiteral("doctor-order"));
            control<QCheckBox>(window, "validateBox").click();
            control<QPushButton>(window, "saveOrderButton").click();
            window.hide();
            return window.result();
        });
        first = false;
        const qsizetype waiting = orders.recordCount();
        page.editOrderExecute();
        // This check also ends the loop: an order still at N would be found again and again. The
        // record count has to stay the same, so that the row number still means the same order.
        if (orders.recordCount() != waiting || orders.text(row, QStringLiteral("VALIDATE")) != QLatin1String("Y"))
            throw failure(QStringLiteral("An order was not validated: %1").arg(m_dialogs.texts().join(QLatin1Char(' '))));
    }
}

void GuideShots::medicineRecord()
{
    showTab(Tf_RFA::kDrugsTab);
    m_camera.shoot(m_workspace.f_RFA(), QStringLiteral("medicine-record"));
    auto &page = pageOf<DrugsPage>(m_workspace.f_RFA());
    whenOpened(QStringLiteral("f_Meds"), pictureThenCancel(QStringLiteral("add-medicine")));
    page.AddMedsExecute();
    // The charges window is opened for a medicine line, so the first one is made current
    // beforehand.
    page.grid->setCurrentDataRow(0);
    whenOpened(QStringLiteral("f_Charges"), pictureThenCancel(QStringLiteral("medicine-charges")));
    page.ChargesExecute();
}

void GuideShots::posting()
{
    Tf_RFA &editor = m_workspace.f_RFA();
    showTab(0);
    // The past medical history left empty (its "Others" box unticked), and posting says so.
    control<QCheckBox>(editor, "PMH_OTHERS").click();
    // Drops what earlier steps recorded, so that the check and the picture below concern this
    // click only.
    m_dialogs.messages.clear();
    editor.postBox->click();
    expectMessage(QStringLiteral("Pls. fill in all required fields! Cannot post CF4 at the moment."));
    shootMessage(m_dialogs.messages.constFirst(), QStringLiteral("posting-problem"));
    // The fix, as the ward makes it: a box ticked and the page saved.
    control<QCheckBox>(editor, "PMH_ASTHMA").click();
    editor.saveButton->click();
    m_dialogs.messages.clear();
    // Queued before the click, because the question is asked and answered while click() runs.
    m_dialogs.answers << true;  // "No changes can be made after posting. Do you want to continue?"
    editor.postBox->click();
    expectMessage(QStringLiteral("Patient Clinical Summary has been posted successfully!"));
    m_camera.shoot(editor, QStringLiteral("cf4-posted"));
    whenOpened(QStringLiteral("QPrintPreviewDialog"), [this](QDialog &preview) {
        preview.show();
        m_camera.shoot(preview, QStringLiteral("print-preview"));
        preview.hide();
        return int(QDialog::Rejected);
    });
    editor.printButton->click();
}

// The recording dialogs only note a message's caption and text, so the box is built again here for
// the picture. It is shown without exec(), so nothing waits for an answer.
void GuideShots::shootMessage(const test::RecordingDialogs::Message &message, const QString &name, QMessageBox::Icon icon,
                              QMessageBox::StandardButtons buttons)
{
    // A message as the program shows one: the standard message box over the window.
    QMessageBox box(icon, message.caption, message.text, buttons, &m_workspace.f_RFA());
    box.show();
    m_camera.shoot(box, name);
    box.hide();
}

void GuideShots::typingJournal(qint64 admission)
{
    Tf_RFA &editor = open(admission);
    auto &history = control<QPlainTextEdit>(*editor.pages->widget(0), "HISTORYOFPRESENTILLNESS");
    history.setFocus();
    history.insertPlainText(QStringLiteral("FEVER FOR THREE DAYS, WITH COUGH AND COLDS. "));
    // Writes the typing to the journal now, so that the file can be read back in the next lines.
    editor.journal().flush();
    // Typed on the guide's day, like every other picture's dates.
    const QString journal = journalPath(editor.journal().folder(), m_workspace.dm_1().session().userid, admission);
    // The entries carry the real time of typing. They are read, stamped with the guide's time and
    // written back; an empty journal fails the step before anything is written.
    std::vector<JournalValue> typed = readJournal(journal);
    for (JournalValue &value : typed)
        value.typedAt = kGuideNow;
    QString reason;
    if (typed.empty() || !writeJournalFile(journal, journalText(m_workspace.dm_1().session().userid, admission, typed), &reason))
        throw failure(QStringLiteral("The journal was not written: %1").arg(reason));
    // The power goes: the window is gone without a word, the journal stays on the disk.
    editor.hide();
    // Cleared so that the search below finds the question asked by this second opening, which the
    // queued "yes" answers.
    m_dialogs.messages.clear();
    m_dialogs.answers << true;
    open(admission);
    const auto question = std::find_if(m_dialogs.messages.cbegin(), m_dialogs.messages.cend(),
                                       [](const auto &message) { return message.kind == QLatin1String("confirm"); });
    // history was looked up at the first opening, so this relies on the editor keeping its page
    // widgets when it opens again. Text in the field shows that the typing came back.
    if (question == m_dialogs.messages.cend() || history.toPlainText().isEmpty())
        throw failure(QStringLiteral("The typing was not offered back: %1").arg(m_dialogs.texts().join(QLatin1Char(' '))));
    shootMessage(*question, QStringLiteral("journal-restore"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    closeEditor();
}

void GuideShots::companionAndReferral(qint64 admission)
{
    Tf_RFA &editor = open(admission);
    control<QPushButton>(editor, "cxButton16").click();
    m_camera.shoot(editor, QStringLiteral("discharge-summary"));
    editor.REFFERALFORM1Click();
    m_camera.shoot(editor, QStringLiteral("referral-form"));
    whenOpened(QStringLiteral("f_brwICD"), [this](QDialog &picker) {
        picker.show();
        control<QComboBox>(picker, "icdSearchMode").setCurrentIndex(1);  // Description
        auto &search = control<QLineEdit>(picker, "icdSearchBox");
        search.setText(QStringLiteral("PNEUMONIA"));
        // setText() does not emit returnPressed(), so the signal is emitted by hand to start the
        // search.
        emit search.returnPressed();
        m_camera.shoot(picker, QStringLiteral("icd-search"));
        picker.hide();
        return int(QDialog::Rejected);
    });
    // The ICD window opens within this click, so its handler had to be queued above.
    pageOf<DiagnosisPanel>(editor).addButton->click();
    editor.REFFERALLETTER1Click();
    m_camera.shoot(editor, QStringLiteral("referral-letter"));
    closeEditor();
}

// Only the remarks window is pictured. It is cancelled, so the remark typed into it is not
// submitted.
void GuideShots::unposting(qint64 admission)
{
    select(admission);
    whenOpened(QStringLiteral("f_UnpostRemarks"), [this](QDialog &window) {
        window.show();
        control<QPlainTextEdit>(window, "cxMemo1").setPlainText(QStringLiteral("WRONG FINAL DIAGNOSIS, TO BE CORRECTED BY DR. SANTOS"));
        m_camera.shoot(window, QStringLiteral("unpost-remarks"));
        window.hide();
        return int(QDialog::Rejected);
    });
    m_workspace.f_Main().UnpostExecute();
}

void GuideShots::userAdministration()
{
    // Without pictures this time: login and change-password were already taken in startUp().
    whenOpened(QStringLiteral("f_Login"), logIn(QStringLiteral("ADMIN"), QStringLiteral("admin"), false));
    m_workspace.f_Main().LogOffExecute();
    // A disabled action ignores trigger() without any error, so the visibility check below is what
    // notices a login that may not open the list.
    m_workspace.f_Main().actUsers->trigger();
    Tf_Users &users = m_workspace.f_Users();
    if (!users.isVisible())
        throw failure(QStringLiteral("The user list did not open: %1").arg(m_dialogs.texts().join(QLatin1Char(' '))));
    m_camera.shoot(users, QStringLiteral("users"));
    Query &accounts = users.accounts();
    if (!accounts.locate(QStringLiteral("LOGINNAME"), QStringLiteral("DRREYES")))
        throw failure(QStringLiteral("The user list does not show DRREYES."));
    users.userGrid->setCurrentDataRow(accounts.recNo());
    whenOpened(QStringLiteral("f_UserTemp"), pictureThenCancel(QStringLiteral("user-credentials")));
    users.EditExecute();
    users.close();
}

void GuideShots::updateLogs()
{
    Tf_ChangeLogs &logs = m_workspace.f_ChangeLogs();
    // Three days before the guide's day, so the notes are dated 13 March 2026, 16:30. Counting
    // from kGuideNow keeps the date in step when that day changes.
    logs.prepare(QDateTime(kGuideNow.date().addDays(-3), QTime(16, 30)),
                 changeLogLayout(QStringLiteral("- The discharge summary prints the course in the ward in full.\n"
                                                "- The patient list keeps the selected patient after a refresh."),
                                 QStringLiteral("- The medicine record shows the pharmacy's charges behind each line.")));
    logs.show();
    m_camera.shoot(logs, QStringLiteral("update-logs"));
    logs.hide();
}

// The condition and the order are SQL text placed into the statement, so they must be written for
// the alias H; only the start date is bound as a value. The order decides which admission is taken
// when several match.
qint64 GuideShots::admission(const QString &condition, const QString &order) const
{
    const QString statement = QStringLiteral("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE H.DATETIMEADMITTED >= :start "
                                             "AND H.CANCELLED = 'N' AND H.ADMISSIONTYPE = 'IPD' AND %1 ORDER BY %2 LIMIT 1")
                                  .arg(condition, order);
    // Admitted within the patient list's first range, so that the list shows it.
    const QString start = defaultDateRange(kGuideNow).start.toString(Qt::ISODate);
    QSqlQuery query = m_workspace.dm_1().db_1().execute(statement, {{QStringLiteral(":start"), start}});
    if (!query.next())
        throw failure(QStringLiteral("The demo hospital has no admission for: %1").arg(condition));
    return query.value(0).toLongLong();
}

// Compares whole messages, so a changed word or full stop in the program's text fails the run.
// Clear m_dialogs.messages before the action, or an older message could satisfy the check.
void GuideShots::expectMessage(const QString &text) const
{
    if (!m_dialogs.texts().contains(text))
        throw failure(QStringLiteral("Expected \"%1\", the program said: %2").arg(text, m_dialogs.texts().join(QStringLiteral(" | "))));
}

}  // namespace tav::guide
