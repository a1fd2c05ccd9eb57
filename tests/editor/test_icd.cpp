/*
 * Works the diagnosis list of an open admission and its ICD code picker, and compares what the
 * widgets show with what HIS_ICDRECORD holds. A test installs a handler with inPicker() and then
 * presses Add; the handler plays the user in the dialog, and its result decides whether the panel
 * goes on to add the code. Messages, answers to questions and the handler all live in
 * ward.dialogs, so they must be set or cleared before the action they belong to. Deleting marks a
 * row cancelled and keeps it, which is why many checks look at the CANCELLED column and not just
 * at row counts.
 */
#include "data/query.h"
#include "editor/fRFA.h"
#include "editor/fbrwICD.h"
#include "editor/pages/diagnosispanel.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/searchbox.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using tav::Tf_brwICD;
using tav::test::Ward;

constexpr qint64 kAdmission = 8101;

// An admitted patient and an ICD code table with a cancelled code and a description that holds an
// apostrophe.
class Diagnoses : public ::testing::Test {
protected:
    // The editor is opened here for every test, so later changes through ward.db reach a list that
    // has already been read, like changes made at another workstation.
    void SetUp() override
    {
        ward.addAdmission({kAdmission, "REYES", "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addSummary(kAdmission, "N");
        // The first entry's std::tuple fixes the element type that the other braces convert to.
        // Expected search results name the codes in this order, J18.9 ahead of J18.0, so moving a
        // row means changing them too.
        for (const auto &[code, description, cancelled] : {std::tuple{"J18.9", "PNEUMONIA, UNSPECIFIED ORGANISM", "N"},
                                                           {"J18.0", "BRONCHOPNEUMONIA, UNSPECIFIED", "N"},
                                                           {"J18.1", "LOBAR PNEUMONIA, UNSPECIFIED", "Y"},
                                                           {"A09", "DIARRHOEA AND GASTROENTERITIS", "N"},
                                                           {"K50.9", "CROHN'S DISEASE, UNSPECIFIED", "N"},
                                                           {"Z99.1", "DEPENDENCE ON RESPIRATOR", "N"}})
            ward.db.direct().execute("INSERT INTO HIS_ICDCODE (CODE, DESCRIPTION, CANCELLED) VALUES (:code, :description, :cancelled)",
                                     {{":code", code}, {":description", description}, {":cancelled", cancelled}});
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ASSERT_TRUE(ward.openInEditor(kAdmission));
        ward.dialogs->messages.clear();
    }

    // The result of findChild is used unchecked, so the editor must be open and contain the panel.
    tav::DiagnosisPanel &panel() { return *ward.workspace->f_RFA().findChild<tav::DiagnosisPanel *>(); }
    // The panel's own picker object, which can be searched without being shown; the first showing
    // still starts empty for a test that hasn't searched.
    Tf_brwICD &picker() { return *panel().picker; }
    tav::Query &codes() { return ward.workspace->f_RFA().data().brw_icdcode; }
    tav::Query &diagnoses() { return ward.workspace->f_RFA().data().qry_icdrecord; }
    // A data set that isn't open gives an empty list. Rows come in the data set's order, cancelled
    // diagnoses included.
    static QStringList listed(const tav::DataSet &rows)
    {
        QStringList listedCodes;
        for (int row = 0; rows.isOpen() && row < rows.recordCount(); ++row)
            listedCodes << rows.text(row, "CODE");
        return listedCodes;
    }
    // Searches in the picker as a user does: the mode, the typed filter, F3.
    static void search(Tf_brwICD &window, int mode, const QString &typed)
    {
        // The mode is set before typing. Real key events are sent instead of setText(), so
        // whatever the box does to typed letters happens here too; F3 then starts the search.
        window.modeBox->setCurrentIndex(mode);
        window.searchBox->clear();
        QTest::keyClicks(window.searchBox, typed);
        QTest::keyClick(window.searchBox, Qt::Key_F3);
    }
    // The next picker showing is handed to `use`, which answers for it.
    void inPicker(std::function<int(Tf_brwICD &)> use)
    {
        // The handler stays in place for later showings until another replaces it, and `use` is
        // copied into it. The cast is unchecked, so no other kind of modal dialog may come up
        // meanwhile.
        ward.dialogs->modalHandler = [this, use](QDialog &dialog) {
            ++pickerShowings;
            captions << dialog.windowTitle();
            return use(static_cast<Tf_brwICD &>(dialog));
        };
    }
    // Adds the code found first by a search of it in mode "Code".
    void add(const QString &code)
    {
        // Accepts without choosing a row, so it relies on the first row found being the current
        // one. It doesn't check that anything was added; a refused duplicate goes the same way.
        inPicker([code](Tf_brwICD &window) {
            search(window, 0, code);
            return int(QDialog::Accepted);
        });
        panel().btnAddClick();
    }
    QVariant diagnosisColumn(const QString &column, const QString &code)
    {
        // A code can be stored more than once, after a deletion for example; ordering by ID puts
        // its oldest row first. The column name is put into the text because it can't be bound.
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_ICDRECORD WHERE CODE = :code ORDER BY ID").arg(column), {{":code", code}});
    }
    qint64 admin() { return ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = 'ADMIN'").toLongLong(); }

    Ward ward;
    // Counted by the handlers of inPicker(). Every test gets a fresh fixture object, so this
    // starts at 0 each time.
    int pickerShowings = 0;
    QStringList captions;
};

TEST_F(Diagnoses, TheSearchFindsLiveCodesByCodeOrDescriptionWithTheUsersWildcards)
{
    struct Case {
        int mode;
        const char *typed;
        QStringList found;
    };
    // In mode 1 the typed text is found anywhere in the description: "pneumonia" also finds
    // BRONCHOPNEUMONIA. In "J18_9" the underscore stands for any one character, here the dot.
    const Case cases[] = {
        {0, "J18", {"J18.9", "J18.0"}},  // the cancelled J18.1 is left out
        {0, "j18", {"J18.9", "J18.0"}},  // typed letters become upper case
        {0, "", {"J18.9", "J18.0", "A09", "K50.9", "Z99.1"}},
        {1, "pneumonia", {"J18.9", "J18.0"}},
        {1, "CROHN'S", {"K50.9"}},  // an apostrophe is a character like any other
        {0, "J%.0", {"J18.0"}},     // the user's wildcards keep their meaning
        {0, "J18_9", {"J18.9"}},
        {1, "ON%RESPIRATOR", {"Z99.1"}},
    };
    for (const Case &c : cases) {
        search(picker(), c.mode, QLatin1String(c.typed));
        // The query and the grid are checked separately, since the grid could otherwise keep
        // showing the rows of an earlier case.
        EXPECT_EQ(listed(codes()), c.found) << c.mode << " " << c.typed;
        EXPECT_EQ(picker().grid->model()->rowCount(), c.found.size()) << c.typed;
    }
    // With no mode chosen nothing is searched: the grid keeps what it shows.
    picker().modeBox->setCurrentIndex(-1);
    picker().SearchCodes("A09");
    // Z99.1 was left by the last case above; had the search for A09 run, it would have replaced
    // it.
    EXPECT_EQ(listed(codes()), QStringList{"Z99.1"});
}

TEST_F(Diagnoses, ThePickerShowsNothingAtFirstAndThenThePreviousResult)
{
    inPicker([](Tf_brwICD &window) {
        EXPECT_EQ(window.grid->model()->rowCount(), 0) << "nothing is searched at the first showing";
        EXPECT_EQ(window.modeBox->currentText(), "Code");
        search(window, 1, "pneumonia");
        EXPECT_EQ(window.searchBox->text(), "PNEUMONIA");
        // The search lists J18.9 and then J18.0, so row 1 is J18.0. Choosing it shows that the
        // current row counts, not simply the first.
        window.grid->setCurrentIndex(window.grid->model()->index(1, 0));
        return int(QDialog::Accepted);
    });
    panel().btnAddClick();
    EXPECT_EQ(listed(diagnoses()), QStringList{"J18.0"}) << "the row chosen in the grid";

    // At the second showing the rows of the last search are back, but mode and search box are
    // reset: the mode is "Code" again although that search was by description.
    inPicker([](Tf_brwICD &window) {
        EXPECT_EQ(window.grid->model()->rowCount(), 2) << "the previous search is run again";
        EXPECT_EQ(window.modeBox->currentText(), "Code");
        EXPECT_TRUE(window.searchBox->text().isEmpty());
        EXPECT_EQ(window.focusWidget(), window.searchBox);
        return int(QDialog::Rejected);
    });
    panel().btnAddClick();
    EXPECT_EQ(pickerShowings, 2);
    EXPECT_EQ(captions, QStringList({"Select ICD", "Select ICD"}));
    // Counted in the table itself, where the one row comes from the first showing.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_ICDRECORD").toInt(), 1) << "Cancel adds nothing";
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
}

TEST_F(Diagnoses, EnterInThePickersSearchBoxSearchesAndClosesNothing)
{
    inPicker([](Tf_brwICD &window) {
        // The handler shows the window itself, because focus and the Return key need a visible,
        // active window.
        window.show();
        QApplication::setActiveWindow(&window);
        // In a QDialog, Enter presses the default button and push buttons are autoDefault unless
        // told otherwise, so any such button would close the picker or act in place of the search.
        for (const QPushButton *button : window.findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        window.modeBox->setCurrentIndex(1);
        window.searchBox->setFocus();
        QTest::keyClicks(window.searchBox, "pneumonia");
        QTest::keyClick(window.searchBox, Qt::Key_Return);
        EXPECT_EQ(window.grid->model()->rowCount(), 2) << "Enter searched";
        EXPECT_EQ(QApplication::focusWidget(), window.searchBox) << "and left the caret in the search box";
        EXPECT_TRUE(window.isVisible());
        // Hidden again before answering, so the window is left as it was found.
        window.hide();
        return int(QDialog::Rejected);
    });
    panel().btnAddClick();
    EXPECT_EQ(pickerShowings, 1);
}

TEST_F(Diagnoses, AnAddedDiagnosisIsStampedAndNeitherADuplicateNorAnEmptyChoiceIsAdded)
{
    // One second is taken off in case the stored time has no fractions: at 10:00:00.700 a stamp of
    // 10:00:00 would otherwise seem to lie before the test began.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    add("J18.9");
    EXPECT_EQ(diagnosisColumn("HOSPITALRECORDID", "J18.9").toLongLong(), kAdmission);
    // The diagnosis keeps the ID of the code's row besides the code, so both must point to the
    // same entry.
    EXPECT_EQ(diagnosisColumn("ICDID", "J18.9"), ward.db.scalar("SELECT ID FROM HIS_ICDCODE WHERE CODE = 'J18.9'"));
    EXPECT_EQ(diagnosisColumn("DESCRIPTION", "J18.9").toString().trimmed(), "PNEUMONIA, UNSPECIFIED ORGANISM");
    EXPECT_EQ(diagnosisColumn("CREATEDBY", "J18.9").toLongLong(), admin());
    EXPECT_GE(diagnosisColumn("CREATEDDATETIME", "J18.9").toDateTime(), before);
    EXPECT_EQ(diagnosisColumn("CANCELLED", "J18.9").toString(), "N");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());

    // The same code again, and OK on an empty list.
    add("J18.9");
    // The search finds nothing, so OK is given with no row to take.
    inPicker([](Tf_brwICD &window) {
        search(window, 0, "NO SUCH CODE");
        return int(QDialog::Accepted);
    });
    panel().btnAddClick();
    // One message for the repeated code and one for the empty choice, which is told in the same
    // words.
    EXPECT_EQ(ward.dialogs->texts(), QStringList({"Diagnosis already exist", "Diagnosis already exist"}));
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_ICDRECORD").toInt(), 1);
    EXPECT_EQ(listed(diagnoses()), QStringList{"J18.9"});
}

TEST_F(Diagnoses, ACodeAnotherWorkstationAddedMeanwhileIsADuplicate)
{
    // Written directly, so the panel's list, already read, doesn't hold it; the duplicate is found
    // only if the stored rows are asked.
    ward.db.direct().execute(
        "INSERT INTO HIS_ICDRECORD (HOSPITALRECORDID, CODE, DESCRIPTION, CANCELLED) VALUES (:id, 'A09', 'DIARRHOEA', 'N')",
        {{":id", kAdmission}});
    add("A09");
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Diagnosis already exist"});
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_ICDRECORD").toInt(), 1);
}

// The duplicate check is the program's, so it holds whatever the server's collation: a code is the
// same code in either case, and only a diagnosis cancelled with 'Y', as the program writes it, is
// no duplicate (the list reads the flag exactly too).
TEST_F(Diagnoses, ADuplicateIsTheSameCodeInAnyCaseAndOnlyALiveDiagnosisIsOne)
{
    // Stored a09 equals the added A09. A lower case 'y' doesn't count as cancelled, so that row
    // still blocks the code. A09.0 merely begins like it and is another code.
    const struct {
        const char *stored;
        const char *cancelled;
        bool duplicate;
    } cases[] = {
        {"A09", "N", true}, {"a09", "N", true}, {"A09", "Y", false}, {"A09", "y", true}, {"A09.0", "N", false},
    };
    for (const auto &c : cases) {
        // Each case starts with exactly one stored row, which makes the counts below plain: 1 when
        // the add is refused, 2 when it is accepted.
        ward.db.direct().execute("DELETE FROM HIS_ICDRECORD");
        ward.db.direct().execute(
            "INSERT INTO HIS_ICDRECORD (HOSPITALRECORDID, CODE, DESCRIPTION, CANCELLED) VALUES (:id, :code, 'DIARRHOEA', :cancelled)",
            {{":id", kAdmission}, {":code", c.stored}, {":cancelled", c.cancelled}});
        ward.dialogs->messages.clear();
        add("A09");
        const QString what = QStringLiteral("%1 cancelled %2").arg(c.stored, c.cancelled);
        EXPECT_EQ(ward.dialogs->texts(), c.duplicate ? QStringList{"Diagnosis already exist"} : QStringList()) << what.toStdString();
        EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_ICDRECORD").toInt(), c.duplicate ? 1 : 2) << what.toStdString();
    }
}

TEST_F(Diagnoses, DeletingMarksTheDiagnosisCancelledStruckThroughAndItsCodeCanBeAddedAgain)
{
    add("J18.9");
    add("A09");
    tav::DataGrid &grid = *panel().grid;
    // The signal is sent by hand. The count of 2 comes from the two adds above, so an opened
    // picker would make it 3.
    emit grid.doubleClicked(grid.model()->index(0, 0));
    EXPECT_EQ(pickerShowings, 2) << "a double click opens nothing";

    grid.setCurrentIndex(grid.model()->index(0, 0));
    // Answers to the coming questions: false stands for No, true for Yes.
    ward.dialogs->answers = {false};
    panel().btnDeleteClick();
    EXPECT_EQ(diagnosisColumn("CANCELLED", "J18.9").toString(), "N") << "No deletes nothing";

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The row is chosen again before the second try, so the test doesn't depend on the selection
    // outliving the first.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    ward.dialogs->answers = {true};
    panel().btnDeleteClick();
    EXPECT_EQ(ward.dialogs->messages.last().text, "Continue to delete this record?");
    EXPECT_EQ(diagnosisColumn("CANCELLED", "J18.9").toString(), "Y");
    EXPECT_EQ(diagnosisColumn("CANCELLEDBY", "J18.9").toLongLong(), admin());
    EXPECT_GE(diagnosisColumn("CANCELLEDDATETIME", "J18.9").toDateTime(), before);
    // The row must stay in its place and be struck through, not vanish; its neighbour checks that
    // the font is set row by row.
    EXPECT_EQ(listed(diagnoses()), QStringList({"J18.9", "A09"})) << "the deleted diagnosis stays listed";
    const auto struck = [&grid](int row) {
        return grid.model()->index(row, 1).data(Qt::FontRole).value<QFont>().strikeOut();
    };
    EXPECT_TRUE(struck(0));
    EXPECT_FALSE(struck(1));

    // A deleted diagnosis asks nothing more; its code may be given again.
    const int questions = int(ward.dialogs->messages.size());
    grid.setCurrentIndex(grid.model()->index(0, 0));
    panel().btnDeleteClick();
    EXPECT_EQ(ward.dialogs->messages.size(), questions);
    add("J18.9");
    // Adding the code again makes a new row at the end and leaves the cancelled one alone, so
    // J18.9 appears twice while two rows are live: A09 and the new J18.9.
    EXPECT_EQ(listed(diagnoses()), QStringList({"J18.9", "A09", "J18.9"}));
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_ICDRECORD WHERE CANCELLED = 'N'").toInt(), 2);
}

TEST_F(Diagnoses, ADiagnosisDeletedAtAnotherWorkstationIsNotDeletedAgain)
{
    add("A09");
    // Cancels the stored row while the panel still shows it as live, so the user is asked and
    // answers Yes before the change is noticed.
    ward.db.direct().run("UPDATE HIS_ICDRECORD SET CANCELLED = 'Y', CANCELLEDBY = 99");
    ward.dialogs->answers = {true};
    panel().btnDeleteClick();
    EXPECT_EQ(ward.dialogs->messages.last().kind, "warning");
    // 99 was written by the other deletion; a second one would have put this user's ID over it.
    EXPECT_EQ(diagnosisColumn("CANCELLEDBY", "A09").toLongLong(), 99) << "the first deletion's stamp stays";
    EXPECT_TRUE(tav::icd::isCancelled(diagnoses(), 0)) << "the list is read again";
}

}  // namespace

// The code table cannot be read (a column gone with an update of the database): the search and
// the Add button say so, and the picker and the list stay as they were.
TEST_F(Diagnoses, AnUnreadableCodeTableIsToldAndNothingIsAdded)
{
    ward.db.direct().run("ALTER TABLE HIS_ICDCODE RENAME COLUMN DESCRIPTION TO DESCRIPTION_GONE");
    search(picker(), 0, "J18");
    // Exactly one message: a failed search is told once.
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.first().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.first().text.contains("DESCRIPTION")) << ward.dialogs->messages.first().text.toStdString();

    ward.dialogs->messages.clear();
    // The diagnosis table goes too, so reading the list again after the picker closes fails as
    // well.
    ward.db.direct().run("ALTER TABLE HIS_ICDRECORD RENAME TO HIS_ICDRECORD_GONE");
    inPicker([](Tf_brwICD &) { return int(QDialog::Rejected); });
    // Found by object name and clicked, so the button's own connection is tested and not just the
    // handler that add() calls directly.
    auto *addButton = panel().findChild<QToolButton *>("btnAdd");
    ASSERT_NE(addButton, nullptr);
    addButton->click();
    ASSERT_FALSE(ward.dialogs->messages.isEmpty()) << "the list could not be read again";
    EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
    // The picker was still shown once, although neither table could be read as before.
    EXPECT_EQ(pickerShowings, 1);
}
