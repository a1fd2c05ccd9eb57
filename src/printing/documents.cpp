#include "printing/documents.h"

#include "data/dm1.h"
#include "medicines/medicinerecord.h"
#include "printing/cf4print.h"
#include "printing/engine/paint.h"
#include "printing/fReport.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace tav {

void loadAdmissionForPrinting(Tdm_1 &dm, qint64 admissionId)
{
    const QVariantMap admission{{QStringLiteral(":id"), admissionId}};
    Query &list = dm.query(QStringLiteral("brw_IpdList"));
    list.openWhere(QStringLiteral("WHERE D.ID = :id"), admission);
    if (list.isEmpty())
        throw std::runtime_error(
            QStringLiteral("There is no admission with the hospital record number %1.").arg(admissionId).toStdString());
    dm.query(QStringLiteral("brw_Patient")).openWhere(QStringLiteral("WHERE D.ID = :id"), admission);

    Query &summaries = dm.query(QStringLiteral("brw_RFA"));
    summaries.openWhere(QStringLiteral("WHERE HOSP.ID = :id"), admission);
    Query &summary = dm.query(QStringLiteral("qry_RFA"));
    if (summaries.isEmpty()) {
        // What the editor starts with for an admission without a summary; nothing is saved here.
        summary.openWhere(QStringLiteral("WHERE ID = 0"));
        summary.append();
        summary.setField(QStringLiteral("OBAPPLICABLE"), QStringLiteral("Y"));
        summary.post();
    } else {
        summary.openWhere(QStringLiteral("WHERE ID = :id"), {{QStringLiteral(":id"), summaries.field(QStringLiteral("ID"))}});
    }
    loadSavedMedicineRecord(dm, admissionId);
}

QList<report::Sheet> layoutCF4(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId)
{
    prepareCF4Print(dm, admissionId);
    report::Report cf4 = reports.frp_CF4();
    const bool longDiagnosis = usesLongDiagnosisLayout(dm.query(QStringLiteral("brw_Patient")));
    for (int page = 0; page < cf4.pages.size(); ++page)
        cf4.pages[page].visible = (page >= 2) == longDiagnosis;
    setMedicineNotice(dm.query(QStringLiteral("qry_RFA")), reports.table(QStringLiteral("tb_medicine")));
    return report::layoutReport(cf4, reports.reportData(dm));
}

namespace {

// Paints the sheets as a PDF into an open file; false when the file refused any of it.
bool paintPdf(const QList<report::Sheet> &sheets, QFileDevice &output)
{
    {
        QPdfWriter writer(&output);
        writer.setResolution(1200);
        writer.setTitle(QStringLiteral("Patient's Clinical Summary"));
        writer.setCreator(QStringLiteral("TAV CF4"));
        report::paintSheets(sheets, writer);
    }
    return output.flush() && output.error() == QFileDevice::NoError;
}

}  // namespace

bool writePdf(const QList<report::Sheet> &sheets, const QString &file)
{
    const QFileInfo target(file);
    if (target.exists() && !target.isFile()) {
        // A device or a pipe is written in place: it cannot be replaced by a finished file.
        QFile output(file);
        return output.open(QIODevice::WriteOnly) && paintPdf(sheets, output);
    }
    // The PDF is written beside the file and takes its name only once it is whole; a failed write
    // leaves nothing behind.
    QSaveFile output(file);
    return output.open(QIODevice::WriteOnly) && paintPdf(sheets, output) && output.commit();
}

}  // namespace tav
