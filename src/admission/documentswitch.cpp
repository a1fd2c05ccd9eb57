/*
 * Works out, from the document's descriptor and the two flags, everything a switch involves and
 * returns it as plain values. Nothing is stored, read or shown here; the caller carries the steps
 * out.
 */
#include "admission/documentswitch.h"

namespace tav {

DocumentSwitch switchDocument(Document document, bool editorBeingShown, bool pharmacy)
{
    const DocumentDescriptor &descriptor = describe(document);
    DocumentSwitch change;
    change.document = document;
    change.storesSummaryFirst = document == Document::CF4 ? !editorBeingShown : isCompanion(document);
    change.storeCompanion = descriptor.store;
    change.copiesFromCF4 = descriptor.storeCopiesFromCF4;
    change.readsHospitalProfile = isReferral(document);
    change.readsDiagnoses = document == Document::ReferralForm;
    change.fillsAutomaticColumns = isReferral(document);
    change.tabChangeStoresTheDocumentLeft = document == Document::CF3;
    change.printCaption = descriptor.printCaption;
    // A pharmacy gets the one tab and no marked button, but the store and read steps set above
    // hold for it too.
    if (pharmacy) {
        change.tabs = {editortab::kDrugs};
        change.drugsTabCaption = QStringLiteral("Drugs and Medicine (Rx Access)");
        return change;
    }
    change.tabs = descriptor.tabs;
    change.marked = document;
    if (document == Document::CF4)
        change.drugsTabCaption = QStringLiteral("Drugs and Medicine");
    return change;
}

}  // namespace tav
