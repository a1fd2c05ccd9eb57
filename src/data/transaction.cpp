#include "data/transaction.h"

#include "data/database.h"

namespace tav {

Transaction::Transaction(Database &database) : m_database(database)
{
    m_database.beginTransaction(this);
}

Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

void Transaction::commit()
{
    m_database.commit(this);
    m_open = false;
    m_undo.clear();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_database.rollback(this);
    // Latest first, so that a row applied twice ends as it was before the first apply.
    for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
        (*undo)();
    m_undo.clear();
}

void Transaction::onRollback(std::function<void()> undo)
{
    m_undo.push_back(std::move(undo));
}

}  // namespace tav
