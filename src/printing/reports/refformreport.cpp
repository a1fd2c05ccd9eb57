#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makeRefFormReport()
{
    Report report;
    report.name = QStringLiteral("frp_RefForm");
    return report;
}

}  // namespace tav::report
