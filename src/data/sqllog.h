#pragma once

#include <QString>

namespace tav {

// With TAV_SQL_LOG=FILE in the environment every executed statement's text is appended to FILE,
// one line each. Only the text: bound values are patient data and never written.
void logStatement(const QString &statementText);

}  // namespace tav
