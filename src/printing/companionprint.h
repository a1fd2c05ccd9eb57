#pragma once

#include <QString>
#include <QVariant>

namespace tav {

class Tdm_1;

// The print rows of the companion documents.

// Fills tb_MedAbs with the medical abstract's seven sections, in the order the form records them:
// "1. BRIEF HISTORY" … "7. RECOMMENDATION", each with its column of qry_MedAbs (empty ones too).
void fillMedAbsSections(const Tdm_1 &dm);

// Fills tb_CF3, the CF3's print row, from qry_CF3: the risk-factor and care marks, one character
// a box for its dates, the delivery time in its AM or PM box, the follow-up visits' dates.
void fillCF3Print(const Tdm_1 &dm);

// The time of delivery the CF3 prints: the time the ward wrote (DELIVERYTIME), else the time part of
// the delivery date; null without a delivery date.
QVariant deliveryTime(const QVariant &deliveryDate, const QVariant &deliveryTimeColumn);

}  // namespace tav
