#pragma once

#include "admission/document.h"

#include <optional>

namespace tav {

// What the editor does when the user switches to a document: what it stores first, which tabs it
// shows and how it marks the document column.
struct DocumentSwitch {
    Document document;
    // The CF4 is stored before the switch (not while the editor is being shown, nor for a
    // referral document, whose switch leaves pending CF4 edits unstored).
    bool storesSummaryFirst = false;
    // The companion document is stored before it shows (a new one is created), copying from the
    // CF4 when `copiesFromCF4`; null for the CF4 and the referrals.
    CompanionStore storeCompanion = nullptr;
    bool copiesFromCF4 = false;
    // A referral document's switch reads the hospital profile, and the form's the admission's
    // diagnoses, before it shows; after, it fills in the document's automatic columns.
    bool readsHospitalProfile = false;
    bool readsDiagnoses = false;
    bool fillsAutomaticColumns = false;
    // The tab change of the switch stores the document being left as it does at any tab change,
    // and only then the editor names the new one (the CF3's way); otherwise the editor names the
    // new document first.
    bool tabChangeStoresTheDocumentLeft = false;
    // The tabs shown, first tab first, and the document whose button is drawn marked (the
    // referral button marks both referrals); none at the pharmacy, which sees the medicine record
    // alone.
    QList<int> tabs;
    std::optional<Document> marked;
    // The medicine record's tab caption; empty where it stays as it is.
    QString drugsTabCaption;
    QString printCaption;
};

// The switch to a document; `editorBeingShown` while the editor opens an admission, `pharmacy`
// for a pharmacy workstation.
DocumentSwitch switchDocument(Document document, bool editorBeingShown, bool pharmacy);

}  // namespace tav
