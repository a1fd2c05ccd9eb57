/*
 * Takes one admission from the database to laid-out sheets and on to a PDF.
 * loadAdmissionForPrinting narrows the shared data module to the admission, prepareDocument fills
 * the print rows and sets up a report, and the report engine lays it out against that same data.
 * The steps must run in this order, as each reads what the one before left in the data module.
 * layoutAdmission runs them all, while layoutDocument expects an admission already loaded. PdfFile
 * then paints the sheets and hands them to the output file, which is completed only by finish.
 */
#include "printing/documents.h"

#include "admission/admissiondata.h"
#include "admission/admissiondocuments.h"
#include "admission/referral.h"
#include "data/conditions.h"
#include "data/dm1.h"
#include "data/outputfile.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"
#include "printing/cf4print.h"
#include "printing/companionprint.h"
#include "printing/engine/paint.h"
#include "printing/fReport.h"
#include "printing/printdata.h"

#include <QFileDevice>
#include <QPdfWriter>
#include <stdexcept>

namespace tav {

namespace {

const QString kListedAdmission = listedCondition({"brw_IpdList"}, QStringLiteral("WHERE D.ID = :id AND D.CANCELLED = 'N'"));
const QString kCompanyProfile = listedCondition({"brw_CompanyInfo"}, QStringLiteral("where ID = 1"));
const QString kHospitalProfile = listedCondition({"brw_HCI"}, QStringLiteral("WHERE ID = 1"));
const QString kId = QStringLiteral(":id");

// A letter the admission has not stored prints as the editor starts it: the row being edited
// stands in for the stored one, in memory only.
void letterAsStarted(const Query &edited, Query &printed)
{
    // A stored letter wins over the edited one, and without an edited row there is nothing to
    // start from.
    if (!printed.isEmpty() || !edited.hasCurrentRow())
        return;
    printed.append();
    // The columns are matched without regard to case; a printed column the edited row lacks stays
    // unset.
    for (const QString &column : printed.fieldNames()) {
        if (edited.fieldNames().contains(column, Qt::CaseInsensitive))
            printed.setField(column, edited.field(column));
    }
    printed.post();
}

// The discharge summary's page 1 holds the course when the editor's box shows it in four lines;
// otherwise it points to page 2, which prints it whole: "Page 1 of 2" then, "Page 1 of 1" when
// page 1 is all, counting every sheet when page 2 needs more than one.
void setCourseOverflow(report::Report &summary, const QString &course, const TextBoxMetrics &courseBox)
{
    const bool continues = courseContinuesOnSecondPage(course, courseBox);
    // Objects are found by name, and a report without the named object is left as it is instead of
    // failing.
    if (report::ReportObject *box = report::findObject(summary, QStringLiteral("MEMO16")))
        box->text = continues ? QStringLiteral("(see page 2)") : course;
    // The total is written as the engine's placeholder and not as a number, because the count of
    // sheets is known only after the layout, which comes later.
    if (report::ReportObject *pageNumber = report::findObject(summary, QStringLiteral("MEMO24")))
        pageNumber->text = QStringLiteral("Page 1 of ") + QLatin1String(report::kTotalPages);
    if (summary.pages.size() > 1)
        summary.pages[1].visible = continues;
}

}  // namespace

void openPrintProfiles(Tdm_1 &dm)
{
    const PrintData &data = dm.holder<PrintData>();
    data.brw_CompanyInfo.openWhere(kCompanyProfile);
    data.brw_HCI.openWhere(kHospitalProfile);
}

// Checks the admission before anything else is opened, so an unknown or cancelled id throws
// without the document's data having been read.
void loadAdmissionForPrinting(Tdm_1 &dm, qint64 admissionId, Document document, Profiles profiles)
{
    AdmissionData &data = dm.holder<AdmissionData>();
    Query &list = data.brw_IpdList;
    // A cancelled admission is no admission to the ward: the list never shows it, and it does not print.
    list.openWhere(kListedAdmission, {{kId, admissionId}});
    if (list.isEmpty())
        throw std::runtime_error(
            QStringLiteral("There is no admission with the hospital record number %1 (a cancelled one does not print).")
                .arg(admissionId)
                .toStdString());
    // The company profile is read here; the hospital profile is read when the CF4 or the CF3 is
    // prepared.
    if (profiles == Profiles::Read)
        dm.holder<PrintData>().brw_CompanyInfo.openWhere(kCompanyProfile);
    // The CF4 also needs the saved medicine record, whose lines become the medicine table of the
    // form.
    if (document == Document::CF4) {
        admission::openSummaryAsStarted(data, admissionId);
        loadSavedMedicineRecord(dm.holder<MedicineData>(), admissionId);
    } else {
        admission::openAsShown(data, admissionId, document);
    }
}

// Gives an empty list for a document that has no printed report. An admission that does not exist
// throws from the loading step.
QList<report::Sheet> layoutAdmission(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, Document document)
{
    loadAdmissionForPrinting(dm, admissionId, document);
    const std::optional<report::Report> prepared = prepareDocument(dm, reports, document, admissionId);
    if (!prepared)
        return {};
    // This must stand between the two calls around it: prepareDocument opens the stored letter,
    // which shows whether one exists, and layoutReport reads the row put in its place.
    if (document == Document::ReferralLetter)
        letterAsStarted(dm.holder<AdmissionData>().qry_refLetter, reports.brw_refLetter());
    return report::layoutReport(*prepared, reports.reportData(dm));
}

// Works on what the data module holds and does not load the admission itself. Page visibility and
// object texts are changed on a local copy of the report. The result is empty for a document
// without a case here.
std::optional<report::Report> prepareDocument(Tdm_1 &dm, Tf_Report &reports, Document document, qint64 admissionId,
                                              const TextBoxMetrics &courseBox)
{
    const AdmissionData &data = dm.holder<AdmissionData>();
    switch (document) {
    case Document::CF4: {
        prepareCF4Print(dm, admissionId);
        report::Report cf4 = reports.frp_CF4();
        const bool longDiagnosis = usesLongDiagnosisLayout(data.brw_Patient);
        // A page shows when its half matches the layout. With short diagnoses pages 0 and 1 give
        // false == false and show, while 2 and 3 are hidden; with a long one it is the reverse.
        for (int page = 0; page < cf4.pages.size(); ++page)
            cf4.pages[page].visible = (page >= 2) == longDiagnosis;
        setMedicineNotice(data.qry_RFA, reports.tb_medicine());
        return cf4;
    }
    case Document::DischargeSummary: {
        report::Report summary = reports.frp_DS();
        const Query &dischargeSummary = data.qry_DisSum;
        // A summary not stored and not started counts as an empty course.
        setCourseOverflow(summary, dischargeSummary.hasCurrentRow() ? dischargeSummary.text(QStringLiteral("COURSEINTHEWARD")) : QString(),
                          courseBox);
        return summary;
    }
    case Document::MedicalAbstract:
        fillMedAbsSections(dm);
        return reports.frp_MedAbs();
    case Document::ClinicalRecord:
        fillCF4Marks(dm);
        return reports.frp_PCR();
    case Document::OBHistory:
        return reports.frp_OB();
    case Document::CF3:
        // The accreditation boxes read the hospital profile, whichever document was printed before.
        dm.holder<PrintData>().brw_HCI.openWhere(kHospitalProfile);
        fillCF3Print(dm);
        return reports.frp_CF3();
    case Document::ReferralForm:
        referral::refForm(data, reports.tb_refForm());
        return reports.frp_RefForm();
    case Document::ReferralLetter:
        referral::refLetter(reports.brw_refLetter(), admissionId);
        return reports.frp_RefLetter();
    default:
        return std::nullopt;
    }
}

// Unlike layoutAdmission, this neither loads the admission nor puts a started referral letter in
// place of a missing one.
QList<report::Sheet> layoutDocument(Tdm_1 &dm, Tf_Report &reports, Document document, qint64 admissionId, const TextBoxMetrics &courseBox)
{
    const std::optional<report::Report> prepared = prepareDocument(dm, reports, document, admissionId, courseBox);
    return prepared ? report::layoutReport(*prepared, reports.reportData(dm)) : QList<report::Sheet>();
}

QList<report::Sheet> layoutCF4(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId)
{
    return layoutDocument(dm, reports, Document::CF4, admissionId);
}

PdfFile::PdfFile(const QString &file, const QString &title) : m_output(openOutput(file))
{
    // When the output does not open, writer and painter stay null: isOpen() is false, add() does
    // nothing and finish() returns false. errorString() then tells why.
    if (!m_output->isOpen())
        return;
    m_writer = std::make_unique<QPdfWriter>(m_output.get());
    // Resolution, title and creator are set before the painter is made on the writer. An empty
    // title falls back to that of the CF4.
    m_writer->setResolution(1200);
    m_writer->setTitle(title.isEmpty() ? documentTitle(Document::CF4) : title);
    m_writer->setCreator(QStringLiteral("TAV CF4"));
    m_painter = std::make_unique<report::SheetPainter>(*m_writer);
}

PdfFile::~PdfFile()
{
    // The painter draws on the writer and the writer writes to the output, so they are taken down
    // in that order while the output still exists.
    m_painter.reset();
    m_writer.reset();
    // An unfinished QSaveFile is discarded by its destructor.
}

QString PdfFile::errorString() const
{
    return m_output->errorString();
}

void PdfFile::add(const QList<report::Sheet> &sheets)
{
    if (!m_painter)
        return;
    for (const report::Sheet &sheet : sheets)
        m_painter->paint(sheet);
    m_sheets += int(sheets.size());
    // Flushing after each batch of sheets makes a full disk show at the admission that met it, not
    // just at the end.
    flushOutput(*m_output);
}

// Can succeed once: afterwards the writer is gone, so isOpen() is false, a further add() is
// ignored and a second finish() returns false.
bool PdfFile::finish()
{
    if (!m_writer || m_sheets == 0)
        return false;
    // Ending the painter and then the writer puts the end of the PDF into the output. Finishing
    // the output before that would complete a file without its tail.
    m_painter.reset();
    m_writer.reset();
    try {
        finishOutput(*m_output);
        return true;
    } catch (const WriteError &) {
        return false;
    }
}

// A file that did not open needs no check here, since add() then does nothing and finish() returns
// false. An empty list of sheets gives false as well.
bool writePdf(const QList<report::Sheet> &sheets, const QString &file)
{
    PdfFile pdf(file);
    try {
        pdf.add(sheets);
    } catch (const WriteError &) {
        return false;
    }
    return pdf.finish();
}

}  // namespace tav
