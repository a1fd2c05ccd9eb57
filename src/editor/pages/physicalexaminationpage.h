#pragma once

#include "editor/editorpage.h"

#include <QHash>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace tav {

namespace cf4 {
struct ExamSystem;
}

// Tabs 2 and 3, "Physical Examination A" and "B": the vital signs (tab 2) and the systems of the
// tab, each with its normal box, its findings and its Others text.
class PhysicalExaminationPage : public EditorPage {
    Q_OBJECT

public:
    PhysicalExaminationPage(EditorContext &context, int tab, QWidget *parent = nullptr);

    void enter() override;
    QWidget *firstField() const override { return m_firstField; }

    QList<QLineEdit *> vitalSignTexts;  // tab 2: SYSTOLIC … WEIGHT

    void UIPEExecute();
    // The click rule of a system's box: a normal box passes last position 12, a finding 0.
    void SetPEFindings(int system, int lastPosition, bool enable);

private:
    QWidget *buildVitalSigns();
    QGroupBox *buildSystem(const cf4::ExamSystem &system);

    int m_tab;
    QWidget *m_firstField = nullptr;
    // Each box of the tab's systems: its system and table position.
    QHash<QString, std::pair<int, int>> m_boxes;
};

}  // namespace tav
