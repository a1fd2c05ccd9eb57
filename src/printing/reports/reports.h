#pragma once

#include "printing/engine/report.h"

namespace tav::report {

// The reports of the report holder, one builder each. The report data sets they name are those
// of Tf_Report::reportData.

// frp_CF4, the PhilHealth CF4 "Patient's Clinical Summary": pages 1 and 2 print the standard
// layout, pages 3 and 4 the layout for long diagnoses.
Report makeCF4Report();
// frp_CF3, the PhilHealth Claim Form 3: two legal pages, Part I (the admission) and Part II
// (maternity care).
Report makeCF3Report();
// frp_DS, the discharge summary: page 1 the hospital's form, page 2 the course in the ward
// continued (hidden unless the course overflows page 1's box). Page 1's course box is named
// "Memo16" and its page number "Memo24".
Report makeDSReport();
// frp_OB, the OB history and physical examination: one letter page.
Report makeOBReport();
// frp_MedAbs, the medical abstract: the letterhead, the patient and the seven sections.
Report makeMedAbsReport();
// frp_PCR, the patient's clinical record: two letter pages.
Report makePCRReport();
// frp_RefLetter, the referral letter.
Report makeRefLetterReport();
// frp_RefForm, the referral form.
Report makeRefFormReport();

}  // namespace tav::report
