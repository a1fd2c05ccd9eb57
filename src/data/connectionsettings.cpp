#include "data/connectionsettings.h"

namespace tav {

QString ConnectionSettings::defaultOdbcDriver()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ODBC Driver 17 for SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

}  // namespace tav
