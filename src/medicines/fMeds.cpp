/*
 * Runs the window in which a medicine is added to the record by hand. It edits one unsaved row,
 * m_line, to which the binder ties most controls; strength, form, unit and package live only in
 * their drop-downs. prepare() must run before the window is used, since it opens the library and
 * the row. Choosing a drug fills in the rest through DrugCloseUp. Saving gathers row and
 * drop-downs into a ManualMedicineLine, checks it and passes it to the storeLine callback, after
 * which openLine starts the next line or restores the present one.
 */
#include "medicines/fMeds.h"

#include "admission/composedtext.h"
#include "data/conditions.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/schema.h"
#include "medicines/medicinedata.h"
#include "ui/databaseslot.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"
#include "ui/textguard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tav {

namespace {

// openLine opens the query with this before it appends, so the window works on a new row and not
// on a stored medicine.
const QString kNoLine = listedCondition({"qry_Drugs"}, QStringLiteral("WHERE ID = 0"));

const QString kDrugCode = QStringLiteral("DRUGCODE");

// A code table of the library in a drop-down: its descriptions shown, its codes (as text) kept.
void fillCodeBox(QComboBox *box, const DataSet &table, const char *code, const char *description)
{
    box->clear();
    // A table that is not open leaves the box empty instead of failing.
    for (int row = 0; table.isOpen() && row < table.recordCount(); ++row)
        box->addItem(table.text(row, QLatin1String(description)), table.text(row, QLatin1String(code)));
    // Qt selects the first item added to an empty box; without this the first description would
    // look like a choice.
    box->setCurrentIndex(-1);
}

// A medicine without a code for the table leaves the drop-down as it was.
void selectCode(QComboBox *box, const QString &code)
{
    // A code the table lacks blanks the box, as findData then gives -1. The search matches because
    // fillCodeBox kept the codes as text.
    if (!code.isEmpty())
        box->setCurrentIndex(box->findData(code));
}

QString shownText(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

// A disabled drop-down: the user reads it, and its content follows from the chosen drug.
QComboBox *shownOnly(QWidget *parent, const QString &objectName)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEnabled(false);
    box->setMinimumWidth(150);
    return box;
}

QPushButton *button(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(objectName);
    // Buttons in a dialog are auto-default in Qt, so Enter in an edit box could otherwise press
    // one of them.
    pushButton->setAutoDefault(false);
    pushButton->setMinimumHeight(30);
    return pushButton;
}

}  // namespace

Tf_Meds::Tf_Meds(MedicineData &medicines, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_data(medicines), m_dialogs(dialogs), m_line(medicines.meds_Drugs)
{
    setObjectName(QStringLiteral("f_Meds"));
    setWindowTitle(QStringLiteral("Drugs and Medicines"));
    // No title-bar buttons: "&Close" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Has to exist before buildChoice, which binds its controls through it.
    m_binder = new FieldBinder(m_line, dialogs, this);

    auto *layout = new QVBoxLayout(this);
    // The two build functions create the boxes and buttons that the connections below use, so they
    // run first.
    layout->addWidget(buildChoice());
    layout->addWidget(buildNewName());
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    saveButton = button(QStringLiteral("&Save"), QStringLiteral("medsSaveButton"), this);
    closeButton = button(QStringLiteral("&Close"), QStringLiteral("medsCloseButton"), this);
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);

    // Only a change of the drug starts a lookup; DrugCloseUp itself sets GENERIC and COST, and
    // those must not start another.
    connect(m_binder, &FieldBinder::changedByUser, this, [this](const QString &field) {
        if (field == kDrugCode)
            DrugCloseUp();
    });
    connect(addFrequencyButton, &QPushButton::clicked, this, &Tf_Meds::addFrequencyClicked);
    connect(addRouteButton, &QPushButton::clicked, this, &Tf_Meds::addRouteClicked);
    connect(addButton, &QPushButton::clicked, this, &Tf_Meds::btnAddClick);
    connect(cancelButton, &QPushButton::clicked, this, &Tf_Meds::btnCancelClick);
    // The two handlers that store something are connected with the dialogs at hand to report
    // database errors; the others only change the window and its row.
    connectReportingDatabaseErrors(m_dialogs, saveGenericButton, &QPushButton::clicked, this, &Tf_Meds::btnSaveGenericClick);
    connectReportingDatabaseErrors(m_dialogs, saveButton, &QPushButton::clicked, this, &Tf_Meds::btnSaveClick);
    connect(closeButton, &QPushButton::clicked, this, &Tf_Meds::btnCloseClick);
}

QWidget *Tf_Meds::buildChoice()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto caption = [area](const char *text) {
        auto *label = new QLabel(QLatin1String(text), area);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    drugBox = new QComboBox(area);
    drugBox->setObjectName(QStringLiteral("medsDrugBox"));
    drugBox->setMinimumWidth(480);
    // The row keeps the code while the list shows the description.
    m_binder->bindLookup(drugBox, kDrugCode, m_data.brw_Medicine, kDrugCode, QStringLiteral("DRUGDESCRIPTION"));
    grid->addWidget(caption("Drug Description :"), 0, 0);
    grid->addWidget(drugBox, 0, 1, 1, 3);

    genericBox = shownOnly(area, QStringLiteral("medsGenericBox"));
    const QString genericDescription = QStringLiteral("GENERICDESCRIPTION");
    // Here the description is both the key and the shown text: GENERIC holds the name itself,
    // which is what DrugCloseUp puts there.
    m_binder->bindLookup(genericBox, QStringLiteral("GENERIC"), m_data.brw_Generic, genericDescription, genericDescription);
    grid->addWidget(caption("Generic:"), 1, 0);
    grid->addWidget(genericBox, 1, 1, 1, 3);

    // These boxes are not bound to the row. prepare() fills them, DrugCloseUp selects in them and
    // currentLine reads all but the salt back.
    saltBox = shownOnly(area, QStringLiteral("medsSaltBox"));
    strengthBox = shownOnly(area, QStringLiteral("medsStrengthBox"));
    formBox = shownOnly(area, QStringLiteral("medsFormBox"));
    grid->addWidget(caption("Salt | Strength | Form:"), 2, 0);
    grid->addWidget(saltBox, 2, 1);
    grid->addWidget(strengthBox, 2, 2);
    grid->addWidget(formBox, 2, 3);

    unitBox = shownOnly(area, QStringLiteral("medsUnitBox"));
    packageBox = shownOnly(area, QStringLiteral("medsPackageBox"));
    grid->addWidget(caption("Unit | Package:"), 3, 0);
    grid->addWidget(unitBox, 3, 1);
    grid->addWidget(packageBox, 3, 2);

    // Empty shows blank: a new line after a stored one has no quantity until one is given.
    quantityBox = new QSpinBox(area);
    quantityBox->setObjectName(QStringLiteral("medsQuantityBox"));
    quantityBox->setRange(0, 999999);
    // Qt shows this text in place of the minimum, here 0. It is a space because an empty text
    // would switch the feature off and show "0".
    quantityBox->setSpecialValueText(QStringLiteral(" "));
    m_binder->bindSpin(quantityBox, QStringLiteral("QTY"));
    grid->addWidget(caption("Qty. :"), 4, 0);
    grid->addWidget(quantityBox, 4, 1);

    // The box and button are passed by reference so that the members themselves are set. The
    // button's object name derives from the box's: "medsRouteBox" gives "medsRouteBoxAdd".
    const auto listWithButton = [this, area](QComboBox *&box, QPushButton *&add, const char *name, const QString &field, Query &list) {
        box = new QComboBox(area);
        box->setObjectName(QLatin1String(name));
        // Keyed by NAME, so the row holds the frequency or route as text, not as a code.
        m_binder->bindLookup(box, field, list, QStringLiteral("NAME"), QStringLiteral("NAME"));
        add = button(QStringLiteral("..."), QLatin1String(name) + QStringLiteral("Add"), area);
        add->setMaximumWidth(32);
        auto *pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(box, 1);
        pair->addWidget(add);
        return pair;
    };
    grid->addWidget(caption("Frequency | Route"), 5, 0);
    grid->addLayout(listWithButton(frequencyBox, addFrequencyButton, "medsFrequencyBox", QStringLiteral("FREQNAME"), m_data.brw_Frequency),
                    5, 1);
    grid->addLayout(listWithButton(routeBox, addRouteButton, "medsRouteBox", QStringLiteral("ROUTENAME"), m_data.brw_Route), 5, 2);

    costBox = new QLineEdit(area);
    costBox->setObjectName(QStringLiteral("medsCostBox"));
    costBox->setAlignment(Qt::AlignRight);
    acceptNumbersOnly(costBox, m_dialogs);
    m_binder->bindNumber(costBox, QStringLiteral("COST"));
    grid->addWidget(caption("Cost: (Php)"), 6, 0);
    grid->addWidget(costBox, 6, 1);
    grid->setColumnStretch(3, 1);
    return area;
}

QWidget *Tf_Meds::buildNewName()
{
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 8, 0, 0);
    auto *row = new QHBoxLayout;
    nameBox = new QLineEdit(area);
    nameBox->setObjectName(QStringLiteral("medsNameBox"));
    refuseSpecialCharacters(nameBox, m_dialogs);
    // The limit is read from the schema, so it follows the width of the description column.
    new TextGuard(nameBox, Schema::textWidth(QStringLiteral("LIB_MEDICINE"), QStringLiteral("DRUGDESCRIPTION")), m_dialogs);
    addButton = button(QStringLiteral("&Add"), QStringLiteral("medsAddButton"), area);
    saveGenericButton = button(QStringLiteral("&Save Generic"), QStringLiteral("medsSaveGenericButton"), area);
    cancelButton = button(QStringLiteral("&Cancel"), QStringLiteral("medsCancelButton"), area);
    row->addWidget(nameBox, 1);
    row->addWidget(addButton);
    row->addWidget(saveGenericButton);
    row->addWidget(cancelButton);
    column->addLayout(row);
    auto *note =
        new QLabel(QStringLiteral("Description should be encoded in the ff. order: Generic/Salt/Strength/Form/Unit/Package"), area);
    note->setStyleSheet(QStringLiteral("color: #c00000;"));
    column->addWidget(note);
    return area;
}

// Resets the window for a new opening: library, drop-downs, line and naming mode.
void Tf_Meds::prepare()
{
    // Comes before the drop-downs are filled, since fillCodeBox takes nothing from a closed table.
    openMedicineLibrary(m_data);
    // The code drop-downs start empty for each opening, then keep what they show between lines.
    fillCodeBox(saltBox, m_data.brw_Salt, "SALTCODE", "SALTDESCRIPTION");
    fillCodeBox(strengthBox, m_data.brw_Strength, "STRENGTHCODE", "STRENGTHDESCRIPTION");
    fillCodeBox(formBox, m_data.brw_Form, "FORMCODE", "FORMDESCRIPTION");
    fillCodeBox(unitBox, m_data.brw_Unit, "UNITCODE", "UNITDESCRIPTION");
    fillCodeBox(packageBox, m_data.brw_Package, "PACKAGECODE", "PACKAGEDESCRIPTION");
    openLine(nullptr);
    // Only the first line of an opening starts with a quantity of 1. It is set after openLine,
    // which replaces the row and would lose it.
    m_line.setField(QStringLiteral("QTY"), 1);
    nameBox->clear();
    setNaming(false);
}

void Tf_Meds::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Works because prepare() has left naming mode; a disabled box cannot take the focus.
    drugBox->setFocus();
}

// Replaces the window's row with an empty one, or with one that carries the values of `kept`.
// Strength, form, unit and package are not restored here, because their drop-downs were never
// cleared.
void Tf_Meds::openLine(const ManualMedicineLine *kept)
{
    m_line.openWhere(kNoLine);
    m_line.append();
    if (!kept)
        return;
    // The pairs refer to the members of `kept` without copying them, so the line must outlive this
    // loop.
    const std::pair<const char *, const QVariant &> fields[] = {{"DRUGCODE", kept->drugCode}, {"QTY", kept->quantity},
                                                                {"COST", kept->cost},         {"FREQNAME", kept->frequency},
                                                                {"ROUTENAME", kept->route},   {"GENERIC", kept->generic}};
    for (const auto &[field, value] : fields) {
        // A null value is skipped and leaves the field as append() made it.
        if (!value.isNull())
            m_line.setField(QLatin1String(field), value);
    }
}

// Joins the bound fields of the row with the texts shown in the unbound drop-downs. The values are
// positional, so their order has to match the members of ManualMedicineLine. Without a current row
// the fields are null.
ManualMedicineLine Tf_Meds::currentLine() const
{
    const auto field = [this](const char *name) {
        return m_line.hasCurrentRow() ? m_line.field(QLatin1String(name)) : QVariant();
    };
    return ManualMedicineLine{field("DRUGCODE"), field("QTY"),           field("COST"),      field("FREQNAME"),  field("ROUTENAME"),
                              field("GENERIC"),  shownText(strengthBox), shownText(formBox), shownText(unitBox), shownText(packageBox)};
}

void Tf_Meds::DrugCloseUp()
{
    if (!m_line.hasCurrentRow())
        return;
    const QVariant code = m_line.field(kDrugCode);
    // With no code, or one the library does not give a choice for, the generic, the cost and the
    // drop-downs stay as they were.
    const std::optional<MedicineChoice> choice = code.isNull() ? std::nullopt : medicineChoice(m_data, code.toString());
    if (!choice)
        return;
    m_line.edit();
    m_line.setField(QStringLiteral("GENERIC"), choice->generic);
    selectCode(saltBox, choice->saltCode);
    selectCode(strengthBox, choice->strengthCode);
    selectCode(formBox, choice->formCode);
    selectCode(unitBox, choice->unitCode);
    selectCode(packageBox, choice->packageCode);
    // Overwrites a cost typed earlier: each choice of a drug brings its own.
    m_line.setField(QStringLiteral("COST"), choice->cost);
}

// Switches between choosing a listed drug and typing a new name. Only one of the two boxes is
// enabled at a time, while Cancel stays as it is in both modes.
void Tf_Meds::setNaming(bool naming)
{
    nameBox->setEnabled(naming);
    saveGenericButton->setEnabled(naming);
    addButton->setEnabled(!naming);
    drugBox->setEnabled(!naming);
}

void Tf_Meds::btnAddClick()
{
    nameBox->clear();
    setNaming(true);
    nameBox->setFocus();
}

void Tf_Meds::btnCancelClick()
{
    nameBox->clear();
    setNaming(false);
}

void Tf_Meds::btnSaveGenericClick()
{
    // A blank name adds nothing and just ends naming. Otherwise the new medicine's code becomes
    // the line's drug; the box is cleared only after that, so an exception on the way leaves the
    // typed name and the mode in place.
    if (!nameBox->text().trimmed().isEmpty()) {
        const QString code = addManualMedicine(m_data, nameBox->text());
        m_line.edit();
        m_line.setField(kDrugCode, code);
        nameBox->clear();
    }
    setNaming(false);
}

void Tf_Meds::btnSaveClick()
{
    // Brings what is still being typed into the row before currentLine reads it.
    m_binder->commit();
    // A copy of its own, because openLine below discards the row and may have to refill it from
    // this.
    const ManualMedicineLine line = currentLine();
    // An incomplete or refused line stops here, with the row unchanged and nothing stored.
    if (const ManualLineCheck check = checkManualLine(line, m_data.tb_Drugs); check != ManualLineCheck::Ready) {
        m_dialogs.warning(kWarningCaption, manualLineMessage(check));
        return;
    }
    // Stays without an outcome when no storeLine is set.
    ManualSaveResult saved;
    // The record is saved through qry_Drugs: the window keeps showing its own line meanwhile,
    // also under the messages of that save.
    if (storeLine)
        saved = storeLine(line);
    const std::optional<ManualStoreOutcome> &outcome = saved.outcome;
    // Three results are told apart: stored, refused with an outcome, and no outcome at all. The
    // last keeps the line and gives no warning here.
    const bool stored = outcome && outcome->stored;
    // Ready for the next medicine (the code drop-downs keep what they show), or still on the line
    // that could not be stored.
    openLine(stored ? nullptr : &line);
    // Both notes go into one message, so the user confirms once even when the record was saved
    // first and fields were shortened.
    QStringList notes;
    if (saved.recordSavedFirst)
        notes << QStringLiteral("The changes to the medicine record were saved first.");
    if (stored && !outcome->shortened.isEmpty())
        notes << shortenedFieldsMessage(outcome->shortened);
    if (!notes.isEmpty())
        m_dialogs.information(kInformationCaption, notes.join(QLatin1Char('\n')));
    // Another workstation added the medicine meanwhile.
    if (outcome && !stored)
        m_dialogs.warning(kWarningCaption, manualLineMessage(ManualLineCheck::AlreadyListed));
    if (stored)
        drugBox->setFocus();
}

// Puts a frequency or route into the row. The name must be the one in the list, since those boxes
// look it up by NAME.
void Tf_Meds::takeListEntry(const QString &field, const QString &name)
{
    if (!m_line.hasCurrentRow())
        return;
    m_line.edit();
    m_line.setField(field, name);
}

void Tf_Meds::discardLine()
{
    // Only a row being edited has something to cancel.
    if (m_line.isEditing())
        m_line.cancel();
}

void Tf_Meds::btnCloseClick()
{
    reject();
}

// Both the Close button and the Escape key end here, so the unsaved row is dropped whichever way
// the window is closed.
void Tf_Meds::reject()
{
    discardLine();
    QDialog::reject();
}

}  // namespace tav
