// The clinical summary editor's frame: header band, document column, pages and bottom bar.
#include "editor/fRFA.h"

#include "data/dm1.h"
#include "editor/pages/clinicalrecordpage.h"
#include "editor/pages/deliveryoutcomepage.h"
#include "editor/pages/dischargesummarypage.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/medicalabstractpage.h"
#include "editor/pages/obhistorypage.h"
#include "editor/pages/physicalexaminationpage.h"
#include "editor/pages/prenatalconsultationpage.h"
#include "editor/pages/reasonforadmissionpage.h"
#include "editor/pages/referralformpage.h"
#include "editor/pages/referralletterpage.h"
#include "editor/pages/signsandsymptomspage.h"
#include "editor/pages/drugspage.h"
#include "editor/pages/drugspagewiring.h"
#include "ui/enterkey.h"
#include "ui/fieldbinder.h"
#include "ui/icons.h"
#include "ui/tabcaptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tav {

namespace {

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

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

Tf_RFA::Tf_RFA(Tdm_1 &dm, Tf_Report &reports, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_reports(reports), m_dialogs(dialogs), m_data(dm), m_state(m_data)
{
    setObjectName(QStringLiteral("f_RFA"));
    setWindowTitle(QStringLiteral("Patient's Clinical Summary"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_summaryBinder = new FieldBinder(m_data.qry_RFA, dialogs, this);
    m_admissionBinder = new FieldBinder(m_data.qry_HospRec, dialogs, this);
    m_context = std::make_unique<EditorContext>(
        EditorContext{m_data, m_state, *m_summaryBinder, *m_admissionBinder, dialogs, [this](const FieldStates &states) {
                          applyFrameStates(states);
                      }});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildHeader());
    auto *body = new QHBoxLayout;
    body->addWidget(buildDocumentColumn());
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("cxPageControl1"));
    // On a narrow screen the captions take two lines instead of the tabs scrolling away under the
    // mouse; only a screen too narrow even for that shortens them.
    pages->setUsesScrollButtons(false);
    pages->setElideMode(Qt::ElideMiddle);
    new TabCaptionFitter(*pages);
    buildPages();
    body->addWidget(pages, 1);
    layout->addLayout(body, 1);
    layout->addWidget(buildBottomBar());

    // Enter in a box of a page moves on; it never presses the "CF4" button or another one.
    moveOnWithEnter(this);
    connect(pages, &QTabWidget::currentChanged, this, &Tf_RFA::onTabChanged);
    connect(&m_data.qry_RFA, &DataSet::opened, this, &Tf_RFA::showPostedState);
    connect(&m_data.qry_RFA, &DataSet::rowChanged, this, &Tf_RFA::showPostedState);
    connect(&m_data.qry_RFA, &DataSet::fieldChanged, this, &Tf_RFA::showPostedState);
}

Tf_RFA::~Tf_RFA()
{
    // Hiding a window that goes moves the focus: nothing may write into the rows by then.
    delete m_summaryBinder;
    delete m_admissionBinder;
    // The pages' grids and open cell editors write into the data sets too.
    delete pages;
}

QWidget *Tf_RFA::buildHeader()
{
    // Two rows, so that a long name and the TAV list fit a 1024-pixel screen: the patient and the
    // post box, then the dates and the TAV.
    auto *header = new QWidget(this);
    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(0, 0, 0, 4);
    rows->setSpacing(2);
    auto *patientRow = new QHBoxLayout;
    auto *datesRow = new QHBoxLayout;
    rows->addLayout(patientRow);
    rows->addLayout(datesRow);

    patientRow->addWidget(boldLabel(QStringLiteral("PATIENT :"), header));
    patientLabel = boldLabel(QStringLiteral("PATIENT NAME"), header);
    patientLabel->setObjectName(QStringLiteral("cxLabel1"));
    patientLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    patientRow->addWidget(patientLabel, 1);
    postBox = new QCheckBox(QStringLiteral("POST CLINICAL SUMMARY"), header);
    postBox->setObjectName(QStringLiteral("cxDBCheckBox1"));
    QFont postFont = postBox->font();
    postFont.setBold(true);
    postBox->setFont(postFont);
    // Posting alone writes the column; the box shows the row, whatever stopped the posting.
    connect(postBox, &QCheckBox::clicked, this, [this] {
        const auto showRow = qScopeGuard([this] { showPostedState(); });
        PostExecute();
    });
    patientRow->addWidget(postBox);

    admittedLabel = new QLabel(QStringLiteral("Admitted :"), header);
    admittedLabel->setObjectName(QStringLiteral("cxLabel2"));
    dischargedLabel = new QLabel(QStringLiteral("Discharged:"), header);
    dischargedLabel->setObjectName(QStringLiteral("cxLabel3"));
    auto *dischargedCaption = new QLabel(QStringLiteral("DISCHARGED :"), header);
    dischargeLabels = {dischargedCaption, dischargedLabel};
    datesRow->addWidget(new QLabel(QStringLiteral("ADMITTED :"), header));
    datesRow->addWidget(admittedLabel);
    datesRow->addSpacing(16);
    datesRow->addWidget(dischargedCaption);
    datesRow->addWidget(dischargedLabel);
    datesRow->addSpacing(16);
    datesRow->addStretch(1);

    datesRow->addWidget(boldLabel(QStringLiteral("TAV"), header));
    tavLookup = new QComboBox(header);
    tavLookup->setObjectName(QStringLiteral("cxDBLookupComboBox1"));
    tavLookup->setMinimumContentsLength(20);
    tavLookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_summaryBinder->bindLookup(tavLookup, QStringLiteral("TAVID"), m_data.brw_TAV, QStringLiteral("ID"), QStringLiteral("NAME"));
    connect(m_summaryBinder, &FieldBinder::changedByUser, this, [this](const QString &field) {
        if (field == QLatin1String("TAVID"))
            cxDBLookupComboBox1PropertiesCloseUp();
    });
    datesRow->addWidget(tavLookup);
    overrideButton = new QToolButton(header);
    overrideButton->setObjectName(QStringLiteral("Override"));
    overrideButton->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    overrideButton->setToolTip(QStringLiteral("Override"));
    // Clicking it takes the focus, so the field being left has its say before the TAV opens.
    overrideButton->setFocusPolicy(Qt::StrongFocus);
    connect(overrideButton, &QToolButton::clicked, this, &Tf_RFA::OverrideExecute);
    datesRow->addWidget(overrideButton);
    // Someone else's stamp has a line of its own under the dates, wrapped when even that is short.
    holderNotice = new QLabel(header);
    holderNotice->setObjectName(QStringLiteral("holderNotice"));
    holderNotice->setStyleSheet(QStringLiteral("color: #b00000;"));
    holderNotice->setWordWrap(true);
    holderNotice->hide();
    rows->addWidget(holderNotice);
    return header;
}

QWidget *Tf_RFA::buildDocumentColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(150);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 4, 0);
    const QList<std::pair<const char *, const char *>> documents = {
        {"CF4", "cxButton15"},
        {"Discharge Summary", "cxButton16"},
        {"Medical Abstract ", "cxButton17"},
        {"Patient's Clinical Record", "cxButton18"},
        {"OB History and PE", "cxButton19"},
        {"CF3", "cxButton12"},
    };
    for (const auto &[caption, name] : documents) {
        auto *button = new QPushButton(QLatin1String(caption), column);
        button->setObjectName(QLatin1String(name));
        button->setMinimumHeight(34);
        layout->addWidget(button);
        documentButtons << button;
    }
    // A button like the others, drawn as they are; a click opens its menu of the two referrals.
    referralButton = new QPushButton(QStringLiteral("Refferal"), column);
    referralButton->setObjectName(QStringLiteral("cxButton13"));
    referralButton->setMinimumHeight(34);
    auto *referralMenu = new QMenu(referralButton);
    QAction *letter = referralMenu->addAction(QStringLiteral("Refferal Letter"));
    letter->setObjectName(QStringLiteral("REFFERALLETTER1"));
    connect(letter, &QAction::triggered, this, &Tf_RFA::REFFERALLETTER1Click);
    QAction *form = referralMenu->addAction(QStringLiteral("Refferal Form"));
    form->setObjectName(QStringLiteral("REFFERALFORM1"));
    connect(form, &QAction::triggered, this, &Tf_RFA::REFFERALFORM1Click);
    referralButton->setMenu(referralMenu);
    layout->addWidget(referralButton);
    layout->addStretch(1);
    const QList<void (Tf_RFA::*)()> switches{&Tf_RFA::cxButton15Click, &Tf_RFA::cxButton16Click, &Tf_RFA::cxButton17Click,
                                             &Tf_RFA::cxButton18Click, &Tf_RFA::cxButton19Click, &Tf_RFA::cxButton12Click};
    for (int index = 0; index < switches.size(); ++index)
        connect(documentButtons.at(index), &QPushButton::clicked, this, switches.at(index));
    return column;
}

void Tf_RFA::buildPages()
{
    m_cf4Pages = {new ReasonForAdmissionPage(*m_context, pages), new SignsAndSymptomsPage(*m_context, pages),
                  new PhysicalExaminationPage(*m_context, 2, pages), new PhysicalExaminationPage(*m_context, 3, pages)};
    m_ordersPage = new DoctorOrdersPage(*m_context, pages);
    connect(m_ordersPage, &DoctorOrdersPage::summaryPostedElsewhere, this, &Tf_RFA::showRefusedStore);
    m_drugsPage = new DrugsPage(*m_context, pages);
    connect(m_drugsPage, &DrugsPage::summaryPostedElsewhere, this, &Tf_RFA::showRefusedStore);
    connectMedicineWindows(*m_drugsPage, m_dm.session(), m_dialogs);
    m_referralFormPage = new ReferralFormPage(*m_context, pages);
    m_referralLetterPage = new ReferralLetterPage(*m_context, pages);
    m_pages = m_cf4Pages;
    m_pages << m_ordersPage << m_drugsPage;
    // The companion documents' tabs, 6 to 12, then the referral form's and letter's.
    m_dischargeSummaryPage = new DischargeSummaryPage(*m_context, pages);
    m_pages << m_dischargeSummaryPage << new OBHistoryPage(*m_context, pages) << new MedicalAbstractPage(*m_context, pages)
            << new ClinicalRecordPage(*m_context, ClinicalRecordPage::kFirstTab, pages)
            << new ClinicalRecordPage(*m_context, ClinicalRecordPage::kSecondTab, pages) << new PrenatalConsultationPage(*m_context, pages)
            << new DeliveryOutcomePage(*m_context, pages) << m_referralFormPage << m_referralLetterPage;
    for (int tab = 0; tab < kTabCaptions.size(); ++tab) {
        EditorPage *page = m_pages.at(tab);
        page->setObjectName(QStringLiteral("cxTabSheet%1").arg(tab + 1));
        // A page wider or taller than a small screen scrolls instead of widening the window.
        auto *scroll = new QScrollArea(pages);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        pages->addTab(scroll, kTabCaptions.at(tab));
        pages->setTabToolTip(tab, QString(kTabCaptions.at(tab)).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
}

QWidget *Tf_RFA::buildBottomBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    printButton = new QPushButton(QStringLiteral("Print"), bar);
    printButton->setObjectName(QStringLiteral("cxButton8"));
    printButton->setMinimumSize(150, 40);
    row->addWidget(printButton);
    exportButton = new QPushButton(QStringLiteral("Export eCF4\u2026"), bar);
    exportButton->setObjectName(QStringLiteral("btnExportECF4"));
    exportButton->setMinimumSize(150, 40);
    exportButton->setAutoDefault(false);
    row->addWidget(exportButton);
    row->addStretch(1);
    closeButton = new QPushButton(QStringLiteral("&Close"), bar);
    closeButton->setObjectName(QStringLiteral("cxButton2"));
    saveButton = new QPushButton(QStringLiteral("&Save"), bar);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    for (QPushButton *button : {closeButton, saveButton}) {
        button->setMinimumSize(110, 40);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    printButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &Tf_RFA::cxButton2Click);
    connect(saveButton, &QPushButton::clicked, this, &Tf_RFA::btnSaveClick);
    connect(printButton, &QPushButton::clicked, this, &Tf_RFA::cxButton8Click);
    connect(exportButton, &QPushButton::clicked, this, &Tf_RFA::exportCF4Click);
    return bar;
}

void Tf_RFA::showPostedState()
{
    const bool posted = m_data.qry_RFA.hasCurrentRow() && m_data.isPosted();
    postBox->setChecked(posted);
    // Only a posted CF4 is final enough for a claim.
    exportButton->setEnabled(posted);
}

void Tf_RFA::applyFrameStates(const FieldStates &states)
{
    const auto post = states.constFind(QStringLiteral("CF4POSTED"));
    if (post != states.constEnd() && post->enabled)
        postBox->setEnabled(*post->enabled);
    const auto deleteMedicine = states.constFind(cf4::kDeleteMedicineCommand);
    if (deleteMedicine != states.constEnd() && deleteMedicine->enabled)
        m_drugsPage->setDeleteEnabled(*deleteMedicine->enabled);
}

}  // namespace tav
