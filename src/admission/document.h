#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tav {

struct AdmissionData;

// The documents of an admission the editor shows, stores and prints. The numbers are the ones the
// editor has always given them (its `report`).
enum class Document : int {
    CF4 = 1,
    DischargeSummary = 2,
    MedicalAbstract = 3,
    ClinicalRecord = 4,
    OBHistory = 5,
    CF3 = 6,
    ReferralForm = 7,
    ReferralLetter = 8,
};

// The editor's tabs the rules name: the doctor's orders, the medicine record, the referral form
// and letter.
namespace editortab {
constexpr int kOrders = 4;
constexpr int kDrugs = 5;
constexpr int kReferralForm = 13;
constexpr int kReferralLetter = 14;
}  // namespace editortab

// Fills a companion document's row (from the CF4 when `copyFromCF4`), stores it and reads it
// again; returns the fields whose composed text was shortened to fit.
using CompanionStore = QStringList (*)(AdmissionData &data, qint64 admissionId, bool copyFromCF4);

// What one document is to the editor and to printing.
struct DocumentDescriptor {
    Document document;
    // Its name on the command line.
    QString name;
    // Its title as its preview window and PDF name it.
    QString title;
    // The editor's tabs that show it, first tab first.
    QList<int> tabs;
    // The data module's query that holds its stored row of an admission.
    QString storedQuery;
    // The editor's button that switches to it (objectName); the two referrals share one.
    QString button;
    // The Print button's caption while it is shown.
    QString printCaption;
    // A companion document's store, run when the editor switches to it (null for the CF4 and the
    // referrals), and whether that switch copies from the CF4 again.
    CompanionStore store;
    bool storeCopiesFromCF4;
};

// Every document, in the order of their numbers.
const QList<Document> &allDocuments();
const DocumentDescriptor &describe(Document document);

// The companion documents (discharge summary, medical abstract, patient's clinical record, OB
// history and physical examination, CF3) and the two referral documents.
bool isCompanion(Document document);
bool isReferral(Document document);

// The command line's names of the documents: cf4, ds, medabs, pcr, ob, cf3, refform, refletter.
QStringList documentNames();
// The document a command-line name stands for; none for a name no document has.
std::optional<Document> documentNamed(const QString &name);
// The document's title as its preview window and PDF name it.
QString documentTitle(Document document);

}  // namespace tav
