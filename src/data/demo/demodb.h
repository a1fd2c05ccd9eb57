#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace tav {

struct DemoOptions {
    int admissions = 2000;
    quint32 seed = 1;
    QDate today = QDate::currentDate();
};

// Builds a new SQLite database of a Philippine hospital's ward: hospital profile, accounts,
// physicians, rooms, ICD codes, the medicine library, the pharmacy's charges and, for a share of
// the admissions, clinical summaries, doctor's orders, diagnoses and medicine records. The same
// seed and day give the same database. Refuses to overwrite an existing file; throws DbError.
void createDemoDatabase(const QString &file, const DemoOptions &options, const std::function<void(const QString &)> &progress = {});

}  // namespace tav
