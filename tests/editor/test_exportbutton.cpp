/*
 * Drives the export button of the record editor against a test database, from the saved CF4 state
 * to the JSON file on disk. The fixture seeds the patients and the account, and each test calls
 * open() with one admission before it touches the button. Scripted dialogs stand in for the user:
 * file names are queued before a click, and what the program would have shown is read back from
 * the message list afterwards.
 */
#include "editor/fRFA.h"
#include "fhir/jsonpath.h"
#include "support/ward.h"

#include <QButtonGroup>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tav::test::Ward;

// The element at a path such as "name[0].given[1]"; undefined when missing.
QJsonValue at(const QJsonValue &value, const QString &path)
{
    return tav::fhir::valueAt(value.toObject(), path);
}

constexpr qint64 kPosted = 9701;
constexpr qint64 kUnposted = 9702;

// Two discharged patients, one CF4 posted and one not, and a nurse who may not print.
class ExportButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ward.addAdmission({kPosted, "DELA CRUZ", "MARIA", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(15, 7)),
                           QDateTime(QDate(2021, 5, 13), QTime(10, 30))});
        ward.addAdmission({kUnposted, "REYES", "JOSE", "GARCIA", QDateTime(QDate(2021, 5, 11), QTime(9, 0)),
                           QDateTime(QDate(2021, 5, 14), QTime(11, 0))});
        ward.addSummary(kPosted, "Y");
        ward.addSummary(kUnposted, "N");
        ward.addAccount("NURSE", "nurse", "ANA NURSE", "N");
    }
    void open(qint64 admission, const QString &login = "ADMIN", const QString &password = "admin")
    {
        ASSERT_EQ(ward.startUp(login, password), tav::Workspace::StartUp::Ready);
        // Both patients are discharged, so the list is switched with button 1 and then searched
        // without a filter before one of them is opened.
        ward.workspace->f_Main().admittedOrDischarged->button(1)->click();
        ward.workspace->f_Main().search(QString());
        ASSERT_TRUE(ward.openInEditor(admission));
        // Messages from signing in and opening are dropped, so the counts in the tests cover the
        // button alone.
        ward.dialogs->messages.clear();
    }
    QPushButton &button() { return *ward.workspace->f_RFA().exportButton; }
    QString file(const QString &name) const { return folder.filePath(name); }

    Ward ward;
    QTemporaryDir folder;
};

TEST_F(ExportButton, APostedCF4IsWrittenToTheFileTheUserNames)
{
    open(kPosted);
    EXPECT_EQ(button().text(), QStringLiteral("Export eCF4\u2026"));
    EXPECT_TRUE(button().isVisible());
    EXPECT_TRUE(button().isEnabled());

    // Cancelling the file choice writes nothing and says nothing more.
    button().click();
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.first().kind, "file");
    EXPECT_EQ(ward.dialogs->messages.first().text, "9701.json");

    ward.dialogs->messages.clear();
    ward.dialogs->fileNames << file("claim.json");
    button().click();
    QFile written(file("claim.json"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonObject bundle = QJsonDocument::fromJson(written.readAll()).object();
    EXPECT_EQ(bundle["resourceType"].toString(), "Bundle");
    QStringList families;
    // An entry without a name gives an empty string here rather than an error, so resources of
    // other types may stand in the bundle; the check only asks that the family is among the
    // results.
    for (const QJsonValue &entry : bundle["entry"].toArray())
        families << at(entry, "resource.name[0].family").toString();
    EXPECT_TRUE(families.contains("DELA CRUZ"));
    ASSERT_EQ(ward.dialogs->messages.size(), 2);
    EXPECT_EQ(ward.dialogs->messages.last().kind, "information");
    EXPECT_TRUE(ward.dialogs->messages.last().text.contains(file("claim.json")));
}

TEST_F(ExportButton, ASummaryUnpostedAtAnotherWorkstationIsRefusedWithNothingWritten)
{
    open(kPosted);
    // The row changes behind the open editor, whose button stays enabled: Qt ignores a click on a
    // disabled one, so the error below shows that posting is checked again at the click. The
    // queued name rules out a cancelled choice as the reason for the absent file.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'N' WHERE HOSPITALRECORDID = :id", {{":id", kPosted}});
    ward.dialogs->fileNames << file("claim.json");
    button().click();
    EXPECT_FALSE(QFile::exists(file("claim.json")));
    ASSERT_FALSE(ward.dialogs->messages.isEmpty());
    EXPECT_EQ(ward.dialogs->messages.last().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.last().text.contains("not posted"));
}

TEST_F(ExportButton, AnUnpostedCF4CannotBeExported)
{
    open(kUnposted);
    EXPECT_TRUE(button().isVisible());
    EXPECT_FALSE(button().isEnabled());
}

TEST_F(ExportButton, IsHiddenWherePrintIs)
{
    open(kPosted, "NURSE", "nurse");
    EXPECT_FALSE(ward.workspace->f_RFA().printButton->isVisible());
    EXPECT_FALSE(button().isVisible());
}

}  // namespace
