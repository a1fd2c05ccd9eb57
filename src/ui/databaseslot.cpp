#include "ui/databaseslot.h"

#include "data/dberror.h"
#include "ui/dialogs.h"

namespace tav {

bool runReportingDatabaseErrors(Dialogs &dialogs, const std::function<void()> &work, const std::function<void()> &restore)
{
    try {
        work();
        return true;
    } catch (const DbError &error) {
        if (restore)
            restore();
        dialogs.error(kErrorCaption, error.serverText());
        return false;
    }
}

}  // namespace tav
