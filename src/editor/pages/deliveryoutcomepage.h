#pragma once

#include "editor/pages/companionpage.h"

namespace tav {

// Tab 12, "Delivery Outcome & Postpartum Care", the second page of the CF3: the delivery, the
// maternal and birth outcomes, the postpartum follow-up, and the postpartum care given, each
// line with its DONE box and its remarks.
class DeliveryOutcomePage : public CompanionPage {
    Q_OBJECT

public:
    DeliveryOutcomePage(EditorContext &context, QWidget *parent = nullptr);

private:
    QWidget *buildDeliveryOutcome();
    QWidget *buildPostpartumCare();
};

}  // namespace tav
