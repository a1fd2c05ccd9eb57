#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makeMedAbsReport()
{
    Report report;
    report.name = QStringLiteral("frp_MedAbs");
    return report;
}

}  // namespace tav::report
