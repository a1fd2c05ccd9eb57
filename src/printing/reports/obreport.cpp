#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makeOBReport()
{
    Report report;
    report.name = QStringLiteral("frp_OB");
    return report;
}

}  // namespace tav::report
