/*
 * Drives the editor's medicine page through its widgets and grid model against the fixture's
 * database, and checks what the page shows, what the tables hold and which messages appear. A test
 * usually opens the admission, changes the working record, then saves or closes and reads the
 * stored rows back. Dialogs are answered by ward.dialogs, so choices and handlers must be set
 * before the step that asks, and messages are cleared before a later step is checked. Writes
 * through ward.db.direct() while the editor is open play another workstation.
 * RegeneratedMedicinePage adds a pharmacy sale, which gives Generate a charge to work from.
 */
#include "app/fmain.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/sqllog.h"
#include "editor/fRFA.h"
#include "editor/pages/dischargesummarypage.h"
#include "editor/pages/doctororderspage.h"
#include "medicinepage.h"
#include "editor/pages/drugspage.h"
#include "medicines/fListEntry.h"
#include "medicines/medicinerecord.h"
#include "medicines/pharmacy.h"
#include "support/controls.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::kAdmission;
using tav::test::kDrugsTab;
using tav::test::MedicinePage;

// Index in the editor's tab widget, where the orders are the fifth tab; kDrugsTab is taken from
// the fixture instead.
constexpr int kOrdersTab = 4;

TEST_F(MedicinePage, TheSavedRecordLoadsWithItsGeneratorsAndTotal)
{
    open();
    ASSERT_EQ(drugs().recordCount(), 2);
    EXPECT_EQ(drugs().text(row("PARACETAMOL"), "GENERATEDBY"), "ALCANTARA, JOY M., RN") << "each line names its own generator";
    EXPECT_EQ(drugs().text(row("AMOXICILLIN"), "GENERATEDBY"), "SYSTEM ADMINISTRATOR");
    // The text is composed from the line's own numbers: 125.00 x 10 = 1,250.00.
    EXPECT_EQ(drugs().text(row("PARACETAMOL"), "TOTALCOST"), "Php 1,250.00 (P125.00 X 10 TABLET(S))");
    EXPECT_TRUE(page().lastGenerationLabel->isVisible());
    EXPECT_EQ(page().lastGenerationLabel->text(), "Last Date and Time of Generation: 03/07/2021 02:05 PM");
    // The label sums both lines, 1,250.00 for PARACETAMOL and 61.50 for AMOXICILLIN.
    EXPECT_EQ(page().totalLabel->text(), "1,311.50");
}

TEST_F(MedicinePage, TheRecordTakesInputOnlyWhileTheSummaryIsUnposted)
{
    open();
    // Still in the ward: the charges are not final, so there is no generation yet.
    EXPECT_FALSE(page().generateButton->isEnabled());
    EXPECT_TRUE(page().saveButton->isEnabled());
    EXPECT_TRUE(page().addMedicineButton->isEnabled());
    EXPECT_TRUE(page().deleteAction->isEnabled());
    // This reference is used again after the second opening below, so the test relies on the page
    // keeping one model from one opening to the next.
    auto &model = page().grid->dataModel();
    EXPECT_TRUE(model.flags(model.index(0, model.columnOf("QTY"))) & Qt::ItemIsEditable);
    // Editing is allowed by column: the quantity may be typed over, while the medicine's name is
    // fixed even in an unposted record.
    EXPECT_FALSE(model.flags(model.index(0, model.columnOf("GENERICDESCRIPTION"))) & Qt::ItemIsEditable);
    editor().close();

    // Posted between two openings, so the second opening is the one that has to find CF4POSTED and
    // close the page.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
    open();
    editor().pages->setCurrentIndex(0);  // the first page's rules close the delete command
    editor().pages->setCurrentIndex(kDrugsTab);
    EXPECT_FALSE(page().saveButton->isEnabled());
    EXPECT_FALSE(page().addMedicineButton->isEnabled());
    EXPECT_FALSE(page().noMedicineGroup->isEnabled());
    EXPECT_FALSE(page().deleteAction->isEnabled());
    EXPECT_FALSE(model.flags(model.index(0, model.columnOf("QTY"))) & Qt::ItemIsEditable);
}

// Two patients are opened one after the other in the same editor, the posted one first. If a page
// kept its state from the earlier admission, the second patient would find the buttons closed.
TEST_F(MedicinePage, EachOpeningTakesThePagesStateFromTheAdmissionOpened)
{
    // The fixture's patient, discharged, with the CF4 posted and the medicine record saved; and a
    // discharged patient whose CF4 the editor writes first.
    constexpr qint64 kUnposted = 8103;
    const QDateTime discharged(QDate(2021, 3, 9), QTime(15, 0));
    ward.db.direct().execute("UPDATE HIS_HOSPITALRECORD SET DATETIMEDISCHARGED = :at WHERE ID = :id",
                             {{":at", discharged}, {":id", kAdmission}});
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
    ward.addAdmission({kUnposted, "CRUZ", "ANA", "DE", QDateTime(QDate(2021, 3, 2), QTime(8, 0)), discharged});
    // Started only after both admissions are written, with the clock set one day after the
    // discharges of 9 March.
    ASSERT_EQ(ward.startUp("ADMIN", "admin", QDateTime(QDate(2021, 3, 10), QTime(9, 0))), tav::Workspace::StartUp::Ready);
    tav::Tf_Main &main = ward.workspace->f_Main();
    main.admittedOrDischarged->button(1)->setChecked(true);  // the list of discharges
    // An empty search text fills the list that was just chosen, from which the admissions are
    // opened below.
    main.search(QString());
    QTabBar &tabs = *editor().pages->tabBar();
    const auto visit = [&](int tab) {
        // A real click on the tab, so the page is reached the way a user reaches it and not by
        // setting the index.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
        // ASSERT leaves only this lambda; a miss is recorded, but the test itself goes on.
        ASSERT_EQ(editor().pages->currentIndex(), tab);
    };
    auto &ordersPage = *editor().findChild<tav::DoctorOrdersPage *>();
    auto &dischargeSummary = *editor().findChild<tav::DischargeSummaryPage *>();
    // One rule for three pages: five controls must be enabled exactly when the record is open, and
    // the discharge summary's memo must be read-only exactly when it is not. `when` tells which
    // visit a mismatch belongs to.
    const auto expectOpen = [&](bool open, const char *when) {
        EXPECT_EQ(page().generateButton->isEnabled(), open) << when;
        EXPECT_EQ(page().addMedicineButton->isEnabled(), open) << when;
        EXPECT_EQ(page().saveButton->isEnabled(), open) << when;
        EXPECT_EQ(page().noMedicineGroup->isEnabled(), open) << when;
        EXPECT_EQ(ordersPage.addButton->isEnabled(), open) << when;
        EXPECT_EQ(dischargeSummary.chiefComplaintMemo->isReadOnly(), !open) << when;
    };
    // The discharge summary shown, and the CF4 again.
    const auto visitDischargeSummary = [&] {
        // The buttons follow the document order, so index 1 is the discharge summary and index 0
        // the CF4.
        QTest::mouseClick(editor().documentButtons.at(1), Qt::LeftButton);
        QTest::mouseClick(editor().documentButtons.at(0), Qt::LeftButton);
    };

    ASSERT_TRUE(ward.openInEditor(kAdmission));
    visitDischargeSummary();
    visit(kOrdersTab);
    visit(kDrugsTab);
    expectOpen(false, "posted");
    QTest::mouseClick(editor().closeButton, Qt::LeftButton);
    // The second opening needs an editor that really closed; any message that kept it open is
    // printed with the failure.
    ASSERT_TRUE(editor().isHidden()) << ward.dialogs->texts().join('|').toStdString();

    ASSERT_TRUE(ward.openInEditor(kUnposted));
    // Checked before any tab is visited: the opening alone has to set the state, since going to a
    // page could set it again and hide a leftover from the posted patient.
    expectOpen(true, "unposted, as opened");
    visitDischargeSummary();
    visit(kOrdersTab);
    visit(kDrugsTab);
    expectOpen(true, "unposted, its pages visited");
}

TEST_F(MedicinePage, EditingTheQuantityAndPickingAFrequencyKeepTheLineWhole)
{
    open();
    auto &model = page().grid->dataModel();
    const int line = row("PARACETAMOL");
    // 8 x 125.00 gives the 1,000.00 expected below; the total is never set by the test.
    ASSERT_TRUE(model.setData(model.index(line, model.columnOf("QTY")), 8.0));
    EXPECT_DOUBLE_EQ(drugs().value(line, "TOTAL").toDouble(), 1000.0) << "the amount follows the quantity";
    // The grid takes the frequency's name, and the line must pick up the ID belonging to that name
    // as well, because the two are separate fields of the record.
    ASSERT_TRUE(model.setData(model.index(line, model.columnOf("FREQ")), "BID"));
    EXPECT_EQ(drugs().value(line, "FREQID").toLongLong(), ward.db.scalar("SELECT ID FROM INV_FREQUENCY WHERE NAME = 'BID'").toLongLong());
}

TEST_F(MedicinePage, SavingStoresTheLinesOnceAndSaysSo)
{
    open();
    auto &model = page().grid->dataModel();
    // The working record calls the field DOSAGE, while the database column read back below is
    // DOSSAGE.
    ASSERT_TRUE(model.setData(model.index(row("AMOXICILLIN"), model.columnOf("DOSAGE")), "1 CAPSULE EVERY 8 HOURS"));
    page().saveButton->click();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Updating medicine record complete."});
    EXPECT_EQ(stored("DOSSAGE", "AMOXICILLIN").toString(), "1 CAPSULE EVERY 8 HOURS");
    page().saveButton->click();
    // The count takes in cancelled rows too, so a save that cancelled the old rows and added new
    // ones would also show up.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDRUGS").toInt(), 2) << "a second save edits, it does not add";
    EXPECT_EQ(drugs().recordCount(), 2);
}

// What a message box does to the window under it: it takes the focus, and the events run while
// it is open (a cell editor that lost the focus is destroyed meanwhile).
void actLikeAMessageBox()
{
    QDialog box;
    box.show();
    QApplication::setActiveWindow(&box);
    // Deletions requested with deleteLater() are asked for by type, because processEvents()
    // outside a running event loop does not deliver them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types a character as a keyboard does, also one that is not on the keys' labels.
void typeCharacter(QWidget *target, QChar character)
{
    // For ASCII the key code is the capital's code, so "a" is sent as Qt::Key_A and a space as
    // Qt::Key_Space. The arrow U+2192 has no such key and goes as Key_unknown; the text argument
    // carries the character itself in both cases.
    QTest::sendKeyEvent(QTest::Click, target, character.unicode() < 0x80 ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown,
                        QString(character), Qt::NoModifier);
}

TEST_F(MedicinePage, ADosageCellTypedBeyondWhatItsColumnHoldsKeepsWhatFitsAndWarnsOnce)
{
    // Each case types one text, leaves the cell by Return or Tab, and names what must stay in the
    // cell and the one warning expected. The first text has 34 characters, of which the column's
    // 30 remain. The arrow is dropped alone, so the spaces on both sides of it stay and "500 MG  2
    // TABS" has two.
    struct Case {
        const char *typed;
        Qt::Key leavingKey;
        bool eventsRunFirst;  // the events run (and the warning shows) before the user leaves the cell
        const char *kept;
        const char *warning;
    };
    const Case cases[] = {
        {"1 TABLET EVERY 8 HOURS AFTER MEALS", Qt::Key_Return, false, "1 TABLET EVERY 8 HOURS AFTER M",
         "The database holds at most 30 characters here; the rest was not taken."},
        {"1 CAPSULE EVERY 6 HOURS FOR PAIN", Qt::Key_Return, true, "1 CAPSULE EVERY 6 HOURS FOR PA",
         "The database holds at most 30 characters here; the rest was not taken."},
        {"2 TABLETS EVERY 12 HOURS WITH FOOD", Qt::Key_Tab, false, "2 TABLETS EVERY 12 HOURS WITH ",
         "The database holds at most 30 characters here; the rest was not taken."},
        {"500 MG \u2192 2 TABS", Qt::Key_Return, false, "500 MG  2 TABS",
         "The database cannot store \"\u2192\". Please type the text without it."},
    };
    // The keys go straight to the given box, whatever has the focus, and no events are processed
    // between them. A warning that waits for the events therefore comes after the whole text.
    const auto type = [](QWidget *box, const QString &text) {
        for (const QChar character : text)
            typeCharacter(box, character);
    };
    open();
    tav::DataGrid &grid = *page().grid;
    const int dosage = grid.dataModel().columnOf("DOSAGE");
    bool editorOpenAtWarning = false;
    // Looks for a visible cell editor first and imitates the message box second; the other way
    // round, a closed editor could already be destroyed and the question would have no answer.
    ward.dialogs->onMessage = [&](const tav::test::RecordingDialogs::Message &) {
        for (const QLineEdit *cell : grid.viewport()->findChildren<QLineEdit *>())
            editorOpenAtWarning = editorOpenAtWarning || cell->isVisible();
        actLikeAMessageBox();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ward.dialogs->messages.clear();
        editorOpenAtWarning = false;
        // The imitated message box of the previous case took the activation, and without it the
        // grid would not get the keyboard focus.
        QApplication::setActiveWindow(&editor());
        const int line = row("AMOXICILLIN");
        grid.setFocus();
        // The grid shows the lines through a sorting proxy, so the data row is turned into a grid
        // row before the cell is addressed.
        grid.setCurrentIndex(grid.sortModel().index(grid.gridRow(line), dosage));
        QTest::keyClick(&grid, Qt::Key_F2);
        // QPointer becomes null when the editor is destroyed, which lets the checks below tell a
        // deleted cell from a hidden one without touching freed memory.
        QPointer<QLineEdit> cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_FALSE(cell.isNull()) << "the cell editor is open";
        type(cell, QString::fromUtf8(c.typed));
        // Here the warning shows while the cell is still being edited; the editor must live
        // through it with the shortened text in place.
        if (c.eventsRunFirst) {
            QCoreApplication::processEvents();
            ASSERT_FALSE(cell.isNull()) << "the cell editor outlives the warning";
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(cell->text(), c.kept);
        }
        QTest::keyClick(cell, c.leavingKey);
        QCoreApplication::processEvents();
        // Both states count as closed, because a view deletes its cell editor later than it hides
        // it.
        EXPECT_TRUE(cell.isNull() || cell->isHidden()) << "the cell editor is closed";
        EXPECT_EQ(drugs().text(line, "DOSAGE"), c.kept);
        EXPECT_EQ(ward.dialogs->texts(), QStringList{QString::fromUtf8(c.warning)}) << "one warning for the whole cell";
        EXPECT_EQ(editorOpenAtWarning, c.eventsRunFirst) << "a cell left at once is closed before the warning shows";
    }
    // Each case wrote over the same AMOXICILLIN line, so the save stores the text of the last one.
    page().saveButton->click();
    EXPECT_EQ(stored("DOSSAGE", "AMOXICILLIN").toString(), "500 MG  2 TABS");
    editor().close();
    EXPECT_TRUE(editor().isHidden());
    // A completed close leaves RECORDHOLDERID empty; AFailedSaveOnClosingKeepsTheEditorOpen checks
    // that it stays set while the editor is open.
    EXPECT_TRUE(ward.db.scalar("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}}).isNull());
}

// A user typing a dosage straight on, past what the column holds and through the warning: the
// keys go wherever the focus is, the events run between them, the warning's box has the keys
// while it is open, and the first space after it presses its OK. The cell keeps all that fitted.
TEST_F(MedicinePage, ADosageTypedOnPastItsColumnAndThroughTheWarningKeepsWhatFitted)
{
    struct Case {
        const char *typed;
        const char *kept;
        const char *warning;
    };
    // In the first case the 30 characters up to SEVEN fit and the space after it is refused. DAYS
    // then goes to the warning's box, the next space presses OK, and X reaches a cell that is
    // already full. In the second case the space after the arrow is the one that presses OK, so a
    // single space is left between MG and 2.
    const Case cases[] = {
        {"1 VIAL EVERY 4 HOURS FOR SEVEN DAYS X", "1 VIAL EVERY 4 HOURS FOR SEVEN",
         "The database holds at most 30 characters here; the rest was not taken."},
        {"500 MG \u2192 2 TABS", "500 MG 2 TABS", "The database cannot store \"\u2192\". Please type the text without it."},
    };
    open();
    tav::DataGrid &grid = *page().grid;
    const int dosage = grid.dataModel().columnOf("DOSAGE");
    QString typed;
    // Shared by the typing loop and the message handler: whichever has the focus takes the next
    // key, so each key is sent once.
    int next = 0;  // the next key of `typed`
    const auto pressNextKey = [&](QWidget *target) {
        // The index moves on before the key is sent, so a warning raised while the key is handled
        // continues with the following character.
        typeCharacter(target, typed.at(next++));
    };
    ward.dialogs->onMessage = [&](const tav::test::RecordingDialogs::Message &) {
        QDialog box;
        box.show();
        QApplication::setActiveWindow(&box);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Keys typed before the user notices the box are lost to it. The bound on `next` matters
        // when the text ends before a space is found.
        while (next < typed.size() && typed.at(next) != u' ')
            pressNextKey(&box);
        ++next;  // the space: OK
        // Closed, it gives the window under it back its activation.
        box.hide();
        QCoreApplication::processEvents();
        // The activation has to go back to the editor, or the focus would not return to the cell
        // and the rest of the text would miss it.
        QApplication::setActiveWindow(&editor());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ward.dialogs->messages.clear();
        typed = QString::fromUtf8(c.typed);
        next = 0;
        const int line = row("AMOXICILLIN");
        QCoreApplication::processEvents();  // the window system's own word on the windows opened
        QApplication::setActiveWindow(&editor());
        grid.setFocus();
        // The cell is made current but not opened; the first key typed at the grid has to open it.
        grid.setCurrentIndex(grid.sortModel().index(grid.gridRow(line), dosage));
        QPointer<QWidget> openedCell;
        while (next < typed.size()) {
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            pressNextKey(focused);
            // Holds only after the very first key, so this remembers the editor that key opened,
            // for comparison after the warning has come and gone.
            if (next == 1)
                openedCell = QApplication::focusWidget();
            // Events run after every key, as with a real typist, so the warning can come up in the
            // middle of the text.
            QCoreApplication::processEvents();
        }
        const auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr) << "the cell editor is open";
        EXPECT_EQ(cell, openedCell) << "the cell editor the first key opened, still open";
        EXPECT_EQ(cell->text(), c.kept);
        // Focus coming back to a line edit can select its text or move the caret. With a selection
        // the next key would replace everything typed before the warning.
        EXPECT_EQ(cell->cursorPosition(), cell->text().size()) << "the caret at the end";
        EXPECT_FALSE(cell->hasSelectedText());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(drugs().text(line, "DOSAGE"), c.kept);
        EXPECT_EQ(ward.dialogs->texts(), QStringList{QString::fromUtf8(c.warning)}) << "one warning for the whole cell";
        // Saving comes after the warnings are compared, because it adds a message of its own; the
        // next case clears the list.
        page().saveButton->click();
        EXPECT_EQ(stored("DOSSAGE", "AMOXICILLIN").toString(), c.kept);
    }
}

TEST_F(MedicinePage, DeletingASavedLineCancelsItsRow)
{
    open();
    page().grid->setCurrentDataRow(row("AMOXICILLIN"));
    page().deleteAction->trigger();
    EXPECT_EQ(drugs().recordCount(), 1);
    // The row stays in the table, marked as cancelled with the user and the time, while the
    // working record above has already lost the line.
    EXPECT_EQ(stored("CANCELLED", "AMOXICILLIN").toString(), "Y");
    EXPECT_EQ(stored("CANCELLEDBY", "AMOXICILLIN").toLongLong(),
              ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = 'ADMIN'").toLongLong());
    EXPECT_FALSE(stored("CANCELLEDDATETIME", "AMOXICILLIN").isNull());
}

TEST_F(MedicinePage, ARouteAddedToAnEmptyListMakesALineOfItsOwn)
{
    ward.db.direct().run("DELETE FROM HIS_PHICDRUGS");
    open();
    ASSERT_TRUE(drugs().isEmpty());
    // Stands in for the user in the modal window: it fills in the name and returns the result the
    // window would have closed with.
    ward.dialogs->modalHandler = [](QDialog &dialog) {
        auto &window = static_cast<tav::Tf_ListEntry &>(dialog);
        EXPECT_EQ(window.windowTitle(), "Add Route");
        window.descriptionBox->setText("SUBLINGUAL");
        return int(QDialog::Accepted);
    };
    page().AddRouteExecute();
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM INV_ROUTE WHERE NAME = 'SUBLINGUAL' AND CANCELLED = 'N'").toInt(), 1);
    // There is no current line to take the new route, so one is made for it and becomes the only
    // line of the record.
    ASSERT_EQ(drugs().recordCount(), 1);
    EXPECT_EQ(drugs().text(0, "ROUTE"), "SUBLINGUAL");

    // Cancelled, or saved without a name: nothing is added anywhere.
    ward.dialogs->modalHandler = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    page().AddFreqExecute();
    ward.dialogs->modalHandler = [](QDialog &dialog) {
        // Blanks do not count as a name, so this accepted window must add as little as the
        // rejected one before it.
        static_cast<tav::Tf_ListEntry &>(dialog).descriptionBox->setText("   ");
        return int(QDialog::Accepted);
    };
    page().AddFreqExecute();
    // Still the two frequencies there were at the start, cancelled rows included in the count.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM INV_FREQUENCY").toInt(), 2);
    EXPECT_EQ(drugs().text(0, "FREQ"), "") << "the line keeps what it had";
}

TEST_F(MedicinePage, NoChargesLeaveTheRecordAndTheCategoriesAsTheyAre)
{
    ward.db.direct().run("DELETE FROM HIS_PHICDRUGS");
    open();
    // Ticking this category makes the page look for medicine charges; with none to be found the
    // user gets a message, and the tick stays.
    control<QCheckBox>(editor(), "WB").click();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"No medicine charges found."});
    EXPECT_EQ(editor().data().qry_RFA.text("WB"), "Y") << "a patient without medicines keeps the category";
    EXPECT_TRUE(drugs().isEmpty());
}

TEST_F(MedicinePage, TheEditorsSaveAndCloseStoreTheRecordTheWayTheWardExpects)
{
    open();
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 6.0));
    // The editor's own save stores the medicine lines first and the summary after them, which
    // gives the two messages in this order.
    control<QPushButton>(editor(), "btnSave").click();
    EXPECT_EQ(ward.dialogs->texts(), (QStringList{"Updating medicine record complete.", "Updated successfully"}));
    EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 6.0);

    // A quantity changed since: closing asks, and Yes stores it without another word.
    ward.dialogs->messages.clear();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 4.0));
    // The answer must be queued before close(), which asks while it runs.
    ward.dialogs->choices = {tav::Answer::Yes};
    editor().close();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Save changes?"});
    EXPECT_TRUE(editor().isHidden());
    EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 4.0);
}

TEST_F(MedicinePage, NoToSaveChangesDropsTheMedicineEdits)
{
    open();
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 4.0));
    ward.dialogs->choices = {tav::Answer::No};
    editor().close();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Save changes?"});
    EXPECT_TRUE(editor().isHidden());
    // The 4 typed above existed only in the working record, so the row still has the quantity it
    // was loaded with.
    EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 10.0);
}

TEST_F(MedicinePage, ClosingAnUntouchedRecordWritesNothingAndIsNeverRefused)
{
    open();
    // Another workstation opened the same admission, looked, and closed: its close stores nothing.
    ward.db.direct().run("UPDATE HIS_PHICDRUGS SET GENERATEDBY = (SELECT ID FROM USERADMIN WHERE LOGINNAME = 'NURSE') "
                         "WHERE GENERIC = 'AMOXICILLIN'");
    editor().close();
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_TRUE(editor().isHidden());
    // A save names its user as the generator of each line it writes. Had this close written the
    // line, ADMIN would stand here and not NURSE.
    EXPECT_EQ(ward.db.scalar("SELECT GENERATEDBY FROM HIS_PHICDRUGS WHERE GENERIC = 'AMOXICILLIN'").toLongLong(),
              ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = 'NURSE'").toLongLong())
        << "an untouched line is not written";
}

TEST_F(MedicinePage, AFailedSaveOnClosingKeepsTheEditorOpen)
{
    open();
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 9.0));
    // Another workstation cancels the line meanwhile.
    ward.db.direct().run("UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y' WHERE GENERIC = 'PARACETAMOL'");
    ward.dialogs->choices = {tav::Answer::Yes};
    editor().close();
    EXPECT_TRUE(editor().isVisible());
    // The question whether to save comes first, then the error that stopped the close.
    ASSERT_EQ(ward.dialogs->messages.size(), 2);
    EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
    EXPECT_EQ(stored("CANCELLED", "PARACETAMOL").toString(), "Y") << "the cancelled line is not revived";
    // The editor is still open on the admission, so its hold on the record must not have been
    // given up.
    EXPECT_FALSE(ward.db.scalar("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}}).isNull());
    // The record is shown as stored now, so the ward can go on and close.
    EXPECT_EQ(drugs().recordCount(), 1);
    editor().close();
    EXPECT_TRUE(editor().isHidden());
}

// Tries four ways to write: save, the editor's save, delete and close. Each starts from a page
// opened while the summary was unposted, so the refusal has to come from the stored state at the
// moment of writing and not from disabled buttons.
TEST_F(MedicinePage, ARecordPostedElsewhereTakesNoEditAndTurnsReadOnly)
{
    const QString refused = "This clinical summary was posted or removed at another workstation, so your changes were not saved. It is "
                            "shown again as it is stored.";
    const struct {
        const char *what;
        std::function<void()> write;
        QStringList messages;
    } cases[] = {
        {"save", [this] { page().saveButton->click(); }, {refused}},
        {"editor's save", [this] { control<QPushButton>(editor(), "btnSave").click(); }, {refused}},
        {"delete",
         [this] {
             page().grid->setCurrentDataRow(row("AMOXICILLIN"));
             page().deleteAction->trigger();
         },
         {refused}},
        {"close",
         [this] {
             // Yes is the answer that leads to a write; with No the close would have nothing to
             // refuse.
             ward.dialogs->choices = {tav::Answer::Yes};
             editor().close();
         },
         {"Save changes?", refused}},
    };
    for (const auto &c : cases) {
        // The previous case left the summary posted, and the page would then open read-only and
        // take no edit at all.
        ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = NULL WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
        open();
        auto &model = page().grid->dataModel();
        ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 6.0)) << c.what;
        // Posted after the page was opened and edited, so its buttons still act as if the record
        // were open.
        ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
        c.write();
        EXPECT_EQ(ward.dialogs->texts(), c.messages) << c.what << ": " << ward.dialogs->texts().join('|').toStdString();
        // The edit to 6 must not have reached the row, which keeps its 10; the check after it
        // covers the delete case.
        EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 10.0) << c.what;
        EXPECT_EQ(stored("CANCELLED", "AMOXICILLIN").toString(), "N") << c.what;
        // The refusal also has to bring the page in line with the posted state, so no second
        // attempt can be started.
        EXPECT_FALSE(page().saveButton->isEnabled()) << c.what;
        EXPECT_FALSE(model.flags(model.index(0, model.columnOf("QTY"))) & Qt::ItemIsEditable) << c.what;
        EXPECT_DOUBLE_EQ(drugs().value(row("PARACETAMOL"), "QTY").toDouble(), 10.0) << c.what << ": shown as stored";
        // Nothing is left to store: the editor closes.
        ward.dialogs->messages.clear();
        editor().close();
        EXPECT_TRUE(editor().isHidden()) << c.what << ": " << ward.dialogs->texts().join('|').toStdString();
    }
}

TEST_F(MedicinePage, DeletingALineCancelledElsewhereKeepsWhoCancelledIt)
{
    open();
    // User 99 and this time differ from what the delete below would write, so overwriting either
    // of them would be noticed.
    ward.db.direct().run("UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y', CANCELLEDBY = 99, CANCELLEDDATETIME = '2021-03-09 08:00:00.000' "
                         "WHERE GENERIC = 'AMOXICILLIN'");
    page().grid->setCurrentDataRow(row("AMOXICILLIN"));
    page().deleteAction->trigger();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"The medicine line was not deleted: The record was changed or deleted by another user."});
    EXPECT_EQ(stored("CANCELLEDBY", "AMOXICILLIN").toLongLong(), 99);
    EXPECT_EQ(stored("CANCELLEDDATETIME", "AMOXICILLIN").toString(), "2021-03-09 08:00:00.000");
    // row() gives -1 for a medicine with no line: the refused delete also read the record again.
    EXPECT_EQ(row("AMOXICILLIN"), -1) << "it is no longer a line of the record";
}

// Every value of every line of the working record, in order.
QList<QVariantList> workingLines(const tav::MemTable &drugs)
{
    // Fields are taken by position, so IDs and columns the grid does not show are part of the
    // comparison, and the order of the lines counts.
    QList<QVariantList> lines;
    for (int row = 0; row < drugs.recordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < drugs.fieldCount(); ++field)
            values << drugs.value(row, field);
        lines << values;
    }
    return lines;
}

// After a save the page shows the record as a fresh read of it gives it (new lines with their
// IDs, the saver as the generator of the lines written, in ID order, a line without a generic
// code gone, the total and the first generation's time), reading only the lines again.
TEST_F(MedicinePage, TheRecordAfterASaveIsTheOneAFreshReadGivesReadingOnlyItsLines)
{
    open();
    tav::MemTable &lines = drugs();
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("DOSAGE")), "1 TABLET EVERY 6 HOURS"));
    // The first pair is spelled out so the type of the list can be deduced. The second line says
    // in NOGENERIC that it has no generic code, and the save must leave it out.
    for (const auto &[generic, noGeneric] : {std::pair{"CEFUROXIME", "N"}, {"UNTAGGED SYRUP", "Y"}}) {
        // A line is added in the table's own order: append, set the fields, post. The numbers
        // agree with each other, 2 x 33.333 = 66.666.
        lines.append();
        for (const auto &[field, value] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"DRUGCODE", "D9"}, {"GENERICDESCRIPTION", generic}, {"NOGENERIC", noGeneric}, {"QTY", 2}, {"COST", 33.333},
                 {"TOTAL", 66.666}, {"FORMDESCRIPTION", "TABLET"}, {"DATEGENERATED", "03/06/2021 08:30:00 AM"}})
            lines.setField(field, value);
        lines.post();
    }
    QStringList statements;
    // Records the text of the statements run during the save alone. The observer refers to a local
    // list, so it is removed right after the click, before the reads further down can add to the
    // count.
    tav::setStatementObserver([&statements](const QString &text, const QVariantMap &) { statements << text; });
    page().saveButton->click();
    tav::setStatementObserver({});
    ASSERT_EQ(ward.dialogs->texts(), (QStringList{"Some item(s) has/have no generic code indicated and cannot be saved at the moment!",
                                                  "Updating medicine record complete."}));
    const auto reads = [&statements](const char *text) {
        return std::count_if(statements.begin(), statements.end(), [text](const QString &s) { return s.contains(QLatin1String(text)); });
    };
    // The match is on the exact text, odd spacing included, so rewording that query means changing
    // this line too.
    EXPECT_EQ(reads("where HOSPID = :id and (CANCELLED ='N' or CANCELLED is null)"), 1) << statements.join('\n').toStdString();
    EXPECT_EQ(reads("INNER JOIN USERADMIN"), 0) << "the generators are the accounts the editor read";
    EXPECT_EQ(reads("min(DATEGENERATED)"), 0) << "the first generation is that of the lines read";

    // Copies are taken before the fresh read below, because `lines` refers to the working table,
    // which is compared again afterwards.
    const QList<QVariantList> shown = workingLines(lines);
    const QString shownGeneration = page().lastGenerationLabel->text();
    const QString shownTotal = page().totalLabel->text();
    // The two saved lines and CEFUROXIME; UNTAGGED SYRUP was not stored and is gone from the page
    // as well.
    ASSERT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(lines.text(row("PARACETAMOL"), "GENERATEDBY"), "SYSTEM ADMINISTRATOR") << "the saver generated what it wrote";
    // CEFUROXIME was given 6 March, earlier than the 7 March shown at opening, so the label moves
    // back to it.
    EXPECT_EQ(shownGeneration, "Last Date and Time of Generation: 03/06/2021 08:30 AM");

    const tav::SavedMedicineRecord fresh = tav::loadSavedMedicineRecord(page().medicines(), kAdmission);
    EXPECT_EQ(workingLines(lines), shown);
    EXPECT_EQ(tav::lastGenerationText(fresh.lastGenerated), shownGeneration);
    // Summed here from the lines just read, so the label is checked against the record and not
    // against the page's own sum.
    double total = 0;
    for (int line = 0; line < lines.recordCount(); ++line)
        total += lines.value(line, "TOTAL").toDouble();
    EXPECT_EQ(tav::amountText(total), shownTotal);
}

// A line generated by an account no longer active names no generator, as the accounts joined give it.
TEST_F(MedicinePage, ALineOfAnAccountNoLongerActiveNamesNoGenerator)
{
    ward.db.direct().run("UPDATE USERADMIN SET CANCELLED = 'Y' WHERE LOGINNAME = 'NURSE'");
    open();
    // Both lines must still be there: an inactive account costs the line its generator's name, not
    // its place in the record.
    ASSERT_EQ(drugs().recordCount(), 2);
    EXPECT_EQ(drugs().text(row("PARACETAMOL"), "GENERATEDBY"), "");
    EXPECT_EQ(drugs().text(row("AMOXICILLIN"), "GENERATEDBY"), "SYSTEM ADMINISTRATOR");
}

// The pharmacy charged 4 PARACETAMOL (the item of the saved PARACETAMOL line) and nothing of
// AMOXICILLIN.
class RegeneratedMedicinePage : public MedicinePage {
protected:
    void SetUp() override
    {
        // The base class goes first, so the admission and its saved lines are in place before the
        // sale is entered for it.
        MedicinePage::SetUp();
        tav::test::Pharmacy::Item paracetamol;
        paracetamol.invId = 910;
        paracetamol.drugCode = "D1";
        pharmacy.addItem(paracetamol);
        // Four at 125 make a net charge of 500.00, against the 10 in the saved PARACETAMOL line.
        pharmacy.sell(kAdmission, 910, 4, 125);
    }
    // Sums up the rows not cancelled in one string, such as "PARACETAMOL 4.0". The inner query
    // sorts by ID, so the joined text has a steady order to compare.
    QString liveLines()
    {
        return ward.db
            .scalar("SELECT GROUP_CONCAT(GENERIC || ' ' || QTY, '; ') FROM (SELECT GENERIC, QTY FROM HIS_PHICDRUGS WHERE CANCELLED = 'N' "
                    "ORDER BY ID)")
            .toString();
    }

    // Members are built after the base class, so ward.db exists by the time the pharmacy is set up
    // on it, and both are there before SetUp() runs.
    tav::test::Pharmacy pharmacy{ward.db, tav::test::Pharmacy::Setup::StockOnly};
};

TEST_F(RegeneratedMedicinePage, GeneratingAgainShowsTheNetChargeAndIsStoredOnlyWhenSaved)
{
    // Saved as a record generated twice.
    addSavedLine("PARACETAMOL AGAIN", 10, 125.0, "2021-03-07 14:05:00.000", "NURSE");
    // Taken as a snapshot of the three saved lines; in this test the name hides the fixture's
    // stored().
    const QString stored = liveLines();
    // No comes first and must leave the database untouched, so the pass with Yes starts from the
    // same three lines.
    for (const tav::Answer answer : {tav::Answer::No, tav::Answer::Yes}) {
        open();
        page().GenerateExecute();
        EXPECT_EQ(ward.dialogs->texts(), QStringList{"Generating medicine record complete."});
        ASSERT_EQ(drugs().recordCount(), 1) << "the extra line and the item no longer charged leave the list";
        EXPECT_EQ(drugs().text(0, "GENERICDESCRIPTION"), "PARACETAMOL");
        EXPECT_EQ(drugs().value(0, "QTY").toDouble(), 4.0);
        // 4 x 125.00, the one line left.
        EXPECT_EQ(page().totalLabel->text(), "500.00");
        EXPECT_EQ(liveLines(), stored) << "nothing is stored at Generate";

        ward.dialogs->messages.clear();
        ward.dialogs->choices = {answer};
        editor().close();
        EXPECT_EQ(ward.dialogs->texts(), QStringList{"Save changes?"});
        ASSERT_TRUE(editor().isHidden());
    }
    // After Yes the quantity of the saved line is 4 where it was 10.
    EXPECT_EQ(liveLines(), "PARACETAMOL 4.0");
    const QString cancelledBy = "SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE CANCELLED = 'Y' AND CANCELLEDBY = (SELECT ID FROM USERADMIN "
                                "WHERE LOGINNAME = 'ADMIN') AND CANCELLEDDATETIME IS NOT NULL";
    // The two are AMOXICILLIN and PARACETAMOL AGAIN. The first PARACETAMOL row is edited in place;
    // replacing it by a new row would make this three.
    EXPECT_EQ(ward.db.scalar(cancelledBy).toInt(), 2);
}

TEST_F(RegeneratedMedicinePage, ARecordGeneratedElsewhereMeanwhileIsNotStoredTwice)
{
    // With nothing saved, the generated line is a new one, so storing it would add a row beside
    // the other workstation's.
    ward.db.direct().run("DELETE FROM HIS_PHICDRUGS");
    open();
    page().GenerateExecute();
    ASSERT_EQ(drugs().recordCount(), 1);
    // Another workstation generated and saved the same record meanwhile.
    addSavedLine("PARACETAMOL", 10, 125.0, "2021-03-10 08:00:00.000", "NURSE");  // the item charged, as the fixture numbers it
    ward.dialogs->messages.clear();
    page().saveButton->click();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"The medicine record was not saved: it was generated at another workstation meanwhile. "
                                                 "It is shown again as it is stored."});
    // The quantity is the other workstation's 10 and not the 4 generated here, so nothing of this
    // page's record was stored.
    EXPECT_EQ(liveLines(), "PARACETAMOL 10.0") << "each medicine once";
    ASSERT_EQ(drugs().recordCount(), 1);
    EXPECT_EQ(drugs().text(0, "GENERATEDBY"), "ALCANTARA, JOY M., RN") << "the record as the other workstation stored it";
}

}  // namespace

// A dosage generation composes from the pharmacy's strength and form, "(s)" after them: at the
// column's 30 characters it is stored whole; one character more is cut to the column and the
// user is told which field was shortened.
TEST_F(MedicinePage, AGeneratedDosageLongerThanItsColumnIsCutAndTheUserIsTold)
{
    // The two lengths on either side of the limit: the text that just fits and the first one that
    // does not.
    for (const int length : {30, 31}) {
        SCOPED_TRACE(length);
        tav::test::Pharmacy pharmacy{ward.db, tav::test::Pharmacy::Setup::StockOnly};
        ward.db.direct().run("DELETE FROM HIS_PHICDRUGS");
        tav::test::Pharmacy::Item item;
        // Each pass has an item of its own, 950 with code D30 and then 951 with code D31.
        item.invId = 920 + length;
        item.drugCode = QStringLiteral("D%1").arg(length);
        item.form = QStringLiteral("TABLET");
        // The ending " TABLET(s)" takes 10 characters, so 20 or 21 digits before it bring the
        // dosage to 30 or 31.
        item.strength = QString(length - QStringLiteral(" TABLET(s)").size(), QLatin1Char('5'));
        pharmacy.addItem(item);
        pharmacy.sell(kAdmission, item.invId, 2, 10);
        open();
        page().GenerateExecute();
        ASSERT_EQ(drugs().recordCount(), 1);
        const QString dosage = drugs().text(0, "DOSAGE");
        // The working record still holds the whole text after Generate, all 31 characters in the
        // second pass; the cut belongs to the save.
        ASSERT_EQ(dosage.size(), length);
        ward.dialogs->messages.clear();
        page().saveButton->click();
        const QString storedDosage = ward.db.scalar("SELECT DOSSAGE FROM HIS_PHICDRUGS").toString();
        // In the second pass the closing bracket is what is lost; in the first, left(30) is the
        // whole text.
        EXPECT_EQ(storedDosage, dosage.left(30));
        QStringList told{"Updating medicine record complete."};
        // The notice comes after the message that the save is complete, as an addition to it and
        // not in its place.
        if (length > 30)
            told << "These texts were longer than their fields and were shortened: Dosage.";
        EXPECT_EQ(ward.dialogs->texts(), told);
        ward.dialogs->choices = {tav::Answer::No};
        editor().close();
        ASSERT_TRUE(editor().isHidden());
        // The sales are removed so that the second pass finds one charge; otherwise both items
        // would be generated and the record would have two lines.
        ward.db.direct().run("DELETE FROM HIS_SALESDETAIL");
        ward.db.direct().run("DELETE FROM HIS_SALES");
    }
}
