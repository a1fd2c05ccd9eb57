/*
 * Builds the editor's tabs and switches which of them are visible. A page's position in the list
 * of all pages is its tab number, and the captions, object names and tab numbers passed in later
 * rest on that one order. The orders and drugs pages are connected to their windows before the
 * tabs are added. Each tab holds a scroll area with the page inside it, which the switching relies
 * on when it scrolls a document back to its top.
 */
#include "editor/editorpages.h"

#include "editor/editordata.h"
#include "editor/fDoctorOrder.h"
#include "editor/pages/clinicalrecordpage.h"
#include "editor/pages/deliveryoutcomepage.h"
#include "editor/pages/dischargesummarypage.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"
#include "editor/pages/drugspagewiring.h"
#include "editor/pages/medicalabstractpage.h"
#include "editor/pages/obhistorypage.h"
#include "editor/pages/physicalexaminationpage.h"
#include "editor/pages/prenatalconsultationpage.h"
#include "editor/pages/reasonforadmissionpage.h"
#include "editor/pages/referralformpage.h"
#include "editor/pages/referralletterpage.h"
#include "editor/pages/signsandsymptomspage.h"
#include "ui/dialogs.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace tav {

namespace {

// The index here is the tab number, so an entry moves only together with its page. A doubled
// ampersand shows as one, since a single one marks a shortcut key in a tab's caption.
const QStringList kTabCaptions = {
    "Reason for Admission",
    "Pertinent Signs and Symptoms / ROS",
    "Physical Examination A",
    "Physical Examination B",
    "Doctors Order",
    "Drugs and Medicine",
    "Discharge Summary",
    "OB History and Physical Examination",
    "Medical Abstract",
    "Patient's Clinical Record I",
    "Patient's Clinical Record II",
    "Prenatal Consultation",
    "Delivery Outcome && Postpartum Care",
    "Refferal Form",
    "Refferal Letter",
};

}  // namespace

void EditorPages::commit() const
{
    // A page that does not override commit() does nothing here, so the loop need not tell the
    // pages apart.
    for (EditorPage *page : all)
        page->commit();
}

EditorPages buildEditorPages(EditorContext &context, QTabWidget &area)
{
    EditorPages pages;
    pages.cf4 = {new ReasonForAdmissionPage(context, &area), new SignsAndSymptomsPage(context, &area),
                 new PhysicalExaminationPage(context, 2, &area), new PhysicalExaminationPage(context, 3, &area)};
    pages.orders = new DoctorOrdersPage(context, &area);
    auto *orderWindow = new Tf_DoctorOrder(context.data, context.dialogs, pages.orders);
    // The page gets two callbacks instead of the window itself: one titles and prepares it, the
    // other runs it and returns true only when it was accepted.
    pages.orders->setOrderWindow({[orderWindow](const QString &caption) {
                                      orderWindow->setWindowTitle(caption);
                                      orderWindow->FormShow();
                                  },
                                  [orderWindow, &dialogs = context.dialogs] {
                                      return dialogs.execModal(*orderWindow) == QDialog::Accepted;
                                  }});
    pages.drugs = new DrugsPage(context, &area);
    connectMedicineWindows(*pages.drugs, context.data.session, context.dialogs);
    pages.referralForm = new ReferralFormPage(context, &area);
    pages.referralLetter = new ReferralLetterPage(context, &area);
    // From here on the order of appending decides the tab: four pages are in already, so orders
    // becomes 4 and drugs 5.
    pages.all = pages.cf4;
    pages.all << pages.orders << pages.drugs;
    // The companion documents' tabs, 6 to 12, then the referral form's and letter's.
    pages.dischargeSummary = new DischargeSummaryPage(context, &area);
    pages.all << pages.dischargeSummary << new OBHistoryPage(context, &area) << new MedicalAbstractPage(context, &area)
              << new ClinicalRecordPage(context, ClinicalRecordPage::kFirstTab, &area)
              << new ClinicalRecordPage(context, ClinicalRecordPage::kSecondTab, &area) << new PrenatalConsultationPage(context, &area)
              << new DeliveryOutcomePage(context, &area) << pages.referralForm << pages.referralLetter;
    // The captions set the count, so the list of pages must hold at least as many entries.
    for (int tab = 0; tab < kTabCaptions.size(); ++tab) {
        EditorPage *page = pages.all.at(tab);
        // Object names count from one: tab 0 is cxTabSheet1.
        page->setObjectName(QStringLiteral("cxTabSheet%1").arg(tab + 1));
        // A page wider or taller than a small screen scrolls instead of widening the window.
        auto *scroll = new QScrollArea(&area);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the page here, replacing the tab area as its parent.
        scroll->setWidget(page);
        area.addTab(scroll, kTabCaptions.at(tab));
        area.setTabToolTip(tab, QString(kTabCaptions.at(tab)).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    return pages;
}

int showOnlyTabs(QTabWidget &area, const QList<int> &shown)
{
    for (int tab = 0; tab < area.count(); ++tab) {
        if (area.isTabVisible(tab) != shown.contains(tab))
            area.setTabVisible(tab, shown.contains(tab));
    }
    // A document opens at its top, however far down it was read before.
    for (const int tab : shown) {
        // The cast holds because every tab was added with a scroll area as its widget; a number
        // outside the tabs would give a null pointer.
        auto *scroll = static_cast<QScrollArea *>(area.widget(tab));
        scroll->verticalScrollBar()->setValue(0);
        scroll->horizontalScrollBar()->setValue(0);
    }
    // First means first as listed, not lowest: {6, 2} makes tab 6 current.
    const int first = shown.isEmpty() ? -1 : shown.first();
    if (first >= 0)
        area.setCurrentIndex(first);
    return first;
}

}  // namespace tav
