#pragma once

#include "editor/pages/companionpage.h"

namespace tav {

// Tab 7, "OB History and Physical Examination": the pregnancy and its OB score, the histories,
// the vital signs, the findings per system and the earlier pregnancies G1 to G5.
class OBHistoryPage : public CompanionPage {
    Q_OBJECT

public:
    OBHistoryPage(EditorContext &context, QWidget *parent = nullptr);

    QPushButton *copyButton = nullptr;  // cxButton11

    void cxButton11Click();

private:
    QWidget *buildPregnancy();
    QWidget *buildHistories();
    QWidget *buildVitalSigns();
    QWidget *buildFindings();
    QWidget *buildEarlierPregnancies();
};

}  // namespace tav
