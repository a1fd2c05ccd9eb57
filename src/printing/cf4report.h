#pragma once

#include "printing/engine/report.h"

namespace tav::report {

// frp_CF4, the PhilHealth CF4 "Patient's Clinical Summary": pages 1 and 2 print the standard
// layout, pages 3 and 4 the layout for long diagnoses.
Report makeCF4Report();

}  // namespace tav::report
