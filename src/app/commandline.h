#pragma once

#include "data/demo/demodb.h"

#include <QDate>
#include <QStringList>

namespace tav {

// What a command line asks for: one command and its values, or why the arguments are refused.
// The window itself takes no arguments.
struct CommandLineRequest {
    enum class Command { Help, CheckConfig, PrintSchema, ListDatasets, ListStatements, SmokeTest, CreateDemoDb, Print, Export };
    Command command = Command::Help;
    QString refusal;  // set when the arguments are refused; shown with usage, exit status 2
    QString usage;

    QString schemaDialect;     // --print-schema, --list-statements
    bool smokeWrites = false;  // --smoke-test --write
    QString file;              // the database of --create-demo-db, the PDF of print, the file or folder of export
    DemoOptions demo;          // --admissions, --seed
    qint64 admission = 0;      // print or export --admission
    QDate dischargedFrom;      // print or export --discharged FROM TO: a batch instead of one admission
    QDate dischargedTo;
    QString document;         // print --document
    bool storedOnly = false;  // print --stored-only: of a batch, only the admissions that have the document stored
};

// Reads the arguments, the program's name first.
CommandLineRequest parseCommandLine(const QStringList &arguments);

// Runs the command the arguments name (--check-config, --print-schema, --list-datasets,
// --list-statements, --smoke-test, --create-demo-db, print, export, --help), or refuses them with
// the usage; returns the exit status.
int runCommandLine(const QStringList &arguments);

// The application object a run needs, chosen from argv before one exists: the window; a command
// on the console; or a command that paints (fonts, PDF) and so needs a GUI application, though
// never a screen.
enum class ApplicationKind { Window, Console, Painter };
ApplicationKind applicationKind(int argc, char **argv);

}  // namespace tav
