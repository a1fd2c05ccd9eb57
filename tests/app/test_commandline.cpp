/*
 * Checks the command line at two levels. The parse tests call parseCommandLine and applicationKind
 * directly and compare the refusal, the values read and the kind of application chosen. The others
 * start the built program in a temporary folder of their own and check its exit code, its two
 * output streams and the files it leaves. In these runs the exit code is 0 for success, 2 for
 * arguments refused with the usage and 1 for a command that was understood but could not be
 * completed.
 */
#include "app/commandline.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct ProgramRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end and returns what it left on both streams. The folder is its working
// directory, so relative names such as "ward.db" and the config.txt it reads belong to that test
// alone.
ProgramRun tav(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TAV_BINARY), arguments);
    // An exit code of -1 stands for a run with no result within 120 seconds; the process object
    // ends a program still running when it goes out of scope.
    if (!process.waitForFinished(120000))
        return {-1, {}, "still running"};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

using Command = tav::CommandLineRequest::Command;

// The parser expects the program's name as the first argument, as a real command line has it, so
// the cases can leave it out.
tav::CommandLineRequest parse(const QStringList &arguments)
{
    return tav::parseCommandLine(QStringList{"tav"} + arguments);
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithTheUsage)
{
    struct Refused {
        QStringList arguments;
        QString reason;
    };
    // The cases that share this text cover 0 just below the range, 1000001 just above it, a larger
    // number and a word that is no number.
    const QString admissionsRange = "--admissions takes a whole number from 1 to 1000000.";
    const QString printNeeds = "print needs a numeric --admission, a --document and a --pdf file.";
    // A range from 2026-12-14 to the same day is valid, so that case is refused only for its
    // missing --fhir. The case ending on 2026-12-13 has --fhir and is refused for the order of its
    // dates.
    const QString exportNeeds = "export needs a numeric --admission or a --discharged range, and --fhir.";
    // The reason must match exactly, so the cases also fix which complaint is made. An option name
    // is not taken as a value: in "--create-demo-db --seed 4" the file name is missing. "-1" after
    // --seed is taken as a value and fails the range instead. --stored-only gets two different
    // answers: print knows it but wants a --discharged range, while export does not take it even
    // with one.
    for (const Refused &c :
         {Refused{{"--bogus"}, "Unknown option 'bogus'."},
          Refused{{"--check-config", "--bogus"}, "Unknown option 'bogus'."},
          Refused{{"--check-config", "--list-datasets"}, "Name one command at a time."},
          Refused{{"--seed", "5"}, "No command given."},
          Refused{{"ward.db"}, "Unexpected argument 'ward.db'."},
          Refused{{"print", "--admission", "7", "--document", "cf4", "--pdf", "a.pdf", "extra"}, "Unexpected argument 'extra'."},
          Refused{{"--print-schema", "oracle"}, "Unknown dialect \"oracle\"."},
          Refused{{"--list-statements", "oracle"}, "Unknown dialect \"oracle\"."},
          Refused{{"--check-config", "--write"}, "The option '--write' does not belong to this command."},
          Refused{{"--create-demo-db"}, "Missing value after '--create-demo-db'."},
          Refused{{"--create-demo-db", "--seed", "4"}, "Missing value after '--create-demo-db'."},
          Refused{{"--create-demo-db", "x.db", "--admissions", "1000001"}, admissionsRange},
          Refused{{"--create-demo-db", "x.db", "--admissions", "5000000"}, admissionsRange},
          Refused{{"--create-demo-db", "x.db", "--admissions", "0"}, admissionsRange},
          Refused{{"--create-demo-db", "x.db", "--admissions", "many"}, admissionsRange},
          Refused{{"--create-demo-db", "x.db", "--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295."},
          Refused{{"--create-demo-db", "x.db", "--pdf", "a.pdf"}, "The option '--pdf' does not belong to this command."},
          Refused{{"print", "--admission", "7", "--document", "cf4"}, printNeeds},
          Refused{{"print", "--admission", "seven", "--document", "cf4", "--pdf", "a.pdf"}, printNeeds},
          Refused{{"print", "--admission", "7", "--document", "xray", "--pdf", "a.pdf"}, "Unknown document \"xray\"."},
          Refused{{"export", "--admission", "7"}, exportNeeds},
          Refused{{"export", "--discharged", "2026-12-14", "2026-12-14"}, exportNeeds},
          Refused{{"export", "--discharged", "2026-12-14", "2026-12-13", "--fhir", "claims"},
                  "--discharged takes two dates, FROM and TO (yyyy-mm-dd), FROM not after TO."},
          Refused{{"export", "--admission", "7", "--fhir", "a.json", "--pdf", "a.pdf"},
                  "The option '--pdf' does not belong to this command."},
          Refused{{"print", "--admission", "7", "--document", "cf4", "--fhir", "a.json"},
                  "The option '--fhir' does not belong to this command."},
          Refused{{"print", "--admission", "7", "--document", "ob", "--stored-only", "--pdf", "a.pdf"},
                  "--stored-only goes with a --discharged range."},
          Refused{{"export", "--discharged", "2026-12-14", "2026-12-14", "--fhir", "claims", "--stored-only"},
                  "The option '--stored-only' does not belong to this command."}}) {
        const tav::CommandLineRequest request = parse(c.arguments);
        EXPECT_EQ(request.refusal, c.reason) << c.arguments.join(' ').toStdString();
        // The usage comes with the refusal, so a caller can print both without parsing again.
        EXPECT_TRUE(request.usage.startsWith("usage: tav")) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, ReadsEachCommandsValues)
{
    // Both numbers are the highest allowed: 1000000 is accepted here, while 1000001 is refused in
    // the test above.
    const tav::CommandLineRequest demo = parse({"--create-demo-db", "ward.db", "--admissions", "1000000", "--seed", "4294967295"});
    EXPECT_TRUE(demo.refusal.isEmpty());
    EXPECT_EQ(demo.command, Command::CreateDemoDb);
    EXPECT_EQ(demo.file, "ward.db");
    EXPECT_EQ(demo.demo.admissions, tav::kMaxDemoAdmissions);
    EXPECT_EQ(demo.demo.seed, std::numeric_limits<quint32>::max());

    // The value may also follow an equals sign. With neither option given, the build has 2000
    // admissions and seed 1.
    const tav::CommandLineRequest defaults = parse({"--create-demo-db=ward.db"});
    EXPECT_EQ(defaults.file, "ward.db");
    EXPECT_EQ(defaults.demo.admissions, 2000);
    EXPECT_EQ(defaults.demo.seed, 1u);

    // The command word need not come first, and the options may stand in any order. The --pdf
    // value arrives in the same field, file, that holds the demo database's name and export's
    // --fhir target.
    const tav::CommandLineRequest print = parse({"--pdf", "cf4.pdf", "print", "--document", "ds", "--admission", "12"});
    EXPECT_TRUE(print.refusal.isEmpty());
    EXPECT_EQ(print.command, Command::Print);
    EXPECT_EQ(print.admission, 12);
    EXPECT_EQ(print.document, "ds");
    EXPECT_EQ(print.file, "cf4.pdf");

    // Both ends of the range belong to it, so one day is written as the same date twice.
    const tav::CommandLineRequest day = parse({"export", "--discharged", "2026-12-14", "2026-12-14", "--fhir", "claims"});
    EXPECT_TRUE(day.refusal.isEmpty());
    EXPECT_EQ(day.command, Command::Export);
    EXPECT_EQ(day.dischargedFrom, QDate(2026, 12, 14));
    EXPECT_EQ(day.dischargedTo, QDate(2026, 12, 14));
    EXPECT_EQ(day.file, "claims");

    const tav::CommandLineRequest storedOnly =
        parse({"print", "--discharged", "2026-12-14", "2026-12-14", "--stored-only", "--document", "ob", "--pdf", "day.pdf"});
    EXPECT_TRUE(storedOnly.refusal.isEmpty()) << storedOnly.refusal.toStdString();
    EXPECT_TRUE(storedOnly.storedOnly);
    // The same command without the option, so the flag is shown to come from the option and not
    // from the range.
    EXPECT_FALSE(parse({"print", "--discharged", "2026-12-14", "2026-12-14", "--document", "ob", "--pdf", "day.pdf"}).storedOnly);

    EXPECT_EQ(parse({"--print-schema", "mssql"}).schemaDialect, "mssql");
    EXPECT_EQ(parse({"--help"}).command, Command::Help);
}

TEST(CommandLine, OnlyARunWithoutArgumentsOpensTheWindowAndOnlyPrintAndExportPaint)
{
    struct KindCase {
        std::vector<std::string> arguments;
        tav::ApplicationKind kind;
    };
    // In the --create-demo-db case "print" is the name of the file, so finding the word among the
    // arguments is not enough to choose Painter. The cases are copied in the loop because argv
    // needs characters that can be written to.
    for (KindCase c : {KindCase{{"tav"}, tav::ApplicationKind::Window}, KindCase{{"tav", "--bogus"}, tav::ApplicationKind::Console},
                       KindCase{{"tav", "--check-config"}, tav::ApplicationKind::Console},
                       KindCase{{"tav", "--create-demo-db", "print"}, tav::ApplicationKind::Console},
                       KindCase{{"tav", "print", "--admission", "1", "--document", "cf4", "--pdf", "a.pdf"}, tav::ApplicationKind::Painter},
                       // The export runs the printed CF4's preparation, whose reports hold fonts.
                       KindCase{{"tav", "export", "--admission", "1", "--fhir", "a.json"}, tav::ApplicationKind::Painter}}) {
        // The pointers lead into the strings of c.arguments, which must stay unchanged until
        // applicationKind has returned.
        std::vector<char *> argv;
        for (std::string &argument : c.arguments)
            argv.push_back(argument.data());
        EXPECT_EQ(tav::applicationKind(int(argv.size()), argv.data()), c.kind) << c.arguments.back();
    }
}

TEST(CommandLine, AnUnknownOptionShowsTheUsageInsteadOfOpeningTheWindow)
{
    QTemporaryDir folder;
    const ProgramRun bogus = tav({"--bogus"}, folder.path());
    // A refusal goes to the error stream and leaves standard output empty, so a script reading the
    // output gets no usage text in it. Asked for with --help, the usage is the result itself:
    // standard output, exit code 0.
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_TRUE(bogus.err.startsWith("Unknown option 'bogus'.\nusage: tav\n")) << bogus.err.toStdString();
    EXPECT_TRUE(bogus.out.isEmpty());

    const ProgramRun help = tav({"--help"}, folder.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("tav --create-demo-db FILE [--admissions N] [--seed S]"));
    EXPECT_TRUE(help.out.contains("tav print {--admission ID | --discharged FROM TO [--stored-only]}"));
}

// A demo build stopped halfway: Ctrl-C or a request to end leaves nothing behind; a build killed
// outright leaves at most its unfinished file, never one under the name asked for.
TEST(CommandLine, AStoppedDemoBuildLeavesNoFileUnderItsName)
{
    // terminate() asks the program to end and lets it clean up; kill() gives it no chance to, so
    // fewer promises hold in the second round.
    for (const bool killed : {false, true}) {
        QTemporaryDir folder;
        QProcess build;
        build.setWorkingDirectory(folder.path());
        // waitForReadyRead waits on the current read channel, which is standard output unless
        // changed, and the progress lines come on the error stream.
        build.setReadChannel(QProcess::StandardError);
        // A hundred times the default of 2000 admissions, so that the build is still under way
        // when it is stopped.
        build.start(QStringLiteral(TAV_BINARY), {"--create-demo-db", "ward.db", "--admissions", "200000"});
        QByteArray err;
        // The text may arrive in pieces, so it is gathered until the progress line is complete.
        // The wait gives up when the program ends or stays silent for 60 seconds, and the
        // assertion below then shows what did arrive.
        while (!err.contains("building: admissions") && build.waitForReadyRead(60000))
            err += build.readAllStandardError();
        ASSERT_TRUE(err.contains("building: admissions")) << err.toStdString();
        killed ? build.kill() : build.terminate();
        ASSERT_TRUE(build.waitForFinished(60000));
        const QStringList left = QDir(folder.path()).entryList(QDir::Files);
        // This holds in both rounds: a file under the requested name would pass for a finished
        // database.
        EXPECT_FALSE(left.contains("ward.db")) << killed;
        if (!killed) {
            EXPECT_EQ(build.exitCode(), 1);
            // The progress read in the loop is already taken out of the stream, so this holds only
            // what the program wrote afterwards.
            EXPECT_TRUE(build.readAllStandardError().contains("The demo database was not finished: the build was stopped."));
            EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        }
    }
}

TEST(CommandLine, CheckConfigPrintsWhatWasReadWithThePasswordMasked)
{
    QTemporaryDir folder;
    // A missing config.txt is a finding, not a failure: the command still exits with 0 and reports
    // configFound as false.
    const ProgramRun missing = tav({"--check-config"}, folder.path());
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains("Config.txt not found. Please create a config textfile."));
    EXPECT_FALSE(QJsonDocument::fromJson(missing.out).object().value("configFound").toBool());

    QFile config(folder.filePath("config.txt"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The server value keeps its two trailing blanks but loses the blanks before it and the line
    // end. No driver is named, so "mssql" below is the default.
    config.write("server:  HOSPSRV\\SQL  \r\ndb:HIS\r\npassword:hospital-secret\r\n");
    // Closing flushes the text to disk before the program is started to read it.
    config.close();
    const ProgramRun found = tav({"--check-config"}, folder.path());
    const QJsonObject object = QJsonDocument::fromJson(found.out).object();
    EXPECT_TRUE(object.value("configFound").toBool());
    EXPECT_EQ(object.value("server").toString(), "HOSPSRV\\SQL  ");
    EXPECT_EQ(object.value("db").toString(), "HIS");
    EXPECT_EQ(object.value("driver").toString(), "mssql");
    EXPECT_EQ(object.value("password").toString(), "***");
    // The whole output is searched, so the password may not turn up under another key either.
    EXPECT_FALSE(found.out.contains("hospital-secret"));
    EXPECT_TRUE(found.err.isEmpty());
}

TEST(CommandLine, PrintsSchemaAndCatalogue)
{
    QTemporaryDir folder;
    const ProgramRun mssql = tav({"--print-schema", "mssql"}, folder.path());
    EXPECT_EQ(mssql.exitCode, 0);
    // IDENTITY is SQL Server's way to number rows, so this line also shows that the dialect asked
    // for was the one printed.
    EXPECT_TRUE(mssql.out.contains("CREATE TABLE HIS_REFFERALLETTER (\n  ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,"));
    const ProgramRun wrong = tav({"--print-schema", "oracle"}, folder.path());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("usage"));

    // The SQLite schema as printed builds a database.
    const ProgramRun sqlite = tav({"--print-schema", "sqlite"}, folder.path());
    // This step needs the sqlite3 shell on the search path of the machine running the tests.
    QProcess shell;
    shell.start("sqlite3", {folder.filePath("printed.db")});
    shell.write(sqlite.out);
    // The shell reads statements until its input ends; left open, it would go on waiting for more
    // and not exit.
    shell.closeWriteChannel();
    shell.waitForFinished();
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

    const ProgramRun catalogue = tav({"--list-datasets"}, folder.path());
    // The catalogue's size is fixed here, so adding or removing a data set means changing this
    // number.
    EXPECT_EQ(QJsonDocument::fromJson(catalogue.out).array().size(), 75);
}

TEST(CommandLine, CreatesADemoDatabaseOnlyAsANewFile)
{
    QTemporaryDir folder;
    const ProgramRun created = tav({"--create-demo-db", "ward.db", "--admissions", "50", "--seed", "9"}, folder.path());
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("ward.db")));
    const ProgramRun again = tav({"--create-demo-db", "ward.db"}, folder.path());
    // The arguments are in order and the existing file stands in the way, hence 1 and not the 2 of
    // a refused command line.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("already exists"));
    // The parse tests cover these refusals already; here they are shown to reach the exit code of
    // the real program.
    EXPECT_EQ(tav({"--create-demo-db", "x.db", "--admissions", "many"}, folder.path()).exitCode, 2);
    EXPECT_EQ(tav({"--create-demo-db"}, folder.path()).exitCode, 2);
}

}  // namespace
