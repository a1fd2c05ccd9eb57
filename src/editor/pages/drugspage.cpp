/*
 * Shows the working medicine record in an editable grid and moves it between the database and the
 * screen. `viewDrugs` loads the stored lines and keeps them as the baseline; edits and
 * `GenerateExecute` then change only the working list, and `UpdateExecute` writes the differences
 * and loads again, so each successful save ends with a fresh baseline. A saved line that
 * generation takes out waits in `m_cancelledLines` for the next save, whereas `DeleteMedsClick`
 * cancels a saved line at once. `m_filling` holds the total back during bulk work, and `m_loading`
 * keeps a load from counting as an edit. Ticking a no-medicine category runs a generation, and the
 * tick stays only when the list ends up empty.
 */
#include "editor/pages/drugspage.h"

#include "data/dberror.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/schema.h"
#include "editor/editordata.h"
#include "editor/editorstate.h"
#include "medicines/generation.h"
#include "medicines/medicinerecord.h"
#include "ui/databaseslot.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/dialogs.h"
#include "ui/fProgress.h"
#include "ui/fieldbinder.h"
#include "ui/griddelegates.h"
#include "ui/gridfooter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace tav {

namespace {

// Columns of the summary row that hold "Y" when ticked. The check boxes in `buildTop` are bound to
// these same names, so a category added in one place must be added in the other, or its tick will
// not start the search for charges.
const QStringList kNoMedicineColumns = {QStringLiteral("OPD"), QStringLiteral("NB"), QStringLiteral("WB")};

// How long loading the saved record runs before its progress is shown.
constexpr qint64 kLoadProgressAfterMs = 300;

// The first entry of a hospital list with this name, or null.
QVariant idOfName(const DataSet &list, const QString &name)
{
    // A list that is not open is treated like a name that is not found: both give a null ID.
    const int row = list.isOpen() ? list.find(QStringLiteral("NAME"), name) : -1;
    return row < 0 ? QVariant() : list.value(row, QStringLiteral("ID"));
}

}  // namespace

// The check handed to `m_medicines` holds a reference to the editor's data, not a copy, so it
// answers with the state at the moment it is asked and the editor's data must outlive its use.
DrugsPage::DrugsPage(EditorContext &editor, QWidget *parent)
    : EditorPage(editor, parent),
      m_medicines(editor.data.dm, [&data = editor.data](qint64 admissionId) { return data.summaryPostedAsStored(admissionId); })
{
    progress = new Tf_Progress(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    // Creates both `grid` and `m_footer`, so it has to run before the two are added to the layout.
    buildGrid();
    layout->addWidget(grid, 1);
    layout->addWidget(m_footer);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    saveButton = new QPushButton(QStringLiteral("&Save Medicine Record"), this);
    saveButton->setObjectName(QStringLiteral("Update"));
    saveButton->setMinimumHeight(34);
    bottom->addWidget(saveButton);
    layout->addLayout(bottom);

    // What reaches the database reports a refused statement and leaves the page as the work left
    // it (a failed load or generation has put the record and the total right already). The
    // windows the page asks for are connected the same way where they are wired.
    Dialogs &dialogs = editor.dialogs;
    connectReportingDatabaseErrors(dialogs, generateButton, &QPushButton::clicked, this, &DrugsPage::GenerateExecute);
    connect(addMedicineButton, &QPushButton::clicked, this, &DrugsPage::AddMedsExecute);
    // `m_ownSaveMessages` is read at each click, so a later `setOwnSaveMessages` takes effect
    // without connecting again. `UpdateExecute` reports its own save errors; the wrapper is for
    // what still gets out, such as a failed reload in `viewDrugs`.
    connect(saveButton, &QPushButton::clicked, this,
            [this, &dialogs] { runReportingDatabaseErrors(dialogs, [this] { UpdateExecute(m_ownSaveMessages); }); });
    // A category whose charges could not be looked for is not taken.
    connect(&editor.summary, &FieldBinder::changedByUser, this, [this, &dialogs](const QString &field) {
        // The signal comes for the summary's other fields too; without this test, editing one of
        // them would start a generation whenever a category is ticked.
        if (kNoMedicineColumns.contains(field))
            runReportingDatabaseErrors(
                dialogs, [this] { NOMEDSClick(); }, [this, field] { untickNoMedicine(field); });
    });
    // Lines edited, generated or given a frequency or route since the record was loaded. A line
    // removed is no change to save: a saved one is cancelled in the database at once.
    const auto changed = [this] {
        // Only `viewDrugs` sets `m_loading`. A generation leaves it false on purpose, since the
        // lines it adds or alters are not stored yet and must count as changes.
        if (!m_loading)
            m_changed = true;
    };
    connect(&m_medicines.tb_Drugs, &DataSet::rowChanged, this, changed);
    connect(&m_medicines.tb_Drugs, &DataSet::rowInserted, this, changed);
}

DrugsPage::~DrugsPage() = default;

QWidget *DrugsPage::buildTop()
{
    EditorContext &c = context();
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);

    auto *pharmacy = new QVBoxLayout;
    auto *pharmacyLabel = new QLabel(QStringLiteral(" PHARMACY CHARGES  "), top);
    generateButton = new QPushButton(QStringLiteral("&Generate Medicine Record"), top);
    generateButton->setObjectName(QStringLiteral("Generate"));
    generateButton->setMinimumHeight(34);
    auto *note = new QLabel(QStringLiteral("NOTE: Generic names with  ( * )  are not yet tagged with PHIC drug code."), top);
    note->setStyleSheet(QStringLiteral("color: #c00000;"));
    note->setWordWrap(true);
    lastGenerationLabel = new QLabel(top);
    lastGenerationLabel->setObjectName(QStringLiteral("lastGenerationLabel"));
    lastGenerationLabel->hide();
    pharmacy->addWidget(pharmacyLabel);
    pharmacy->addWidget(generateButton);
    pharmacy->addWidget(note);
    pharmacy->addWidget(lastGenerationLabel);
    row->addLayout(pharmacy, 2);

    noMedicineGroup = new QGroupBox(QStringLiteral("NO MEDICINE CATEGORY"), top);
    auto *boxes = new QVBoxLayout(noMedicineGroup);
    for (const auto &[column, caption] : {std::pair{"OPD", "OPD/Hemodialysis"}, {"NB", "Newborn Package"}, {"WB", "Well-baby"}}) {
        auto *box = new QCheckBox(QLatin1String(caption), noMedicineGroup);
        box->setObjectName(QLatin1String(column));
        // The box takes its state from the summary's column and writes back to it; `NOMEDSClick`
        // therefore reads the summary row and never the boxes.
        c.summary.bindCheck(box, QLatin1String(column));
        boxes->addWidget(box);
    }
    row->addWidget(noMedicineGroup, 1);

    auto *manual = new QVBoxLayout;
    auto *manualLabel = new QLabel(QStringLiteral(" MANUAL DRUGS/MEDS  "), top);
    addMedicineButton = new QPushButton(QStringLiteral("Add Medicine"), top);
    addMedicineButton->setObjectName(QStringLiteral("AddMeds"));
    addMedicineButton->setMinimumHeight(34);
    manual->addWidget(manualLabel);
    manual->addWidget(addMedicineButton);
    manual->addStretch(1);
    row->addLayout(manual, 1);
    // Kept so that `UIDRUGSExecute` can grey the captions together with the buttons under them.
    sectionLabels = {pharmacyLabel, manualLabel};
    return top;
}

void DrugsPage::buildGrid()
{
    // Asks `m_model` when called, not now: the model is still null here and is created further
    // down, and whether editing is allowed changes as the record is posted.
    const auto editing = [this] {
        return m_model && m_model->editingAllowed();
    };

    GridColumn generic{QStringLiteral("GENERIC"), QStringLiteral("GENERICDESCRIPTION")};
    generic.wraps = true;
    generic.takesRemainingWidth = true;
    generic.givesWay = true;
    generic.sample = QStringLiteral("AMOXICILLIN + CLAVULANIC ACID");
    GridColumn quantity{QStringLiteral("QTY"), QStringLiteral("QTY"), Qt::AlignRight | Qt::AlignVCenter};
    quantity.editable = true;
    // An empty quantity shows as blank, because converting null to a number would show it as 0.
    quantity.format = [](const QVariant &value) {
        return value.isNull() ? QString() : plainNumber(value.toDouble());
    };
    quantity.sample = QStringLiteral("1000");
    // The amount follows the quantity the ward corrects, at the line's price.
    quantity.edited = [](DataSet &drugs) {
        // A quantity of 20 at a COST of 520 stores a TOTAL of 10400. An empty quantity or price
        // converts to 0 and so gives 0. `showTotal` adds up this field.
        drugs.setField(QStringLiteral("TOTAL"),
                       drugs.field(QStringLiteral("QTY")).toDouble() * drugs.field(QStringLiteral("COST")).toDouble());
    };
    GridColumn quantityText{QStringLiteral("QTY"), QStringLiteral("DQTY")};
    GridColumn dosage{QStringLiteral("DOSAGE"), QStringLiteral("DOSAGE")};
    dosage.editable = true;
    // As generation writes it: the strength, then the form.
    dosage.sample = QStringLiteral("500 MG TABLET(s)");
    dosage.wraps = true;
    // Builds a column whose text comes from a list and whose ID goes into a second field. The list
    // is held by reference, so names read into it after the grid is built are offered as well.
    const auto listColumn = [](const QString &caption, const QString &field, const QString &idField, const Query &list) {
        GridColumn column{caption, field};
        column.editable = true;
        // Wide enough for every name the ward may pick.
        column.listedValues = [&list] {
            QStringList names;
            for (int row = 0; list.isOpen() && row < list.recordCount(); ++row)
                names << list.text(row, QStringLiteral("NAME"));
            return names;
        };
        column.wraps = true;
        // The name picked brings its entry's ID with it.
        column.edited = [field, idField, &list](DataSet &drugs) {
            // A name that is not in the list clears the ID, so the line does not keep the ID of
            // the entry picked before.
            drugs.setField(idField, idOfName(list, drugs.text(field)));
        };
        return column;
    };
    GridColumn frequency =
        listColumn(QStringLiteral("FREQUENCY\nDESCRIPTION"), QStringLiteral("FREQ"), QStringLiteral("FREQID"), m_medicines.brw_Frequency);
    // A column for the "..." button only. It is tied to FREQID to have a field of its own by which
    // `columnOf` can find it; the format hides the ID, and the sample gives the width.
    GridColumn addFrequency{QString(), QStringLiteral("FREQID")};
    addFrequency.format = [](const QVariant &) {
        return QString();
    };
    addFrequency.sample = QStringLiteral("...");
    GridColumn route =
        listColumn(QStringLiteral("ROUTE\nDESCRIPTION"), QStringLiteral("ROUTE"), QStringLiteral("ROUTEID"), m_medicines.brw_Route);
    GridColumn addRoute{QString(), QStringLiteral("ROUTEID")};
    addRoute.format = addFrequency.format;
    addRoute.sample = addFrequency.sample;
    GridColumn cost{QStringLiteral("TOTAL COST"), QStringLiteral("TOTALCOST")};
    // As the record writes it: the amount, then the price times the quantity and the form.
    cost.sample = QStringLiteral("Php 10,400.00 (P520.00 X 20 IV INFUSION(S))");
    cost.wraps = true;
    GridColumn generated{QStringLiteral("GENERATION\nDATE GENERATED"), QStringLiteral("DATEGENERATED")};
    generated.sortable = true;
    generated.sample = QStringLiteral("12/14/2026 10:45:30 AM");
    generated.wraps = true;
    GridColumn generator{QStringLiteral("GENERATION\nGENERATED BY"), QStringLiteral("GENERATEDBY")};
    generator.sortable = true;
    generator.sample = QStringLiteral("DELA CRUZ, MARIA L., RN");
    generator.wraps = true;

    // This order is the order on screen. The delegates and the footer below find their columns by
    // field name, so columns can be moved here without touching them.
    m_model = new DataSetModel(
        m_medicines.tb_Drugs,
        {generic, quantity, quantityText, dosage, frequency, addFrequency, route, addRoute, cost, generated, generator}, this);
    grid = new DataGrid(*m_model, this);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setEmptyText(QStringLiteral("No Data To Display"));
    grid->setTextLines(2);
    grid->setColumnShown(m_model->columnOf(QStringLiteral("DQTY")), false);
    // A double click is the charge viewer's; a cell is edited by a click on the selected cell or by typing.
    grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(grid, &QAbstractItemView::doubleClicked, this, &DrugsPage::ChargesExecute);
    grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("QTY")), new NumberCellDelegate(grid));
    // The length limit comes from the database column, so typed text is held to what can be
    // stored. That column is spelled DOSSAGE and the working list's field DOSAGE; neither name can
    // stand in for the other.
    const int dosageLength = Schema::textWidth(QStringLiteral("HIS_PHICDRUGS"), QStringLiteral("DOSSAGE"));
    grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("DOSAGE")),
                                   new TextCellDelegate(dosageLength, context().dialogs, grid));
    grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("FREQ")),
                                   new ListCellDelegate(m_medicines.brw_Frequency, QStringLiteral("NAME"), grid));
    grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("ROUTE")),
                                   new ListCellDelegate(m_medicines.brw_Route, QStringLiteral("NAME"), grid));
    // Makes a button's handler: the pressed row becomes the current line first, because the entry
    // added later goes into whichever line is current. The delegate gives the grid's row, which
    // `dataRow` turns into the data set's row.
    const auto pressed = [this](void (DrugsPage::*add)()) {
        return [this, add](int gridRow) {
            grid->setCurrentDataRow(grid->dataRow(gridRow));
            (this->*add)();
        };
    };
    grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("FREQID")),
                                   new ButtonCellDelegate(QStringLiteral("..."), editing, pressed(&DrugsPage::AddFreqExecute), grid));
    grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("ROUTEID")),
                                   new ButtonCellDelegate(QStringLiteral("..."), editing, pressed(&DrugsPage::AddRouteExecute), grid));

    deleteAction = new QAction(QStringLiteral("Delete"), grid);
    connectReportingDatabaseErrors(context().dialogs, deleteAction, &QAction::triggered, this, &DrugsPage::DeleteMedsClick);
    grid->addAction(deleteAction);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_footer = new GridFooter(*grid, this);
    totalLabel = m_footer->addLabel(m_model->columnOf(QStringLiteral("TOTALCOST")), QStringLiteral("totalLabel"));
    // The sum is made anew on every kind of model change, which is why bulk work sets `m_filling`
    // to keep it from running once per line.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DrugsPage::showTotal);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DrugsPage::showTotal);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DrugsPage::showTotal);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DrugsPage::showTotal);
}

QWidget *DrugsPage::firstField() const
{
    return grid;
}

void DrugsPage::showTotal()
{
    // Loading and generating call this again themselves, after their guard has put the flag back.
    if (m_filling)
        return;
    const DataSet &drugs = m_medicines.tb_Drugs;
    double total = 0;
    for (int row = 0; drugs.isOpen() && row < drugs.recordCount(); ++row)
        total += drugs.value(row, QStringLiteral("TOTAL")).toDouble();
    totalLabel->setText(amountText(total));
}

// The name for an account ID, or nothing when the account is not in the list or its CANCELLED is
// other than "N". The lookup runs at each call on the query itself, so it follows a later reading
// of the accounts.
ActiveAccountName DrugsPage::activeAccountName() const
{
    // The editor reads the active accounts at each opening.
    return [&accounts = context().data.qry_User](qint64 accountId) -> std::optional<QString> {
        const int row = accounts.isOpen() ? accounts.find(QStringLiteral("ID"), accountId) : -1;
        if (row < 0 || accounts.text(row, QStringLiteral("CANCELLED")) != QLatin1String("N"))
            return std::nullopt;
        return accounts.text(row, QStringLiteral("NAME"));
    };
}

ProgressReport DrugsPage::progressReport()
{
    return [this](const QString &caption, int row, int of) {
        // A new caption starts the window again with its own row count, so work that reports in
        // several stages shows each from its beginning.
        if (!progress->isVisible() || progress->windowTitle() != caption)
            progress->start(caption, of);
        progress->step(row, of);
    };
}

void DrugsPage::viewDrugs()
{
    // The lines are read before they are shown: turning them into the list is over before a
    // window could be seen, unless the record is a very long one.
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Holds reports back until the load has run for a while: one at 120 ms is dropped, one at 310
    // ms opens the window at the row reached by then. It refers to the local timer, so it must not
    // be kept beyond this call.
    const ProgressReport report = [&sinceStart, shown = progressReport()](const QString &caption, int row, int of) {
        if (sinceStart.elapsed() >= kLoadProgressAfterMs)
            shown(caption, row, of);
    };
    SavedMedicineRecord record;
    // Whatever happens, the list no longer holds anything but stored lines.
    m_changed = false;
    try {
        // Both flags go back when the `try` block is left, also by an exception and before the
        // handler runs, so `showTotal` in the handler does refresh the label.
        const QScopedValueRollback filling(m_filling, true);
        const QScopedValueRollback loading(m_loading, true);
        record = loadSavedMedicineRecord(m_medicines, context().state.refid, activeAccountName(),
                                         [&report](int row, int of) { report(QStringLiteral("Loading Medicine Record"), row, of); });
    } catch (...) {
        // What the working list holds can no longer be trusted to be saved as it is.
        progress->finish();
        // The list, the baseline and the pending cancellations are emptied together; keeping one
        // of them would make a later save compare or cancel lines that no longer belong to what is
        // shown.
        m_medicines.tb_Drugs.emptyTable();
        m_storedLines.clear();
        m_cancelledLines.clear();
        showTotal();
        throw;
    }
    progress->finish();
    // The baseline that the next save and `hasUnsavedChanges` compare the list with.
    m_storedLines = record.storedLines;
    // The list now shows what is stored, so cancellations still waiting from an earlier generation
    // no longer apply.
    m_cancelledLines.clear();
    const QString generation = lastGenerationText(record.lastGenerated);
    lastGenerationLabel->setText(generation);
    lastGenerationLabel->setVisible(!generation.isEmpty());
    showTotal();
}

// Changes the working list only; the lines it adds and takes out reach the database with the next
// save. When it fails, the exception goes on to the caller, and no cancellations are noted because
// the result was never returned.
void DrugsPage::GenerateExecute()
{
    EditorContext &c = context();
    GenerationResult generated;
    try {
        const QScopedValueRollback filling(m_filling, true);
        generated = generateMedicineRecord(m_medicines, c.state.refid, c.data.session.userid, progressReport());
    } catch (...) {
        progress->finish();
        showTotal();
        throw;
    }
    progress->finish();
    // The lines taken out are cancelled by the next save, as the other edits are stored.
    m_cancelledLines += generated.cancelledLines;
    // Taking a line out raises neither of the signals that set `m_changed`, so it is set here.
    // Otherwise `storeManualMedicine` could skip the save and its reload would drop the
    // cancellations.
    if (!generated.cancelledLines.isEmpty())
        m_changed = true;
    showTotal();
    c.dialogs.information(kInformationCaption, generated.outcome == GenerationOutcome::NoCharges
                                                   ? QStringLiteral("No medicine charges found.")
                                                   : QStringLiteral("Generating medicine record complete."));
}

// Runs after a category is ticked or unticked. Unticking the last one leaves none at "Y" and ends
// here without a generation; a tick generates the record to find out whether the admission has
// charges.
void DrugsPage::NOMEDSClick()
{
    Query &summary = context().data.qry_RFA;
    const auto ticked = [&summary](const QString &column) {
        return summary.text(column) == QLatin1String("Y");
    };
    if (std::none_of(kNoMedicineColumns.begin(), kNoMedicineColumns.end(), ticked))
        return;
    GenerateExecute();
    // An empty list bears the category out, so the tick stays. The test is on the whole list, so a
    // line added by hand refuses the category just as a pharmacy charge does.
    if (m_medicines.tb_Drugs.isEmpty())
        return;
    context().dialogs.information(kInformationCaption,
                                  QStringLiteral("Patient has drugs and medicine charges found. Cannot perform this function!"));
    // All three columns go to "N", not only the one just ticked. The row is left in edit and is
    // not posted here.
    summary.edit();
    for (const QString &column : kNoMedicineColumns)
        summary.setField(column, QStringLiteral("N"));
}

void DrugsPage::untickNoMedicine(const QString &column)
{
    Query &summary = context().data.qry_RFA;
    // Called after the lookup failed, when the row may be gone or the box already cleared; in
    // those cases the summary is not put into edit for nothing.
    if (!summary.hasCurrentRow() || summary.text(column) != QLatin1String("Y"))
        return;
    summary.edit();
    summary.setField(column, QStringLiteral("N"));
}

// True means that nothing stands in the way of going on, which includes having nothing to save.
// Moving the focus from a cell's editor to the grid makes the editor hand over its text, so the
// value being typed is part of the save.
bool DrugsPage::UpdateExecute(MedicineSaveMessages messages, bool sayComplete)
{
    EditorContext &c = context();
    // A cell still being typed into gives its text to the row first.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused != grid && grid->isAncestorOf(focused))
        grid->setFocus();
    const bool prompt = messages == MedicineSaveMessages::Shown;
    MemTable &drugs = m_medicines.tb_Drugs;
    // An empty list with cancellations waiting still goes on to the save; returning here would
    // leave in the database the lines that generation took out.
    if (drugs.isEmpty() && m_cancelledLines.isEmpty()) {
        if (prompt)
            c.dialogs.warning(kWarningCaption, QStringLiteral("No medicine record to save!"));
        return true;
    }
    // Only a warning: the save goes ahead whether or not such lines are present.
    if (prompt && drugs.find(QStringLiteral("NOGENERIC"), QStringLiteral("Y")) >= 0)
        c.dialogs.warning(kWarningCaption,
                          QStringLiteral("Some item(s) has/have no generic code indicated and cannot be saved at the moment!"));
    MedicineSaveOutcome saved;
    try {
        saved = saveMedicineRecord(m_medicines, c.state.refid, c.data.session.userid, m_storedLines, m_cancelledLines);
    } catch (const MedicineRecordPostedError &) {
        // Nothing of the working record can be stored any more: it shows what is stored.
        viewDrugs();
        emit summaryPostedElsewhere();
        return false;
    } catch (const MedicineRecordGeneratedElsewhereError &) {
        c.dialogs.error(kErrorCaption, QStringLiteral("The medicine record was not saved: it was generated at another workstation "
                                                      "meanwhile. It is shown again as it is stored."));
        viewDrugs();
        return false;
    } catch (const RecordChangedError &error) {
        // Another workstation changed the stored record: it is shown as stored now, so that the
        // ward works on from there.
        c.dialogs.error(kErrorCaption,
                        QStringLiteral("The medicine record was not saved: %1 It is shown again as it is stored.").arg(error.serverText()));
        viewDrugs();
        return false;
    } catch (const DbError &error) {
        // Unlike the cases above, this leaves the list and the baseline alone, so the ward's edits
        // are still there for another try. This handler has to stay last, since a general one
        // placed earlier would catch the errors derived from it.
        c.dialogs.error(kErrorCaption, QStringLiteral("The medicine record was not saved: %1").arg(error.serverText()));
        return false;
    }
    if (prompt && sayComplete)
        c.dialogs.information(kInformationCaption, QStringLiteral("Updating medicine record complete."));
    c.tellShortened(saved.shortened);
    // Brings in the stored lines as the new baseline and clears the change flag and the
    // cancellations; without it the next save would compare with the lines from before this one.
    viewDrugs();
    return true;
}

void DrugsPage::UIDRUGSExecute()
{
    const EditorData &editorData = context().data;
    const bool open = !editorData.isPosted();
    // Null both when the admission list is not open and when no discharge is recorded; either way
    // generating stays disabled.
    const QVariant discharged =
        editorData.brw_IpdList.isOpen() ? editorData.brw_IpdList.field(QStringLiteral("DATETIMEDISCHARGED")) : QVariant();
    generateButton->setEnabled(open && !discharged.isNull());
    for (QWidget *control :
         QList<QWidget *>{saveButton, addMedicineButton, noMedicineGroup} + QList<QWidget *>(sectionLabels.begin(), sectionLabels.end()))
        control->setEnabled(open);
    m_model->setEditingAllowed(open);
    // Repaints the cells, so that the "..." buttons, which ask whether editing is allowed, do not
    // keep their former look.
    grid->viewport()->update();
}

void DrugsPage::setDeleteEnabled(bool enabled)
{
    deleteAction->setEnabled(enabled);
}

// Moves the data set to the line selected in the grid. The two positions are separate, so callers
// need this before they read or edit fields of the current line. An empty list or no selection
// gives -1 and moves nothing.
int DrugsPage::currentLine()
{
    MemTable &drugs = m_medicines.tb_Drugs;
    const int row = grid->currentDataRow();
    if (row < 0 || row >= drugs.recordCount())
        return -1;
    drugs.moveTo(row);
    return row;
}

void DrugsPage::DeleteMedsClick()
{
    // Checks the action as well, because this method is public and can be called without going
    // through the menu.
    if (!deleteAction->isEnabled() || currentLine() < 0)
        return;
    EditorContext &c = context();
    MemTable &drugs = m_medicines.tb_Drugs;
    const QVariant id = drugs.field(QStringLiteral("ID"));
    // A line without an ID was never stored, so there is nothing to cancel and it only leaves the
    // list.
    if (!id.isNull()) {
        try {
            cancelMedicineLine(m_medicines, c.state.refid, id.toLongLong(), c.data.session.userid);
        } catch (const MedicineRecordPostedError &) {
            viewDrugs();
            emit summaryPostedElsewhere();
            return;
        } catch (const RecordChangedError &error) {
            // Cancelled at another workstation: it is no longer a line of the record.
            c.dialogs.error(kErrorCaption, QStringLiteral("The medicine line was not deleted: %1").arg(error.serverText()));
        } catch (const DbError &error) {
            c.dialogs.error(kErrorCaption, QStringLiteral("The medicine line was not deleted: %1").arg(error.serverText()));
            return;
        }
    }
    // Reached by a line never stored, by one just cancelled, and by one that another workstation
    // had already changed. After any other database error the method has returned, so the line
    // stays visible while it is still stored.
    drugs.remove();
}

bool DrugsPage::hasUnsavedChanges() const
{
    const EditorContext &c = context();
    // Compares the contents and does not use `m_changed`, which stays set even when a value is
    // typed back to what it was. Waiting cancellations count by themselves, since their lines are
    // no longer in the list.
    return !m_cancelledLines.isEmpty() || medicineRecordChanged(m_medicines, c.state.refid, m_storedLines);
}

void DrugsPage::discardChanges()
{
    // With no difference the list already matches what is stored, and the load is spared.
    if (hasUnsavedChanges())
        viewDrugs();
}

}  // namespace tav
