/*
 * Turns the program's arguments into one checked request and runs the command it names.
 * CommandLineReader does the checking: it either fills a CommandLineRequest or returns one with a
 * refusal and the usage to show, so the functions that run commands can rely on its values. Print
 * and export share runOnAdmissions, which connects, finds the admissions and hands them to the
 * command's own work. Results go to stdout and messages to stderr. The exit status is 0 when all
 * went well, 1 when the work failed wholly or in part, and 2 when the command was refused.
 */
#include "app/commandline.h"

#include "app/config.h"
#include "app/smoketest.h"
#include "app/statementlist.h"
#include "calculatedfields.h"
#include "data/catalogue.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/outputfile.h"
#include "data/schema.h"
#include "fhir/batchexport.h"
#include "fhir/cf4export.h"
#include "printing/batchprint.h"
#include "printing/documents.h"
#include "printing/fReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace tav {

namespace {

using Command = CommandLineRequest::Command;

// The syntaxes that stand as constants are used twice: in the full usage and alone, when a
// command's own values are refused.
const QString kPrintSchemaSyntax = QStringLiteral("tav --print-schema sqlite|mssql");
const QString kListStatementsSyntax = QStringLiteral("tav --list-statements mssql|sqlite");
const QString kCreateDemoSyntax = QStringLiteral("tav --create-demo-db FILE [--admissions N] [--seed S]");
// documentNames is called here while the program's globals are being initialised. That works
// because its table is a static inside a function, built at the first call, and does not depend on
// the order in which source files are initialised.
const QString kPrintSyntax =
    QStringLiteral("tav print {--admission ID | --discharged FROM TO [--stored-only]} --document %1 --pdf FILE\n"
                   "           (FROM and TO as yyyy-mm-dd; TO's whole day is included; --stored-only: only the\n"
                   "           admissions whose document is stored with something written in it; an existing FILE\n"
                   "           is replaced only by a PDF over a PDF or an empty file)")
        .arg(documentNames().join(QLatin1Char('|')));
const QString kExportSyntax =
    QStringLiteral("tav export {--admission ID --fhir FILE | --discharged FROM TO --fhir FOLDER}\n"
                   "           (the posted CF4s as FHIR R4 bundles, one FOLDER/ID.json each in a range; an existing\n"
                   "           file is replaced only when it is a FHIR bundle or empty)");

QString usageOf(const QString &syntax)
{
    return QStringLiteral("usage: ") + syntax;
}

QString fullUsage()
{
    const QStringList syntaxes = {QStringLiteral("tav"), QStringLiteral("tav --check-config"),
                                  kPrintSchemaSyntax,    QStringLiteral("tav --list-datasets"),
                                  kListStatementsSyntax, QStringLiteral("tav --smoke-test [--write]"),
                                  kCreateDemoSyntax,     kPrintSyntax,
                                  kExportSyntax,         QStringLiteral("tav --help")};
    // The seven spaces are as wide as "usage: ", so every syntax begins in the same column.
    return usageOf(syntaxes.join(QStringLiteral("\n       ")));
}

// A request counts as refused when its refusal is not empty, so the reason given must never be an
// empty text. The other fields keep their defaults and mean nothing then.
CommandLineRequest refused(const QString &reason, const QString &usage)
{
    CommandLineRequest request;
    request.refusal = reason;
    request.usage = usage;
    return request;
}

QString optionName(const QCommandLineOption &option)
{
    // The options reported through here are declared with one name each, so the last name is that
    // name.
    return QStringLiteral("--") + option.names().constLast();
}

// Reads a command line with QCommandLineParser: exactly one command (an option of its own, or
// the word "print" or "export"), the options that belong to it, and their values.
class CommandLineReader {
public:
    CommandLineReader()
    {
        // The help option is not in this list because its own initialiser has already added it to
        // the parser.
        m_parser.addOptions({m_checkConfig, m_printSchema, m_listDatasets, m_listStatements, m_smokeTest, m_write, m_createDemoDb,
                             m_admissions, m_seed, m_admission, m_discharged, m_document, m_pdf, m_fhir, m_storedOnly});
    }

    // The checks run from the general to the particular: the parser's own errors, options that
    // swallowed another option, exactly one command, options of other commands, and last the
    // command's values. The first one that fails decides the message.
    CommandLineRequest read(const QStringList &arguments)
    {
        if (!m_parser.parse(arguments))
            return refused(m_parser.errorText(), fullUsage());
        // The parser takes whatever follows an option as its value. In "--pdf --document cf4" the
        // PDF's name would be "--document" and cf4 a stray argument, so a value that begins with
        // two dashes is reported as left out. An option that takes a value must be added to this
        // list to get the check.
        for (const QCommandLineOption &option : {m_printSchema, m_listStatements, m_createDemoDb, m_admissions, m_seed, m_admission,
                                                 m_discharged, m_document, m_pdf, m_fhir}) {
            if (m_parser.value(option).startsWith(QLatin1String("--")))
                return refused(QStringLiteral("Missing value after '%1'.").arg(optionName(option)), fullUsage());
        }
        CommandLineRequest request = oneCommand();
        if (!request.refusal.isEmpty())
            return request;
        // Says which commands each accompanying option may go with; "--smoke-test --pdf x" is
        // refused because m_pdf belongs to Print. The options that are commands themselves need no
        // entry, as oneCommand has counted them. A new accompanying option without an entry would
        // be accepted, and ignored, beside any command.
        const std::pair<const QCommandLineOption &, QList<Command>> belonging[] = {{m_admissions, {Command::CreateDemoDb}},
                                                                                   {m_seed, {Command::CreateDemoDb}},
                                                                                   {m_admission, {Command::Print, Command::Export}},
                                                                                   {m_discharged, {Command::Print, Command::Export}},
                                                                                   {m_document, {Command::Print}},
                                                                                   {m_pdf, {Command::Print}},
                                                                                   {m_storedOnly, {Command::Print}},
                                                                                   {m_fhir, {Command::Export}},
                                                                                   {m_write, {Command::SmokeTest}}};
        for (const auto &[option, owners] : belonging) {
            if (m_parser.isSet(option) && !owners.contains(request.command))
                return refused(QStringLiteral("The option '%1' does not belong to this command.").arg(optionName(option)), fullUsage());
        }
        switch (request.command) {
        case Command::Help:
        case Command::CheckConfig:
        case Command::ListDatasets:
            return request;
        case Command::PrintSchema:
            return withSchemaDialect(request, m_printSchema, kPrintSchemaSyntax);
        case Command::ListStatements:
            return withSchemaDialect(request, m_listStatements, kListStatementsSyntax);
        case Command::SmokeTest:
            // Without --write the request asks for a test that only reads.
            request.smokeWrites = m_parser.isSet(m_write);
            return request;
        case Command::CreateDemoDb:
            return withDemoValues(request);
        case Command::Print:
            return withPrintValues(request);
        case Command::Export:
            return withExportValues(request);
        }
        return request;
    }

private:
    // Finds the one command named and refuses stray words. In "print --discharged 2021-02-01
    // 2021-02-28" the first date is the option's value, so the positional arguments are "print"
    // and the second date; both are taken off and nothing is left over.
    CommandLineRequest oneCommand() const
    {
        // A copy is shortened here. The parser's own list stays whole, and withAdmissions later
        // finds TO in it at index 1.
        QStringList positional = m_parser.positionalArguments();
        const bool print = positional.value(0) == QLatin1String("print");
        const bool exporting = positional.value(0) == QLatin1String("export");
        if (print || exporting)
            positional.removeFirst();
        // The last day of a batch follows its first.
        if ((print || exporting) && m_parser.isSet(m_discharged) && !positional.isEmpty())
            positional.removeFirst();
        // What is left belongs to nothing, for instance a second date given without --discharged.
        if (!positional.isEmpty())
            return refused(QStringLiteral("Unexpected argument '%1'.").arg(positional.first()), fullUsage());
        // Every way of naming a command is listed, so that two of them together are noticed and
        // not settled by whichever is tested first.
        const std::pair<Command, bool> named[] = {{Command::Help, m_parser.isSet(m_help)},
                                                  {Command::CheckConfig, m_parser.isSet(m_checkConfig)},
                                                  {Command::PrintSchema, m_parser.isSet(m_printSchema)},
                                                  {Command::ListDatasets, m_parser.isSet(m_listDatasets)},
                                                  {Command::ListStatements, m_parser.isSet(m_listStatements)},
                                                  {Command::SmokeTest, m_parser.isSet(m_smokeTest)},
                                                  {Command::CreateDemoDb, m_parser.isSet(m_createDemoDb)},
                                                  {Command::Print, print},
                                                  {Command::Export, exporting}};
        CommandLineRequest request;
        int commands = 0;
        for (const auto &[command, isNamed] : named) {
            if (isNamed) {
                request.command = command;
                ++commands;
            }
        }
        // Help counts like any other command: "print --help" names two and is refused, with the
        // full usage shown all the same.
        if (commands != 1)
            return refused(commands == 0 ? QStringLiteral("No command given.") : QStringLiteral("Name one command at a time."),
                           fullUsage());
        return request;
    }

    CommandLineRequest withSchemaDialect(CommandLineRequest request, const QCommandLineOption &option, const QString &syntax) const
    {
        request.schemaDialect = m_parser.value(option);
        // The names are compared exactly, so "MSSQL" is refused. dialectNamed relies on this
        // check, since it tells only sqlite from the rest.
        if (request.schemaDialect != QLatin1String("sqlite") && request.schemaDialect != QLatin1String("mssql"))
            return refused(QStringLiteral("Unknown dialect \"%1\".").arg(request.schemaDialect), usageOf(syntax));
        return request;
    }

    CommandLineRequest withDemoValues(CommandLineRequest request) const
    {
        request.file = m_parser.value(m_createDemoDb);
        // Starts true, so that an option not given leaves its default standing and passes the
        // checks below.
        bool ok = true;
        if (m_parser.isSet(m_admissions))
            request.demo.admissions = m_parser.value(m_admissions).toInt(&ok);
        // A text that is no number clears ok and is refused together with numbers outside the
        // range; 0 is refused, 1 and the maximum are accepted.
        if (!ok || request.demo.admissions < 1 || request.demo.admissions > kMaxDemoAdmissions) {
            return refused(QStringLiteral("--admissions takes a whole number from 1 to %1.").arg(kMaxDemoAdmissions),
                           usageOf(kCreateDemoSyntax));
        }
        // ok is true again by now, as a bad --admissions has already returned, so a false value
        // after this can only come from the seed.
        if (m_parser.isSet(m_seed))
            request.demo.seed = m_parser.value(m_seed).toUInt(&ok);
        if (!ok) {
            return refused(QStringLiteral("--seed takes a whole number from 0 to %1.").arg(std::numeric_limits<quint32>::max()),
                           usageOf(kCreateDemoSyntax));
        }
        return request;
    }

    // The admissions of print and export: one, or those discharged in a range.
    CommandLineRequest withAdmissions(CommandLineRequest request, const QString &needs, const QString &syntax) const
    {
        if (m_parser.isSet(m_discharged)) {
            if (m_parser.isSet(m_admission))
                return refused(QStringLiteral("Name one admission or a discharge range, not both."), usageOf(syntax));
            // The command word is at index 0 and TO at index 1. When TO was left out, value(1)
            // gives an empty text, which makes an invalid date and is refused below.
            const QStringList positional = m_parser.positionalArguments();
            request.dischargedFrom = QDate::fromString(m_parser.value(m_discharged), Qt::ISODate);
            request.dischargedTo = QDate::fromString(positional.value(1), Qt::ISODate);
            // Equal dates pass and mean a single day. From here on a valid dischargedFrom is what
            // marks a request as a batch, so it must not be set for a single admission.
            if (!request.dischargedFrom.isValid() || !request.dischargedTo.isValid() || request.dischargedTo < request.dischargedFrom)
                return refused(QStringLiteral("--discharged takes two dates, FROM and TO (yyyy-mm-dd), FROM not after TO."),
                               usageOf(syntax));
        } else {
            // An --admission that was not given has an empty value, which is no number either, so
            // one test covers both cases. The number itself is not looked up here.
            bool numeric = false;
            request.admission = m_parser.value(m_admission).toLongLong(&numeric);
            if (!numeric)
                return refused(needs, usageOf(syntax));
        }
        return request;
    }

    CommandLineRequest withPrintValues(CommandLineRequest request) const
    {
        const QString needs = QStringLiteral("print needs a numeric --admission, a --document and a --pdf file.");
        // Comes first because the --stored-only check below asks whether the range's first date
        // has been filled in.
        request = withAdmissions(request, needs, kPrintSyntax);
        if (!request.refusal.isEmpty())
            return request;
        request.document = m_parser.value(m_document);
        request.file = m_parser.value(m_pdf);
        if (request.document.isEmpty() || request.file.isEmpty())
            return refused(needs, usageOf(kPrintSyntax));
        // printDocument takes the document out of its optional without asking again, so an unknown
        // name has to stop here.
        if (!documentNamed(request.document))
            return refused(QStringLiteral("Unknown document \"%1\".").arg(request.document), usageOf(kPrintSyntax));
        request.storedOnly = m_parser.isSet(m_storedOnly);
        // With one admission there is no selection to narrow, so the option is refused rather than
        // ignored.
        if (request.storedOnly && !request.dischargedFrom.isValid())
            return refused(QStringLiteral("--stored-only goes with a --discharged range."), usageOf(kPrintSyntax));
        return request;
    }

    CommandLineRequest withExportValues(CommandLineRequest request) const
    {
        const QString needs = QStringLiteral("export needs a numeric --admission or a --discharged range, and --fhir.");
        request = withAdmissions(request, needs, kExportSyntax);
        if (!request.refusal.isEmpty())
            return request;
        // The same option names a file for one admission and a folder for a range; exportCF4 tells
        // them apart by the range's first date.
        request.file = m_parser.value(m_fhir);
        if (request.file.isEmpty())
            return refused(needs, usageOf(kExportSyntax));
        return request;
    }

    // Must stay the first member: members are initialised in the order they are declared, and
    // m_help's initialiser already calls the parser.
    QCommandLineParser m_parser;
    const QCommandLineOption m_help = m_parser.addHelpOption();
    const QCommandLineOption m_checkConfig{QStringLiteral("check-config")};
    const QCommandLineOption m_printSchema{QStringLiteral("print-schema"), {}, QStringLiteral("sqlite|mssql")};
    const QCommandLineOption m_listDatasets{QStringLiteral("list-datasets")};
    const QCommandLineOption m_listStatements{QStringLiteral("list-statements"), {}, QStringLiteral("mssql|sqlite")};
    const QCommandLineOption m_smokeTest{QStringLiteral("smoke-test")};
    const QCommandLineOption m_write{QStringLiteral("write")};
    const QCommandLineOption m_createDemoDb{QStringLiteral("create-demo-db"), {}, QStringLiteral("FILE")};
    const QCommandLineOption m_admissions{QStringLiteral("admissions"), {}, QStringLiteral("N")};
    const QCommandLineOption m_seed{QStringLiteral("seed"), {}, QStringLiteral("S")};
    const QCommandLineOption m_admission{QStringLiteral("admission"), {}, QStringLiteral("ID")};
    const QCommandLineOption m_discharged{QStringLiteral("discharged"), {}, QStringLiteral("FROM")};
    const QCommandLineOption m_document{QStringLiteral("document"), {}, QStringLiteral("DOCUMENT")};
    const QCommandLineOption m_pdf{QStringLiteral("pdf"), {}, QStringLiteral("FILE")};
    const QCommandLineOption m_fhir{QStringLiteral("fhir"), {}, QStringLiteral("FILE|FOLDER")};
    const QCommandLineOption m_storedOnly{QStringLiteral("stored-only")};
};

// Writes the bytes as given, by length, so the caller chooses the encoding and ends the line. The
// flush makes each line of a long smoke test appear at once, also when the output goes to a pipe.
void printOut(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fflush(stdout);
}

// Goes to stderr, so that JSON or a schema redirected from stdout stays free of messages. The text
// is put in the system's 8-bit encoding, and the line break is added here.
void printError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

int checkConfig()
{
    const ConnectionSettings settings = readConfigFile(QDir::currentPath());
    if (!settings.readError.isEmpty()) {
        printError(settings.readError);
        return 1;
    }
    // A config.txt that was not found is only a warning here: the settings are still printed and
    // the status is 0. The commands that need the database treat the same case as a failure.
    if (!settings.configFound)
        printError(QLatin1String(kConfigNotFoundWarning));
    printOut(settingsToJson(settings) + '\n');
    return 0;
}

Dialect dialectNamed(const QString &name)
{
    // Anything but "sqlite" counts as SQL Server; withSchemaDialect has let only the two names
    // through.
    return name == QLatin1String("sqlite") ? Dialect::Sqlite : Dialect::MsSql;
}

int listStatements(const QString &dialect)
{
    // The list is made completely before anything is printed, so a logic_error on the way leaves
    // stdout empty and gives its reason on stderr.
    try {
        printOut(statementsToJson(programStatements(dialectNamed(dialect))));
        return 0;
    } catch (const std::logic_error &error) {
        printError(QString::fromLocal8Bit(error.what()));
        return 1;
    }
}

// Checks the database config.txt names against what the program uses; one line a check.
int smokeTest(bool write)
{
    const ConnectionSettings settings = readConfigFile(QDir::currentPath());
    if (!settings.configFound || !settings.readError.isEmpty()) {
        // An empty readError here means that the file was not found, the only other reason to get
        // this far.
        printError(settings.readError.isEmpty() ? QLatin1String(kConfigNotFoundWarning) : settings.readError);
        return 1;
    }
    Database database(QStringLiteral("smoke-test"));
    try {
        database.open(settings);
    } catch (const DbError &error) {
        // The connection is the first check. When it fails nothing else can be tried, so the
        // report ends with a count of one.
        printOut("FAIL  connection: " + error.serverText().toUtf8() + "\n1 check, 1 failed\n");
        return 1;
    }
    printOut("ok    connection\n");
    // Each line is printed as its check is reported, not gathered until the end.
    const SmokeReport report = runSmokeTest(database, write, [](const QString &line) { printOut(line.toUtf8() + '\n'); });
    // The report does not count the connection checked above, so one is added: 12 checks in the
    // report are shown as 13.
    printOut(QStringLiteral("%1 checks, %2 failed%3\n")
                 .arg(report.checks + 1)
                 .arg(report.failures)
                 .arg(write ? QString() : QStringLiteral(" (read only; --write also inserts and rolls back)"))
                 .toUtf8());
    return report.failures == 0 ? 0 : 1;
}

// Ctrl-C, or a request to end, while a demo database is built: the build stops at its next
// admission and removes its unfinished file instead of leaving it behind.
volatile std::sig_atomic_t stopSignalled = 0;

void stopOnSignal(int)
{
    // A signal handler may do very little, so it only sets the flag, whose type is the one the
    // language allows for this. The build asks for the flag through the function createDemo passes
    // it.
    stopSignalled = 1;
}

// Puts the handlers in place for as long as the object lives and gives back the earlier ones in
// its destructor, so they return also when the build ends with an exception.
class StopSignalsDuringBuild {
public:
    StopSignalsDuringBuild() : m_interrupt(std::signal(SIGINT, stopOnSignal)), m_terminate(std::signal(SIGTERM, stopOnSignal)) {}
    ~StopSignalsDuringBuild()
    {
        std::signal(SIGINT, m_interrupt);
        std::signal(SIGTERM, m_terminate);
    }
    // A copy would put the earlier handlers back when it was destroyed, while the build might
    // still be running.
    StopSignalsDuringBuild(const StopSignalsDuringBuild &) = delete;
    StopSignalsDuringBuild &operator=(const StopSignalsDuringBuild &) = delete;

private:
    void (*m_interrupt)(int);
    void (*m_terminate)(int);
};

int createDemo(const QString &file, const DemoOptions &options)
{
    try {
        // Lives inside the try block, so the earlier handlers are back before the catch below
        // prints its message.
        const StopSignalsDuringBuild stopSignals;
        // The first function receives the name of each step for the progress messages; the second
        // is asked whether to stop.
        createDemoDatabase(
            file, options, [](const QString &step) { printError(QStringLiteral("building: ") + step); }, [] { return stopSignalled != 0; });
    } catch (const DbError &error) {
        printError(error.serverText());
        return 1;
    }
    printError(QStringLiteral("demo database written to %1 (%2 admissions, seed %3)").arg(file).arg(options.admissions).arg(options.seed));
    return 0;
}

// The progress line of a batch, rewritten in place for each admission: "printing 3 of 40 (admission
// 1234)". It keeps where the batch is, to name the admission a failed write stopped it at.
class ProgressLine {
public:
    // Only the pointer is kept, so the text must outlive the object; a string literal does.
    explicit ProgressLine(const char *doing) : m_doing(doing) {}

    // The function returned writes into this object and holds a bare pointer to it, so the
    // ProgressLine must live until the batch is over. The place is noted before anything is
    // printed, which lets stopped name the admission being worked on.
    std::function<void(int, int, qint64)> report()
    {
        return [this](int place, int count, qint64 admission) {
            m_place = place;
            m_count = count;
            m_admission = admission;
            // The carriage return goes back to the start of the line without beginning a new one.
            // As no line break follows, the text is flushed by hand.
            std::fprintf(stderr, "\r%s %d of %d (admission %lld)", m_doing, place, count, static_cast<long long>(admission));
            std::fflush(stderr);
        };
    }
    // Finishes the rewritten line, so that the next message does not run on behind it.
    void end() const { std::fputc('\n', stderr); }
    // Ends the line with why the batch stopped and where; the exit status.
    int stopped(const WriteError &error) const
    {
        end();
        printError(QStringLiteral("%1\nThe batch stopped at admission %2 (%3 of %4).")
                       .arg(QString::fromLocal8Bit(error.what()))
                       .arg(m_admission)
                       .arg(m_place)
                       .arg(m_count));
        return 1;
    }

private:
    const char *m_doing;
    // These stay zero until the first report.
    int m_place = 0;
    int m_count = 0;
    qint64 m_admission = 0;
};

// The files a command never replaces, whatever it is asked to write: config.txt and the SQLite
// database it names.
QStringList programFiles(const ConnectionSettings &settings)
{
    // The same folder that readConfigFile is given, the one the program was started in.
    QStringList files = {QDir::current().filePath(QStringLiteral("config.txt"))};
    // Only an SQLite database is a file that an output could overwrite; for a server the name is
    // no path.
    if (settings.isSqlite())
        files << settings.databaseName();
    return files;
}

// `notDone` is the participle that completes the sentence, as in "Admission 1234 was not printed:
// ...".
void reportFailures(const QList<BatchFailure> &failures, const QString &notDone)
{
    // The last two texts are put in by one call, so a percent sign with a digit in the reason is
    // not taken for a placeholder.
    for (const BatchFailure &failure : failures)
        printError(QStringLiteral("Admission %1 was not %2: %3").arg(failure.admission).arg(notDone, failure.reason));
}

// What print and export share: the data module and report holder connected as config.txt says,
// and the admissions the request names (one, or those discharged in its range). `work` runs on
// them, told the files it must never replace, and returns the exit status; a database error or
// a refusal stops it with status 1. `kind` is what the request's file is to hold: an existing
// file that may not be replaced by it refuses the command (status 2) before anything is read;
// none for a folder, whose files are judged one by one.
int runOnAdmissions(const CommandLineRequest &request, const QString &notDone, std::optional<OutputKind> kind,
                    const std::function<int(Tdm_1 &, Tf_Report &, const QList<qint64> &, const QStringList &)> &work)
{
    const ConnectionSettings settings = readConfigFile(QDir::currentPath());
    if (!settings.configFound || !settings.readError.isEmpty()) {
        printError(settings.readError.isEmpty() ? QLatin1String(kConfigNotFoundWarning) : settings.readError);
        return 1;
    }
    // Handed on to the work as well, because a batch export writes many files whose names are not
    // known at this point.
    const QStringList neverReplaced = programFiles(settings);
    if (kind) {
        if (const QString refusal = replacementRefusal(request.file, *kind, neverReplaced); !refusal.isEmpty()) {
            printError(refusal);
            return 2;
        }
    }
    try {
        Tdm_1 dm;
        installFeatures(dm);
        Tf_Report reports;
        dm.connect(settings);
        reports.connect(settings);
        // One admission makes a list of one, so both commands work on a list in either case. It is
        // not checked here that this admission exists.
        const QList<qint64> admissions = request.dischargedFrom.isValid()
                                             ? admissionsDischarged(dm, request.dischargedFrom, request.dischargedTo)
                                             : QList<qint64>{request.admission};
        // Only a range can come out empty, so its dates are there for the message.
        if (admissions.isEmpty()) {
            printError(QStringLiteral("No admission was discharged from %1 to %2; nothing was %3.")
                           .arg(request.dischargedFrom.toString(Qt::ISODate), request.dischargedTo.toString(Qt::ISODate), notDone));
            return 1;
        }
        // Runs inside the try block, so a database error raised by the work is reported here and
        // the work need not catch it. The data module and the report holder go away on return, so
        // the work must not keep references to them.
        return work(dm, reports, admissions, neverReplaced);
    } catch (const DbError &error) {
        // Caught ahead of the general case, to show the server's own text.
        printError(error.serverText());
        return 1;
    } catch (const std::exception &error) {
        printError(QString::fromLocal8Bit(error.what()));
        return 1;
    }
}

// Prints one admission's document, or the document of every admission discharged in a range
// (with --stored-only, of those that have it stored).
int printDocument(const CommandLineRequest &request)
{
    // The name was checked when the command line was read, so the optional holds a document.
    const Document document = *documentNamed(request.document);
    // The function may capture the request and the document by reference, because runOnAdmissions
    // calls it before returning.
    return runOnAdmissions(
        request, QStringLiteral("printed"), OutputKind::Pdf,
        [&](Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &discharged, const QStringList &) {
            const bool batch = request.dischargedFrom.isValid();
            // Both lists are kept: the narrowed one is printed, and the full one gives the number
            // left out.
            const QList<qint64> admissions = request.storedOnly ? admissionsWithDocumentStored(dm, discharged, document) : discharged;
            // Only --stored-only can lead here, since runOnAdmissions has already turned away an
            // empty range.
            if (admissions.isEmpty()) {
                printError(QStringLiteral("None of the %1 admissions discharged has the %2 stored; nothing was printed.")
                               .arg(discharged.size())
                               .arg(documentTitle(document)));
                return 1;
            }
            // The PDF is opened only once there is something to print, so the refusals above do
            // not touch the file.
            PdfFile pdf(request.file, documentTitle(document));
            if (!pdf.isOpen()) {
                printError(QStringLiteral("The file %1 cannot be written: %2").arg(request.file, pdf.errorString()));
                return 1;
            }
            QList<BatchFailure> failures;
            ProgressLine progress("printing");
            try {
                // In a batch, an admission that cannot be printed is noted in `failures` and
                // reported after the progress line has ended. A single admission keeps no such
                // list; its errors leave as exceptions.
                if (batch) {
                    failures = printAdmissions(dm, reports, admissions, document, pdf, progress.report());
                    progress.end();
                    reportFailures(failures, QStringLiteral("printed"));
                } else {
                    pdf.add(layoutAdmission(dm, reports, request.admission, document));
                }
            } catch (const WriteError &error) {
                // A single print has shown no progress line to end and no place to name, so its
                // error passes on to runOnAdmissions.
                if (!batch)
                    throw;
                return progress.stopped(error);
            }
            // Returns before finish when every admission of the batch failed. For a single
            // admission the sizes are 0 and 1, so the test does not hold.
            if (failures.size() == admissions.size()) {
                printError(QStringLiteral("Nothing was printed."));
                return 1;
            }
            // Writing can still fail at this last step, so success is reported only after it.
            if (!pdf.finish()) {
                printError(QStringLiteral("The file %1 cannot be written: %2").arg(request.file, pdf.errorString()));
                return 1;
            }
            // With 40 discharged, 30 of them stored and 2 failed, this says that 28 of 30 were
            // printed and 10 left out.
            if (batch)
                printError(
                    QStringLiteral("%1 of %2 admissions printed to %3%4")
                        .arg(admissions.size() - failures.size())
                        .arg(admissions.size())
                        .arg(request.file)
                        .arg(request.storedOnly
                                 ? QStringLiteral("; %1 without the document stored left out").arg(discharged.size() - admissions.size())
                                 : QString()));
            // A batch with some failures returns 1 although its PDF was written, so a script can
            // tell it from a complete one.
            return failures.isEmpty() ? 0 : 1;
        });
}

// Exports one admission's posted CF4 as a FHIR bundle, or those of every admission discharged in
// a range into a folder, one file each.
int exportCF4(const CommandLineRequest &request)
{
    const bool batch = request.dischargedFrom.isValid();
    // A folder has no single content to judge, so a batch passes no kind and hands `neverReplaced`
    // to the export instead.
    const std::optional<OutputKind> kind = batch ? std::nullopt : std::optional(OutputKind::FhirBundle);
    return runOnAdmissions(request, QStringLiteral("exported"), kind,
                           [&](Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, const QStringList &neverReplaced) {
                               if (!batch) {
                                   // Errors are not caught here; they leave as exceptions for
                                   // runOnAdmissions to report.
                                   fhir::exportAdmission(dm, reports, request.admission, request.file);
                                   return 0;
                               }
                               // An empty text means the folder can be used. It is asked before
                               // the batch begins, so a wrong folder gives one message and not one
                               // for each admission.
                               if (const QString problem = folderProblem(request.file); !problem.isEmpty()) {
                                   printError(QStringLiteral("The folder %1 cannot be written: %2").arg(request.file, problem));
                                   return 1;
                               }
                               // Read once for the whole range and passed to the export along with
                               // the admissions.
                               const QSet<qint64> posted = fhir::postedAdmissionsDischarged(dm, request.dischargedFrom, request.dischargedTo);
                               ProgressLine progress("exporting");
                               // Declared outside the try block because the counts are reported
                               // after it.
                               fhir::BatchExport done;
                               try {
                                   done = fhir::exportAdmissions(dm, reports, admissions, request.file, progress.report(), neverReplaced, posted);
                               } catch (const WriteError &error) {
                                   return progress.stopped(error);
                               }
                               progress.end();
                               reportFailures(done.failures, QStringLiteral("exported"));
                               // Admissions skipped because their CF4 is not posted are counted
                               // apart from the failures and do not by themselves change the
                               // status.
                               printError(QStringLiteral("%1 of %2 admissions exported to %3; %4 skipped, their CF4 not posted")
                                              .arg(done.exported)
                                              .arg(admissions.size())
                                              .arg(request.file)
                                              .arg(done.unposted));
                               // A range in which no CF4 is posted therefore ends with status 1,
                               // even though nothing failed.
                               if (done.exported == 0) {
                                   printError(QStringLiteral("Nothing was exported."));
                                   return 1;
                               }
                               return done.failures.isEmpty() ? 0 : 1;
                           });
}

}  // namespace

// Only reads the arguments, without printing or opening anything, so it can be called more than
// once: applicationKind uses it to choose the kind of application, and runCommandLine to run the
// command.
CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    return CommandLineReader().read(arguments);
}

int runCommandLine(const QStringList &arguments)
{
    const CommandLineRequest request = parseCommandLine(arguments);
    if (!request.refusal.isEmpty()) {
        // The usage was chosen with the refusal: the one command's syntax when its values were
        // wrong, else the full list.
        printError(request.refusal + QLatin1Char('\n') + request.usage);
        return 2;
    }
    switch (request.command) {
    case Command::Help:
        // Help that was asked for is a result, so it goes to stdout with status 0; the same text
        // after a refusal goes to stderr.
        printOut(fullUsage().toLocal8Bit() + '\n');
        return 0;
    case Command::CheckConfig:
        return checkConfig();
    case Command::PrintSchema:
        printOut(Schema::instance().ddl(dialectNamed(request.schemaDialect)).toUtf8());
        return 0;
    case Command::ListDatasets:
        printOut(catalogueToJson());
        return 0;
    case Command::ListStatements:
        return listStatements(request.schemaDialect);
    case Command::SmokeTest:
        return smokeTest(request.smokeWrites);
    case Command::CreateDemoDb:
        return createDemo(request.file, request.demo);
    case Command::Print:
        return printDocument(request);
    case Command::Export:
        return exportCF4(request);
    }
    return 2;
}

// Decides from the raw arguments which kind of application the program needs: the window without
// arguments, one able to paint for print and export, and a plain console one for the rest.
ApplicationKind applicationKind(int argc, char **argv)
{
    if (argc < 2)
        return ApplicationKind::Window;
    QStringList arguments;
    // Begins at 0 because the parser expects the program's name as the first entry and skips it.
    // Starting at 1 would lose the first real argument.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineRequest request = parseCommandLine(arguments);
    // Export runs the printed CF4's preparation, whose reports hold fonts.
    const bool paints = request.command == Command::Print || request.command == Command::Export;
    // A refused request only prints its message, so it gets the console kind whatever command it
    // names.
    return request.refusal.isEmpty() && paints ? ApplicationKind::Painter : ApplicationKind::Console;
}

}  // namespace tav
