#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makePCRReport()
{
    Report report;
    report.name = QStringLiteral("frp_PCR");
    return report;
}

}  // namespace tav::report
