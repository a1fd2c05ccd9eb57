#pragma once

#include "editor/pages/referralpage.h"

class QPushButton;

namespace tav {

// Tab 14, "Refferal Letter": the physician's letter (qry_refLetter), which the "Copy Info from
// CF4" button fills from the CF4, the doctor's orders and the medicine record. The patient and
// the medical director are filled in when the editor switches to the letter; they have no control.
class ReferralLetterPage : public ReferralPage {
    Q_OBJECT

public:
    ReferralLetterPage(EditorContext &context, QWidget *parent = nullptr);

    QWidget *firstField() const override;

    QPushButton *copyButton = nullptr;  // cxButton20

    // Asks, then fills the letter from the CF4 (nothing is stored).
    void cxButton20Click();

private:
    QWidget *m_first = nullptr;
};

}  // namespace tav
