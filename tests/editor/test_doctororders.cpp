/*
 * Drives the doctors' orders tab and its modal order window, and checks who may write, validate
 * and change an order and what is stored for it. The fixture only fills the database; a test adds
 * its own orders and accounts, and then openOrders logs in and shows the tab. Because the window
 * runs inside the command that opens it, a handler is installed first with inOrderWindow and plays
 * the user while the command waits. Results are read from the table, the grid and the recorded
 * messages, and windowsShown tells whether a window opened at all.
 */
#include "data/query.h"
#include "editor/fDoctorOrder.h"
#include "editor/fRFA.h"
#include "editor/pages/doctororderspage.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/datebox.h"
#include "ui/markedlook.h"
#include "ui/uppercasememo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::Tf_DoctorOrder;
using tav::test::Ward;

constexpr qint64 kAdmission = 8001;
constexpr qint64 kWithoutFees = 8002;
constexpr qint64 kPostedAdmission = 8003;
// An ID from the physicians' list, which is what ORDERREQUESTEDBY holds. CREATEDBY, UPDATEDBY and
// ORDERVALIDATEBY hold IDs of user accounts instead, so the two kinds must not be compared with
// each other.
constexpr qint64 kPhysician = 31;
// Also serves as the key by which orderColumn finds the order, so tests that use it leave the text
// unchanged.
const QString kUnvalidated = QStringLiteral("PARACETAMOL 500MG PRN");

// An admitted patient whose attending physician charged a professional fee, an admission without
// one, a posted summary; a physician's account (DOC) beside the administrator's.
class DoctorOrders : public ::testing::Test {
protected:
    // The workspace is not started here: tests still insert orders and accounts, and these must be
    // stored before the editor reads them.
    void SetUp() override
    {
        for (const auto &[id, last] : {std::pair{kAdmission, "REYES"}, {kWithoutFees, "TAN"}, {kPostedAdmission, "SANTOS"}})
            ward.addAdmission({id, last, "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addSummary(kAdmission, "N");
        ward.addSummary(kWithoutFees, "N");
        ward.addSummary(kPostedAdmission, "Y");
        ward.db.direct().execute("INSERT INTO HIS_PHYSICIANSLIST (ID, NAME, CANCELLED) VALUES (:id, 'GARCIA, LUIS MD', 'N')",
                                 {{":id", kPhysician}});
        // kWithoutFees is left out on purpose, so that its order window has no physician to offer.
        for (qint64 admission : {kAdmission, kPostedAdmission})
            ward.db.direct().execute("INSERT INTO HIS_PFRECORD (HOSPITALRECORDID, PHYSICIANSLISTID, DRNAME) VALUES (:id, :dr, 'GARCIA, LUIS MD')",
                                     {{":id", admission}, {":dr", kPhysician}});
        ward.addAccount("DOC", "doc", "DR. GARCIA, LUIS");
        // Ties the account to an entry of the physicians' list. The administrator's account gets
        // no such link, and the tests build on that difference.
        ward.db.direct().execute("UPDATE USERADMIN SET PFID = :dr WHERE LOGINNAME = 'DOC'", {{":dr", kPhysician}});
    }

    // Call it after the rows are stored and before page(). Its assertions end this helper alone;
    // the calling test goes on.
    void openOrders(qint64 admission, const QString &login = "ADMIN", const QString &password = "admin")
    {
        ASSERT_EQ(ward.startUp(login, password), tav::Workspace::StartUp::Ready);
        ASSERT_TRUE(ward.openInEditor(admission));
        editor().pages->setCurrentIndex(tav::Tf_RFA::kOrdersTab);
        ASSERT_EQ(editor().pages->currentIndex(), tav::Tf_RFA::kOrdersTab);
        ward.dialogs->messages.clear();  // leaving the first tab warned of its required fields
    }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    // Looked up on each call and dereferenced unchecked, so the editor must have been opened
    // before.
    tav::DoctorOrdersPage &page() { return *editor().findChild<tav::DoctorOrdersPage *>(); }
    // The order window, when the next command shows it, is handed to `use`; it answers for it.
    void inOrderWindow(std::function<int(Tf_DoctorOrder &)> use)
    {
        // The function is copied into the handler, because it runs later, when the command opens
        // its dialog. Any dialog is counted, but one that is not an order window is rejected. The
        // handler stays in place until another call replaces it.
        ward.dialogs->modalHandler = [this, use](QDialog &dialog) {
            ++windowsShown;
            auto *window = dynamic_cast<Tf_DoctorOrder *>(&dialog);
            return window ? use(*window) : int(QDialog::Rejected);
        };
    }
    static void write(Tf_DoctorOrder &window, const QString &text)
    {
        // The keys go in at the caret. In an order just opened that is the start, so typed text
        // lands before the stored text: NPO gives NPO DIET AS TOLERATED.
        QTest::keyClicks(window.orderMemo, text);
    }
    static void chooseRequestingPhysician(Tf_DoctorOrder &window)
    {
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        window.requestedByLookup->setCurrentIndex(0);
        emit window.requestedByLookup->activated(0);
    }
    static int save(Tf_DoctorOrder &window)
    {
        // A click on a disabled button does nothing. The result then stays Rejected, the value a
        // dialog starts with, which lets tests try to save where saving is not offered.
        window.saveButton->click();
        return window.result();
    }
    // Adds an order as the logged-in user: text, requesting physician, Save.
    void addOrder(const QString &text)
    {
        // The handler must be in place before AddOrderExecute, which does not return until the
        // window is answered.
        inOrderWindow([text](Tf_DoctorOrder &window) {
            write(window, text);
            chooseRequestingPhysician(window);
            return save(window);
        });
        page().AddOrderExecute();
    }
    QVariant orderColumn(const QString &column, const QString &text)
    {
        // A column name cannot be bound as a parameter and is put into the statement; the order's
        // text is bound. The text must match exactly, including its case, and be unique in the
        // test.
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_DOCTORSORDER WHERE DOCTORSORDER = :text").arg(column), {{":text", text}});
    }
    qint64 userId(const QString &login)
    {
        // An unknown login gives 0, which the authors' test also uses for no validator.
        return ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = :login", {{":login", login}}).toLongLong();
    }
    // An order written earlier, as another workstation stored it.
    void insertOrder(qint64 admission, const QString &text, const QString &validate, qint64 author)
    {
        // ORDERVALIDATEBY and UPDATEDBY are left out. A test that needs a validator sets one
        // afterwards, and a value in UPDATEDBY shows that a save took place. The time 09:30 is
        // what an untouched validation must still carry later.
        ward.db.direct().execute("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DOCTORSORDER, ORDERTYPE, VALIDATE, ORDERREQUESTEDBY, "
                                 "DATEORDERED, ORDERVALIDATEDDATETIME, CREATEDBY, CANCELLED, STATUS, EXCLUDE) VALUES (:admission, "
                                 ":text, 'D', :validate, :dr, '2021-05-11 09:30:00.000', '2021-05-11 09:30:00.000', :author, 'N', "
                                 "'SAVED', 'N')",
                                 {{":admission", admission}, {":text", text}, {":validate", validate}, {":dr", kPhysician}, {":author", author}});
    }
    void editOrder(int row, std::function<int(Tf_DoctorOrder &)> use)
    {
        // The command works on the current order, so the row is chosen before it runs.
        page().grid->setCurrentDataRow(row);
        inOrderWindow(std::move(use));
        page().editOrderExecute();
    }
    QString gridText(int row, int column)
    {
        // The columns run ID, date, text, physician, author. The row is the grid's own, which
        // gridRow derives from a data row where the two may differ.
        return page().grid->model()->index(row, column).data().toString();
    }

    Ward ward;
    // Grows only through the handler, so a test expecting 0 must still install one for the number
    // to mean something.
    int windowsShown = 0;
};

// A login and what an order written under it must look like: its type, its validation flag,
// whether the author is stored as validator, and the name in the grid.
struct Author {
    const char *login;
    const char *password;
    const char *type;
    const char *validated;
    bool validatorIsAuthor;
    const char *name;
};

// Takes the parameter interface beside the existing fixture, because TestWithParam would bring in
// a second Test base.
class OrderAuthors : public DoctorOrders, public ::testing::WithParamInterface<Author> {};

// The administrator's order is stored as type P, validated by its author. The physician's is
// stored as type D with VALIDATE at N and no validator.
TEST_P(OrderAuthors, APhysiciansOrderWaitsForValidationAndAnyoneElsesIsAValidatedPhoneOrder)
{
    const Author author = GetParam();
    openOrders(kAdmission, author.login, author.password);
    const QString text = QStringLiteral("CBC, URINALYSIS BY %1").arg(author.login);
    QString caption;
    // The title is copied out while the window exists and checked after the command. The text is
    // typed in lower case but looked up in upper case, so a missing conversion would make the
    // queries below find no row.
    inOrderWindow([&caption, text](Tf_DoctorOrder &window) {
        caption = window.windowTitle();
        write(window, text.toLower());
        chooseRequestingPhysician(window);
        return save(window);
    });
    // One second of slack allows for a stored time without its fraction: at 10:00:05.700 this is
    // 10:00:04.700, and a time kept as 10:00:05 still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    page().AddOrderExecute();
    EXPECT_EQ(caption, "New Doctors Order");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();

    const qint64 user = userId(author.login);
    EXPECT_EQ(orderColumn("ORDERTYPE", text).toString(), author.type) << "the text is stored in upper case, as it showed";
    EXPECT_EQ(orderColumn("VALIDATE", text).toString(), author.validated);
    const QVariant validator = orderColumn("ORDERVALIDATEBY", text);
    // A null validator is turned into 0, so one comparison covers both accounts.
    EXPECT_EQ(validator.isNull() ? 0 : validator.toLongLong(), author.validatorIsAuthor ? user : 0);
    EXPECT_EQ(orderColumn("CREATEDBY", text).toLongLong(), user);
    EXPECT_EQ(orderColumn("HOSPITALRECNO", text).toLongLong(), kAdmission);
    EXPECT_EQ(orderColumn("ORDERREQUESTEDBY", text).toLongLong(), kPhysician);
    for (const auto &[column, value] : {std::pair{"CANCELLED", "N"}, {"STATUS", "SAVED"}, {"EXCLUDE", "N"}})
        EXPECT_EQ(orderColumn(column, text).toString(), value) << column;
    // Ordered when the window opened, at the workstation's time of day; created at the server's.
    const QDateTime ordered = orderColumn("DATEORDERED", text).toDateTime();
    EXPECT_GE(ordered, before);
    // Midnight would mean that the time of day was lost. That is expected only after the date was
    // edited by hand, as a later test shows.
    EXPECT_NE(ordered.time(), QTime(0, 0));
    // Both columns carry the same moment for a new order, even for the physician's, which is not
    // validated yet.
    EXPECT_EQ(orderColumn("ORDERVALIDATEDDATETIME", text).toDateTime(), ordered);
    EXPECT_GE(orderColumn("CREATEDDATETIME", text).toDateTime(), before);

    // The grid shows the new order, current, with its physician, author and validation.
    tav::DataGrid &grid = *page().grid;
    // The new order is found through the current row and translated to its place in the grid, so
    // the sort order does not matter. A negative row would mean it is not shown.
    const int row = grid.gridRow(grid.currentDataRow());
    ASSERT_GE(row, 0);
    EXPECT_EQ(gridText(row, 1), ordered.toString("MM/dd/yyyy"));
    EXPECT_EQ(gridText(row, 2), text);
    EXPECT_EQ(gridText(row, 3), "GARCIA, LUIS MD");
    EXPECT_EQ(gridText(row, 4), author.name);
    EXPECT_TRUE(grid.isColumnHidden(0)) << "the ID is not shown";
}

// Completes the order one field at a time and takes fields away again, checking the Save button
// after each step. The order of steps matters: each expectation rests on the fields filled before
// it.
TEST_F(DoctorOrders, SaveIsOfferedOnlyForACompleteOrderAndCancelWritesNothing)
{
    openOrders(kAdmission);
    inOrderWindow([](Tf_DoctorOrder &window) {
        EXPECT_FALSE(window.saveButton->isEnabled());
        EXPECT_TRUE(tav::isMarked(window.orderMemo)) << "the order text is required";
        EXPECT_FALSE(window.orderTypeLookup->isEnabled());
        EXPECT_EQ(window.orderTypeLookup->currentText(), "PHONE ORDER");
        write(window, "ivf d5lr 1l");
        QTest::keyClick(window.orderMemo, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(window.orderMemo->toPlainText(), "IVF D5LR 1L") << "Alt with a letter types nothing";
        EXPECT_FALSE(tav::isMarked(window.orderMemo));
        EXPECT_FALSE(window.saveButton->isEnabled()) << "no physician requested it yet";
        chooseRequestingPhysician(window);
        EXPECT_TRUE(window.saveButton->isEnabled());
        // A cleared date must block the save as a missing text does. The rule is called directly
        // here, so the check does not depend on the box announcing a change made from code.
        window.validatedDateBox->setValue(QVariant());
        window.saveButtonRule();
        EXPECT_FALSE(window.saveButton->isEnabled()) << "a date is missing";
        window.validatedDateBox->setValue(QDate(2021, 5, 11));
        window.saveButtonRule();
        EXPECT_TRUE(window.saveButton->isEnabled());
        // Spaces alone count as no text: the button goes off again and the required mark returns.
        window.orderMemo->setPlainText("   ");
        EXPECT_FALSE(window.saveButton->isEnabled());
        EXPECT_TRUE(tav::isMarked(window.orderMemo));
        window.cancelButton->click();
        return window.result();
    });
    page().AddOrderExecute();
    EXPECT_EQ(windowsShown, 1);
    // The window had been complete for a moment, so an empty table shows that nothing is written
    // before Save.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_DOCTORSORDER").toInt(), 0);
    EXPECT_EQ(page().grid->model()->rowCount(), 0) << "the new row went with the Cancel";
}

TEST_F(DoctorOrders, EnterMovesOnFromADateAndIsANewLineInTheOrderText)
{
    openOrders(kAdmission);
    inOrderWindow([](Tf_DoctorOrder &window) {
        // The handler stands in for the dialog's own loop, so the window is shown and activated by
        // hand; focus would not move in a hidden one.
        window.show();
        QApplication::setActiveWindow(&window);
        // Qt lets Enter press a dialog's default button. With none, and none that may become one,
        // Enter in a date box cannot save by accident.
        for (const QPushButton *button : window.findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        write(window, "CBC");
        QTest::keyClick(window.orderMemo, Qt::Key_Return);
        write(window, "URINALYSIS");
        EXPECT_EQ(window.orderMemo->toPlainText(), "CBC\nURINALYSIS");
        chooseRequestingPhysician(window);
        window.dateOrderedBox->setFocus();
        QTest::keyClick(window.dateOrderedBox, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << "Enter saved nothing";
        // The date box contains a line edit that can hold the focus for it, so both are checked to
        // be sure the caret left.
        EXPECT_NE(QApplication::focusWidget(), window.dateOrderedBox->findChild<QLineEdit *>()) << "the caret moved on";
        EXPECT_NE(QApplication::focusWidget(), window.dateOrderedBox);
        const int result = save(window);
        // Undoes the show() above before the command gets its result.
        window.hide();
        return result;
    });
    page().AddOrderExecute();
    EXPECT_EQ(ward.db.scalar("SELECT DOCTORSORDER FROM HIS_DOCTORSORDER").toString(), "CBC\nURINALYSIS");
}

TEST_F(DoctorOrders, AnAdmissionWithoutProfessionalFeesHasNoOneToRequestAnOrder)
{
    openOrders(kWithoutFees);
    inOrderWindow([](Tf_DoctorOrder &window) {
        // The list comes from the admission's professional fees, and this admission has none. No
        // physician can be chosen, so Save stays disabled and the click in save() changes nothing.
        EXPECT_EQ(window.requestedByLookup->count(), 0);
        write(window, "CBC");
        EXPECT_FALSE(window.saveButton->isEnabled());
        return save(window);
    });
    page().AddOrderExecute();
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_DOCTORSORDER").toInt(), 0);
}

TEST_F(DoctorOrders, OnlyAPhysicianValidatesAnOrder)
{
    // The account is cancelled from the start, yet the order below names it as author, as if it
    // had been cancelled after writing.
    ward.addAccount("FORMER", "former", "CRUZ, ELENA RN", "N", "N", "N", "Y");
    insertOrder(kAdmission, kUnvalidated, "N", userId("FORMER"));
    insertOrder(kAdmission, "DIET AS TOLERATED", "Y", userId("DOC"));
    // Reaches the second order alone, since the first is stored with N. It runs before openOrders,
    // so the page loads the validator with the order.
    ward.db.direct().execute("UPDATE HIS_DOCTORSORDER SET ORDERVALIDATEBY = :doc WHERE VALIDATE = 'Y'", {{":doc", userId("DOC")}});
    openOrders(kAdmission);
    EXPECT_EQ(gridText(0, 4), "CRUZ, ELENA RN") << "an order keeps the name of its author, whose account was cancelled since";
    editOrder(0, [this](Tf_DoctorOrder &window) {
        EXPECT_EQ(window.windowTitle(), "Update Doctors Order");
        // The refused tick must spring back and be explained, while the rest of the window stays
        // usable: Save still stores the update with VALIDATE at N.
        window.validateBox->click();
        EXPECT_FALSE(window.validateBox->isChecked());
        EXPECT_EQ(ward.dialogs->texts(), QStringList{"Your account is not allowed to validate doctors order."});
        return save(window);
    });
    EXPECT_EQ(orderColumn("VALIDATE", kUnvalidated).toString(), "N");
    EXPECT_EQ(orderColumn("UPDATEDBY", kUnvalidated).toLongLong(), userId("ADMIN")) << "Save stores the update";
    EXPECT_EQ(orderColumn("CREATEDBY", kUnvalidated).toLongLong(), userId("FORMER"));

    // Editing an order a physician validated leaves the physician its validator.
    editOrder(1, [](Tf_DoctorOrder &window) { return save(window); });
    // UPDATEDBY proves that the save happened; without it, an unchanged validator would prove
    // nothing.
    EXPECT_EQ(orderColumn("UPDATEDBY", "DIET AS TOLERATED").toLongLong(), userId("ADMIN"));
    EXPECT_EQ(orderColumn("ORDERVALIDATEBY", "DIET AS TOLERATED").toLongLong(), userId("DOC"));
}

TEST_F(DoctorOrders, APhysiciansValidationIsStampedWithTheServersTime)
{
    insertOrder(kAdmission, kUnvalidated, "N", 1);
    openOrders(kAdmission, "DOC", "doc");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    editOrder(0, [&before](Tf_DoctorOrder &window) {
        window.validateBox->click();
        EXPECT_TRUE(window.validateBox->isChecked());
        // The date shows as soon as the box is ticked, before Save. It is checked as a range, so a
        // test that runs across midnight still passes.
        const QDate validated = window.validatedDateBox->value().toDate();
        EXPECT_GE(validated, before.date());
        EXPECT_LE(validated, QDate::currentDate());
        // Changed so that the check at the end can tell an edited date, stored at midnight, from
        // the 09:30 the order came with.
        window.dateOrderedBox->setValue(QDate(2021, 5, 12));
        return save(window);
    });
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(orderColumn("VALIDATE", kUnvalidated).toString(), "Y");
    EXPECT_EQ(orderColumn("ORDERVALIDATEBY", kUnvalidated).toLongLong(), userId("DOC"));
    // The window shows a day, but the stored validation carries a time: midnight of today would
    // fall before the start of the test and fail.
    EXPECT_GE(orderColumn("ORDERVALIDATEDDATETIME", kUnvalidated).toDateTime(), before);
    EXPECT_EQ(orderColumn("UPDATEDBY", kUnvalidated).toLongLong(), userId("DOC"));
    EXPECT_GE(orderColumn("UPDATEDATETIME", kUnvalidated).toDateTime(), before);
    EXPECT_EQ(orderColumn("DATEORDERED", kUnvalidated).toDateTime(), QDateTime(QDate(2021, 5, 12), QTime(0, 0)))
        << "an edited date is a date";
}

TEST_F(DoctorOrders, APostedSummarysOrdersOpenReadOnlyAndNoneIsAdded)
{
    insertOrder(kPostedAdmission, "DISCHARGE", "Y", 1);
    openOrders(kPostedAdmission);
    EXPECT_FALSE(page().addButton->isEnabled());
    // Editing stays enabled because it is also the way to read an order of a posted summary.
    EXPECT_TRUE(page().editButton->isEnabled());
    inOrderWindow([](Tf_DoctorOrder &window) {
        EXPECT_TRUE(window.orderMemo->isReadOnly());
        for (QWidget *control : QList<QWidget *>{window.saveButton, window.validateBox, window.requestedByLookup, window.dateOrderedBox})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        return save(window);
    });
    // Called directly, past the disabled button, so the command itself has to refuse. The count of
    // 0 shows that it opened nothing.
    page().AddOrderExecute();
    EXPECT_EQ(windowsShown, 0);
    page().editOrderExecute();
    EXPECT_EQ(windowsShown, 1);
    // insertOrder left this column null, so it shows that the click on the disabled Save stored
    // nothing.
    EXPECT_TRUE(orderColumn("UPDATEDBY", "DISCHARGE").isNull());
}

TEST_F(DoctorOrders, TheLastAdmissionsOrdersNeverShowForTheNext)
{
    insertOrder(kAdmission, "CBC", "Y", 1);
    openOrders(kAdmission);
    ASSERT_EQ(page().grid->model()->rowCount(), 1);
    // The editor is closed and opened again within one session, which is where rows of the last
    // admission could linger.
    editor().close();
    ASSERT_TRUE(ward.openInEditor(kWithoutFees));
    // Checked before the tab is opened and once more after it, so that old rows are not shown even
    // until the list is loaded.
    EXPECT_EQ(page().grid->model()->rowCount(), 0);
    editor().pages->setCurrentIndex(tav::Tf_RFA::kOrdersTab);
    EXPECT_EQ(page().grid->model()->rowCount(), 0);
}

TEST_F(DoctorOrders, AnEmptyListOpensNothing)
{
    openOrders(kAdmission);
    // Installed although no window is expected: it would answer and count one if a command opened
    // it.
    inOrderWindow([](Tf_DoctorOrder &window) { return save(window); });
    // A double click on the empty area of a grid carries an invalid index, and there is no current
    // order to fall back on.
    emit page().grid->doubleClicked(QModelIndex());
    page().editOrderExecute();
    EXPECT_EQ(windowsShown, 0);
}

TEST_F(DoctorOrders, AnOrderIsNotStoredOverAnotherWorkstationsChange)
{
    insertOrder(kAdmission, "CBC", "Y", 1);
    openOrders(kAdmission);
    // The order was cancelled at another workstation while this one shows it.
    ward.db.direct().run("UPDATE HIS_DOCTORSORDER SET CANCELLED = 'Y'");
    // The row is still in the grid, because the cancellation went straight to the table and the
    // page has not read it again.
    page().grid->setCurrentDataRow(0);
    inOrderWindow([](Tf_DoctorOrder &window) {
        write(window, " STAT");
        return save(window);
    });
    page().editOrderExecute();
    // The conflict is found on saving. The typed STAT is dropped, the stored text stays CBC, and
    // the list is loaded again, which removes the cancelled order.
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"This order was changed or cancelled at another workstation, so your changes were not "
                                                 "saved. The orders are shown as they are stored."});
    EXPECT_EQ(ward.db.scalar("SELECT DOCTORSORDER FROM HIS_DOCTORSORDER").toString(), "CBC");
    EXPECT_EQ(page().grid->model()->rowCount(), 0);

    // The summary was posted at another workstation: no order joins it.
    ward.dialogs->messages.clear();
    // Posted after the page was loaded, so the Add button is still enabled and the refusal must
    // come from a check against the database.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
    addOrder("X-RAY");
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"This clinical summary was posted or removed at another workstation, so your changes "
                                                 "were not saved. It is shown again as it is stored."});
    // The one order counted is the cancelled CBC; X-RAY was not added.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_DOCTORSORDER").toInt(), 1);
    EXPECT_FALSE(page().addButton->isEnabled()) << "the summary shows posted now";
    EXPECT_TRUE(editor().postBox->isChecked());
}

// A validated order saved again: who validated it, and when, as the order was last seen.
struct ValidatedEdit {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    const char *login;
    const char *password;
    const char *validatedBy;  // the validator stored before
    const char *typed;        // typed into the order text ("": saved as it was)
    const char *validator;    // the validator after the save
    const char *type;         // the order type after the save
};

class ValidatedOrderEdits : public DoctorOrders, public ::testing::WithParamInterface<ValidatedEdit> {};

// Saves an order that is already validated, with or without typing into it, and compares the
// validator, the type and the time of validation. The account that saved goes into UPDATEDBY in
// both cases.
TEST_P(ValidatedOrderEdits, WhoeverSavesAChangedTextValidatesItAndAnUnchangedOneKeepsItsValidator)
{
    const ValidatedEdit edit = GetParam();
    const QString text = QStringLiteral("DIET AS TOLERATED");
    insertOrder(kAdmission, text, "Y", userId("ADMIN"));
    // Needs no condition, as the test stores a single order.
    ward.db.direct().execute("UPDATE HIS_DOCTORSORDER SET ORDERVALIDATEBY = :by", {{":by", userId(edit.validatedBy)}});
    openOrders(kAdmission, edit.login, edit.password);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    editOrder(0, [&edit](Tf_DoctorOrder &window) {
        EXPECT_TRUE(window.validateBox->isChecked());
        write(window, QLatin1String(edit.typed));
        return save(window);
    });
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('\n').toStdString();
    // Reads the only row without looking for its text, which orderColumn would need and which the
    // edit may have changed.
    const auto stored = [this](const char *column) {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_DOCTORSORDER").arg(QLatin1String(column)));
    };
    EXPECT_EQ(stored("DOCTORSORDER").toString(), QLatin1String(edit.typed) + text);
    EXPECT_EQ(stored("VALIDATE").toString(), "Y");
    EXPECT_EQ(stored("ORDERVALIDATEBY").toLongLong(), userId(edit.validator));
    EXPECT_EQ(stored("ORDERTYPE").toString(), edit.type);
    EXPECT_EQ(stored("UPDATEDBY").toLongLong(), userId(edit.login));
    const QDateTime validatedAt = stored("ORDERVALIDATEDDATETIME").toDateTime();
    // An unchanged text must keep the 09:30 written by insertOrder. A changed one gets a time no
    // earlier than the start of the edit.
    if (QByteArray(edit.typed).isEmpty())
        EXPECT_EQ(validatedAt, QDateTime(QDate(2021, 5, 11), QTime(9, 30))) << "validated when it was";
    else
        EXPECT_GE(validatedAt, before) << "validated when the changed text was saved";
}

// ADMIN typing NPO into a text validated by DOC becomes its validator, and the type turns from D
// to P. DOC typing SOFT takes over from ADMIN, and the type is D. With nothing typed, the
// validator and the stored D remain, whoever saves.
INSTANTIATE_TEST_SUITE_P(Savers, ValidatedOrderEdits,
                         ::testing::Values(ValidatedEdit{"NurseChangesAPhysiciansText", "ADMIN", "admin", "DOC", "NPO ", "ADMIN", "P"},
                                           ValidatedEdit{"PhysicianChangesSomeoneElsesText", "DOC", "doc", "ADMIN", "SOFT ", "DOC", "D"},
                                           ValidatedEdit{"NurseSavesAPhysiciansTextUnchanged", "ADMIN", "admin", "DOC", "", "DOC", "D"},
                                           ValidatedEdit{"PhysicianSavesSomeoneElsesTextUnchanged", "DOC", "doc", "ADMIN", "", "ADMIN",
                                                         "D"}),
                         [](const ::testing::TestParamInfo<ValidatedEdit> &edit) { return std::string(edit.param.name); });

// The login doubles as the name of the test, and it is also part of the order's text there.
INSTANTIATE_TEST_SUITE_P(Accounts, OrderAuthors,
                         ::testing::Values(Author{"ADMIN", "admin", "P", "Y", true, "SYSTEM ADMINISTRATOR"},
                                           Author{"DOC", "doc", "D", "N", false, "DR. GARCIA, LUIS"}),
                         [](const ::testing::TestParamInfo<Author> &account) { return std::string(account.param.login); });

}  // namespace
