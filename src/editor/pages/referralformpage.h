#pragma once

#include "editor/pages/referralpage.h"

namespace tav {

class DiagnosisPanel;

// Tab 13, "Refferal Form": the institution the patient is referred to (qry_refForm) and, at the
// right, the admission's ICD-10 diagnoses. The referring institution and the patient are filled
// in when the editor switches to the form; they have no control.
class ReferralFormPage : public ReferralPage {
    Q_OBJECT

public:
    ReferralFormPage(EditorContext &context, QWidget *parent = nullptr);

    QWidget *firstField() const override;

    DiagnosisPanel *diagnoses = nullptr;

private:
    QWidget *m_first = nullptr;
};

}  // namespace tav
