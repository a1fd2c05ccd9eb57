#pragma once

#include "admission/cf4rules.h"

#include <QList>
#include <QString>
#include <optional>

namespace tav {

class DataSet;

namespace cf4 {

// One warning box of a section's check.
struct SectionWarning {
    QString caption;
    QString text;
};

// What the required-field check of a CF4 section found: the boxes to show, in order, and
// whether the section passes (a section may pass and still warn).
struct SectionCheck {
    bool passes = true;
    QList<SectionWarning> warnings;
};

// The hospital's required fields of one section of the CF4 (0 reason for admission, 1 signs
// and symptoms, 2 and 3 physical examination, 4 doctor's orders, 5 drugs and medicines; any
// other number passes). `orders` and `drugs` are the admission's doctor's orders and medicine
// record, null when not loaded (their sections then pass).
SectionCheck checkSection(int section, const RowValue &row, const DataSet *orders, const DataSet *drugs);

}  // namespace cf4
}  // namespace tav
