#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makeDSReport()
{
    Report report;
    report.name = QStringLiteral("frp_DS");
    return report;
}

}  // namespace tav::report
