#pragma once

#include <functional>
#include <vector>

namespace tav {

class Database;

// Writes that belong together: begins a transaction on the database; commit() makes them stand.
// Leaving the scope without commit() rolls back, and every row a query applied inside it goes
// back to its pending state (inserted rows lose the identity they were given), so nothing reads
// as saved that is not.
class Transaction {
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

    // What to put back if the transaction rolls back (queries register their applied rows here).
    void onRollback(std::function<void()> undo);

private:
    Database &m_database;
    std::vector<std::function<void()>> m_undo;
    bool m_open = true;
};

}  // namespace tav
