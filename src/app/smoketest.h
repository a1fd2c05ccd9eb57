#pragma once

#include <QString>
#include <functional>

namespace tav {

class Database;

// Checks a hospital database against what the program uses, with the program's own statements:
// every table and column exists with a type the program can read and write; every catalogue
// query runs, narrowed to no row where it has a condition line; the server tells its time. With
// `write`, one row of each clinical document table is inserted and read back inside a transaction
// that is rolled back, so nothing stays. Each check reports one line; returns the failures.
struct SmokeReport {
    int checks = 0;
    int failures = 0;
};
SmokeReport runSmokeTest(Database &database, bool write, const std::function<void(const QString &line)> &report);

}  // namespace tav
