// The patient list of the main window: its panels and the search.
#include "app/fmain.h"
#include "app/listdata.h"
#include "app/patientlist.h"
#include "app/patientlistreader.h"
#include "data/datetext.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/session.h"
#include "ui/busyindicator.h"
#include "ui/databaseslot.h"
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
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>

namespace tav {

namespace {

// The grid's name column and the legend's swatches share the posted and draft colours, so a change
// here keeps the two in step.
const QColor kPostedColour(102, 204, 102);
const QColor kDraftColour(Qt::yellow);
const QColor kEmptyColour(215, 228, 242);  // the inactive caption's gradient colour

// Both date columns are made here, so they share one text format and one width sample. The sample
// goes through the same dateTimeText() as the rows and so measures what they will show.
GridColumn dateTimeColumn(const QString &caption, const QString &field)
{
    GridColumn column{caption, field};
    column.format = [](const QVariant &value) {
        return dateTimeText(value.toDateTime());
    };
    column.sample = dateTimeText(QDateTime(QDate(2026, 12, 30), QTime(0, 59)));  // "AM" is the wider
    return column;
}

// The widths follow these samples: typical values of each column, measured once instead of the
// rows. The long texts wrap onto the row's second line before their columns widen.
QList<GridColumn> patientListColumns()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    GridColumn id{QStringLiteral("HOSPREC NO."), QStringLiteral("ID")};
    id.headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    id.sortable = true;
    id.sample = QStringLiteral("0000000");
    GridColumn caseNumber{QStringLiteral("CASE NO."), QStringLiteral("CASENO")};
    caseNumber.sample = QStringLiteral("0000-00000");
    GridColumn name{QStringLiteral("PATIENT NAME"), QStringLiteral("PATNAME")};
    name.sample = QStringLiteral("DELA CRUZ, MARY JOY PASCUAL");
    name.wraps = true;
    name.background = [](const DataSet &list, int row) {
        // "Y" colours the name as posted and "N" as draft. Other values, an empty one included,
        // get an empty brush, so the Empty swatch of the legend has no matching cell colour set
        // here.
        const QString state = list.text(row, QStringLiteral("CF4POSTED"));
        if (state == QLatin1String("Y"))
            return QBrush(kPostedColour);
        if (state == QLatin1String("N"))
            return QBrush(kDraftColour);
        return QBrush();
    };
    GridColumn type{QStringLiteral("ADM. TYPE"), QStringLiteral("ADMISSIONTYPE"), centred};
    type.sample = QStringLiteral("IPD");
    GridColumn diagnosis{QStringLiteral("ADMITTING DIAGNOSIS"), QStringLiteral("ADMITINGDIAGNOSIS")};
    diagnosis.sample = QStringLiteral("ACUTE GASTROENTERITIS");
    diagnosis.wraps = true;
    diagnosis.takesRemainingWidth = true;
    GridColumn physician{QStringLiteral("ATTENDING PHYSICIAN"), QStringLiteral("ATNDGPHYSNAME")};
    physician.sample = QStringLiteral("DR. DE GUZMAN, LORNA A., MD");
    physician.wraps = true;
    GridColumn disposition{QStringLiteral("DISPOSITION"), QStringLiteral("DISPOSITION")};
    disposition.sample = dispositionName(2);  // the longest
    GridColumn posted{QStringLiteral("POSTED"), QStringLiteral("CF4POSTED")};
    // Two states here against three in the name column: a draft and an admission without a CF4
    // state both show the not-done icon.
    posted.icon = [](const QVariant &state) {
        return state.toString() == QLatin1String("Y") ? doneIcon() : notDoneIcon();
    };
    posted.sortable = true;
    return {id,
            caseNumber,
            name,
            type,
            dateTimeColumn(QStringLiteral("DATETIME ADMITTED"), QStringLiteral("DATETIMEADMITTED")),
            dateTimeColumn(QStringLiteral("DATETIME DISCHARGED"), QStringLiteral("DATETIMEDISCHARGED")),
            diagnosis,
            physician,
            disposition,
            posted};
}

QLabel *namedLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

// The legend's sample of a colour; the border keeps pale ones visible against the window.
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
    row->addWidget(namedLabel(QStringLiteral("Date Admitted"), QStringLiteral("cxLabel1"), panel));
    admittedFrom = new QDateEdit(panel);
    admittedFrom->setObjectName(QStringLiteral("cxDateEdit1"));
    admittedTo = new QDateEdit(panel);
    admittedTo->setObjectName(QStringLiteral("cxDateEdit2"));
    for (QDateEdit *edit : {admittedFrom, admittedTo}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        row->addWidget(edit);
    }
    row->addSpacing(12);
    row->addWidget(namedLabel(QStringLiteral("Filter"), QStringLiteral("cxLabel2"), panel));
    filterBox = new QComboBox(panel);
    filterBox->setObjectName(QStringLiteral("cxComboBox1"));
    // The order matters: currentSearch() passes the chosen index, not the text, to
    // columnForFilter(). Reordering these entries alone would search the wrong column.
    filterBox->addItems({QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("HOSPNO")});
    row->addWidget(filterBox);
    row->addSpacing(12);
    row->addWidget(namedLabel(QStringLiteral("Search"), QStringLiteral("cxLabel3"), panel));
    searchBox = new SearchBox(panel);
    searchBox->setObjectName(QStringLiteral("cxButtonEdit2"));
    searchBox->setMinimumWidth(260);
    connect(searchBox, &SearchBox::searchRequested, this, &Tf_Main::searchTypedText);
    row->addWidget(searchBox);
    row->addSpacing(12);
    admittedOrDischarged = new QButtonGroup(panel);
    admittedOrDischarged->setObjectName(QStringLiteral("cxRadioGroup1"));
    for (const QString &choice : {QStringLiteral("Admitted"), QStringLiteral("Discharged")}) {
        auto *button = new QRadioButton(choice, panel);
        // The id is the number of buttons already in the group, read before this one joins: 0 for
        // Admitted, 1 for Discharged. currentSearch() tests for 1. No button is ticked here, and
        // until one is, checkedId() is -1 and the search counts as Admitted.
        admittedOrDischarged->addButton(button, int(admittedOrDischarged->buttons().size()));
        row->addWidget(button);
    }
    row->addStretch(1);

    QLabel *note = namedLabel(QStringLiteral("Note: Double click to view patient"), QStringLiteral("cxLabel8"), panel);
    note->setStyleSheet(QStringLiteral("color: red;"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(note);
    return panel;
}

QWidget *Tf_Main::buildList(QWidget *parent)
{
    m_listModel = new DataSetModel(m_data.brw_IpdList, patientListColumns(), this);
    m_listModel->dependsOn(m_data.brw_CF4States);  // the rows' CF4 states
    // Created before a search can be asked for, since isSearching() and both ways of searching use
    // the reader without checking for null.
    m_reader = std::make_unique<PatientListReader>(m_data.db_1);
    connectReportingDatabaseErrors(m_dialogs, m_reader.get(), &PatientListReader::rowsRead, this, &Tf_Main::showReadRows);
    // showReadingFailure() ends by throwing DbError. This kind of connection is what catches and
    // reports it; with a plain connect() the exception would escape into Qt's event loop.
    connectReportingDatabaseErrors(m_dialogs, m_reader.get(), &PatientListReader::readingFailed, this, &Tf_Main::showReadingFailure);

    auto *panel = new QWidget(parent);
    patientGrid = new DataGrid(*m_listModel, panel);
    patientGrid->setObjectName(QStringLiteral("cxGrid1"));
    patientGrid->setEmptyText(QStringLiteral("No Data To Display"));
    patientGrid->setTextLines(2);
    patientGrid->setIconSize(QSize(16, 16));
    // Hidden at first; each search shows the column for discharged patients and hides it for
    // admitted ones.
    patientGrid->setColumnShown(m_listModel->columnOf(QStringLiteral("DISPOSITION")), false);
    Unpost = new QAction(QStringLiteral("Unpost"), patientGrid);
    // A refused statement drops the remarks' row: the next unposting reads it again.
    connectReportingDatabaseErrors(m_dialogs, Unpost, &QAction::triggered, this, &Tf_Main::UnpostExecute,
                                   [this] { m_data.qry_RFA.close(); });
    patientGrid->addAction(Unpost);
    // Makes the grid's own actions its right-click menu, which is how Unpost gets there.
    patientGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    actViewPatient = new QAction(QStringLiteral("&View Patient"), this);
    connect(actViewPatient, &QAction::triggered, this, &Tf_Main::ViewPatExecute);
    connect(patientGrid, &QAbstractItemView::doubleClicked, this, &Tf_Main::ViewPatExecute);
    // Enter on a row opens it as a double click does.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Main keyboard and keypad send different keys, so each gets a shortcut. WidgetShortcut
        // limits them to the moments when the grid itself has the focus, so Enter in the search
        // box does not open a patient.
        auto *enter = new QShortcut(QKeySequence(key), patientGrid, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, &Tf_Main::ViewPatExecute);
    }
    // This connection belongs to the grid's present selection model. Setting another model on the
    // grid would replace that object, and the list's current row would no longer follow the grid.
    connect(patientGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tf_Main::followCurrentRow);

    footerLabel = namedLabel(QString(), QStringLiteral("footerLabel"), panel);
    footerLabel->setStyleSheet(QStringLiteral("padding: 3px 6px; border: 1px solid #b8b8b8; border-top: none; background: #f4f4f4;"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(patientGrid, 1);
    layout->addWidget(footerLabel);
    return panel;
}

QWidget *Tf_Main::buildLegend(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(new QLabel(QStringLiteral("LEGEND:"), panel));
    // The captions without counts last until the first showCounters(), which rewrites all three
    // labels, so these pointers must be set before a search runs.
    emptyLabel = namedLabel(QStringLiteral("Empty"), QStringLiteral("cxLabel6"), panel);
    draftLabel = namedLabel(QStringLiteral("Draft"), QStringLiteral("cxLabel5"), panel);
    postedLabel = namedLabel(QStringLiteral("Posted"), QStringLiteral("cxLabel7"), panel);
    // The first pair is spelled out so that the compiler can deduce the type of the whole list.
    for (const auto &[colour, label] : {std::pair{kEmptyColour, emptyLabel}, {kDraftColour, draftLabel}, {kPostedColour, postedLabel}}) {
        row->addSpacing(10);
        row->addWidget(swatch(colour, panel));
        row->addWidget(label);
    }
    row->addStretch(1);
    autoRefreshBox = new QCheckBox(QStringLiteral("Auto-Refresh"), panel);
    autoRefreshBox->setObjectName(QStringLiteral("cxCheckBox1"));
    connect(autoRefreshBox, &QCheckBox::toggled, this, [this](bool on) {
        // Starting the timer does not refresh at once: the first refresh comes a full interval, 20
        // seconds, after the tick.
        if (on)
            tmr_Refresh.start();
        else
            tmr_Refresh.stop();
    });
    connect(&tmr_Refresh, &QTimer::timeout, this, &Tf_Main::tmr_RefreshTimer);
    row->addWidget(autoRefreshBox);
    return panel;
}

void Tf_Main::tmr_RefreshTimer()
{
    // The selected admission is read now, before new rows replace the list. It is offered ahead of
    // the session's admission, so a refresh does not pull the user away from the row in view. The
    // text is trimmed here, while searchTypedText() passes it as typed.
    startSearchAndSelect(searchBox->text().trimmed(), {selectedAdmission(), m_data.session.hospid});
}

// Keeps the list's current row on the grid's, since selectedAdmission() reads the list and not the
// grid. A closed list and a grid without a current row are left alone. The comparison with recNo()
// skips a needless move when selectAfterSearch() has already placed the list there.
void Tf_Main::followCurrentRow()
{
    Query &list = m_data.brw_IpdList;
    const int row = patientGrid->currentDataRow();
    if (list.isOpen() && row >= 0 && row != list.recNo())
        list.moveTo(row);
}

qint64 Tf_Main::selectedAdmission() const
{
    const Query &list = m_data.brw_IpdList;
    // 0 stands for no selection and is passed on like an admission number, so callers need no
    // separate case.
    return list.hasCurrentRow() ? list.field(QStringLiteral("ID")).toLongLong() : 0;
}

// Takes a snapshot of the upper panel. A search under way keeps these values even if the user
// changes the dates or the filter meanwhile.
ListSearch Tf_Main::currentSearch(const QString &searchText) const
{
    ListSearch request;
    request.start = admittedFrom->date();
    request.end = admittedTo->date();
    request.column = ListSearch::columnForFilter(filterBox->currentIndex());
    request.discharged = admittedOrDischarged->checkedId() == 1;
    request.text = searchText;
    return request;
}

void Tf_Main::search(const QString &searchText)
{
    searchAndSelect(searchText, {m_data.session.hospid});
}

void Tf_Main::startSearch(const QString &searchText)
{
    startSearchAndSelect(searchText, {m_data.session.hospid});
}

bool Tf_Main::isSearching() const
{
    return m_reader->isReading();
}

void Tf_Main::searchTypedText()
{
    startSearch(searchBox->text());
}

void Tf_Main::searchAndSelect(const QString &searchText, const QList<qint64> &admissionsToSelect)
{
    // A reading still under way belongs to an older search; without this its rows could arrive
    // later and replace the ones loaded here.
    m_reader->supersede();
    // The superseded reading will no longer come back to end its own indicator, so it is ended
    // here.
    m_busy.reset();
    const ListSearch request = currentSearch(searchText);
    patientGrid->setColumnShown(m_listModel->columnOf(QStringLiteral("DISPOSITION")), request.discharged);
    // Read before the search replaces the rows, which can move the scroll bar.
    const int scrolledTo = patientGrid->verticalScrollBar()->value();
    try {
        // Lives just inside the try block, so the indicator is gone before the counters are shown,
        // on success as well as on failure.
        const BusyIndicator busy(*statusBar(), QStringLiteral("Searching…"));
        searchPatientList(m_data, request);
    } catch (const DbError &) {
        showCounters();  // an empty list and no counts, not the last search's
        // The caller still has to learn of the failure. Unlike the threaded search, this one emits
        // no searchFinished(): returning or throwing is the answer.
        throw;
    }
    showCounters();
    selectAfterSearch(admissionsToSelect, scrolledTo);
}

void Tf_Main::startSearchAndSelect(const QString &searchText, const QList<qint64> &admissionsToSelect)
{
    const ListSearch request = currentSearch(searchText);
    patientGrid->setColumnShown(m_listModel->columnOf(QStringLiteral("DISPOSITION")), request.discharged);
    // Kept in members because the rows arrive after this function has returned; showReadRows()
    // uses them then. A later search overwrites both, which fits, as it also supersedes the
    // reading.
    m_admissionsToSelect = admissionsToSelect;
    m_scrolledTo = patientGrid->verticalScrollBar()->value();
    const std::optional<PatientListReading> reading = patientListReading(m_data, request);
    // With nothing to read, the search is over at once. An older reading must still be dropped and
    // its indicator ended, and searchFinished() is emitted so that a listener waiting for it is
    // not left hanging.
    if (!reading) {
        m_reader->supersede();
        m_busy.reset();
        showCounters();
        emit searchFinished();
        return;
    }
    // When one search supersedes another, the indicator already showing carries on, so there is
    // one at a time and it does not flicker between them.
    if (!m_busy)
        m_busy = std::make_unique<BusyIndicator>(*statusBar(), QStringLiteral("Searching…"));
    // Returns while the reading runs; the outcome comes back through showReadRows() or
    // showReadingFailure(), and each of them ends the indicator.
    m_reader->read(*reading);
}

void Tf_Main::showReadRows(const PatientListReading &reading, PatientListRows &rows)
{
    m_busy.reset();
    // The rows are moved into the list, so `rows` must not be read after this line.
    loadPatientList(m_data, reading, std::move(rows));
    showCounters();
    selectAfterSearch(m_admissionsToSelect, m_scrolledTo);
    // Emitted last, so that a listener finds the rows, counters and selection already in place.
    emit searchFinished();
}

void Tf_Main::showReadingFailure(const QString &serverText)
{
    m_busy.reset();
    // Clearing comes before the counters, which are taken from the list and the session as they
    // stand.
    clearPatientList(m_data);
    showCounters();  // an empty list and no counts, not the last search's
    emit searchFinished();
    // Must stay the last statement: the throw leaves the function, and searchFinished() has to go
    // out before it. The connection made in buildList() reports the error.
    throw DbError(serverText);
}

void Tf_Main::selectAfterSearch(const QList<qint64> &admissionsToSelect, int scrolledTo)
{
    Query &list = m_data.brw_IpdList;
    const int row = rowToSelect(list, admissionsToSelect);
    // A negative row means there is nothing to select, so list and scroll bar stay as they are.
    if (row < 0)
        return;
    // The list moves first, so that followCurrentRow(), triggered by the grid's change below,
    // finds both on the same row and does nothing.
    list.moveTo(row);
    // A row still listed stays where the user saw it; the grid scrolls only to bring it into view.
    patientGrid->verticalScrollBar()->setValue(scrolledTo);
    // Comes after the scroll position is restored; the other way round, restoring it could push
    // the selected row out of view again. If the new list is shorter, the scroll bar limits the
    // old value to its own maximum.
    patientGrid->setCurrentDataRow(row);
}

// Writes the figures from two sources: the footer counts the rows of the list's model, while the
// legend takes its three counts from the session. Both must be up to date before the call, so each
// search calls this after loading or clearing the list.
void Tf_Main::showCounters()
{
    const Session &session = m_data.session;
    footerLabel->setText(QStringLiteral("No of Pat(s): ") + footerNumber(m_listModel->rowCount()));
    emptyLabel->setText(QStringLiteral("Empty (%1)").arg(legendNumber(session.empty)));
    draftLabel->setText(QStringLiteral("Draft (%1)").arg(legendNumber(session.draft)));
    postedLabel->setText(QStringLiteral("Posted (%1)").arg(legendNumber(session.posted)));
}

}  // namespace tav
