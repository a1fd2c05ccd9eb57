/*
 * Ties the named data sets to the one connection and rereads a query whenever the server's time is
 * asked for.
 */
#include "data/dm1.h"

namespace tav {

Tdm_1::Tdm_1() : m_db(QStringLiteral("dm_1.db_1")), m_datasets(DatasetDefinition::Owner::DataModule, m_db) {}

QDateTime Tdm_1::serverTime() const
{
    Query &now = query(QStringLiteral("brw_ServerDateTime"));
    now.refresh();
    return now.isEmpty() ? QDateTime() : now.field(QStringLiteral("NOW")).toDateTime();
}

}  // namespace tav
