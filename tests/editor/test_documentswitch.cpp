/*
 * Checks the fixed table of the eight admission documents and the plan that a switch to each of
 * them yields. The first test compares every descriptor with numbers, names, queries and titles
 * written out by hand, so an altered descriptor cannot agree with itself. The second joins the
 * documents' tab lists and expects tabs 0 to 14 once each. The third passes switchDocument a
 * document and two flags, then compares the returned plan field by field with a table of expected
 * plans.
 */
#include "admission/document.h"
#include "admission/documentswitch.h"
#include "data/catalogue.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using tav::Document;

// The numbers, command-line names and stored rows the documents have always had: the command
// line, the printed forms' batch and the editor's `report` speak them.
TEST(Documents, KeepTheirNumbersNamesAndStoredRows)
{
    const struct {
        Document document;
        int number;
        const char *name;
        const char *storedQuery;
        const char *title;
    } cases[] = {
        {Document::CF4, 1, "cf4", "qry_RFA", "Patient's Clinical Summary"},
        {Document::DischargeSummary, 2, "ds", "qry_DisSum", "Discharge Summary"},
        {Document::MedicalAbstract, 3, "medabs", "qry_MedAbs", "Medical Abstract"},
        {Document::ClinicalRecord, 4, "pcr", "qry_PCR", "Patient's Clinical Record"},
        {Document::OBHistory, 5, "ob", "qry_OB", "OB History and Physical Examination"},
        {Document::CF3, 6, "cf3", "qry_CF3", "CF3"},
        {Document::ReferralForm, 7, "refform", "qry_refForm", "Referral Form"},
        {Document::ReferralLetter, 8, "refletter", "qry_refLetter", "Referral Letter"},
    };
    // The loop below walks this table and not allDocuments(), so without the size test a ninth
    // document would go unchecked.
    ASSERT_EQ(tav::allDocuments().size(), std::size(cases));
    // Lists compare in order, so the names must come out by document number, cf4 (1) first and
    // refletter (8) last.
    EXPECT_EQ(tav::documentNames(), (QStringList{"cf4", "ds", "medabs", "pcr", "ob", "cf3", "refform", "refletter"}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const tav::DocumentDescriptor &descriptor = tav::describe(c.document);
        EXPECT_EQ(int(c.document), c.number);
        EXPECT_EQ(descriptor.document, c.document);
        // The command-line name has to lead back to its document: "ds" gives DischargeSummary
        // again.
        EXPECT_EQ(tav::documentNamed(c.name), c.document);
        EXPECT_EQ(descriptor.storedQuery, c.storedQuery);
        const QList<tav::DatasetDefinition> &catalogue = tav::datasetCatalogue();
        // A matching name is not enough: the catalogue entry must also be of a kind other than
        // Memory, or the document's query would not count as a stored one.
        EXPECT_TRUE(std::any_of(catalogue.begin(), catalogue.end(), [&](const tav::DatasetDefinition &d) {
            return d.name == descriptor.storedQuery && d.kind != tav::DatasetDefinition::Kind::Memory;
        })) << "a query of the catalogue";
        EXPECT_EQ(tav::documentTitle(c.document), c.title);
        // CF4 (1) is neither companion nor referral, 2 to 6 are companions, and 7 and 8 are
        // referrals, so the two groups cannot overlap.
        EXPECT_EQ(tav::isCompanion(c.document), c.number >= 2 && c.number <= 6);
        EXPECT_EQ(tav::isReferral(c.document), c.number >= 7);
    }
    EXPECT_EQ(tav::documentNamed("CF4"), std::nullopt) << "names are matched as written";
    EXPECT_EQ(tav::documentNamed("abstract"), std::nullopt);
}

TEST(Documents, EachOfTheEditorsFifteenTabsBelongsToOneDocument)
{
    QList<int> tabs;
    for (const Document document : tav::allDocuments())
        tabs << tav::describe(document).tabs;
    // Sorted because document order is not tab order: MedicalAbstract (3) has tab 8 while
    // OBHistory (5) has tab 7. Duplicates survive the sort, so a tab claimed twice makes the list
    // longer than fifteen and the comparison fails.
    std::sort(tabs.begin(), tabs.end());
    QList<int> everyTab;
    for (int tab = 0; tab < 15; ++tab)
        everyTab << tab;
    EXPECT_EQ(tabs, everyTab);
    EXPECT_TRUE(tav::describe(Document::CF4).tabs.contains(tav::editortab::kOrders));
    EXPECT_TRUE(tav::describe(Document::CF4).tabs.contains(tav::editortab::kDrugs));
    EXPECT_EQ(tav::describe(Document::ReferralForm).tabs, QList<int>{tav::editortab::kReferralForm});
    EXPECT_EQ(tav::describe(Document::ReferralLetter).tabs, QList<int>{tav::editortab::kReferralLetter});
}

TEST(DocumentSwitch, SaysWhatIsStoredFirstAndWhichTabsShow)
{
    const struct {
        Document document;
        bool beingShown;
        // With CF4 shown at the pharmacy, the plan shrinks to tab 5, nothing is marked and the
        // drugs tab gets its own caption.
        bool pharmacy;
        bool storesSummaryFirst;
        bool storesCompanion;
        bool copiesFromCF4;
        bool storesTheDocumentLeft;
        QList<int> tabs;
        std::optional<Document> marked;
        QString drugsTabCaption;
        // The doubled ampersand in the OB History caption is Qt's way to show one; a single one
        // would mark a shortcut key.
        QString printCaption;
    } cases[] = {
        {Document::CF4, false, false, true, false, false, false, {0, 1, 2, 3, 4, 5}, Document::CF4, "Drugs and Medicine", "Print CF4"},
        {Document::CF4, true, false, false, false, false, false, {0, 1, 2, 3, 4, 5}, Document::CF4, "Drugs and Medicine", "Print CF4"},
        {Document::CF4, true, true, false, false, false, false, {5}, std::nullopt, "Drugs and Medicine (Rx Access)", "Print CF4"},
        {Document::DischargeSummary,
         false,
         false,
         true,
         true,
         false,
         false,
         {6},
         Document::DischargeSummary,
         "",
         "Print Discharge Summary"},
        {Document::MedicalAbstract, false, false, true, true, false, false, {8}, Document::MedicalAbstract, "", "Print Medical Abstract"},
        {Document::ClinicalRecord, false, false, true, true, false, false, {9, 10}, Document::ClinicalRecord, "", "Print PCR"},
        {Document::OBHistory, false, false, true, true, false, false, {7}, Document::OBHistory, "", "Print OB History && PE"},
        {Document::CF3, false, false, true, true, true, true, {11, 12}, Document::CF3, "", "Print CF3"},
        {Document::ReferralForm, false, false, false, false, false, false, {13}, Document::ReferralForm, "", "Print Refferal Form"},
        {Document::ReferralLetter, false, false, false, false, false, false, {14}, Document::ReferralLetter, "", "Print Refferal Letter"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(tav::describe(c.document).name.toStdString() + (c.beingShown ? " being shown" : "") +
                     (c.pharmacy ? " at the pharmacy" : ""));
        const tav::DocumentSwitch change = tav::switchDocument(c.document, c.beingShown, c.pharmacy);
        EXPECT_EQ(change.document, c.document);
        EXPECT_EQ(change.storesSummaryFirst, c.storesSummaryFirst);
        // Only the presence of a store step is compared here, not which companion it stores.
        EXPECT_EQ(change.storeCompanion != nullptr, c.storesCompanion);
        EXPECT_EQ(change.copiesFromCF4, c.copiesFromCF4);
        EXPECT_EQ(change.tabChangeStoresTheDocumentLeft, c.storesTheDocumentLeft);
        EXPECT_EQ(change.tabs, c.tabs);
        EXPECT_EQ(change.marked, c.marked);
        EXPECT_EQ(change.drugsTabCaption, c.drugsTabCaption);
        EXPECT_EQ(change.printCaption, c.printCaption);
        // These three expectations follow from the kind of document instead of the table: both
        // referrals read the hospital profile and fill automatic columns, but only ReferralForm
        // reads the diagnoses.
        EXPECT_EQ(change.readsHospitalProfile, tav::isReferral(c.document));
        EXPECT_EQ(change.readsDiagnoses, c.document == Document::ReferralForm);
        EXPECT_EQ(change.fillsAutomaticColumns, tav::isReferral(c.document));
    }
}

}  // namespace
