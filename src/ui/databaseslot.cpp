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
        // Putting the window back may read the database too (a page's rule): a refusal there is
        // told as well, after the one that stopped the work, and goes no further either.
        QString restoreRefusal;
        try {
            if (restore)
                restore();
        } catch (const DbError &restoreError) {
            restoreRefusal = restoreError.serverText();
        }
        dialogs.error(kErrorCaption, error.serverText());
        if (!restoreRefusal.isEmpty() && restoreRefusal != error.serverText())
            dialogs.error(kErrorCaption, restoreRefusal);
        return false;
    }
}

}  // namespace tav
