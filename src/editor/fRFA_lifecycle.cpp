// The clinical summary editor's life: opening an admission, showing, storing, changing tabs
// and closing.
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "editor/doctororders.h"
#include "editor/fRFA.h"
#include "editor/pages/dischargesummarypage.h"
#include "editor/pages/doctororderspage.h"
#include "medicines/drugspage.h"
#include "platform/workstationaddress.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace tav {

namespace {

const QString kUserById = listedCondition({"brw_user1"}, QStringLiteral("where ID = :id"));

constexpr int kReferralFormTab = 13;
constexpr int kReferralLetterTab = 14;

QString holderText(const OtherHolder &holder)
{
    QString text = QStringLiteral("Also opened by ") + (holder.name.isEmpty() ? QStringLiteral("another user") : holder.name);
    if (!holder.address.isEmpty())
        text += QStringLiteral(" at ") + holder.address;
    if (holder.since.isValid())
        text += QStringLiteral(" since ") + dateTimeText(holder.since);
    return text;
}

}  // namespace

void Tf_RFA::ViewPatExecute(qint64 admissionId)
{
    m_workstationAddress = GetIPAddress();
    // The window serves every admission: the last one's marks go with it.
    m_summaryBinder->unmarkAll();
    m_admissionBinder->unmarkAll();
    // The orders are read at the first tab change; until then none of the last admission's show.
    m_data.qry_DocOrder.close();
    showOtherHolder(m_state.openPatient(admissionId));
    viewDrugs();
    setWindowModality(Qt::WindowModal);
    // Maximized where a window manager does it; the whole screen still where none does (or once
    // restored), so that every tab caption shows whole.
    const QWidget *main = parentWidget() ? parentWidget() : this;
    setGeometry(main->screen()->availableGeometry());
    showMaximized();
    FormShow();
}

void Tf_RFA::showOtherHolder(const std::optional<OtherHolder> &holder)
{
    holderNotice->setVisible(holder.has_value());
    holderNotice->setText(holder ? holderText(*holder) : QString());
}

void Tf_RFA::FormShow()
{
    GETREFFERALRECORD();
    // The hospital profile and the diagnoses are read when a referral document is shown (they
    // serve nothing else); until then none of the last admission's diagnoses show.
    m_data.qry_icdrecord.close();
    const DataSet &list = m_data.brw_IpdList;
    patientLabel->setText(QStringLiteral("(") + list.text(QStringLiteral("ADMISSIONTYPE")) + QStringLiteral(") ") +
                          list.text(QStringLiteral("ID")) + QStringLiteral("-") + list.text(QStringLiteral("LASTNAME")) +
                          QStringLiteral(", ") + list.text(QStringLiteral("FIRSTNAME")) + QStringLiteral(" ") +
                          list.text(QStringLiteral("MIDDLENAME")));
    admittedLabel->setText(dateTimeText(list.field(QStringLiteral("DATETIMEADMITTED")).toDateTime()));
    const QVariant discharged = list.field(QStringLiteral("DATETIMEDISCHARGED"));
    for (QLabel *label : dischargeLabels)
        label->setVisible(!discharged.isNull());
    dischargedLabel->setText(discharged.isNull() ? QString() : dateTimeText(discharged.toDateTime()));
    raise();
    activateWindow();

    m_state.isShow = true;
    pages->setCurrentIndex(0);
    cxButton15Click();
    m_state.isShow = false;

    const bool pharmacy = m_dm.session().pharmacyLoc;
    QList<QWidget *> companionButtons{referralButton};
    for (QPushButton *button : documentButtons.mid(1))
        companionButtons << button;
    for (QWidget *button : companionButtons)
        button->setVisible(!pharmacy);
    postBox->setVisible(m_dm.session().postCF4);
    printButton->setVisible(m_dm.session().postCF4);
    exportButton->setVisible(m_dm.session().postCF4);
    m_dm.session().promptSaveDrugs = true;
    m_state.prompt = false;
    SaveExecute();
    // The pages that turn read-only once the CF4 is posted follow the admission opened, not the
    // last one they were shown for.
    UIDRORDERExecute();
    UIDRUGSExecute();
    m_dischargeSummaryPage->enter();
    if (QWidget *first = m_cf4Pages.first()->firstField())
        first->setFocus();
}

void Tf_RFA::commitBinders()
{
    m_summaryBinder->commit();
    m_admissionBinder->commit();
    for (EditorPage *page : std::as_const(m_pages))
        page->commit();
}

void Tf_RFA::showRefusedStore()
{
    m_state.reloadAfterRefusal();
    m_context->apply(cf4::UIRFAExecute(m_data.cf4Row()));
    // The page shown follows its rules again (read-only when the summary was posted).
    cxPageControl1Change();
    m_dialogs.warning(kWarningCaption, QStringLiteral("This clinical summary was posted or removed at another workstation, so "
                                                      "your changes were not saved. It is shown again as it is stored."));
}

void Tf_RFA::offerReloadAfterConflict(const SummaryChangedElsewhere &refusal)
{
    QString saved = (refusal.savedBy.isEmpty() ? QStringLiteral("Another user") : refusal.savedBy) +
                    QStringLiteral(" saved this clinical summary at another workstation");
    if (refusal.savedAt.isValid())
        saved += QStringLiteral(" on ") + dateTimeText(refusal.savedAt);
    const QString question = saved + QStringLiteral(", after you opened it, changing what you changed, so your changes were not saved. "
                                                    "Show it as it is stored now? No keeps your changes on the screen, and your next "
                                                    "save stores them.");
    if (!m_dialogs.confirm(kConfirmationCaption, question))
        return;
    m_state.reloadAfterRefusal();
    m_context->apply(cf4::UIRFAExecute(m_data.cf4Row()));
    cxPageControl1Change();
}

bool Tf_RFA::SaveExecute()
{
    commitBinders();
    // PastMedsExecute: the rules of the first page, then the composed history (stored with the row).
    m_context->apply(cf4::UIRFAExecute(m_data.cf4Row()));
    EditorState::Stored stored;
    try {
        stored = m_state.storeSummary(m_workstationAddress);
    } catch (const SummaryChangedElsewhere &refusal) {
        offerReloadAfterConflict(refusal);
        return false;
    } catch (const RecordChangedError &) {
        showRefusedStore();
        return false;
    }
    UpdatePatPosting();
    m_state.reloadSummary();
    saveReferralOfActiveTab();
    if (m_state.prompt)
        m_dialogs.information(kInformationCaption, stored == EditorState::Stored::Created ? QStringLiteral("Created successfully")
                                                                                          : QStringLiteral("Updated successfully"));
    return true;
}

void Tf_RFA::btnSaveClick()
{
    commitBinders();
    m_state.prompt = true;
    if (!m_data.isPosted()) {
        if (m_state.report == Document::CF4) {
            m_dm.session().promptSaveDrugs = true;
            const bool medicinesSaved = UpdateExecute();
            m_dm.session().promptSaveDrugs = false;
            // Posted at another workstation meanwhile: the summary is shown as stored, and stays so.
            if (!medicinesSaved && m_data.isPosted())
                return;
        }
        // The displayed companion document first, so the message that follows comes after every write.
        SaveCompanionDocument(m_state.report);
        SaveExecute();
        return;
    }
    // A posted CF4 is final; its companion and referral documents are still written.
    const bool referralStored = saveReferralOfActiveTab();
    SaveCompanionDocument(m_state.report);
    if (!referralStored)
        return;
    if (m_state.report == Document::CF4)
        m_dialogs.information(kInformationCaption, QStringLiteral("This clinical summary is posted and cannot be changed: there was "
                                                                  "nothing to save."));
    else
        m_dialogs.information(kInformationCaption, QStringLiteral("Saved successfully"));
}

void Tf_RFA::onTabChanged(int index)
{
    if (m_settingTabs)
        return;
    const int left = m_activeTab;
    m_activeTab = index;
    cxPageControl1PageChanging(left);
    cxPageControl1Change();
}

void Tf_RFA::cxPageControl1PageChanging(int leftTab)
{
    if (m_state.isShow)
        return;
    // A click on a tab leaves the caret where it was: what the box shows is written first.
    commitBinders();
    if (m_state.report == Document::CF4) {
        if (!m_data.isPosted()) {
            m_state.prompt = false;
            SaveExecute();
            manageui(leftTab);
        }
        search(1);
    }
    if (!m_state.saved) {
        SaveCompanionDocument(m_state.report);
        m_state.saved = true;
    }
    m_data.brw_user1.openWhere(kUserById, {{QStringLiteral(":id"), m_dm.session().userid}});
}

void Tf_RFA::cxPageControl1Change()
{
    if (m_activeTab < 0 || m_activeTab >= m_pages.size())
        return;
    // The page shown follows its rules; a CF4 page also takes the caret.
    EditorPage *page = m_pages.at(m_activeTab);
    page->enter();
    if (m_state.report == Document::CF4 && m_activeTab < m_cf4Pages.size()) {
        if (QWidget *first = page->firstField(); first && first->isEnabled())
            first->setFocus();
    }
}

bool Tf_RFA::saveReferralOfActiveTab()
{
    if (m_activeTab == kReferralFormTab)
        return saveReferralDocument(m_data.qry_refForm);
    if (m_activeTab == kReferralLetterTab)
        return saveReferralDocument(m_data.qry_refLetter);
    return true;
}

bool Tf_RFA::search(int)
{
    orders::loadOrders(m_data, m_state.refid);
    return true;
}

void Tf_RFA::OverrideExecute()
{
    // Only a valid login opens the TAV list (a failed one ends the program, or leaves the editor
    // as it was when the user keeps it open).
    // The field being left has its say (its rules close the TAV list) before the list opens.
    overrideButton->setFocus();
    if (!overrideLogin || !overrideLogin())
        return;
    tavLookup->setEnabled(true);
    tavLookup->setFocus();
}

void Tf_RFA::cxDBLookupComboBox1PropertiesCloseUp()
{
    try {
        m_state.chooseTav(m_data.qry_RFA.field(QStringLiteral("TAVID")));
    } catch (const RecordChangedError &) {
        showRefusedStore();
    }
}

void Tf_RFA::closeEvent(QCloseEvent *event)
{
    event->ignore();
    try {
        if (!settleUnstoredChanges() || !FormClose())
            return;
    } catch (const DbError &error) {
        m_dialogs.error(kErrorCaption, error.serverText());
        return;
    }
    event->accept();
    hide();
    // The list refreshes once the editor is gone; its own failures are the list's to report.
    emit editorClosed();
}

bool Tf_RFA::settleUnstoredChanges()
{
    commitBinders();
    const QList<Query *> changed = m_state.documentsWithUnstoredChanges();
    if (changed.isEmpty() && !m_drugsPage->hasUnsavedChanges())
        return true;
    switch (m_dialogs.ask(kConfirmationCaption, QStringLiteral("Save changes?"))) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        // What was typed stays unstored; the next opening reads the rows again.
        m_drugsPage->discardChanges();
        return true;
    case Answer::Yes:
        break;
    }
    const bool summaryChanged = changed.contains(&m_data.qry_RFA) || changed.contains(&m_data.qry_HospRec);
    if (summaryChanged && !m_data.isPosted()) {
        m_state.prompt = false;
        if (!SaveExecute())
            return false;
    }
    for (const Document document : allDocuments()) {
        Query &row = m_data.documentRow(document);
        if (!changed.contains(&row))
            continue;
        if (isCompanion(document))
            SaveCompanionDocument(document);
        else if (isReferral(document) && !saveReferralDocument(row))
            return false;  // the user was told why; the editor stays open
    }
    return true;
}

bool Tf_RFA::FormClose()
{
    m_dm.session().promptSaveDrugs = false;
    const bool medicinesSaved = UpdateExecute();
    m_dm.session().promptSaveDrugs = true;
    if (!medicinesSaved)
        return false;
    m_state.releaseRecordHolder(m_workstationAddress);
    UpdatePatPosting();
    return true;
}

}  // namespace tav
