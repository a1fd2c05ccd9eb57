#pragma once

#include "editor/pages/companionpage.h"

class QGridLayout;
class QRadioButton;

namespace tav {

// Tab 11, "Prenatal Consultation", the first page of the CF3: the initial consultation, the
// clinical history, the risk factors, the delivery plan and the follow-up consultations.
class PrenatalConsultationPage : public CompanionPage {
    Q_OBJECT

public:
    PrenatalConsultationPage(EditorContext &context, QWidget *parent = nullptr);

    // The delivery plan's orientation, DEVORIENTATION "Y" or "N".
    QRadioButton *orientedButton = nullptr;     // DEVORIENTATION_Y
    QRadioButton *notOrientedButton = nullptr;  // DEVORIENTATION_N

private:
    QWidget *buildClinicalHistory();
    QWidget *buildRiskFactors(const QString &title, const QList<CaptionedColumn> &factors);
    QWidget *buildDeliveryPlan();
    QWidget *buildFollowUp();
    // The follow-up rows of a block of visits from `first` on.
    QGridLayout *followUpVisits(int first, QWidget *parent);
};

}  // namespace tav
