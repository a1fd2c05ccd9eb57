#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makeCF3Report()
{
    Report report;
    report.name = QStringLiteral("frp_CF3");
    return report;
}

}  // namespace tav::report
