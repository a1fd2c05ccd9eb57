#pragma once

#include "editor/pages/companionpage.h"

namespace tav {

// Tab 8, "Medical Abstract": the seven items in their order of recording, one to four on the
// left, five to seven on the right.
class MedicalAbstractPage : public CompanionPage {
    Q_OBJECT

public:
    MedicalAbstractPage(EditorContext &context, QWidget *parent = nullptr);

    QPushButton *copyButton = nullptr;  // cxButton5

    void cxButton5Click();
};

}  // namespace tav
