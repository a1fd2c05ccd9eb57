#pragma once

#include "admission/document.h"
#include "printing/cf4print.h"
#include "printing/displayedlines.h"
#include "printing/engine/layout.h"

#include <memory>
#include <optional>

class QFileDevice;
class QPdfWriter;

namespace tav {

class Tdm_1;
class Tf_Report;
namespace report {
class SheetPainter;
}

// Narrows the data module to one admission the way the clinical summary editor does before it
// prints the document: the list row, the patient, the CF4 row and the saved medicine record for
// the CF4; for the others, what the editor reads when it opens the admission and writes into the
// document when it shows it. A document not stored yet holds what the editor starts it with;
// nothing is written. Throws std::runtime_error for an admission that does not exist.
void loadAdmissionForPrinting(Tdm_1 &dm, qint64 admissionId, Document document = Document::CF4, Profiles profiles = Profiles::Read);
// Reads the company's and the hospital's profiles once, for a batch that loads and prepares its
// admissions with Profiles::AlreadyRead.
void openPrintProfiles(Tdm_1 &dm);
// Printing without the editor: loads the admission and lays the document out as the editor
// prints it once it shows the document. A referral letter not stored yet prints as the editor
// starts it.
QList<report::Sheet> layoutAdmission(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, Document document);

// Prepares the document's print rows from what the data module holds (Print in the editor) and
// returns its report set up to print: the pages to show, the texts of named objects. The
// discharge summary's course continues on page 2 when the course box (`courseBox`) shows it in
// more than four lines.
std::optional<report::Report> prepareDocument(Tdm_1 &dm, Tf_Report &reports, Document document, qint64 admissionId,
                                              const TextBoxMetrics &courseBox = usualCourseInTheWardBox());
// The same, laid out.
QList<report::Sheet> layoutDocument(Tdm_1 &dm, Tf_Report &reports, Document document, qint64 admissionId,
                                    const TextBoxMetrics &courseBox = usualCourseInTheWardBox());
// The printed CF4 of the admission the data module holds.
QList<report::Sheet> layoutCF4(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId);

// A PDF file written sheet by sheet. It takes its name only once it is whole: a failed write
// leaves nothing behind (a device such as /dev/full is written in place). Whether an existing
// file may be replaced is the caller's to ask first (replacementRefusal).
class PdfFile {
public:
    explicit PdfFile(const QString &file, const QString &title = QString());
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    bool isOpen() const { return m_writer != nullptr; }
    // Why the file did not open or could not be written, as the system says it.
    QString errorString() const;
    // Paints the sheets and hands them to the file; throws WriteError as soon as the file refuses
    // what was written (the disk full, the device gone).
    void add(const QList<report::Sheet> &sheets);
    // False when the file could not be written whole, or holds no sheet.
    bool finish();

private:
    std::unique_ptr<QFileDevice> m_output;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<report::SheetPainter> m_painter;
    int m_sheets = 0;
};

// Writes sheets to a PDF file; false when the file cannot be written whole, and then no file is
// left behind.
bool writePdf(const QList<report::Sheet> &sheets, const QString &file);

}  // namespace tav
