#include "data/dberror.h"
#include "data/typedtext.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/icons.h"
#include "ui/searchbox.h"
#include "users/useraccounts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::Ward;

// Compared as a whole with the message shown, so the application's wording and this one must
// change together.
const QString kChangedElsewhere = QStringLiteral("This account was changed at another workstation in the meantime, so your changes were "
                                                 "not saved. The accounts are shown as they are stored.");

// One showing of the credentials window: what the user does in it; true saves, false closes.
using Answer = std::function<bool(tav::Tf_UserTemp &)>;

class UserAccounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The physician choice is expected to hold 7 at index 0 and 8 at index 1, with 9 left out
        // as cancelled; tests pick physicians by these positions.
        ward.db.direct().run("INSERT INTO HIS_PHYSICIANSLIST (ID, NAME, CANCELLED) VALUES (7, 'Santos, Jose Rizalino M., MD', 'N')");
        ward.db.direct().run("INSERT INTO HIS_PHYSICIANSLIST (ID, NAME, CANCELLED) VALUES (8, 'REYES, MARIA TERESA C., MD', 'N')");
        ward.db.direct().run("INSERT INTO HIS_PHYSICIANSLIST (ID, NAME, CANCELLED) VALUES (9, 'RETIRED, PEDRO, MD', 'Y')");
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // workspace that did not start.
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        // Tests count messages exactly, so anything start-up reported must not be among them.
        ward.dialogs->messages.clear();
    }

    tav::Tf_Users &users() { return ward.workspace->f_Users(); }
    tav::DataGrid &grid() { return control<tav::DataGrid>(users(), "cxGrid1"); }
    tav::Query &list() { return users().accounts(); }
    void openList() { ward.workspace->f_Main().actUsers->trigger(); }

    // The credentials window is answered by these, one a showing; it counts the showings.
    void answer(QList<Answer> answers)
    {
        // Counting restarts here, so a test compares showings with the number expected since its
        // latest answer() call.
        showings = 0;
        // The answers are captured by value because the handler runs long after this call has
        // returned.
        ward.dialogs->modalHandler = [this, answers](QDialog &dialog) {
            // The cast is unchecked, so while these answers are in force the Credentials window
            // must be the only dialog that reaches this handler.
            auto &window = static_cast<tav::Tf_UserTemp &>(dialog);
            EXPECT_EQ(window.windowTitle(), "Credentials");
            // A showing beyond the queued answers is closed, so a window that keeps coming back
            // cannot loop forever. With two answers, the third showing tests 2 < 2, closes, and
            // leaves showings at 3 for the test to notice.
            const bool save = showings < answers.size() && answers.at(showings)(window);
            ++showings;
            // The same window may be shown several times. Resetting the result first means an
            // accepted result from an earlier showing cannot be returned again; only the button
            // clicked now can change it.
            window.setResult(QDialog::Rejected);
            (save ? window.saveButton : window.closeButton)->click();
            return window.result();
        };
    }

    // The stored account with this login name, column by column.
    QVariantMap stored(const QString &login)
    {
        // The match is exact, so a name stored in another case is not found. Without a row the map
        // stays empty and its values read as null or 0; with several rows of one login name only
        // the first is returned.
        QSqlQuery row = ward.db.direct().execute("SELECT * FROM USERADMIN WHERE LOGINNAME = :l", {{":l", login}});
        QVariantMap values;
        if (row.next()) {
            for (int i = 0; i < row.record().count(); ++i)
                values.insert(row.record().fieldName(i), row.value(i));
        }
        return values;
    }
    // Gives 0 when there is no such account.
    qint64 idOf(const QString &login) { return stored(login).value("ID").toLongLong(); }
    int accountCount() { return ward.db.scalar("SELECT COUNT(*) FROM USERADMIN").toInt(); }

    // The login names the list shows, in its order.
    QStringList listed()
    {
        // Reads the model afresh at each call, so a position found here holds only until the list
        // is next read.
        QStringList logins;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            logins << grid().model()->index(row, 0).data().toString();
        return logins;
    }
    void selectInList(const QString &login)
    {
        const int row = listed().indexOf(login);
        // A fatal assertion leaves only this helper, not the calling test, which goes on with the
        // former current row.
        ASSERT_GE(row, 0) << login.toStdString();
        grid().setCurrentIndex(grid().model()->index(row, 0));
    }

    // The framework builds a new fixture object for each test, so each gets its own Ward.
    Ward ward;
    int showings = 0;
};

QDateTime storedTime(const QVariant &value)
{
    // The text carries no time zone and is read as local time, which makes it comparable with
    // currentDateTime(). A null or a text in another format gives an invalid time.
    return QDateTime::fromString(value.toString(), "yyyy-MM-dd HH:mm:ss.zzz");
}

TEST_F(UserAccounts, TheListShowsTheActiveAccountsByNameWithTheirIcons)
{
    ward.addAccount("DRCRUZ", "cruz", "CRUZ, ANA, MD", "Y", "N", "Y");
    ward.addAccount("CLERK", "clerk", "ZAMORA, LITO", "N", "N", QVariant());
    ward.addAccount("NOPF", "nopf", "BAUTISTA, RON", "N", "N", "y");
    ward.addAccount("LEFT", "left", "ABAD, GONE", "Y", "N", "Y", "Y");
    ward.addAccount("MINUS", "minus", "DIAZ, NEG", "N", "N", "N");
    ward.db.direct().run("UPDATE USERADMIN SET PFID = 7 WHERE LOGINNAME = 'DRCRUZ'");
    ward.db.direct().run("UPDATE USERADMIN SET PFID = NULL WHERE LOGINNAME = 'NOPF'");
    ward.db.direct().run("UPDATE USERADMIN SET PFID = -1 WHERE LOGINNAME = 'MINUS'");
    openList();

    EXPECT_TRUE(users().isVisible());
    EXPECT_FALSE(users().isModal());
    EXPECT_EQ(users().windowTitle(), "Users");
    EXPECT_EQ(listed(), QStringList({"NURSE", "NOPF", "DRCRUZ", "MINUS", "ADMIN", "CLERK"}))
        << "by name; the cancelled account is not listed";
    EXPECT_EQ(control<QLabel>(users(), "countLabel").text(), "6");
    EXPECT_EQ(grid().emptyText(), "No Display To Display");
    const QAbstractItemModel &model = *grid().model();
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, QStringList({"USER NAME", "NAME", "DOCTOR", "RX ACCESS"}));
    EXPECT_EQ(model.index(2, 1).data().toString(), "CRUZ, ANA, MD");

    // A check mark only for PFID 1 or more, and only for exactly "Y".
    const auto icon = [&model](int row, int column) {
        return model.index(row, column).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    const qint64 check = tav::doneIcon().cacheKey();
    const qint64 cross = tav::notDoneIcon().cacheKey();
    const struct {
        const char *login;
        qint64 doctor;
        qint64 pharmacy;
    } expected[] = {{"NURSE", cross, cross}, {"NOPF", cross, cross},  {"DRCRUZ", check, check},
                    {"MINUS", cross, cross}, {"ADMIN", cross, cross}, {"CLERK", cross, cross}};
    for (const auto &account : expected) {
        const int row = listed().indexOf(account.login);
        EXPECT_EQ(icon(row, 2), account.doctor) << account.login;
        EXPECT_EQ(icon(row, 3), account.pharmacy) << account.login;
    }

    // The physician choice offers the active physicians, in upper case.
    auto &physician = *ward.workspace->f_UserTemp().physicianLookup;
    ASSERT_EQ(physician.count(), 2);
    EXPECT_EQ(physician.itemData(0).toLongLong(), 7);
    EXPECT_EQ(physician.font().capitalization(), QFont::AllUppercase);
}

TEST_F(UserAccounts, AddingStoresTheTypedAccountWithItsCreation)
{
    openList();
    // Runs inside the click on addButton further down, not here.
    answer({[](tav::Tf_UserTemp &window) {
        EXPECT_TRUE(window.loginNameBox->text().isEmpty()) << "a new account starts empty";
        EXPECT_FALSE(window.postRecordBox->isChecked());
        QTest::keyClicks(window.loginNameBox, "drcruz");
        QTest::keyClicks(window.passwordBox, "Secret1");
        QTest::keyClicks(window.nameBox, "cruz, ana");
        window.physicianLookup->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which a user's choice does, so the
        // test emits it. Index 1 is physician 8, the PFID expected below.
        emit window.physicianLookup->activated(1);
        window.postRecordBox->click();
        return true;
    }});
    const int before = accountCount();
    // A millisecond of slack on both sides keeps the comparison from failing on the stamp's
    // rounding to milliseconds.
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-1);
    users().addButton->click();
    const QDateTime end = QDateTime::currentDateTime().addMSecs(1);

    ASSERT_EQ(accountCount(), before + 1);
    const QVariantMap account = stored("DRCRUZ");
    ASSERT_FALSE(account.isEmpty()) << "the login name is stored in upper case";
    EXPECT_EQ(account.value("LOGINPASSWORD"), "Secret1") << "the password as typed";
    EXPECT_EQ(account.value("NAME"), QStringLiteral("CRUZ, ANA"));
    EXPECT_EQ(account.value("PFID").toInt(), 8);
    EXPECT_EQ(account.value("UNPOSTTAV"), "Y");
    EXPECT_TRUE(account.value("PHARMACYACCESS").isNull()) << "a flag never ticked stays empty";
    EXPECT_EQ(account.value("CANCELLED"), "N");
    // ADMIN is the account logged in after start-up, so its ID is the one expected as creator.
    EXPECT_EQ(account.value("CREATEDBY").toLongLong(), idOf("ADMIN"));
    const QDateTime created = storedTime(account.value("CREATEDDATETIME"));
    EXPECT_TRUE(created >= start && created <= end) << created.toString().toStdString();
    EXPECT_TRUE(account.value("UPDATEDBY").isNull());
    EXPECT_TRUE(account.value("UPDATEDDATETIME").isNull());
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());

    // The list is read again, the new account current in it.
    EXPECT_FALSE(list().hasPendingUpdates());
    EXPECT_EQ(listed(), QStringList({"NURSE", "DRCRUZ", "ADMIN"}));
    // Row 1 is DRCRUZ, since CRUZ sorts right after ALCANTARA.
    EXPECT_EQ(grid().currentDataRow(), 1);
    EXPECT_EQ(control<QLabel>(users(), "countLabel").text(), "3");
    EXPECT_EQ(grid().model()->index(1, 2).data(Qt::DecorationRole).value<QIcon>().cacheKey(), tav::doneIcon().cacheKey());

    // Its user logs in with the name in upper case.
    EXPECT_TRUE(ward.workspace->f_Login().checkLogin("DRCRUZ", "Secret1"));
    EXPECT_EQ(ward.workspace->dm_1().session().username, QStringLiteral("CRUZ, ANA"));
    EXPECT_TRUE(ward.workspace->dm_1().session().postCF4);
}

TEST_F(UserAccounts, EditingStampsTheUpdaterAndLeavesTheCreationAlone)
{
    ward.db.direct().run("UPDATE USERADMIN SET CREATEDBY = 99, CREATEDDATETIME = '2019-01-02 08:00:00.000' WHERE LOGINNAME = 'NURSE'");
    openList();
    selectInList("NURSE");
    answer({[](tav::Tf_UserTemp &window) {
        EXPECT_EQ(window.loginNameBox->text(), "NURSE") << "the chosen account is shown";
        EXPECT_EQ(window.passwordBox->echoMode(), QLineEdit::Password);
        window.pharmacyAccessBox->click();
        return true;
    }});
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-1);
    users().editButton->click();
    QVariantMap account = stored("NURSE");
    EXPECT_EQ(account.value("PHARMACYACCESS"), "Y");
    EXPECT_EQ(account.value("UPDATEDBY").toLongLong(), idOf("ADMIN"));
    EXPECT_GE(storedTime(account.value("UPDATEDDATETIME")), start);
    EXPECT_EQ(account.value("CREATEDBY").toInt(), 99);
    EXPECT_EQ(account.value("CREATEDDATETIME"), "2019-01-02 08:00:00.000");
    EXPECT_EQ(account.value("CANCELLED"), "N");
    EXPECT_EQ(account.value("LOGINPASSWORD"), "nurse");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    EXPECT_EQ(listed().at(grid().currentDataRow()), "NURSE") << "the edited account stays current";

    // A double click edits as "&Edit" does; this edit relies on the stamp the first one wrote.
    answer({[](tav::Tf_UserTemp &window) {
        EXPECT_TRUE(window.pharmacyAccessBox->isChecked());
        window.pharmacyAccessBox->click();
        // The box shows the name from its beginning: the user goes to its end to add to it.
        QTest::keyClick(window.nameBox, Qt::Key_End);
        QTest::keyClicks(window.nameBox, " II");
        return true;
    }});
    const int row = listed().indexOf("NURSE");
    emit grid().doubleClicked(grid().model()->index(row, 1));
    EXPECT_EQ(showings, 1);
    account = stored("NURSE");
    EXPECT_EQ(account.value("PHARMACYACCESS"), "N");
    EXPECT_EQ(account.value("NAME"), "ALCANTARA, JOY M., RN II");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
}

TEST_F(UserAccounts, ClosingTheCredentialsWindowDiscardsWhatWasTyped)
{
    openList();
    const auto typeAndClose = [](tav::Tf_UserTemp &window) {
        QTest::keyClicks(window.loginNameBox, "X");
        QTest::keyClicks(window.nameBox, "CHANGED");
        window.postRecordBox->click();
        return false;
    };
    answer({typeAndClose});
    users().addButton->click();
    selectInList("NURSE");
    // The first answer was used up by the add. Without a new one this showing would be closed with
    // nothing typed and the test would prove nothing about edits.
    answer({typeAndClose});
    users().editButton->click();

    EXPECT_EQ(accountCount(), 2);
    EXPECT_EQ(stored("NURSE").value("NAME"), "ALCANTARA, JOY M., RN");
    EXPECT_EQ(stored("NURSE").value("UNPOSTTAV"), "N");
    EXPECT_FALSE(list().hasPendingUpdates());
    EXPECT_FALSE(list().isEditing());
    EXPECT_EQ(listed(), QStringList({"NURSE", "ADMIN"}));
    EXPECT_EQ(list().text("NAME"), "ALCANTARA, JOY M., RN") << "the row shows what is stored";
}

TEST_F(UserAccounts, AStoreTheServerRefusesKeepsTheAccountAsTyped)
{
    // The trigger makes the database itself fail each insert with the text "disk full", so the
    // error passes through the application's own handling.
    ward.db.direct().run("CREATE TRIGGER refuse BEFORE INSERT ON USERADMIN BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    openList();
    answer({[](tav::Tf_UserTemp &window) {
                QTest::keyClicks(window.loginNameBox, "clerk");
                QTest::keyClicks(window.nameBox, "records clerk");
                return true;
            },
            [this](tav::Tf_UserTemp &window) {
                EXPECT_EQ(window.loginNameBox->text(), "CLERK");
                EXPECT_EQ(window.nameBox->text(), "RECORDS CLERK");
                // The window is open for the second time here. Dropping the trigger before the
                // save lets the same typed account go in on this attempt.
                ward.db.direct().run("DROP TRIGGER refuse");
                return true;
            }});
    users().addButton->click();
    EXPECT_EQ(showings, 2);
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains("disk full"));
    // Exactly one row: the refused attempt left nothing behind and the retry did not store the
    // account twice.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = 'CLERK'").toInt(), 1);
    EXPECT_EQ(stored("CLERK").value("NAME"), "RECORDS CLERK");
    EXPECT_EQ(listed(), QStringList({"NURSE", "CLERK", "ADMIN"}));
}

TEST_F(UserAccounts, ALoginNameOfAnotherAccountIsRefused)
{
    // These rows go in by SQL and so bypass the window's own rules: a cancelled account, a login
    // name in lower case, and two accounts sharing one name.
    ward.addAccount("OLDUSER", "old", "FORMER EMPLOYEE", "N", "N", "N", "Y");
    ward.addAccount("ward1", "w", "LEGACY WARD ACCOUNT");
    ward.addAccount("TWIN", "a", "TWIN ONE");
    ward.addAccount("TWIN", "b", "TWIN TWO");
    openList();
    struct Case {
        const char *what;
        const char *edited;  // empty: a new account
        const char *typed;
    };
    const Case refused[] = {
        {"a new account with an active account's name", "", "nurse"},
        {"a new account with a cancelled account's name", "", "OLDUSER"},
        {"a new account with a legacy name in another case", "", "WARD1"},
        {"an account renamed to another's name", "ADMIN", "NURSE"},
    };
    for (const Case &c : refused) {
        const int before = accountCount();
        ward.dialogs->messages.clear();
        // A null-terminated empty text means a new account; the same test picks the button below.
        if (*c.edited)
            selectInList(c.edited);
        answer({[&c](tav::Tf_UserTemp &window) {
                    // Selecting first makes the typed name replace ADMIN when editing; for a new
                    // account the box is empty and this changes nothing.
                    window.loginNameBox->selectAll();
                    QTest::keyClicks(window.loginNameBox, c.typed);
                    QTest::keyClicks(window.passwordBox, "pw");
                    return true;
                },
                [&c](tav::Tf_UserTemp &window) {
                    EXPECT_EQ(window.loginNameBox->text(), QString(c.typed).toUpper()) << c.what << ": shown again as typed";
                    // Closing ends the exchange. Saving again would be refused again and shown a
                    // third time.
                    return false;
                }});
        (*c.edited ? users().editButton : users().addButton)->click();
        EXPECT_EQ(showings, 2) << c.what;
        EXPECT_EQ(accountCount(), before) << c.what;
        ASSERT_EQ(ward.dialogs->messages.size(), 1) << c.what;
        EXPECT_EQ(ward.dialogs->messages.at(0).kind, "warning");
        EXPECT_EQ(ward.dialogs->messages.at(0).text, tav::LoginNameTakenError(QString(c.typed).toUpper()).message()) << c.what;
        EXPECT_FALSE(list().hasPendingUpdates()) << c.what;
    }
    // Each case also typed the password "pw", so this shows that the refused rename stored no
    // other part of the edit either.
    EXPECT_EQ(stored("ADMIN").value("LOGINPASSWORD"), "admin");

    // Told, the user types another name in the same window and the account is stored once.
    ward.dialogs->messages.clear();
    answer({[](tav::Tf_UserTemp &window) {
                QTest::keyClicks(window.loginNameBox, "NURSE");
                QTest::keyClicks(window.nameBox, "SECOND NURSE");
                return true;
            },
            [](tav::Tf_UserTemp &window) {
                // The refused name is still in the box and must go before the new one is typed, or
                // the two would run together.
                window.loginNameBox->setText(QString());
                QTest::keyClicks(window.loginNameBox, "nurse2");
                return true;
            }});
    users().addButton->click();
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(stored("NURSE2").value("NAME"), "SECOND NURSE");
    EXPECT_EQ(stored("NURSE2").value("CREATEDBY").toLongLong(), idOf("ADMIN"));
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE NAME = 'SECOND NURSE'").toInt(), 1);
    // One warning, from the first attempt; the second name was accepted silently.
    EXPECT_EQ(ward.dialogs->messages.size(), 1);

    // Accounts that already share a login name keep it when one of them is edited.
    selectInList("TWIN");
    answer({[](tav::Tf_UserTemp &window) {
        window.postRecordBox->click();
        return true;
    }});
    ward.dialogs->messages.clear();
    users().editButton->click();
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    // Both rows match the login name, so a count of 1 shows that the edit wrote only the chosen
    // account.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = 'TWIN' AND UNPOSTTAV = 'Y'").toInt(), 1);
}

TEST_F(UserAccounts, AnAccountChangedAtAnotherWorkstationIsNotOverwritten)
{
    struct Case {
        const char *what;
        const char *elsewhere;
        bool stillListed;
    };
    // The first case leaves UPDATEDDATETIME as it was, so the change has to be noticed without
    // that stamp; the second moves it. The last two take the account off the list altogether.
    const Case cases[] = {
        {"its owner changed the password", "UPDATE USERADMIN SET LOGINPASSWORD = 'theirs' WHERE LOGINNAME = 'NURSE'", true},
        {"another administrator renamed it",
         "UPDATE USERADMIN SET NAME = 'JOY ALCANTARA', UPDATEDDATETIME = '2021-05-15 09:00:00.000' WHERE LOGINNAME = 'NURSE'", true},
        {"it was cancelled", "UPDATE USERADMIN SET CANCELLED = 'Y' WHERE LOGINNAME = 'NURSE'", false},
        {"it was deleted", "DELETE FROM USERADMIN WHERE LOGINNAME = 'NURSE'", false},
    };
    openList();
    for (const Case &c : cases) {
        // Earlier cases leave NURSE changed, cancelled or deleted, so each starts from a new row,
        // and search() then reads it into the list.
        ward.db.direct().run("DELETE FROM USERADMIN WHERE LOGINNAME = 'NURSE'");
        ward.addAccount("NURSE", "nurse", "ALCANTARA, JOY M., RN");
        users().search();
        selectInList("NURSE");
        ward.dialogs->messages.clear();
        answer({[this, &c](tav::Tf_UserTemp &window) {
            window.pharmacyAccessBox->click();
            // Runs after the window was filled and before the save, which is the moment at which
            // another workstation's change collides with this one.
            ward.db.direct().run(c.elsewhere);
            return true;
        }});
        users().editButton->click();
        // Unlike a name already taken or a failed store, this refusal does not bring the window
        // back.
        EXPECT_EQ(showings, 1) << c.what;
        ASSERT_EQ(ward.dialogs->messages.size(), 1) << c.what;
        EXPECT_EQ(ward.dialogs->messages.at(0).text, kChangedElsewhere) << c.what;
        // None of the cases sets PHARMACYACCESS or UPDATEDBY, so a match could only come from the
        // edit. UPDATEDDATETIME is left out because the second case sets it itself.
        EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE PHARMACYACCESS = 'Y' OR UPDATEDBY IS NOT NULL").toInt(), 0)
            << c.what << ": nothing of the edit was written";
        EXPECT_FALSE(list().hasPendingUpdates()) << c.what << ": the list shows the accounts as stored";
        EXPECT_EQ(listed().contains("NURSE"), c.stillListed) << c.what;
    }
}

TEST_F(UserAccounts, TheBoxesTakeWhatTheColumnsAndTheCodePageHold)
{
    openList();
    answer({[this](tav::Tf_UserTemp &window) {
        // Eleven letters for ten places: the last is refused, once here and once in the password
        // box, hence two refusals for length 10 below.
        QTest::keyClicks(window.loginNameBox, "abcdefghijk");
        EXPECT_EQ(window.loginNameBox->text(), "ABCDEFGHIJ");
        QTest::keyClicks(window.passwordBox, "abcdefghijk");
        EXPECT_EQ(window.passwordBox->text(), "abcdefghij");
        // insert() hands over the text in one piece, and one unacceptable character refuses all of
        // it: not even "REYES " remains.
        window.nameBox->insert(QStringLiteral("REYES \U0001F600"));
        EXPECT_TRUE(window.nameBox->text().isEmpty()) << "an emoji is refused";
        // Emptied first, so that an empty box after the insert proves the refusal.
        window.passwordBox->clear();
        window.passwordBox->insert(QStringLiteral("pw\u20B1"));
        EXPECT_TRUE(window.passwordBox->text().isEmpty()) << "so is the peso sign";
        window.passwordBox->insert("pw");
        QTest::keyClicks(window.nameBox, QString(61, QLatin1Char('n')));
        EXPECT_EQ(window.nameBox->text(), QString(60, QLatin1Char('N')));

        const QStringList texts = ward.dialogs->texts();
        EXPECT_EQ(texts.count(tav::lengthRefusal(10)), 2);
        EXPECT_EQ(texts.count(tav::lengthRefusal(60)), 1);
        EXPECT_TRUE(texts.contains(tav::codePageRefusal(QStringLiteral("\U0001F600"), false)));
        EXPECT_TRUE(texts.contains(tav::codePageRefusal(QStringLiteral("\u20B1"), true))) << "the password is never shown";

        // The eye shows the password in plain letters and masks it again.
        EXPECT_EQ(window.passwordBox->echoMode(), QLineEdit::Password);
        window.showPasswordButton->click();
        EXPECT_EQ(window.passwordBox->echoMode(), QLineEdit::Normal);
        window.showPasswordButton->click();
        EXPECT_EQ(window.passwordBox->echoMode(), QLineEdit::Password);
        // This third click leaves the password readable when the window is saved, so that the next
        // showing has something to mask again.
        window.showPasswordButton->click();
        return true;
    }});
    users().addButton->click();
    const QVariantMap account = stored("ABCDEFGHIJ");
    EXPECT_EQ(account.value("LOGINPASSWORD"), "pw");
    EXPECT_EQ(account.value("NAME"), QString(60, QLatin1Char('N')));

    // The next showing masks the password again.
    answer({[](tav::Tf_UserTemp &window) {
        EXPECT_EQ(window.passwordBox->echoMode(), QLineEdit::Password);
        return false;
    }});
    // No selection is needed: the account just added is the current one.
    users().editButton->click();
    EXPECT_EQ(showings, 1);
}

TEST_F(UserAccounts, APasswordEndingInABlankIsRefusedAndTheWindowStaysOpen)
{
    ward.addAccount("CLERK", "clerk", "ZAMORA, LITO");
    openList();
    struct Case {
        const char *what;
        const char *edited;  // empty: a new account
        QString typed;
    };
    const Case cases[] = {
        {"a new account's password with a blank at the end", "", "pw "},
        {"a new account's password of only blanks", "", "   "},
        {"an edited account's password with a blank at the end", "CLERK", "clerk "},
    };
    for (const Case &c : cases) {
        const int before = accountCount();
        ward.dialogs->messages.clear();
        if (*c.edited)
            selectInList(c.edited);
        answer({[&c](tav::Tf_UserTemp &window) {
            if (!*c.edited)
                QTest::keyClicks(window.loginNameBox, "newclerk");
            window.passwordBox->clear();
            QTest::keyClicks(window.passwordBox, c.typed);
            window.setResult(QDialog::Rejected);
            window.saveButton->click();
            EXPECT_NE(window.result(), QDialog::Accepted) << c.what << ": the window stays open";
            EXPECT_EQ(window.passwordBox->text(), c.typed) << c.what << ": as typed";
            return false;
        }});
        (*c.edited ? users().editButton : users().addButton)->click();
        EXPECT_EQ(ward.dialogs->texts(), QStringList{tav::kPasswordEndsInBlank}) << c.what;
        EXPECT_EQ(ward.dialogs->messages.value(0).kind, "warning") << c.what;
        EXPECT_EQ(accountCount(), before) << c.what << ": nothing stored";
        EXPECT_EQ(stored("CLERK").value("LOGINPASSWORD"), "clerk") << c.what;
        EXPECT_FALSE(list().hasPendingUpdates()) << c.what;
    }

    // Told, the user types the password again in the same window and the account is stored.
    ward.dialogs->messages.clear();
    answer({[](tav::Tf_UserTemp &window) {
        QTest::keyClicks(window.loginNameBox, "newclerk");
        QTest::keyClicks(window.passwordBox, "a b ");
        window.saveButton->click();
        window.passwordBox->backspace();
        return true;
    }});
    users().addButton->click();
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(ward.dialogs->texts(), QStringList{tav::kPasswordEndsInBlank});
    EXPECT_EQ(stored("NEWCLERK").value("LOGINPASSWORD"), "a b");
}

TEST_F(UserAccounts, TheSearchNarrowsTheListOnEnterOnAPauseAndAfterASave)
{
    ward.addAccount("DRSANTOS", "s", "SANTOS, JOSE RIZALINO M., MD");
    ward.addAccount("SANCHEZ", "s", "SANCHEZ, FORMER", "N", "N", "N", "Y");
    ward.addAccount("ONEIL", "o", "O'NEIL, RUTH");
    ward.addAccount("PCT", "p", "100% CARE");
    openList();
    // The two accounts from the start and three of the four added; SANCHEZ is cancelled.
    ASSERT_EQ(listed().size(), 5);
    tav::SearchBox &search = *users().searchBox;

    // Typing waits for a pause, then searches.
    QTest::keyClicks(&search, "san");
    EXPECT_EQ(search.text(), "SAN");
    EXPECT_TRUE(users().searchTimer.isActive());
    EXPECT_EQ(listed().size(), 5) << "not at each key";
    // Runs the event loop so that the timer can fire, for five seconds at the longest.
    EXPECT_TRUE(QTest::qWaitFor([this] { return listed().size() == 1; }, 5000));
    EXPECT_EQ(listed(), QStringList({"DRSANTOS"})) << "active accounts only";

    // Enter searches at once; a quote is a letter like any other, a % keeps its meaning.
    search.setText("O'");
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList({"ONEIL"}));
    // The % stands for any run of characters, so "S%R" finds SANTOS, JOSE RIZALINO.
    search.setText("S%R");
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList({"DRSANTOS", "ADMIN"}));
    EXPECT_FALSE(users().searchTimer.isActive());

    // After a saved edit with SAN in the box, only the active accounts whose name holds SAN. A
    // search typed just before never reads the list again under the open window.
    search.clear();
    // Leaves a search waiting on the timer when Edit is clicked; the answer then checks that the
    // timer was stopped before the window opened.
    QTest::keyClicks(&search, "SAN");
    answer({[this](tav::Tf_UserTemp &window) {
        EXPECT_FALSE(users().searchTimer.isActive());
        window.postRecordBox->click();
        return true;
    }});
    users().editButton->click();
    EXPECT_EQ(listed(), QStringList({"DRSANTOS"}));
    EXPECT_EQ(stored("DRSANTOS").value("UNPOSTTAV"), "Y");

    // Opening the list again shows every active account, the search box empty.
    openList();
    EXPECT_TRUE(search.text().isEmpty());
    EXPECT_EQ(listed().size(), 5);
}

TEST_F(UserAccounts, OnlyAnAdministratorListsAddsOrEdits)
{
    openList();
    ASSERT_TRUE(users().isVisible());
    // Logged off and in again as a nurse: the menu item is off, the open list closes, and its
    // commands refuse.
    ward.answerLogin("NURSE", "nurse");
    ward.workspace->f_Main().actLogOff->trigger();
    EXPECT_FALSE(ward.workspace->f_Main().actUsers->isEnabled());
    EXPECT_FALSE(users().isVisible());
    ward.dialogs->messages.clear();
    answer({[](tav::Tf_UserTemp &window) {
        window.postRecordBox->click();
        return true;
    }});
    const int before = accountCount();
    // Called directly, since the disabled menu item and the closed list would otherwise keep the
    // commands from being reached at all.
    users().UsersExecute();
    users().AddExecute();
    // Gives the edit an account to work on, so that its refusal comes from the missing rights and
    // not from an empty selection.
    selectInList("NURSE");
    users().EditExecute();
    EXPECT_FALSE(users().isVisible());
    EXPECT_EQ(showings, 0);
    EXPECT_EQ(accountCount(), before);
    // NURSE starts with N, so an edit that went through would raise this to 2.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE UNPOSTTAV = 'Y'").toInt(), 1);
    // One refusal for each of the three commands, and no other message.
    EXPECT_EQ(ward.dialogs->texts(), QStringList(3, tav::kNotAnAdministrator));
}

}  // namespace

namespace {

// The width a column needs for the text on one line, or its caption, whichever is wider.
int neededWidth(const tav::DataGrid &grid, const QString &text, const QString &caption)
{
    const int cellPadding = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    const int headerMargin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader());
    return std::max(int(std::ceil(QFontMetricsF(grid.font()).horizontalAdvance(text))) + cellPadding,
                    int(std::ceil(QFontMetricsF(grid.horizontalHeader()->font()).horizontalAdvance(caption))) + 2 * headerMargin);
}

}  // namespace

TEST_F(UserAccounts, AccountsThatCannotBeReadAreReportedAndTheListWorksOnceTheyCanBe)
{
    ward.addAccount("DRCRUZ", "cruz", "CRUZ, ANA, MD");
    const auto expectOneError = [this] {
        ASSERT_EQ(ward.dialogs->messages.size(), 1) << ward.dialogs->texts().join('|').toStdString();
        EXPECT_EQ(ward.dialogs->messages.at(0).kind, "error");
        EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains("no such table", Qt::CaseInsensitive))
            << ward.dialogs->messages.at(0).text.toStdString();
        ward.dialogs->messages.clear();
    };
    openList();
    ASSERT_TRUE(listed().contains("DRCRUZ"));
    ward.db.direct().run("ALTER TABLE USERADMIN RENAME TO USERADMIN_AWAY");

    QTest::keyClick(&control<QLineEdit>(users(), "cxButtonEdit1"), Qt::Key_Return);
    expectOneError();
    EXPECT_TRUE(users().isVisible());
    users().close();
    openList();
    expectOneError();
    EXPECT_FALSE(users().isVisible()) << "the list is not shown without its accounts";

    ward.db.direct().run("ALTER TABLE USERADMIN_AWAY RENAME TO USERADMIN");
    openList();
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_TRUE(users().isVisible());
    EXPECT_TRUE(listed().contains("DRCRUZ"));
}

TEST_F(UserAccounts, TheLoginNameShowsWholeAtTheWindowsSizes)
{
    // The widest login name the column takes: ten wide letters.
    ward.addAccount("WWWWWWWWWW", "wide", "DELA CRUZ-SANTIAGO, MARIA CONCEPCION BERNADETTE, MD");
    openList();
    const int login = grid().dataModel().columnOf("LOGINNAME");
    for (const int width : {660, 1024, 1366}) {
        users().resize(width, 440);
        QApplication::processEvents();
        EXPECT_GE(grid().columnWidth(login), neededWidth(grid(), "WWWWWWWWWW", "USER NAME")) << width;
    }
}
