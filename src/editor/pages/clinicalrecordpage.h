#pragma once

#include "editor/pages/companionpage.h"

namespace tav {

// Tabs 9 and 10, "Patient's Clinical Record I" (the histories, the nutritional status, the
// immunizations and the chief complaint) and "II" (the present illness, the vital signs, the
// pain assessment and the neurologic examination), both over the record's one row.
class ClinicalRecordPage : public CompanionPage {
    Q_OBJECT

public:
    static constexpr int kFirstTab = 9;
    static constexpr int kSecondTab = 10;

    ClinicalRecordPage(EditorContext &context, int tab, QWidget *parent = nullptr);

    QPushButton *copyButton = nullptr;  // cxButton9, on the first tab

    void cxButton9Click();

private:
    void buildFirstTab();
    void buildSecondTab();
};

}  // namespace tav
