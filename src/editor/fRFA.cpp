// The clinical summary editor's frame: its parts put together and its controls wired.
#include "editor/fRFA.h"

#include "data/dm1.h"
#include "editor/editorjournal.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"
#include "editor/typingwatch.h"
#include "ui/databaseslot.h"
#include "ui/enterkey.h"
#include "ui/fieldbinder.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tav {

// The initialisers run in the header's declaration order: m_data before the state and binders that
// work on it, the context before the store. The store is handed m_pages while it holds no pages
// yet, so nothing may ask it to act on a page before the body has built them.
Tf_RFA::Tf_RFA(Tdm_1 &dm, Tf_Report &reports, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_reports(reports), m_dialogs(dialogs), m_data(dm), m_state(m_data),
      m_summaryBinder(new FieldBinder(m_data.qry_RFA, dialogs, this)),
      m_admissionBinder(new FieldBinder(m_data.qry_HospRec, dialogs, this)),
      m_context(std::make_unique<EditorContext>(EditorContext{m_data, m_state, *m_summaryBinder, *m_admissionBinder, dialogs,
                                                              [this](const FieldStates &states) {
                                                                  applyFrameStates(states);
                                                              }})),
      m_store(*m_context, m_pages, dialogs, [this] { cxPageControl1Change(); })
{
    setObjectName(QStringLiteral("f_RFA"));
    setWindowTitle(QStringLiteral("Patient's Clinical Summary"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildHeader(*this, *m_summaryBinder, m_data.brw_TAV, this));
    auto *body = new QHBoxLayout;
    body->addWidget(buildDocumentColumn(*this, this));
    m_pages = buildEditorPages(*m_context, *buildPageArea(*this, this));
    body->addWidget(pages, 1);
    layout->addLayout(body, 1);
    layout->addWidget(buildBottomBar(*this, this));
    // Wired only once every part exists: the connections reach into the buttons and pages, and a
    // tab change made while building must not run onTabChanged, which stores.
    connectControls();
    m_journal = new EditorJournal(this);
    watchEditorTyping(*m_journal, *this, *pages, m_pages, m_data, dialogs);
}

// The binders and the tab widget are deleted by hand although Qt would delete them with their
// parent: m_data is a member and goes before the QDialog base deletes its children, so they would
// otherwise outlive the data sets they work on. Deleting a child also takes it off its parent's
// list, so it is not deleted twice.
Tf_RFA::~Tf_RFA()
{
    // Hiding a window that goes moves the focus: nothing may write into the rows by then.
    delete m_summaryBinder;
    delete m_admissionBinder;
    // The pages' grids and open cell editors write into the data sets too.
    delete pages;
}

void Tf_RFA::connectControls()
{
    // Enter in a box of a page moves on; it never presses the "CF4" button or another one.
    moveOnWithEnter(this);
    const auto keepTyped = [this] {
        m_store.keepTypedSummary();
    };
    // Posting alone writes the column; the box shows the row, whatever stopped the posting.
    connectReportingDatabaseErrors(m_dialogs, postBox, &QCheckBox::clicked, this, &Tf_RFA::PostExecute, keepTyped);
    // Qt runs a signal's slots in the order of connection, so this one sees the row as PostExecute
    // left it. Unticking the box in PostExecute emits no clicked, so it starts no second posting.
    connect(postBox, &QCheckBox::clicked, this, &Tf_RFA::showPostedState);
    connect(m_summaryBinder, &FieldBinder::changedByUser, this, [this, keepTyped](const QString &field) {
        if (field == QLatin1String("TAVID"))
            runReportingDatabaseErrors(
                m_dialogs, [this] { m_store.chooseTav(); }, keepTyped);
    });
    connect(overrideButton, &QToolButton::clicked, this, &Tf_RFA::OverrideExecute);
    // The document switches report a refusal themselves: they know the document they left.
    const QList<void (Tf_RFA::*)()> switches{&Tf_RFA::cxButton15Click, &Tf_RFA::cxButton16Click, &Tf_RFA::cxButton17Click,
                                             &Tf_RFA::cxButton18Click, &Tf_RFA::cxButton19Click, &Tf_RFA::cxButton12Click};
    // Pairs by position: documentButtons must hold at least six buttons in the order of switches,
    // so index 0 shows the CF4 and index 5 the CF3.
    for (int index = 0; index < switches.size(); ++index)
        connect(documentButtons.at(index), &QPushButton::clicked, this, switches.at(index));
    connect(referralLetterAction, &QAction::triggered, this, &Tf_RFA::REFFERALLETTER1Click);
    connect(referralFormAction, &QAction::triggered, this, &Tf_RFA::REFFERALFORM1Click);
    // Also fires when code changes the tab, as after a posting; m_settingTabs silences it while a
    // document's tabs are being arranged.
    connect(pages, &QTabWidget::currentChanged, this, &Tf_RFA::onTabChanged);
    connect(m_pages.orders, &DoctorOrdersPage::summaryPostedElsewhere, this, [this] { m_store.showRefusedStore(); });
    connect(m_pages.drugs, &DrugsPage::summaryPostedElsewhere, this, [this] { m_store.showRefusedStore(); });
    connect(closeButton, &QPushButton::clicked, this, &Tf_RFA::cxButton2Click);
    connectReportingDatabaseErrors(m_dialogs, saveButton, &QPushButton::clicked, this, &Tf_RFA::btnSaveClick, keepTyped);
    connectReportingDatabaseErrors(m_dialogs, printButton, &QPushButton::clicked, this, &Tf_RFA::cxButton8Click);
    connectReportingDatabaseErrors(m_dialogs, exportButton, &QPushButton::clicked, this, &Tf_RFA::exportCF4Click);
    connect(&m_data.qry_RFA, &DataSet::opened, this, &Tf_RFA::showPostedState);
    connect(&m_data.qry_RFA, &DataSet::rowChanged, this, &Tf_RFA::showPostedState);
    connect(&m_data.qry_RFA, &DataSet::fieldChanged, this, &Tf_RFA::showPostedState);
}

void Tf_RFA::showPostedState()
{
    // Without a current row the summary counts as unposted, and isPosted is not asked.
    showPosted(*this, m_data.qry_RFA.hasCurrentRow() && m_data.isPosted());
}

// Picks out the two states that the frame applies itself and ignores the rest. A missing entry, or
// one that leaves enabled unset, changes nothing: states holding just CF4POSTED with enabled false
// disable the post box and leave the medicine delete command as it was.
void Tf_RFA::applyFrameStates(const FieldStates &states)
{
    const auto post = states.constFind(QStringLiteral("CF4POSTED"));
    if (post != states.constEnd() && post->enabled)
        postBox->setEnabled(*post->enabled);
    const auto deleteMedicine = states.constFind(cf4::kDeleteMedicineCommand);
    if (deleteMedicine != states.constEnd() && deleteMedicine->enabled)
        m_pages.drugs->setDeleteEnabled(*deleteMedicine->enabled);
}

}  // namespace tav
