#pragma once

#include "editor/editorpage.h"

class QCheckBox;
class QLineEdit;

namespace tav {

// Tab 1, "Pertinent Signs and Symptoms / ROS": the 36 signs and symptoms, the pain site and
// the others text.
class SignsAndSymptomsPage : public EditorPage {
    Q_OBJECT

public:
    SignsAndSymptomsPage(EditorContext &context, QWidget *parent = nullptr);

    void enter() override { UIROSExecute(); }
    QWidget *firstField() const override;

    QList<QCheckBox *> signBoxes;       // in the list's order
    QLineEdit *painSiteText = nullptr;  // PAIN_SITE
    QLineEdit *othersText = nullptr;    // PERTINENT_OTHERS_STATE

    void UIROSExecute();
};

}  // namespace tav
