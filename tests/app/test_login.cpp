/*
 * Drives login, log off, exit and password change through the real windows and checks what reaches
 * the session, the main window and the USERADMIN table. A Ward supplies the database, the
 * workspace and dialogs that record messages and give prepared answers instead of waiting for a
 * user. A test starts the workspace, often clears the messages recorded so far, acts on a window
 * and then compares messages, session and stored rows. Several suites repeat the checks on a table
 * whose text comparison ignores case or trailing blanks, where names and passwords must still
 * match exactly.
 */
#include "admission/admissiondata.h"
#include "app/login.h"
#include "data/schema.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "users/useraccounts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::control;

using tav::test::Ward;

// The same text for a wrong name, a wrong password and a cancelled account, so the message does
// not tell which of them it was.
const QString kLoginFailed = QStringLiteral("Please try again. User Name and Password are case sensitive.");

TEST(Login, FlagsAreGrantedOnlyByExactlyY)
{
    EXPECT_TRUE(tav::isGranted(QStringLiteral("Y")));
    // A null flag and an empty one count as not granted, and so does a longer text that merely
    // begins with Y.
    for (const QVariant &flag : {QVariant(QStringLiteral("y")), QVariant(QStringLiteral(" ")), QVariant(QStringLiteral("")), QVariant(),
                                 QVariant(QStringLiteral("N")), QVariant(QStringLiteral("YES"))})
        EXPECT_FALSE(tav::isGranted(flag)) << flag.toString().toStdString();
}

// One pair of typed texts and whether it should open an account.
struct CredentialCase {
    const char *what;
    QString login;
    QString password;
    bool accepted;
};

void PrintTo(const CredentialCase &c, std::ostream *os)
{
    *os << c.what;
}

class CheckLogin : public ::testing::TestWithParam<CredentialCase> {};

TEST_P(CheckLogin, MatchesTheTypedTextsExactly)
{
    const CredentialCase &c = GetParam();
    Ward ward;
    ward.addAccount("O'NEIL", "it's", "O'NEIL, RUTH");
    // The four flags are unpost, administrator, pharmacy and cancelled, in this order. The last
    // one alone has to keep this account out, since its name and password are typed correctly.
    ward.addAccount("OLDUSER", "old", "FORMER EMPLOYEE", "Y", "Y", "Y", "Y");
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    // startUp has already logged in an administrator. Clearing the messages here leaves just those
    // of the checkLogin call below to be counted.
    ward.dialogs->messages.clear();
    tav::Tf_Login &login = ward.workspace->f_Login();
    EXPECT_EQ(login.checkLogin(c.login, c.password), c.accepted) << c.what;
    if (c.accepted) {
        EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    } else {
        ASSERT_EQ(ward.dialogs->messages.size(), 1);
        EXPECT_EQ(ward.dialogs->messages.at(0).text, kLoginFailed);
        EXPECT_EQ(ward.workspace->dm_1().session().username, "SYSTEM ADMINISTRATOR") << "the earlier session stays";
    }
}

// Pasted between quotes into an SQL statement, the text ' OR '1'='1 would turn the condition into
// one that is true for each row. Taken as plain text it is a name that no account has, so it is
// refused, while the apostrophes in O'NEIL and it's match as ordinary characters.
INSTANTIATE_TEST_SUITE_P(Credentials, CheckLogin,
                         ::testing::Values(CredentialCase{"right name and password", "NURSE", "nurse", true},
                                           CredentialCase{"wrong password", "NURSE", "nurse1", false},
                                           CredentialCase{"name in another case", "nurse", "nurse", false},
                                           CredentialCase{"password in another case", "NURSE", "NURSE", false},
                                           CredentialCase{"a blank after the name", "NURSE ", "nurse", false},
                                           CredentialCase{"cancelled account", "OLDUSER", "old", false},
                                           CredentialCase{"quotes in name and password", "O'NEIL", "it's", true},
                                           CredentialCase{"a quote that would end the literal", "' OR '1'='1", "' OR '1'='1", false},
                                           CredentialCase{"both empty", "", "", false}));

// Builds USERADMIN again, its accounts kept, with its text columns compared under an SQLite
// collation: NOCASE compares without regard to case and RTRIM ignores trailing blanks, the two
// things SQL Server's default collations do.
void compareAccountsAs(tav::test::TestDatabase &db, const QString &collation)
{
    const tav::Table &table = *tav::Schema::instance().table("USERADMIN");
    QString create = table.createStatement(tav::Dialect::Sqlite);
    for (const tav::Column &column : table.columns) {
        if (column.isText()) {
            // The leading line break and two blanks tie the match to the start of a column's line,
            // so that NAME is not found inside LOGINNAME. This depends on the layout that
            // createStatement writes: if that changes, the replacement finds nothing and the table
            // silently keeps its usual comparison.
            const QString definition = "\n  " + column.name + ' ' + column.sqlType(tav::Dialect::Sqlite);
            create.replace(definition, definition + " COLLATE " + collation);
        }
    }
    tav::Database &direct = db.direct();
    // SQLite shows a temporary table just to the connection that created it, so these statements
    // have to run through the same one. Copying with SELECT * relies on the new table having its
    // columns in the same order as the old one.
    direct.run("CREATE TEMP TABLE ACCOUNTS_AS_BUILT AS SELECT * FROM USERADMIN");
    direct.run("DROP TABLE USERADMIN");
    direct.run(create);
    // Dropping the table dropped its indexes too. They are built again on the new columns and so
    // take over the new collation.
    for (const QString &index : table.indexStatements(tav::Dialect::Sqlite))
        direct.run(index);
    direct.run("INSERT INTO USERADMIN SELECT * FROM ACCOUNTS_AS_BUILT");
    direct.run("DROP TABLE ACCOUNTS_AS_BUILT");
}

// Two accounts whose login names differ only in case, as a case-sensitive database may hold
// them; the lower-case one sorts first by name.
void addCaseTwins(Ward &ward)
{
    // The passwords differ only in case as well. Under NOCASE the credentials of either twin
    // therefore match both rows, and an exact comparison has to pick the right one.
    ward.addAccount("wardnurse", "ward", "ABAD, LINA");
    ward.addAccount("WARDNURSE", "WARD", "ZAMORA, RENE");
}

// One attempt on a table with the given collation. The expected result is the account's name
// rather than yes or no, because with the twins a login could succeed and still open the wrong
// account.
struct CaseBlindCase {
    const char *what;
    const char *collation;
    QString login;
    QString password;
    QString account;  // the name of the account logged in; empty: refused
};

void PrintTo(const CaseBlindCase &c, std::ostream *os)
{
    *os << c.what;
}

class CaseBlindLogin : public ::testing::TestWithParam<CaseBlindCase> {};

TEST_P(CaseBlindLogin, OpensAnAccountOnlyWithItsOwnNameAndPasswordAsStored)
{
    const CaseBlindCase &c = GetParam();
    Ward ward;
    ward.addAccount("SANTOS", "santos", "SANTOS, ANA");
    addCaseTwins(ward);
    compareAccountsAs(ward.db, c.collation);
    const QVariantMap typed = {{":l", c.login}, {":p", c.password}};
    // Checks the setup itself: under the table's collation even the credentials to be refused must
    // find a row. If the collation had not been applied, the refusals below would come from the
    // database and prove nothing about the login.
    EXPECT_GE(ward.db.scalar("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = :l AND LOGINPASSWORD = :p", typed).toInt(), 1)
        << c.what << ": the database's own comparison would take these credentials";
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    ward.dialogs->messages.clear();
    const bool accepted = ward.workspace->f_Login().checkLogin(c.login, c.password);
    EXPECT_EQ(accepted, !c.account.isEmpty()) << c.what;
    // After a refusal the session still belongs to the administrator whom startUp logged in.
    EXPECT_EQ(ward.workspace->dm_1().session().username, accepted ? c.account : "SYSTEM ADMINISTRATOR") << c.what;
    if (!accepted) {
        EXPECT_EQ(ward.dialogs->texts(), QStringList{kLoginFailed}) << c.what;
    }
}

// With wardnurse and WARD the database finds both twins, yet one row has another password and the
// other row another name, so the login is refused. WARDNURSE with WARD belongs to the twin that
// sorts second by name, so a login that looked at just the first row in that order would fail
// here.
INSTANTIATE_TEST_SUITE_P(
    LoginOnACaseBlindServer, CaseBlindLogin,
    ::testing::Values(CaseBlindCase{"the password as stored", "NOCASE", "SANTOS", "santos", "SANTOS, ANA"},
                      CaseBlindCase{"the password in capitals", "NOCASE", "SANTOS", "SANTOS", ""},
                      CaseBlindCase{"the password capitalised", "NOCASE", "SANTOS", "Santos", ""},
                      CaseBlindCase{"the login name in another case", "NOCASE", "santos", "santos", ""},
                      CaseBlindCase{"the lower-case twin", "NOCASE", "wardnurse", "ward", "ABAD, LINA"},
                      CaseBlindCase{"the upper-case twin", "NOCASE", "WARDNURSE", "WARD", "ZAMORA, RENE"},
                      CaseBlindCase{"one twin's name with the other's password", "NOCASE", "wardnurse", "WARD", ""},
                      CaseBlindCase{"the other twin's name with the first one's password", "NOCASE", "WARDNURSE", "ward", ""},
                      CaseBlindCase{"the password as stored, blanks ignored", "RTRIM", "SANTOS", "santos", "SANTOS, ANA"},
                      CaseBlindCase{"a blank after the password", "RTRIM", "SANTOS", "santos ", ""},
                      CaseBlindCase{"a blank after the login name", "RTRIM", "SANTOS ", "santos", ""}));

// The flags are QVariants so that a case can store NULL as well as a text.
struct FlagCase {
    const char *what;
    QVariant unpost;
    QVariant administrator;
    QVariant pharmacy;
};

void PrintTo(const FlagCase &c, std::ostream *os)
{
    *os << c.what;
}

class SessionFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(SessionFlags, FollowTheAccount)
{
    const FlagCase &c = GetParam();
    Ward ward;
    ward.addAccount("CLERK", "clerk", "RECORDS CLERK", c.unpost, c.administrator, c.pharmacy);
    ASSERT_EQ(ward.startUp("CLERK", "clerk"), tav::Workspace::StartUp::Ready);
    tav::Workspace &workspace = *ward.workspace;
    // Works out the expected value without calling tav::isGranted, so a mistake there cannot hide
    // itself by changing both sides of the comparison.
    const auto granted = [](const QVariant &flag) {
        return flag.toString() == "Y";
    };
    // The unpost flag shows in two places, the session and the action in the main window. The
    // administrator flag opens the user list, and the pharmacy flag is kept in the session.
    EXPECT_EQ(workspace.dm_1().session().postCF4, granted(c.unpost)) << c.what;
    EXPECT_EQ(workspace.f_Main().Unpost->isEnabled(), granted(c.unpost)) << c.what;
    EXPECT_EQ(workspace.f_Main().actUsers->isEnabled(), granted(c.administrator)) << c.what;
    EXPECT_EQ(workspace.dm_1().session().pharmacyLoc, granted(c.pharmacy)) << c.what;
}

// In the rows with a single Y the flags differ from one another, so reading one column in place of
// another would show up.
INSTANTIATE_TEST_SUITE_P(Flags, SessionFlags,
                         ::testing::Values(FlagCase{"all Y", "Y", "Y", "Y"}, FlagCase{"lower case y", "y", "y", "y"},
                                           FlagCase{"blank", " ", " ", " "}, FlagCase{"null", QVariant(), QVariant(), QVariant()},
                                           FlagCase{"only unpost", "Y", "N", "N"}, FlagCase{"only pharmacy", "N", "N", "Y"}));

TEST(Login, ASuccessfulLoginStartsTheSession)
{
    Ward ward;
    ASSERT_EQ(ward.startUp("NURSE", "nurse"), tav::Workspace::StartUp::Ready);
    tav::Workspace &workspace = *ward.workspace;
    // The ID is read back from the table because the database, not the test, decides which number
    // the account has.
    const qint64 nurseId = ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = 'NURSE'").toLongLong();
    EXPECT_EQ(workspace.dm_1().session().userid, nurseId);
    EXPECT_EQ(workspace.dm_1().session().username, "ALCANTARA, JOY M., RN");
    EXPECT_EQ(tav::test::control<QLabel>(workspace.f_Main(), "userLabel").text(), "User : ALCANTARA, JOY M., RN");
    // A login leaves one row here, of type D and with the user's ID. The failed attempt further
    // down must neither add a row nor remove this one.
    tav::MemTable &session = workspace.listData().tb_TempID;
    ASSERT_EQ(session.recordCount(), 1);
    EXPECT_EQ(session.text("TYPE"), "D");
    EXPECT_EQ(session.field("ID").toLongLong(), nurseId);

    // A failed attempt afterwards keeps the session but always clears the pharmacy flag.
    workspace.dm_1().session().pharmacyLoc = true;
    // The flag was set by hand just before, so finding it false afterwards shows that the attempt
    // itself cleared it.
    EXPECT_FALSE(workspace.f_Login().checkLogin("NURSE", "wrong"));
    EXPECT_FALSE(workspace.dm_1().session().pharmacyLoc);
    EXPECT_EQ(workspace.dm_1().session().userid, nurseId);
    EXPECT_EQ(session.recordCount(), 1);
}

TEST(LoginWindow, KeysMoveThroughTheBoxesAndLogIn)
{
    Ward ward;
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    tav::Tf_Login &login = ward.workspace->f_Login();
    login.show();
    // Qt gives the keyboard focus to a widget only in the active window. Without this call the
    // hasFocus check below could fail although the focus had moved correctly.
    QApplication::setActiveWindow(&login);
    EXPECT_TRUE(control<QLineEdit>(login, "edit_username").text().isEmpty()) << "showing the window empties the boxes";
    EXPECT_TRUE(control<QLineEdit>(login, "edit_password").text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(login, "edit_password").echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLabel>(login, "Label4").text(), "Press [F3] to change your current password.");
    EXPECT_EQ(control<QLabel>(login, "Label3").text(), "Tavelin CF4 Template v1.0.1");
    EXPECT_EQ(control<QPushButton>(login, "cxButtonSave").text(), "&Login");

    // Typed key by key, because the limit is to be seen at work on input: of these 18 letters the
    // first ten stay.
    QTest::keyClicks(&control<QLineEdit>(login, "edit_username"), "NURSEWITHALONGNAME");
    EXPECT_EQ(control<QLineEdit>(login, "edit_username").text(), "NURSEWITHA") << "ten characters at most";
    control<QLineEdit>(login, "edit_username").setText("NURSE");
    control<QLineEdit>(login, "edit_username").setFocus();
    // A QDialog normally hands Enter to its default button, so the test also checks that the
    // window is still open after the focus has moved.
    QTest::keyClick(&control<QLineEdit>(login, "edit_username"), Qt::Key_Return);
    EXPECT_TRUE(control<QLineEdit>(login, "edit_password").hasFocus()) << "Enter in the user name moves on";
    EXPECT_TRUE(login.isVisible()) << "and does not log in yet";
    QTest::keyClicks(&control<QLineEdit>(login, "edit_password"), "nurse");
    QTest::keyClick(&control<QLineEdit>(login, "edit_password"), Qt::Key_Return);
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(tav::test::control<QLabel>(ward.workspace->f_Main(), "userLabel").text(), "User : ALCANTARA, JOY M., RN");
}

// Closing the window counts as one more attempt to log in, not as a plain cancel. The result
// therefore depends on what stands in the boxes at that moment.
TEST(LoginWindow, ClosingItChecksTheTypedCredentialsOnceMore)
{
    Ward ward;
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    tav::Tf_Login &login = ward.workspace->f_Login();
    login.show();
    control<QLineEdit>(login, "edit_username").setText("NURSE");
    control<QLineEdit>(login, "edit_password").setText("nurse");
    login.close();
    EXPECT_EQ(login.result(), QDialog::Accepted) << "valid credentials log in when the window is closed";
    EXPECT_EQ(ward.workspace->dm_1().session().username, "ALCANTARA, JOY M., RN");

    // Showing the window again empties the boxes. Closing it now checks two empty texts, which
    // gives the usual message and a rejected dialog.
    login.show();
    ward.dialogs->messages.clear();
    login.close();
    EXPECT_EQ(login.result(), QDialog::Rejected);
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).text, kLoginFailed);
}

TEST(LoginWindow, AccountsThatCannotBeReadAreReportedAndTheWindowStaysOpenWithWhatWasTyped)
{
    Ward ward;
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    tav::Tf_Login &login = ward.workspace->f_Login();
    login.show();
    QApplication::setActiveWindow(&login);
    control<QLineEdit>(login, "edit_username").setText("NURSE");
    control<QLineEdit>(login, "edit_password").setText("nurse");
    // Renaming the table makes reading the accounts fail while the connection stays open. It keeps
    // the rows, so renaming it back later restores everything.
    ward.db.direct().run("ALTER TABLE USERADMIN RENAME TO USERADMIN_AWAY");
    ward.dialogs->messages.clear();

    // The Login button, Enter in the password box, and closing the window each check the accounts.
    control<QPushButton>(login, "cxButtonSave").click();
    control<QLineEdit>(login, "edit_password").setFocus();
    QTest::keyClick(&control<QLineEdit>(login, "edit_password"), Qt::Key_Return);
    login.close();
    // One message for each of the three ways. A count of three also shows that closing the window
    // does not report the same failure twice.
    ASSERT_EQ(ward.dialogs->messages.size(), 3) << ward.dialogs->texts().join('|').toStdString();
    for (const auto &message : ward.dialogs->messages) {
        EXPECT_EQ(message.kind, "error");
        EXPECT_TRUE(message.text.contains("USERADMIN", Qt::CaseInsensitive)) << message.text.toStdString();
    }
    // A wrong password lets the window close as rejected, but here the credentials could not be
    // checked at all. The window therefore refuses to close and keeps both texts.
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(control<QLineEdit>(login, "edit_username").text(), "NURSE");
    EXPECT_EQ(control<QLineEdit>(login, "edit_password").text(), "nurse");
    EXPECT_FALSE(ward.workspace->programEnded());

    ward.db.direct().run("ALTER TABLE USERADMIN_AWAY RENAME TO USERADMIN");
    // Nothing is typed again: the texts kept from before the failure are enough once the table is
    // back.
    control<QPushButton>(login, "cxButtonSave").click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(tav::test::control<QLabel>(ward.workspace->f_Main(), "userLabel").text(), "User : ALCANTARA, JOY M., RN");
}

TEST(LogOff, ShowsTheLoginAgainAndKeepsTheList)
{
    Ward ward;
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", QDateTime(QDate(2021, 5, 2), QTime(8, 0))});
    ASSERT_EQ(ward.startUp("ADMIN", "admin"), tav::Workspace::StartUp::Ready);
    tav::Tf_Main &main = ward.workspace->f_Main();
    EXPECT_TRUE(main.actUsers->isEnabled());
    // Removes the records behind the list. A new search would now find nothing, so the one row
    // still counted below proves that logging off and on did not search again.
    ward.db.direct().run("DELETE FROM HIS_HOSPITALRECORD");

    // Prepares the credentials for the login window that the log off is about to open, so it has
    // to come before the trigger.
    ward.answerLogin("NURSE", "nurse");
    main.actLogOff->trigger();
    EXPECT_FALSE(ward.workspace->programEnded());
    EXPECT_FALSE(main.actUsers->isEnabled());
    EXPECT_FALSE(main.Unpost->isEnabled());
    EXPECT_EQ(tav::test::control<QLabel>(main, "userLabel").text(), "User : ALCANTARA, JOY M., RN");
    EXPECT_EQ(tav::test::control<tav::DataGrid>(main, "cxGrid1").model()->rowCount(), 1) << "the list keeps its rows until the next search";

    // If the login after a log off fails, the program ends instead of going on without a user.
    ward.answerLogin("NURSE", "not the password");
    main.actLogOff->trigger();
    EXPECT_TRUE(ward.workspace->programEnded());
}

TEST(ExitApplication, AsksFirst)
{
    Ward ward;
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    tav::Tf_Main &main = ward.workspace->f_Main();
    // The prepared answer to the next question; false stands for No, which must leave the program
    // running.
    ward.dialogs->answers = {false};
    main.actExit->trigger();
    EXPECT_FALSE(ward.workspace->programEnded());
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "confirm");
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "Do you want to exit application?");
    ward.dialogs->answers = {true};
    main.actExit->trigger();
    EXPECT_TRUE(ward.workspace->programEnded());
}

// Gives each test a fresh Ward with a cancelled account and a started workspace. The helpers go
// through the login window as a user would, but read the result from the database, so a window
// that merely claims success is noticed.
class PasswordChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ward.addAccount("OLDUSER", "old", "FORMER EMPLOYEE", "N", "N", "N", "Y");
        // If this fails, GoogleTest skips the test body, so no test runs on a workspace that did
        // not start.
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ward.dialogs->messages.clear();
    }
    // F3 in the login window with these credentials; the change window is answered by `answer`.
    void pressF3(const QString &login, const QString &password, std::function<int(tav::Tf_ChangePassword &)> answer)
    {
        tav::Tf_Login &window = ward.workspace->f_Login();
        control<QLineEdit>(window, "edit_username").setText(login);
        control<QLineEdit>(window, "edit_password").setText(password);
        // The cast is unchecked, so this holds only while the change window is the one that F3
        // opens. The handler stays set after the key press; a lambda that refers to a test's local
        // variables must not be called once these are gone.
        ward.dialogs->modalHandler = [answer](QDialog &dialog) {
            return answer(static_cast<tav::Tf_ChangePassword &>(dialog));
        };
        QTest::keyClick(&control<QLineEdit>(window, "edit_password"), Qt::Key_F3);
    }
    QString storedPassword(const QString &login)
    {
        return ward.db.scalar("SELECT LOGINPASSWORD FROM USERADMIN WHERE LOGINNAME = :l", {{":l", login}}).toString();
    }

    Ward ward;
};

TEST_F(PasswordChange, ACancelledAccountCanStillChangeItsPassword)
{
    bool shown = false;
    // The F3 check takes a cancelled account, unlike checkLogin, which still refuses it at the end
    // of this test.
    pressF3("OLDUSER", "old", [&shown](tav::Tf_ChangePassword &change) {
        shown = true;
        EXPECT_EQ(change.windowTitle(), "Change your password");
        EXPECT_TRUE(control<QLineEdit>(change, "cxTextEdit1").text().isEmpty());
        EXPECT_FALSE(control<QPushButton>(change, "cxButton1").isEnabled());
        control<QLineEdit>(change, "cxTextEdit1").setText("new'pw");
        control<QLineEdit>(change, "cxTextEdit2").setText("new'pw");
        EXPECT_TRUE(control<QPushButton>(change, "cxButton1").isEnabled());
        control<QPushButton>(change, "cxButton1").click();
        return change.result();
    });
    // The expectations inside the lambda run only if the window opens. Without this line a window
    // that stayed away would go unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(storedPassword("OLDUSER"), "new'pw");
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "You have successfully changed your password.");
    EXPECT_TRUE(ward.workspace->f_Login().checkLogin("OLDUSER", "new'pw") == false) << "a cancelled account still cannot log in";
}

TEST_F(PasswordChange, AskedWhileTheEditorIsOpenLeavesTheEditorsAccountListAsItWas)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", QDateTime(QDate(2021, 5, 2), QTime(8, 0))});
    ward.workspace->f_Main().search(QString());
    ASSERT_TRUE(ward.openInEditor(1));
    // Kept as a reference so that the checks after F3 look at the very list the editor uses, not
    // at a new one. Looking for ADMIN at the end shows that the list was not narrowed down to the
    // account being changed.
    const tav::Query &editorsAccounts = tav::AdmissionData(ward.workspace->dm_1()).qry_User;
    const int listed = editorsAccounts.recordCount();
    ASSERT_GE(listed, 1);

    pressF3("OLDUSER", "old", [](tav::Tf_ChangePassword &) { return int(QDialog::Rejected); });

    EXPECT_TRUE(editorsAccounts.isOpen());
    EXPECT_EQ(editorsAccounts.recordCount(), listed) << "the login reads the account to change in a list of its own";
    EXPECT_GE(editorsAccounts.find("LOGINNAME", "ADMIN"), 0);
}

TEST_F(PasswordChange, WrongCredentialsChangeNothing)
{
    bool shown = false;
    pressF3("NURSE", "wrong", [&shown](tav::Tf_ChangePassword &) {
        shown = true;
        // Answers with Accepted on purpose: if the window did open despite the wrong password, the
        // test would not hide it behind a cancel.
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(shown);
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "User and password not valid.");
    EXPECT_EQ(storedPassword("NURSE"), "nurse");
}

TEST_F(PasswordChange, ClosingTheWindowChangesNothing)
{
    pressF3("NURSE", "nurse", [](tav::Tf_ChangePassword &change) {
        // Both boxes hold the same text, so saving would be possible. Only the reject keeps it
        // from happening.
        control<QLineEdit>(change, "cxTextEdit1").setText("abc");
        control<QLineEdit>(change, "cxTextEdit2").setText("abc");
        change.reject();
        return change.result();
    });
    EXPECT_EQ(storedPassword("NURSE"), "nurse");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
}

TEST_F(PasswordChange, TheButtonWaitsForTwoEqualTextsAndAMismatchIsSaid)
{
    tav::Tf_ChangePassword &change = ward.workspace->f_ChangePassword();
    auto &newPassword = control<QLineEdit>(change, "cxTextEdit1");
    auto &confirmPassword = control<QLineEdit>(change, "cxTextEdit2");
    auto &button = control<QPushButton>(change, "cxButton1");
    // The window is used directly here, without F3, so the test has to call prepare itself before
    // showing it.
    change.prepare();
    change.show();
    QApplication::setActiveWindow(&change);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(newPassword.echoMode(), QLineEdit::Password);
    EXPECT_EQ(change.minimumSize(), change.maximumSize()) << "a fixed-size dialog";

    newPassword.setFocus();
    QTest::keyClicks(&newPassword, "secret1234");
    confirmPassword.setFocus();
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << "leaving New Password says nothing";
    // The comparison is made when Confirm Password loses the focus, which is why the tests move
    // the focus back and forth instead of calling a check.
    newPassword.setFocus();  // leaving Confirm Password empty
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).text, "Confirm password does not match. Please enter again.");
    EXPECT_FALSE(button.isEnabled());

    confirmPassword.setFocus();
    QTest::keyClicks(&confirmPassword, "secret1234");
    newPassword.setFocus();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(ward.dialogs->messages.size(), 1);

    // Escape from a mismatched Confirm Password cancels without a word.
    confirmPassword.setFocus();
    // Cancelling hides the window and so takes the focus from a box whose text does not match.
    // That must not bring up the message, so the count stays at the one from before.
    confirmPassword.clear();
    QTest::keyClicks(&confirmPassword, "x");
    QTest::keyClick(&confirmPassword, Qt::Key_Escape);
    EXPECT_FALSE(change.isVisible());
    EXPECT_EQ(change.result(), QDialog::Rejected);
    EXPECT_EQ(ward.dialogs->messages.size(), 1) << "cancelling shows no mismatch message";
}

TEST_F(PasswordChange, APasswordIsStoredExactlyAsTheLoginBoxTakesIt)
{
    struct Case {
        const char *what;
        QString typed;
        QString stored;  // empty: refused
        QString message;
    };
    // The limit is ten characters. The twelve letters lose their last two and the rest is stored,
    // while an emoji after nine letters needs two UTF-16 units, eleven in total, and the change is
    // refused. The accented word has exactly ten characters but eleven bytes in UTF-8, which shows
    // that characters are counted.
    const Case cases[] = {
        {"twelve characters", "abcdefghijkl", "abcdefghij", "The database holds at most 10 characters here; the rest was not taken."},
        {"an emoji at the limit", QStringLiteral("abcdefghi\U0001F600"), QString(), "The database cannot store"},
        {"accented letters", QStringLiteral("contraseña"), QStringLiteral("contraseña"), QString()},
    };
    for (const Case &c : cases) {
        // The round before may have stored another password, and F3 opens the window only for the
        // right one, so the old password is put back first.
        ward.db.direct().run("UPDATE USERADMIN SET LOGINPASSWORD = 'nurse' WHERE LOGINNAME = 'NURSE'");
        ward.dialogs->messages.clear();
        pressF3("NURSE", "nurse", [&c](tav::Tf_ChangePassword &change) {
            control<QLineEdit>(change, "cxTextEdit1").setText(c.typed);
            control<QLineEdit>(change, "cxTextEdit2").setText(c.typed);
            control<QPushButton>(change, "cxButton1").click();
            return change.result();
        });
        if (c.stored.isEmpty()) {
            EXPECT_EQ(storedPassword("NURSE"), "nurse") << c.what;
        } else {
            EXPECT_EQ(storedPassword("NURSE"), c.stored) << c.what;
            // The login box takes the typed text the same way, so the typed password opens the account.
            tav::Tf_Login &login = ward.workspace->f_Login();
            control<QLineEdit>(login, "edit_password").setText(c.typed);
            // Reads the text back from the login box, because the box may have shortened it; a
            // password cut on storing has to be cut the same way here.
            EXPECT_TRUE(login.checkLogin("NURSE", control<QLineEdit>(login, "edit_password").text())) << c.what;
        }
        // Only the beginning of the first message is compared, as the text may go on and a success
        // message may follow.
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(ward.dialogs->messages.isEmpty()) << c.what;
            EXPECT_TRUE(ward.dialogs->messages.at(0).text.startsWith(c.message)) << c.what;
        }
    }
}

TEST_F(PasswordChange, AChangeMadeMeanwhileOnAnotherWorkstationIsKept)
{
    pressF3("NURSE", "nurse", [this](tav::Tf_ChangePassword &change) {
        control<QLineEdit>(change, "cxTextEdit1").setText("mine");
        control<QLineEdit>(change, "cxTextEdit2").setText("mine");
        // Runs while the window is open, after F3 has accepted the old password and before the new
        // one is saved. The save has to notice that the stored password is no longer the one
        // accepted, warn, and leave it alone.
        ward.db.direct().run("UPDATE USERADMIN SET LOGINPASSWORD = 'theirs' WHERE LOGINNAME = 'NURSE'");
        control<QPushButton>(change, "cxButton1").click();
        return change.result();
    });
    EXPECT_EQ(storedPassword("NURSE"), "theirs");
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "warning");
    EXPECT_FALSE(ward.dialogs->texts().contains("You have successfully changed your password."));
}

TEST_F(PasswordChange, ANewPasswordEndingInABlankIsRefused)
{
    struct Case {
        const char *what;
        QString typed;
        bool refused;
    };
    // A blank inside a password is allowed; what counts is the last character, so a text of
    // nothing but blanks is refused as well.
    const Case cases[] = {
        {"a blank at the end", "new ", true},
        {"only blanks", "   ", true},
        {"a single blank", " ", true},
        {"a blank inside", "new pw", false},
    };
    for (const Case &c : cases) {
        ward.db.direct().run("UPDATE USERADMIN SET LOGINPASSWORD = 'nurse' WHERE LOGINNAME = 'NURSE'");
        ward.dialogs->messages.clear();
        pressF3("NURSE", "nurse", [&c](tav::Tf_ChangePassword &change) {
            control<QLineEdit>(change, "cxTextEdit1").setText(c.typed);
            control<QLineEdit>(change, "cxTextEdit2").setText(c.typed);
            // The two texts are equal, so the button is enabled; the blank is refused only when it
            // is clicked.
            EXPECT_TRUE(control<QPushButton>(change, "cxButton1").isEnabled()) << c.what;
            control<QPushButton>(change, "cxButton1").click();
            return change.result();
        });
        if (c.refused) {
            EXPECT_EQ(ward.dialogs->texts(), QStringList{tav::kPasswordEndsInBlank}) << c.what;
            EXPECT_EQ(storedPassword("NURSE"), "nurse") << c.what << ": nothing stored";
        } else {
            EXPECT_EQ(ward.dialogs->texts(), QStringList{"You have successfully changed your password."}) << c.what;
            EXPECT_EQ(storedPassword("NURSE"), c.typed) << c.what;
        }
    }
}

TEST_F(PasswordChange, ARefusedNewPasswordLeavesTheWindowOpenForAnother)
{
    tav::Tf_ChangePassword &change = ward.workspace->f_ChangePassword();
    change.prepare();
    change.show();
    control<QLineEdit>(change, "cxTextEdit1").setText("new ");
    control<QLineEdit>(change, "cxTextEdit2").setText("new ");
    control<QPushButton>(change, "cxButton1").click();
    // A refusal does not close the window, so the same window can take the second attempt. Only
    // that one ends it as accepted, with the new text in newPassword.
    EXPECT_TRUE(change.isVisible());
    EXPECT_EQ(ward.dialogs->texts(), QStringList{tav::kPasswordEndsInBlank});
    control<QLineEdit>(change, "cxTextEdit1").setText("new");
    control<QLineEdit>(change, "cxTextEdit2").setText("new");
    control<QPushButton>(change, "cxButton1").click();
    EXPECT_FALSE(change.isVisible());
    EXPECT_EQ(change.result(), QDialog::Accepted);
    EXPECT_EQ(change.newPassword(), "new");
}

// The password change on a USERADMIN that compares text case-blind, as SQL Server does (named
// for the tests that also run through ODBC).
class LoginCaseBlindPasswordChange : public PasswordChange {
protected:
    // The ward is a member and exists before SetUp runs, so the table can be rebuilt first. The
    // base class then adds its account to the rebuilt table and starts the workspace on it.
    void SetUp() override
    {
        addCaseTwins(ward);
        compareAccountsAs(ward.db, "NOCASE");
        PasswordChange::SetUp();
    }
    // Looks up by the person's name, because on this table a login name would match both twins.
    QString passwordOf(const QString &name)
    {
        return ward.db.scalar("SELECT LOGINPASSWORD FROM USERADMIN WHERE NAME = :n", {{":n", name}}).toString();
    }
};

TEST_F(LoginCaseBlindPasswordChange, TheOldPasswordMustBeTypedAsStored)
{
    struct Case {
        const char *what;
        QString login;
        QString password;
    };
    // On this table the database itself would find a row for each of these pairs, so the refusal
    // has to come from comparing the texts exactly.
    const Case refused[] = {
        {"the password in capitals", "NURSE", "NURSE"},
        {"the password capitalised", "NURSE", "Nurse"},
        {"the login name in another case", "nurse", "nurse"},
        {"one twin's name with the other's password", "wardnurse", "WARD"},
    };
    for (const Case &c : refused) {
        ward.dialogs->messages.clear();
        bool shown = false;
        pressF3(c.login, c.password, [&shown](tav::Tf_ChangePassword &) {
            shown = true;
            return int(QDialog::Accepted);
        });
        EXPECT_FALSE(shown) << c.what;
        EXPECT_EQ(ward.dialogs->texts(), QStringList{"User and password not valid."}) << c.what;
    }
    EXPECT_EQ(passwordOf("ALCANTARA, JOY M., RN"), "nurse");

    // Each twin changes its own password.
    ward.dialogs->messages.clear();
    pressF3("WARDNURSE", "WARD", [](tav::Tf_ChangePassword &change) {
        control<QLineEdit>(change, "cxTextEdit1").setText("upper");
        control<QLineEdit>(change, "cxTextEdit2").setText("upper");
        control<QPushButton>(change, "cxButton1").click();
        return change.result();
    });
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"You have successfully changed your password."});
    // Only one twin may change. An update that compared login names the way the table does would
    // have overwritten both passwords.
    EXPECT_EQ(passwordOf("ZAMORA, RENE"), "upper");
    EXPECT_EQ(passwordOf("ABAD, LINA"), "ward");
}

TEST_F(LoginCaseBlindPasswordChange, APasswordChangedMeanwhileOnlyInCaseIsKept)
{
    pressF3("NURSE", "nurse", [this](tav::Tf_ChangePassword &change) {
        control<QLineEdit>(change, "cxTextEdit1").setText("mine");
        control<QLineEdit>(change, "cxTextEdit2").setText("mine");
        // The other workstation changes nothing but the case, from nurse to NURSE. The table
        // regards the two as equal, so a check left to the database would miss the change and
        // overwrite it.
        ward.db.direct().run("UPDATE USERADMIN SET LOGINPASSWORD = 'NURSE' WHERE NAME = 'ALCANTARA, JOY M., RN'");
        control<QPushButton>(change, "cxButton1").click();
        return change.result();
    });
    EXPECT_EQ(passwordOf("ALCANTARA, JOY M., RN"), "NURSE");
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.at(0).kind, "warning");
    EXPECT_FALSE(ward.dialogs->texts().contains("You have successfully changed your password."));
    EXPECT_TRUE(ward.workspace->f_Login().checkLogin("NURSE", "NURSE")) << "the password set there opens the account";
}

TEST(LoginWindow, IsAFixedDialogWideEnoughForItsCaption)
{
    Ward ward;
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    tav::Tf_Login &login = ward.workspace->f_Login();
    EXPECT_EQ(login.minimumSize(), login.maximumSize());
    // Compares the width with that of the caption text, since a title bar would cut off a caption
    // wider than the window and a fixed size leaves no way to widen it.
    EXPECT_GT(login.width(), login.fontMetrics().horizontalAdvance(login.windowTitle()));
}

}  // namespace
