#include "app/commandline.h"

#include "app/config.h"
#include "calculatedfields.h"
#include "data/catalogue.h"
#include "data/dberror.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "data/schema.h"
#include "printing/documents.h"
#include "printing/fReport.h"

#include <QDir>
#include <cstdio>
#include <cstring>

namespace tav {

namespace {

void printOut(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fflush(stdout);
}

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
    if (!settings.configFound)
        printError(QLatin1String(kConfigNotFoundWarning));
    printOut(settingsToJson(settings) + '\n');
    return 0;
}

int printSchema(const QStringList &arguments)
{
    const QString dialect = arguments.value(0);
    if (dialect != QLatin1String("sqlite") && dialect != QLatin1String("mssql")) {
        printError(QStringLiteral("usage: tav --print-schema sqlite|mssql"));
        return 2;
    }
    printOut(Schema::instance().ddl(dialect == QLatin1String("sqlite") ? Dialect::Sqlite : Dialect::MsSql).toUtf8());
    return 0;
}

int createDemo(const QStringList &arguments)
{
    const QString usage = QStringLiteral("usage: tav --create-demo-db FILE [--admissions N] [--seed S]");
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"))) {
        printError(usage);
        return 2;
    }
    DemoOptions options;
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        bool ok = i + 1 < arguments.size();
        const QString value = arguments.value(i + 1);
        if (arguments.at(i) == QLatin1String("--admissions")) {
            options.admissions = value.toInt(&ok);
            ok = ok && options.admissions > 0;
        } else if (arguments.at(i) == QLatin1String("--seed")) {
            options.seed = value.toUInt(&ok);
        } else {
            ok = false;
        }
        if (!ok) {
            printError(usage);
            return 2;
        }
    }
    try {
        createDemoDatabase(arguments.first(), options, [](const QString &step) { printError(QStringLiteral("building: ") + step); });
    } catch (const DbError &error) {
        printError(error.serverText());
        return 1;
    }
    printError(QStringLiteral("demo database written to %1 (%2 admissions, seed %3)")
                   .arg(arguments.first())
                   .arg(options.admissions)
                   .arg(options.seed));
    return 0;
}

int printDocument(const QStringList &arguments)
{
    const QString usage =
        QStringLiteral("usage: tav print --admission ID --document cf4|cf3|ds|ob|medabs|pcr|refform|refletter --pdf FILE");
    QString admission, document, pdf;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--admission"))
            admission = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--document"))
            document = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--pdf"))
            pdf = arguments.at(i + 1);
    }
    bool numeric = false;
    const qint64 admissionId = admission.toLongLong(&numeric);
    if (!numeric || document.isEmpty() || pdf.isEmpty() || arguments.size() % 2 != 0) {
        printError(usage);
        return 2;
    }
    const QStringList documents = {"cf4", "cf3", "ds", "ob", "medabs", "pcr", "refform", "refletter"};
    if (!documents.contains(document)) {
        printError(QStringLiteral("Unknown document \"%1\".\n").arg(document) + usage);
        return 2;
    }
    if (document != QLatin1String("cf4")) {
        printError(QStringLiteral("Printing the document \"%1\" is not available yet.").arg(document));
        return 2;
    }
    const ConnectionSettings settings = readConfigFile(QDir::currentPath());
    if (!settings.configFound || !settings.readError.isEmpty()) {
        printError(settings.readError.isEmpty() ? QLatin1String(kConfigNotFoundWarning) : settings.readError);
        return 1;
    }
    try {
        Tdm_1 dm;
        installFeatures(dm);
        Tf_Report reports;
        dm.connect(settings);
        reports.connect(settings);
        loadAdmissionForPrinting(dm, admissionId);
        if (!writePdf(layoutCF4(dm, reports, admissionId), pdf)) {
            printError(QStringLiteral("The file %1 cannot be written.").arg(pdf));
            return 1;
        }
    } catch (const DbError &error) {
        printError(error.serverText());
        return 1;
    } catch (const std::exception &error) {
        printError(QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}

}  // namespace

bool isWindowlessCommand(const char *command)
{
    return std::strcmp(command, "print") == 0;
}

bool isCommandLineRun(int argc, char **argv)
{
    if (argc < 2)
        return false;
    for (const char *command : {"--check-config", "--print-schema", "--list-datasets", "--create-demo-db", "print"}) {
        if (std::strcmp(argv[1], command) == 0)
            return true;
    }
    return false;
}

std::optional<int> runCommandLine(const QStringList &arguments)
{
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(2);
    if (command == QLatin1String("--check-config"))
        return checkConfig();
    if (command == QLatin1String("--print-schema"))
        return printSchema(rest);
    if (command == QLatin1String("--list-datasets")) {
        printOut(catalogueToJson());
        return 0;
    }
    if (command == QLatin1String("--create-demo-db"))
        return createDemo(rest);
    if (command == QLatin1String("print"))
        return printDocument(rest);
    return std::nullopt;
}

}  // namespace tav
