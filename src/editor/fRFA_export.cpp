// The editor's "Export eCF4…" button: the posted CF4 as a FHIR bundle for electronic claims.
#include "data/dberror.h"
#include "editor/fRFA.h"
#include "fhir/cf4export.h"
#include "ui/dialogs.h"

namespace tav {

void Tf_RFA::exportCF4Click()
{
    const QString file = m_dialogs.saveFileName(this, QStringLiteral("Export eCF4"), QStringLiteral("%1.json").arg(m_state.refid),
                                                QStringLiteral("FHIR bundle (*.json)"));
    if (file.isEmpty())
        return;
    try {
        fhir::writeCF4Bundle(m_dm, m_reports, m_state.refid, file);
    } catch (const DbError &) {
        throw;  // reported by the button's connection
    } catch (const std::exception &error) {
        m_dialogs.error(kErrorCaption, QString::fromLocal8Bit(error.what()));
        return;
    }
    m_dialogs.information(kInformationCaption, QStringLiteral("The electronic CF4 was written to %1.").arg(file));
}

}  // namespace tav
