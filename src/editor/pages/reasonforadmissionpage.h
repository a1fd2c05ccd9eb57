#pragma once

#include "editor/editorpage.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace tav {

class DateBox;

// Tab 0, "Reason for Admission": the chief complaint, the history of present illness, the
// pertinent past medical history and the OB/GYN history.
class ReasonForAdmissionPage : public EditorPage {
    Q_OBJECT

public:
    ReasonForAdmissionPage(EditorContext &context, QWidget *parent = nullptr);

    void enter() override { UIRFAExecute(); }
    QWidget *firstField() const override;

    QPlainTextEdit *chiefComplaintMemo = nullptr;  // CHIEFCOMPLAINT of the admission
    QPlainTextEdit *presentIllnessMemo = nullptr;  // HISTORYOFPRESENTILLNESS
    QList<QCheckBox *> pastHistoryBoxes;           // in the order of the composed history
    QCheckBox *pastHistoryOthersBox = nullptr;     // PMH_OTHERS
    QLineEdit *pastHistoryOthersText = nullptr;    // PMH_OTHERSTEXT
    QCheckBox *notApplicableBox = nullptr;         // OBAPPLICABLE
    QList<QLineEdit *> obstetricTexts;             // GRAVIDITY … LIVING
    DateBox *lmpDate = nullptr;                    // LMP

    void UIRFAExecute();
    // Runs the page's rules and composes the pertinent past medical history anew.
    void PastMedsExecute();

private:
    QWidget *buildHistory();
    QWidget *buildObstetricHistory();
};

}  // namespace tav
