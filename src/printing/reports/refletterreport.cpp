#include "printing/formparts.h"
#include "printing/reports/reports.h"

namespace tav::report {

Report makeRefLetterReport()
{
    Report report;
    report.name = QStringLiteral("frp_RefLetter");
    return report;
}

}  // namespace tav::report
