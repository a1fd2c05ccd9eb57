/*
 * Keeps one table that holds what the editor and printing need to know of each document, and
 * answers every question here from it. A document is looked up by its number, a command-line name
 * by a search through the rows, and whether a document is a companion follows from its having a
 * store. The table is built on first use and does not change afterwards, so the references handed
 * out stay good while the program runs.
 */
#include "admission/document.h"

#include "admission/companion.h"

#include <algorithm>

namespace tav {

namespace {

// The editor's tabs: 0 to 3 the CF4's sections, 4 the doctor's orders, 5 the medicine record,
// 6 to 12 the companion documents' and 13, 14 the referral form's and letter's.
const QList<DocumentDescriptor> &descriptors()
{
    // The rows stand in the order of the enum's numbers, without gaps, because describe finds a
    // row by position. A new document goes in at the place its number gives it.
    static const QList<DocumentDescriptor> table = {
        {Document::CF4, "cf4", "Patient's Clinical Summary", {0, 1, 2, 3, 4, 5}, "qry_RFA", "cxButton15", "Print CF4", nullptr, false},
        {Document::DischargeSummary,
         "ds",
         "Discharge Summary",
         {6},
         "qry_DisSum",
         "cxButton16",
         "Print Discharge Summary",
         &companion::SaveDischargeSummary,
         false},
        {Document::MedicalAbstract,
         "medabs",
         "Medical Abstract",
         {8},
         "qry_MedAbs",
         "cxButton17",
         "Print Medical Abstract",
         &companion::SaveMedicalAbstract,
         false},
        {Document::ClinicalRecord,
         "pcr",
         "Patient's Clinical Record",
         {9, 10},
         "qry_PCR",
         "cxButton18",
         "Print PCR",
         &companion::SaveClinicalRecord,
         false},
        {Document::OBHistory,
         "ob",
         "OB History and Physical Examination",
         {7},
         "qry_OB",
         "cxButton19",
         "Print OB History && PE",
         &companion::SaveOBHistory,
         false},
        // The CF3 takes the CF4's menstrual and obstetric history at every switch, without asking.
        {Document::CF3, "cf3", "CF3", {11, 12}, "qry_CF3", "cxButton12", "Print CF3", &companion::SaveCF3, true},
        {Document::ReferralForm, "refform", "Referral Form", {13}, "qry_refForm", "cxButton13", "Print Refferal Form", nullptr, false},
        {Document::ReferralLetter,
         "refletter",
         "Referral Letter",
         {14},
         "qry_refLetter",
         "cxButton13",
         "Print Refferal Letter",
         nullptr,
         false},
    };
    return table;
}

}  // namespace

const QList<Document> &allDocuments()
{
    // The lambda runs once, at the first call; later calls return the same list.
    static const QList<Document> documents = [] {
        QList<Document> all;
        for (const DocumentDescriptor &descriptor : descriptors())
            all << descriptor.document;
        return all;
    }();
    return documents;
}

const DocumentDescriptor &describe(Document document)
{
    // The numbers begin at 1 and the rows at 0, so the CF3, number 6, is row 5. A number outside
    // the enum has no row and must not come here.
    return descriptors().at(int(document) - 1);
}

bool isCompanion(Document document)
{
    return describe(document).store != nullptr;
}

bool isReferral(Document document)
{
    return document == Document::ReferralForm || document == Document::ReferralLetter;
}

QStringList documentNames()
{
    QStringList names;
    for (const DocumentDescriptor &descriptor : descriptors())
        names << descriptor.name;
    return names;
}

std::optional<Document> documentNamed(const QString &name)
{
    const QList<DocumentDescriptor> &table = descriptors();
    // The comparison is exact, case included: "cf3" finds the CF3, "CF3" finds nothing.
    const auto found = std::find_if(table.begin(), table.end(), [&name](const DocumentDescriptor &d) { return d.name == name; });
    return found == table.end() ? std::nullopt : std::optional<Document>(found->document);
}

QString documentTitle(Document document)
{
    return describe(document).title;
}

}  // namespace tav
