// The patient list of the main window: its panels and the search.
#include "app/fmain.h"
#include "app/patientlist.h"
#include "app/workspace.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/icons.h"
#include "ui/searchbox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

namespace tav {

namespace {

const QColor kPostedColour(102, 204, 102);
const QColor kDraftColour(Qt::yellow);
const QColor kEmptyColour(215, 228, 242);  // the inactive caption's gradient colour

QString dateTimeText(const QVariant &value)
{
    const QDateTime dateTime = value.toDateTime();
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

QList<GridColumn> patientListColumns()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    GridColumn id{QStringLiteral("HOSPREC NO."), QStringLiteral("ID")};
    id.headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    id.sortable = true;
    GridColumn name{QStringLiteral("PATIENT NAME"), QStringLiteral("PATNAME")};
    name.background = [](const DataSet &list, int row) {
        const QString state = list.value(row, QStringLiteral("CF4POSTED")).toString();
        if (state == QLatin1String("Y"))
            return QBrush(kPostedColour);
        if (state == QLatin1String("N"))
            return QBrush(kDraftColour);
        return QBrush();
    };
    GridColumn type{QStringLiteral("ADM. TYPE"), QStringLiteral("ADMISSIONTYPE"), centred};
    GridColumn admitted{QStringLiteral("DATETIME ADMITTED"), QStringLiteral("DATETIMEADMITTED")};
    admitted.format = dateTimeText;
    GridColumn discharged{QStringLiteral("DATETIME DISCHARGED"), QStringLiteral("DATETIMEDISCHARGED")};
    discharged.format = dateTimeText;
    GridColumn diagnosis{QStringLiteral("ADMITTING DIAGNOSIS"), QStringLiteral("ADMITINGDIAGNOSIS")};
    GridColumn posted{QStringLiteral("POSTED"), QStringLiteral("CF4POSTED"), centred};
    posted.icon = [](const QVariant &state) {
        return state.toString() == QLatin1String("Y") ? doneIcon() : notDoneIcon();
    };
    posted.sortable = true;
    return {id,
            {QStringLiteral("CASE NO."), QStringLiteral("CASENO")},
            name,
            type,
            admitted,
            discharged,
            diagnosis,
            {QStringLiteral("ATTENDING PHYSICIAN"), QStringLiteral("ATNDGPHYSNAME")},
            {QStringLiteral("DISPOSITION"), QStringLiteral("DISPOSITION")},
            posted};
}

QLabel *swatch(const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(28, 14);
    label->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #8a8a8a;").arg(colour.name()));
    return label;
}

}  // namespace

QWidget *Tf_Main::buildUpperPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Date Admitted"), panel));
    cxDateEdit1 = new QDateEdit(panel);
    cxDateEdit2 = new QDateEdit(panel);
    for (QDateEdit *edit : {cxDateEdit1, cxDateEdit2}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        row->addWidget(edit);
    }
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Filter"), panel));
    cxComboBox1 = new QComboBox(panel);
    cxComboBox1->addItems({QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("HOSPNO")});
    row->addWidget(cxComboBox1);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Search"), panel));
    auto *searchBox = new SearchBox(panel);
    searchBox->setMinimumWidth(260);
    connect(searchBox, &SearchBox::searchRequested, this, [this] { search(cxButtonEdit2->text()); });
    cxButtonEdit2 = searchBox;
    row->addWidget(searchBox);
    row->addSpacing(12);
    cxRadioGroup1 = new QButtonGroup(panel);
    for (const QString &choice : {QStringLiteral("Admitted"), QStringLiteral("Discharged")}) {
        auto *button = new QRadioButton(choice, panel);
        cxRadioGroup1->addButton(button, int(cxRadioGroup1->buttons().size()));
        row->addWidget(button);
    }
    row->addStretch(1);

    auto *note = new QLabel(QStringLiteral("Note: Double click to view patient"), panel);
    note->setStyleSheet(QStringLiteral("color: red;"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(note);
    return panel;
}

QWidget *Tf_Main::buildList(QWidget *parent)
{
    Query &list = m_workspace.dm_1().query(QStringLiteral("brw_IpdList"));
    installPatientListCalculations(list, &m_summaryStates);
    m_listModel = new DataSetModel(list, patientListColumns(), this);

    auto *panel = new QWidget(parent);
    cxGrid1 = new DataGrid(*m_listModel, panel);
    cxGrid1->setEmptyText(QStringLiteral("No Data To Display"));
    cxGrid1->setWordWrap(true);
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().lineSpacing() * 2 + 8);
    cxGrid1->setIconSize(QSize(16, 16));
    QHeaderView *header = cxGrid1->horizontalHeader();
    const int widths[] = {90, 90, 220, 70, 135, 135, 0, 200, 100, 60};
    for (int column = 0; column < m_listModel->columnCount(); ++column) {
        if (widths[column] == 0)
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        else
            cxGrid1->setColumnWidth(column, widths[column]);
    }
    cxGrid1->setColumnHidden(m_listModel->columnOf(QStringLiteral("DISPOSITION")), true);
    Unpost = new QAction(QStringLiteral("Unpost"), cxGrid1);
    connect(Unpost, &QAction::triggered, this, &Tf_Main::UnpostExecute);
    cxGrid1->addAction(Unpost);
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tf_Main::followCurrentRow);

    footer = new QLabel(panel);
    footer->setStyleSheet(QStringLiteral("padding: 3px 6px; border: 1px solid #b8b8b8; border-top: none; background: #f4f4f4;"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(footer);
    return panel;
}

QWidget *Tf_Main::buildLegend(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(new QLabel(QStringLiteral("LEGEND:"), panel));
    cxLabel6 = new QLabel(QStringLiteral("Empty"), panel);
    cxLabel5 = new QLabel(QStringLiteral("Draft"), panel);
    cxLabel7 = new QLabel(QStringLiteral("Posted"), panel);
    for (const auto &[colour, label] : {std::pair{kEmptyColour, cxLabel6}, {kDraftColour, cxLabel5}, {kPostedColour, cxLabel7}}) {
        row->addSpacing(10);
        row->addWidget(swatch(colour, panel));
        row->addWidget(label);
    }
    row->addStretch(1);
    cxCheckBox1 = new QCheckBox(QStringLiteral("Auto-Refresh"), panel);
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tmr_Refresh.start();
        else
            tmr_Refresh.stop();
    });
    connect(&tmr_Refresh, &QTimer::timeout, this, &Tf_Main::tmr_RefreshTimer);
    row->addWidget(cxCheckBox1);
    return panel;
}

void Tf_Main::tmr_RefreshTimer()
{
    search(cxButtonEdit2->text().trimmed());
}

void Tf_Main::followCurrentRow()
{
    Query &list = m_workspace.dm_1().query(QStringLiteral("brw_IpdList"));
    const int row = cxGrid1->currentDataRow();
    if (list.isOpen() && row >= 0 && row != list.recNo())
        list.moveTo(row);
}

ListSearch Tf_Main::currentSearch(const QString &searchText) const
{
    ListSearch request;
    request.start = cxDateEdit1->date();
    request.end = cxDateEdit2->date();
    request.column = ListSearch::columnForFilter(cxComboBox1->currentIndex());
    request.discharged = cxRadioGroup1->checkedId() == 1;
    request.text = searchText;
    return request;
}

void Tf_Main::search(const QString &searchText)
{
    const ListSearch request = currentSearch(searchText);
    cxGrid1->setColumnHidden(m_listModel->columnOf(QStringLiteral("DISPOSITION")), !request.discharged);
    Tdm_1 &dm = m_workspace.dm_1();
    m_summaryStates = searchPatientList(dm, request);
    Query &list = dm.query(QStringLiteral("brw_IpdList"));
    const Session &session = dm.session();
    m_listModel->reload();
    footer->setText(QStringLiteral("No of Pat(s): ") + footerNumber(m_listModel->rowCount()));
    cxLabel6->setText(QStringLiteral("Empty (%1)").arg(legendNumber(session.empty)));
    cxLabel5->setText(QStringLiteral("Draft (%1)").arg(legendNumber(session.draft)));
    cxLabel7->setText(QStringLiteral("Posted (%1)").arg(legendNumber(session.posted)));

    const int remembered = session.hospid > 0 && list.isOpen() ? list.find(QStringLiteral("ID"), session.hospid) : -1;
    if (remembered >= 0)
        list.moveTo(remembered);
    if (list.isOpen() && !list.isEmpty())
        cxGrid1->setCurrentDataRow(list.recNo());
}

}  // namespace tav
