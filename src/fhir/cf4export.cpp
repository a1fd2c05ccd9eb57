/*
 * Writes the bundle of an admission to a file, provided the database says its CF4 is posted.
 * exportAdmission loads the admission and hands over to writeCF4Bundle, which checks the posting,
 * builds the bundle and writes it. The load has to come first, because the check takes the
 * summary's ID from the qry_RFA row the data module then holds.
 */
#include "fhir/cf4export.h"

#include "data/dm1.h"
#include "data/query.h"
#include "fhir/bundlefile.h"
#include "fhir/cf4bundle.h"
#include "fhir/exportdata.h"
#include "printing/documents.h"

#include <QSqlQuery>

namespace tav::fhir {

namespace {

// The stored posting of the CF4 row the data module holds (`summaryRow`).
bool storedAsPosted(Tdm_1 &dm, const Query &summaryRow)
{
    const QVariant summary = summaryRow.field(QStringLiteral("ID"));
    // Without a CF4 row the ID is null: that counts as not posted and no statement runs.
    if (summary.isNull())
        return false;
    QSqlQuery stored = dm.db_1().execute(storedPostingStatement(), {{QStringLiteral(":id"), summary}});
    return stored.next() && stored.value(0).toString() == QLatin1String("Y");
}

}  // namespace

QString storedPostingStatement()
{
    return QStringLiteral("SELECT CF4POSTED FROM HIS_PHICCF4 WHERE ID = :id");
}

void writeCF4Bundle(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, const QString &file, const QDateTime &now, Profiles profiles)
{
    // Checked ahead of cf4Bundle and writeBundleFile, so a refusal leaves `file` untouched.
    if (!storedAsPosted(dm, ExportData(dm, reports).qry_RFA))
        throw NotPostedError(QStringLiteral("The clinical summary of admission %1 is not posted; only a posted CF4 is exported.")
                                 .arg(admissionId)
                                 .toStdString());
    writeBundleFile(cf4Bundle(dm, reports, admissionId, now, profiles), file);
}

void exportAdmission(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, const QString &file, const QDateTime &now, Profiles profiles)
{
    loadAdmissionForPrinting(dm, admissionId, Document::CF4, profiles);
    writeCF4Bundle(dm, reports, admissionId, file, now, profiles);
}

}  // namespace tav::fhir
