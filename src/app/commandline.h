#pragma once

#include <QStringList>
#include <optional>

namespace tav {

// The commands that run without a window (--check-config, --print-schema, --list-datasets,
// --create-demo-db, print). Returns the exit status, or nothing when the arguments ask for the
// program itself.
std::optional<int> runCommandLine(const QStringList &arguments);

bool isCommandLineRun(int argc, char **argv);
// Commands that paint (fonts, PDF) and so need a GUI application, though never a screen.
bool isWindowlessCommand(const char *command);

}  // namespace tav
