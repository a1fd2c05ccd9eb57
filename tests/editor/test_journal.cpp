/*
 * Types into a drafted CF4 without saving, ends the session in some way, and checks what the
 * journal file kept and what the next opening gives back. The journal belongs to one user and one
 * admission, so sessions started over the same database and journal folder find each other's text.
 * Reopening asks whether to restore; a Yes puts values into the boxes or lists those that can't go
 * back, and the database changes at a save. The journal is written with a delay, so a test has to
 * flush it or poll the file before judging its content.
 */
#include "data/memtable.h"
#include "editor/editorjournal.h"
#include "editor/fDoctorOrder.h"
#include "editor/fRFA.h"
#include "editor/journalscript.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"
#include "editor/typingjournal.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/markedlook.h"
#include "ui/uppercasememo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace script = tav::test::journalscript;
using tav::JournalValue;
using tav::test::control;
using tav::test::Ward;
using tav::test::Workstation;

// The same id goes into HIS_PHYSICIANSLIST and HIS_PFRECORD, and that pair links the physician to
// the admission.
constexpr qint64 kPhysician = 31;
// Column name in HIS_PHICCF4 and in the journal's values; the memo on the first tab has the same
// object name.
const QString kHpi = QStringLiteral("HISTORYOFPRESENTILLNESS");

// A drafted CF4 of an admission whose attending physician can request orders; the nurse types.
class Journal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ward.addAdmission({script::kAdmission, "REYES", "ANA", "LIM", QDateTime(QDate(2021, 5, 11), QTime(9, 0))});
        ward.addSummary(script::kAdmission, "N");
        ward.db.direct().execute("INSERT INTO HIS_PHYSICIANSLIST (ID, NAME, CANCELLED) VALUES (:id, 'GARCIA, LUIS MD', 'N')",
                                 {{":id", kPhysician}});
        ward.db.direct().execute(
            "INSERT INTO HIS_PFRECORD (HOSPITALRECORDID, PHYSICIANSLISTID, DRNAME) VALUES (:id, :dr, 'GARCIA, LUIS MD')",
            {{":id", script::kAdmission}, {":dr", kPhysician}});
    }

    QString journalFolder() const { return ward.db.folder() + QStringLiteral("/journal"); }
    // Looked up by login name because the journal's path contains the user's id.
    qint64 nurseId() { return ward.db.scalar("SELECT ID FROM USERADMIN WHERE LOGINNAME = 'NURSE'").toLongLong(); }
    QString journalFile() { return tav::journalPath(journalFolder(), nurseId(), script::kAdmission); }
    // The column name is spliced into the SQL, since an identifier can't be bound, so pass
    // literals. It reads the database and not the window, which lets a test tell typed text from
    // stored text.
    QVariant stored(const QString &column)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id").arg(column),
                              {{":id", script::kAdmission}});
    }
    // A failed ASSERT leaves this helper but not the test that called it, so later failures in a
    // test may stem from here.
    void startAsNurse()
    {
        ASSERT_EQ(ward.startUp(QLatin1String(script::kLogin), QLatin1String(script::kPassword)), tav::Workspace::StartUp::Ready);
    }
    // The program started again at this workstation (its journal folder), the nurse logged in and
    // the admission opened; `answers` answers its questions.
    void openAgainAt(Workstation &station, const QList<bool> &answers = {})
    {
        ASSERT_EQ(station.startUp(QLatin1String(script::kLogin), QLatin1String(script::kPassword)), tav::Workspace::StartUp::Ready);
        // Set before the opening, because the restore question comes while the admission is being
        // opened.
        station.dialogs->answers = answers;
        ASSERT_TRUE(station.openInEditor(script::kAdmission));
    }
    void openAsNurse()
    {
        startAsNurse();
        ASSERT_TRUE(ward.openInEditor(script::kAdmission));
    }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    // Returned as a plain QWidget because the scripted boxes are memos on some tabs and line edits
    // on others; the caller casts.
    QWidget &box(int tab, const char *name) { return control<QWidget>(*editor().pages->widget(tab), name); }
    // Spins the event loop until the journal file holds what `holds` looks for; false after a few seconds.
    bool journalHolds(const std::function<bool(const std::vector<JournalValue> &)> &holds)
    {
        // 100 rounds of 50 ms make about five seconds. The file is read before the first wait, so
        // a journal already on the disk costs no time. qWait keeps handling events, without which
        // a delayed write of this same process could not happen.
        for (int wait = 0; wait < 100; ++wait) {
            if (holds(tav::readJournal(journalFile())))
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    // The column name must be equal and the text must match exactly, with the typed value turned
    // into a string first. A number in the journal is therefore compared as it would print.
    static bool holdsText(const std::vector<JournalValue> &values, const QString &column, const QString &text)
    {
        return std::any_of(values.begin(), values.end(),
                           [&](const JournalValue &value) { return value.column == column && value.typed.toString() == text; });
    }
    // A session at this workstation that ends without a word (a power cut): the nurse types into
    // the history of present illness and the temperature, nothing is saved.
    void typeAndCut(const QString &history, const QString &temperature)
    {
        // A Workstation of its own, destroyed at the end of this function with no save and no
        // close() before it.
        Workstation cut(ward.db.folder(), journalFolder());
        openAgainAt(cut);
        tav::Tf_RFA &typing = cut.workspace->f_RFA();
        QTest::keyClicks(&control<QPlainTextEdit>(*typing.pages->widget(0), "HISTORYOFPRESENTILLNESS"), history);
        QTest::keyClicks(&control<QLineEdit>(*typing.pages->widget(2), "VITALTEMP"), temperature);
        // The session ends right after the last key, before the delayed write would come, so the
        // journal is forced onto the disk here. Without this there would be nothing to restore.
        typing.journal().flush();
    }

    // Holds the database that each extra Workstation of a test also works on. The fixture is built
    // anew for each test, so no journal or row carries over from one test to another.
    Ward ward;
};

// The typing runs in a separate process so that kill() ends it with no destructor or close handler
// run. What comes back must therefore have reached the disk while that program was still alive.
TEST_F(Journal, ARestartedProgramGetsBackWhatWasTypedBeforeItWasKilled)
{
    QProcess typist;
    typist.start(QStringLiteral(TAV_JOURNAL_TYPIST), {ward.db.folder(), journalFolder()});
    ASSERT_TRUE(typist.waitForStarted());
    QByteArray said;
    // Output is collected because the line may arrive in pieces. The loop ends when the line is
    // there, or when 20 seconds pass without output or the process ends; the assertion below tells
    // these apart.
    while (!said.contains(script::kTypedLine) && typist.waitForReadyRead(20000))
        said += typist.readAllStandardOutput();
    ASSERT_TRUE(said.contains(script::kTypedLine)) << typist.readAllStandardError().toStdString();
    // Written while the program still runs, within a second of the last key.
    ASSERT_TRUE(journalHolds([](const std::vector<JournalValue> &values) {
        // The other process can't be flushed from here, so the file is polled until it holds every
        // scripted box and the order from the order window too.
        return std::all_of(std::begin(script::kTyped), std::end(script::kTyped),
                           [&](const script::Typed &typed) { return holdsText(values, QLatin1String(typed.box), QLatin1String(typed.text)); }) &&
               holdsText(values, QStringLiteral("DOCTORSORDER"), QLatin1String(script::kOrder));
    }));
    typist.kill();
    // Waits until the process is really gone, so that it no longer works on the database and
    // journal the ward is about to open.
    ASSERT_TRUE(typist.waitForFinished());
    // The database has no history text, so whatever the editor shows later can only have come from
    // the journal.
    EXPECT_TRUE(stored(kHpi).isNull());

    // Started again: the question, Yes, and the order window again with the order in it.
    startAsNurse();
    ward.dialogs->answers = {true};
    QString orderShown;
    // Starts as true so that the check below fails if the order window never opens and the handler
    // never runs.
    bool storedMeanwhile = true;
    ward.dialogs->modalHandler = [&](QDialog &dialog) {
        // A cast to a reference throws when the dialog is of another type, so an unexpected window
        // can't pass unnoticed.
        auto &window = dynamic_cast<tav::Tf_DoctorOrder &>(dialog);
        orderShown = window.orderMemo->toPlainText() + QStringLiteral(" / ") + window.requestedByLookup->currentText();
        // Must be read before the click on Save: that click stores the order, and the count would
        // no longer be zero.
        storedMeanwhile = !stored(kHpi).isNull() || ward.db.scalar("SELECT COUNT(*) FROM HIS_DOCTORSORDER").toInt() > 0;
        window.saveButton->click();
        return window.result();
    };
    ASSERT_TRUE(ward.openInEditor(script::kAdmission));
    const QStringList texts = ward.dialogs->texts();
    // The middle of the question holds the time of typing, which differs from run to run, so just
    // its start and end are compared.
    ASSERT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &text) {
        return text.startsWith("Text typed on ") && text.endsWith(" at this workstation was not saved. Restore it?");
    })) << texts.join(" | ").toStdString();
    EXPECT_EQ(orderShown, QLatin1String(script::kOrder) + QStringLiteral(" / GARCIA, LUIS MD"));
    EXPECT_FALSE(storedMeanwhile) << "nothing is stored before the user saves";
    EXPECT_EQ(ward.db.scalar("SELECT DOCTORSORDER FROM HIS_DOCTORSORDER").toString(), QLatin1String(script::kOrder))
        << "the order window's Save stored the order";
    for (const script::Typed &typed : script::kTyped) {
        SCOPED_TRACE(typed.box);
        QWidget &shown = box(typed.tab, typed.box);
        const auto *memo = qobject_cast<QPlainTextEdit *>(&shown);
        // What is not a memo is read as a line edit, so kTyped may name boxes of these two kinds
        // only.
        EXPECT_EQ(memo ? memo->toPlainText() : qobject_cast<QLineEdit *>(&shown)->text(), QLatin1String(typed.text));
    }
    EXPECT_TRUE(control<QCheckBox>(*editor().pages->widget(1), script::kTicked).isChecked());
    EXPECT_FALSE(tav::isMarked(&box(0, "HISTORYOFPRESENTILLNESS"))) << "the page's rules follow what came back";
    EXPECT_TRUE(stored(kHpi).isNull());

    control<QPushButton>(editor(), "btnSave").click();
    // The indexes rely on the order of kTyped: entry 0 is the history of present illness, entry 1
    // the text of PERTINENT_OTHERS_STATE.
    EXPECT_EQ(stored(kHpi).toString(), QLatin1String(script::kTyped[0].text));
    EXPECT_EQ(stored("PERTINENT_OTHERS_STATE").toString(), QLatin1String(script::kTyped[1].text));
    EXPECT_EQ(stored("PERTINENT_OTHERS").toString(), "Y");
    EXPECT_DOUBLE_EQ(stored("VITALTEMP").toDouble(), 38.5);
    editor().journal().flush();
    EXPECT_FALSE(QFile::exists(journalFile())) << "everything typed is stored";
}

// The two cases differ in reach. Where another workstation changed the history, that one field is
// held back and the temperature 39 returns to its box. Where the summary was posted, nothing
// returns and both fields are listed.
TEST_F(Journal, WhatAnotherWorkstationStoredOrPostedMeanwhileIsListedNotPutBack)
{
    struct Case {
        const char *name;
        const char *meanwhile;  // another workstation's write
        // Also decides what the message must list: the temperature is either back in its box or in
        // the listing, never in both.
        bool temperatureBack;
        // Part of the message that gives the reason; the listing is found among the dialogs by it.
        const char *listedBecause;
    };
    const Case cases[] = {
        {"history stored", "UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = 'STORED ELSEWHERE'", true,
         "another workstation stored the same fields meanwhile"},
        {"summary posted", "UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y'", false, "The clinical summary was posted meanwhile"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the previous case's write is undone first. The boxes
        // must also start empty, because the keys are typed without selecting the old content.
        ward.db.direct().run("UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = NULL, VITALTEMP = NULL, CF4POSTED = 'N'");
        typeAndCut("FEVER SINCE MONDAY", "39");
        // Written after the cut and before the reopening, so the stored record differs from the
        // one the text was typed over.
        ward.db.direct().run(c.meanwhile);
        Workstation again(ward.db.folder(), journalFolder());
        // The question is answered Yes, so whatever is missing afterwards was held back by the
        // program and not declined by the user.
        openAgainAt(again, {true});
        tav::Tf_RFA &reopened = again.workspace->f_RFA();
        const QStringList texts = again.dialogs->texts();
        const auto listing = std::find_if(texts.begin(), texts.end(), [&](const QString &text) { return text.contains(c.listedBecause); });
        // Has to be fatal: the iterator is dereferenced below, and the end iterator must not be.
        ASSERT_NE(listing, texts.end()) << texts.join(" | ").toStdString();
        EXPECT_TRUE(listing->contains("Reason for Admission, HISTORYOFPRESENTILLNESS: FEVER SINCE MONDAY")) << listing->toStdString();
        EXPECT_NE(control<QPlainTextEdit>(*reopened.pages->widget(0), "HISTORYOFPRESENTILLNESS").toPlainText(), "FEVER SINCE MONDAY");
        // Both sides are booleans, so one line covers both cases: in the posted case the box must
        // not show 39.
        EXPECT_EQ(control<QLineEdit>(*reopened.pages->widget(2), "VITALTEMP").text() == "39", c.temperatureBack);
        EXPECT_EQ(listing->contains("VITALTEMP: 39"), !c.temperatureBack);
        // Answers "Save changes?" with No, which also drops the journal, so the next case does not
        // begin with this one's text.
        again.dialogs->choices = {tav::Answer::No};
        reopened.close();
    }
}

// A failed opening must not cost the user the text. The first opening fails and asks nothing, the
// second one asks and restores.
TEST_F(Journal, AnOpeningThatFailsKeepsWhatWasTypedForTheNext)
{
    typeAndCut("CHEST PAIN SINCE NOON", "37.9");
    // The opening's own store is refused: the question never comes, and closing keeps the journal.
    ward.db.direct().run("CREATE TRIGGER refused BEFORE UPDATE ON HIS_PHICCF4 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // No question uses up this Yes during the first opening, so it is still there to answer the
    // one of the second.
    ward.dialogs->answers = {true};
    startAsNurse();
    ward.openInEditor(script::kAdmission);
    ASSERT_TRUE(editor().isVisible()) << ward.dialogs->texts().join(" | ").toStdString();
    EXPECT_EQ(ward.dialogs->texts().filter("Restore it?"), QStringList());
    // A close answered No normally drops the journal. Here it must not, because the user was never
    // offered the earlier text.
    ward.dialogs->choices = {tav::Answer::No};
    editor().close();
    editor().journal().flush();
    EXPECT_TRUE(holdsText(tav::readJournal(journalFile()), kHpi, "CHEST PAIN SINCE NOON"));

    ward.db.direct().run("DROP TRIGGER refused");
    // Forgets the dialogs of the failed opening, so that the count of one below belongs to the
    // second opening alone.
    ward.dialogs->messages.clear();
    ASSERT_TRUE(ward.openInEditor(script::kAdmission));
    EXPECT_EQ(ward.dialogs->texts().filter("Restore it?").size(), 1);
    EXPECT_EQ(control<QPlainTextEdit>(*editor().pages->widget(0), "HISTORYOFPRESENTILLNESS").toPlainText(), "CHEST PAIN SINCE NOON");
}

// Runs through the ways an edit can end, in one login. The text must be in the journal before each
// ending, otherwise a missing file afterwards would prove nothing.
TEST_F(Journal, WhatIsStoredOrDroppedLeavesTheJournalAndWhatIsNotStays)
{
    struct Case {
        const char *name;
        // The user's act that ends the edit; it receives the dialogs so that it can queue the
        // answer to the question its own close() raises.
        std::function<void(tav::Tf_RFA &, tav::test::RecordingDialogs &)> settle;
        bool journalLeft;
        bool stored;
    };
    // The order matters: Cancel comes last because it leaves the journal file in place, and the
    // permission checks after the loop need that file.
    const Case cases[] = {
        {"Save", [](tav::Tf_RFA &window, auto &) { control<QPushButton>(window, "btnSave").click(); }, false, true},
        {"closed, Save changes? No",
         [](tav::Tf_RFA &window, auto &dialogs) {
             dialogs.choices = {tav::Answer::No};
             window.close();
         },
         false, false},
        {"closed, Save changes? Cancel",
         [](tav::Tf_RFA &window, auto &dialogs) {
             dialogs.choices = {tav::Answer::Cancel};
             window.close();
         },
         true, false},
    };
    openAsNurse();
    // Bound by reference, because the address comparison below picks out the first case; a copy
    // would never be equal to it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A close answered No takes the window away, so the case after it has to open the
        // admission again.
        if (!editor().isVisible()) {
            ASSERT_TRUE(ward.openInEditor(script::kAdmission));
        }
        // Different for each case, for example TYPED BEFORE SAVE, so that text left by an earlier
        // case can't pass for this one's.
        const QString typed = QStringLiteral("TYPED BEFORE %1").arg(QLatin1String(c.name)).toUpper();
        auto &history = control<QPlainTextEdit>(*editor().pages->widget(0), "HISTORYOFPRESENTILLNESS");
        // Selected so that the keys replace the text an earlier case left in the box instead of
        // being added to it.
        history.selectAll();
        QTest::keyClicks(&history, typed);
        // On the disk without a flush once the typing stopped (waited for once: it takes half a second).
        if (&c == &cases[0]) {
            ASSERT_TRUE(journalHolds([&](const std::vector<JournalValue> &values) { return holdsText(values, kHpi, typed); }));
        }
        editor().journal().flush();
        ASSERT_TRUE(holdsText(tav::readJournal(journalFile()), kHpi, typed));
        c.settle(editor(), *ward.dialogs);
        editor().journal().flush();
        EXPECT_EQ(QFile::exists(journalFile()), c.journalLeft);
        // After the No case the column still holds TYPED BEFORE SAVE from the first case. That
        // differs from the text just typed, so the comparison is false, as expected.
        EXPECT_EQ(stored(kHpi).toString() == typed, c.stored);
    }
    // Readable by this account only, in a folder of its own.
    const QFileInfo journal(journalFile());
    // Masks out the owner's and the user's read and write bits, as Qt reports both sets; any bit
    // left over, such as ReadGroup, fails the check.
    EXPECT_EQ(journal.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), QFile::Permissions());
    EXPECT_EQ(QFileInfo(journalFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
}

TEST_F(Journal, NoneOlderThanAMonthIsKeptAtStartUpAndNoneAtAllWhenTurnedOff)
{
    QDir().mkpath(journalFolder());
    // Handed to startUp as the current time, so the ages below are measured from this moment and
    // not from the clock of the machine.
    const QDateTime now(QDate(2021, 5, 15), QTime(9, 0));
    const auto journalOfAge = [&](const QString &name, int days) {
        QFile file(journalFolder() + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write("{}");
        // The content must reach the file before its time is set, because a later write would move
        // the modification time back to the present.
        file.flush();
        file.setFileTime(now.addDays(-days), QFileDevice::FileModificationTime);
        return file.fileName();
    };
    // 29 and 31 days lie on either side of the limit. The files are named for another user, so the
    // clean-up has to reach beyond the journals of whoever logs in.
    const QString month = journalOfAge(QStringLiteral("user9-admission1.journal"), 29);
    const QString older = journalOfAge(QStringLiteral("user9-admission2.journal"), 31);
    const QString cutWhileWriting = journalOfAge(QStringLiteral("user9-admission3.journal.aBc123"), 31);
    {
        // Logs in without opening an admission: the clean-up belongs to the start and does not
        // wait for an editor.
        Workstation earlier(ward.db.folder(), journalFolder());
        ASSERT_EQ(earlier.startUp(QLatin1String(script::kLogin), QLatin1String(script::kPassword), now), tav::Workspace::StartUp::Ready);
    }
    EXPECT_TRUE(QFile::exists(month));
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_FALSE(QFile::exists(cutWhileWriting)) << "a write's temporary file holds patient text too";

    QFile config(ward.db.folder() + QStringLiteral("/config.txt"));
    // Appended, so that the settings already in the file stay. It has to be written and closed
    // before the ward starts.
    config.open(QIODevice::Append);
    config.write("journal:off\n");
    config.close();
    ASSERT_EQ(ward.startUp(QLatin1String(script::kLogin), QLatin1String(script::kPassword), now), tav::Workspace::StartUp::Ready);
    EXPECT_FALSE(QFile::exists(month)) << "turned off, the workstation keeps none";
    ASSERT_TRUE(ward.openInEditor(script::kAdmission));
    QTest::keyClicks(&control<QPlainTextEdit>(*editor().pages->widget(0), "HISTORYOFPRESENTILLNESS"), "NOT KEPT");
    // With journalling on, this would write the file at once, so its absence below isn't due to
    // the delay.
    editor().journal().flush();
    EXPECT_FALSE(QFile::exists(journalFile()));
}

}  // namespace

namespace {

// Covers what is not a plain box of the CF4: a changed cell of a stored medicine line, a line that
// has no row in the database yet, and the text of the discharge summary.
TEST_F(Journal, AMedicineLineAndTheDischargeSummaryComeBackToo)
{
    ward.db.direct().execute(
        "INSERT INTO HIS_PHICDRUGS (HOSPID, INVID, DRUGCODE, GENERIC, QTY, COST, DOSSAGE, FORM, DATEGENERATED, GENERATEDBY, CANCELLED) "
        "VALUES (:h, 901, 'D1', 'PARACETAMOL', 5, 2.5, '500 MG TABLET(s)', 'TABLET', '2021-05-11 10:00:00.000', :nurse, 'N')",
        {{":h", script::kAdmission}, {":nurse", nurseId()}});
    // Looks the line up by its description in whichever window is passed, since each window has
    // its own model. The row found in the data set is used as the grid's row.
    const auto dosageCell = [](tav::Tf_RFA &window) {
        tav::DataSetModel &model = window.findChild<tav::DrugsPage *>()->grid->dataModel();
        return model.index(model.dataSet().find("GENERICDESCRIPTION", "PARACETAMOL"), model.columnOf("DOSAGE"));
    };
    {
        Workstation cut(ward.db.folder(), journalFolder());
        openAgainAt(cut);
        tav::Tf_RFA &typing = cut.workspace->f_RFA();
        control<QPushButton>(typing, "cxButton16").click();  // the discharge summary
        QTest::keyClicks(&control<QPlainTextEdit>(*typing.pages->widget(6), "COURSEINTHEWARD"), "AFEBRILE ON THE THIRD DAY");
        const QModelIndex cell = dosageCell(typing);
        // Setting the value through the grid's model stands for typing in the cell. The cast is
        // needed because an index hands out its model as const.
        ASSERT_TRUE(const_cast<QAbstractItemModel *>(cell.model())->setData(cell, "1 TABLET EVERY 4 HOURS"));
        // A line generated and not saved yet, given its dosage.
        tav::MemTable &lines = typing.data().tb_Drugs;
        // The line gets no ID, as no row is stored for it; the ID must still be null when the line
        // has been restored.
        lines.append();
        lines.setField("REFID", script::kAdmission);
        lines.setField("INVID", 777);
        lines.setField("DRUGCODE", "D7");
        lines.setField("GENERICDESCRIPTION", "CEFUROXIME");
        lines.setField("QTY", 2.0);
        lines.setField("COST", 10.0);
        lines.setField("NOGENERIC", "N");
        lines.post();
        tav::DataSetModel &grid = typing.findChild<tav::DrugsPage *>()->grid->dataModel();
        ASSERT_TRUE(grid.setData(grid.index(lines.find("GENERICDESCRIPTION", "CEFUROXIME"), grid.columnOf("DOSAGE")), "1 VIAL EVERY 8 HOURS"));
        typing.journal().flush();
    }
    Workstation again(ward.db.folder(), journalFolder());
    openAgainAt(again, {true});
    tav::Tf_RFA &reopened = again.workspace->f_RFA();
    EXPECT_EQ(again.dialogs->texts().filter("were not put back"), QStringList());
    EXPECT_EQ(dosageCell(reopened).data().toString(), "1 TABLET EVERY 4 HOURS");
    // The restored dosage must count as an unsaved change, since it is in the window and not yet
    // in the database.
    EXPECT_TRUE(reopened.findChild<tav::DrugsPage *>()->hasUnsavedChanges());
    const tav::MemTable &lines = reopened.data().tb_Drugs;
    const int newLine = lines.find("GENERICDESCRIPTION", "CEFUROXIME");
    ASSERT_GE(newLine, 0) << "the line not saved comes back as a new line";
    EXPECT_TRUE(lines.value(newLine, "ID").isNull());
    EXPECT_EQ(lines.text(newLine, "DOSAGE"), "1 VIAL EVERY 8 HOURS");
    // No row of this medicine was ever stored, so its item number, like its dosage, can only have
    // come from the journal.
    EXPECT_EQ(lines.value(newLine, "INVID").toInt(), 777);
    EXPECT_EQ(control<QPlainTextEdit>(*reopened.pages->widget(6), "COURSEINTHEWARD").toPlainText(), "AFEBRILE ON THE THIRD DAY");
    EXPECT_EQ(ward.db.scalar("SELECT DOSSAGE FROM HIS_PHICDRUGS WHERE GENERIC = 'PARACETAMOL'").toString(), "500 MG TABLET(s)")
        << "not stored before a save";

    // Closed with "Save changes?" Yes: both are stored, and the journal goes.
    again.dialogs->choices = {tav::Answer::Yes};
    reopened.close();
    EXPECT_TRUE(reopened.isHidden());
    EXPECT_EQ(ward.db.scalar("SELECT DOSSAGE FROM HIS_PHICDRUGS WHERE GENERIC = 'PARACETAMOL'").toString(), "1 TABLET EVERY 4 HOURS");
    EXPECT_EQ(ward.db.scalar("SELECT DOSSAGE FROM HIS_PHICDRUGS WHERE GENERIC = 'CEFUROXIME'").toString(), "1 VIAL EVERY 8 HOURS");
    EXPECT_EQ(ward.db.scalar("SELECT COURSEINTHEWARD FROM HIS_PHICDISCHARGESUMMARY").toString(), "AFEBRILE ON THE THIRD DAY");
    reopened.journal().flush();
    EXPECT_FALSE(QFile::exists(journalFile()));
}

}  // namespace
