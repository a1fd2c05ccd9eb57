#pragma once

#include "editor/pages/companionpage.h"
#include "printing/displayedlines.h"

namespace tav {

// Tab 6, "Discharge Summary": the admission's chief complaint, the brief clinical history, the
// pertinent laboratory findings and the course in the ward.
class DischargeSummaryPage : public CompanionPage {
    Q_OBJECT

public:
    DischargeSummaryPage(EditorContext &context, QWidget *parent = nullptr);

    QPushButton *copyButton = nullptr;             // cxButton6
    QPlainTextEdit *chiefComplaintMemo = nullptr;  // CHIEFCOMPLAINT of the admission
    QPlainTextEdit *courseMemo = nullptr;          // COURSEINTHEWARD

    // The course-in-the-ward box as the user sees it: its font and the width of its text; the
    // usual size while the page has not been shown.
    TextBoxMetrics courseInTheWardBox() const;

    // The chief complaint is the CF4's: read-only once the CF4 is posted.
    void enter() override;
    void cxButton6Click();
};

}  // namespace tav
