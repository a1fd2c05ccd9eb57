#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace tav {

struct DemoOptions {
    int admissions = 2000;
    quint32 seed = 1;
    QDate today = QDate::currentDate();
    // The companion and referral documents of a share of the admissions; the rest of the
    // hospital is the same with or without them.
    bool companionDocuments = true;
};

// A demo hospital of a million admissions takes minutes and gigabytes; more is never useful.
inline constexpr int kMaxDemoAdmissions = 1'000'000;

// Builds a new SQLite database of a Philippine hospital's ward: hospital profile, accounts,
// physicians, rooms, ICD codes, the medicine library, the pharmacy's charges and, for a share of
// the admissions, clinical summaries, doctor's orders, diagnoses, medicine records, and the
// companion and referral documents. The same
// seed and day give the same database. Refuses to overwrite an existing file; throws DbError.
// The file appears only once complete: a build that fails, or stops because stopRequested says
// so, leaves nothing behind.
void createDemoDatabase(const QString &file, const DemoOptions &options, const std::function<void(const QString &)> &progress = {},
                        const std::function<bool()> &stopRequested = {});

}  // namespace tav
