/*
 * Lists the doctor's orders of an admission and opens a window to add or edit one. Adding, editing
 * and restoring typed text each prepare the current row of qry_DocOrder, as a new order or an edit
 * of a stored one, and then call showOrderWindow. That method repeats until the order is stored,
 * given up or refused because of a change elsewhere. After storing, the orders are read again and
 * the stored one is selected.
 */
#include "editor/pages/doctororderspage.h"

#include "data/datetext.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/session.h"
#include "editor/doctororders.h"
#include "editor/editordata.h"
#include "editor/editorstate.h"
#include "editor/typingjournal.h"
#include "ui/databaseslot.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

namespace {

// The name a list gives an ID, or nothing.
QString nameIn(const DataSet &list, const QVariant &id)
{
    // A closed list and a null ID count as not found, so the cell stays empty.
    const int row = list.isOpen() && !id.isNull() ? list.find(QStringLiteral("ID"), id) : -1;
    return row < 0 ? QString() : list.text(row, QStringLiteral("NAME"));
}

}  // namespace

DoctorOrdersPage::DoctorOrdersPage(EditorContext &editor, QWidget *parent) : EditorPage(editor, parent)
{
    auto *top = new QHBoxLayout;
    addButton = new QPushButton(QStringLiteral("&Add Doctors Order"), this);
    addButton->setObjectName(QStringLiteral("AddOrder"));
    editButton = new QPushButton(QStringLiteral("&Edit Doctors Order"), this);
    editButton->setObjectName(QStringLiteral("editOrder"));
    for (QPushButton *button : {addButton, editButton}) {
        button->setMinimumSize(200, 40);
        button->setAutoDefault(false);
        top->addWidget(button);
    }
    top->addStretch(1);
    buildGrid();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    Dialogs &dialogs = context().dialogs;
    connectReportingDatabaseErrors(dialogs, addButton, &QPushButton::clicked, this, &DoctorOrdersPage::AddOrderExecute);
    connectReportingDatabaseErrors(dialogs, editButton, &QPushButton::clicked, this, &DoctorOrdersPage::editOrderExecute);
    connectReportingDatabaseErrors(dialogs, grid, &QAbstractItemView::doubleClicked, this, &DoctorOrdersPage::editOrderExecute);
}

DoctorOrdersPage::~DoctorOrdersPage() = default;

void DoctorOrdersPage::buildGrid()
{
    EditorData &editorData = context().data;
    GridColumn id{QStringLiteral("ID"), QStringLiteral("ID")};
    GridColumn date{QStringLiteral("DATE"), QStringLiteral("DATEORDERED"), Qt::AlignCenter};
    // A null date gives an empty cell; otherwise only the day is shown, without the time.
    date.format = [](const QVariant &value) {
        return value.isNull() ? QString() : dateText(value.toDateTime().date());
    };
    date.sample = QStringLiteral("12/31/2026");
    GridColumn order{QStringLiteral("DOCTORS ORDER"), QStringLiteral("DOCTORSORDER")};
    order.wraps = true;
    order.takesRemainingWidth = true;
    order.sample = QStringLiteral("CBC, URINALYSIS, CHEST X-RAY PA VIEW");
    GridColumn orderedBy{QStringLiteral("ORDERED BY"), QStringLiteral("ORDERREQUESTEDBY")};
    // Captures the editor's data by reference, so that data must outlive the model. The name is
    // looked up when the cell is formatted, not stored with the order.
    orderedBy.format = [&editorData](const QVariant &value) { return nameIn(editorData.brw_DR, value); };
    orderedBy.wraps = true;
    orderedBy.sample = QStringLiteral("DELA CRUZ, JUAN S. MD");
    GridColumn createdBy{QStringLiteral("CREATED BY"), QStringLiteral("CREATEDBY")};
    createdBy.format = [&editorData](const QVariant &value) { return nameIn(editorData.brw_OrderAuthors, value); };
    createdBy.wraps = true;
    createdBy.sample = QStringLiteral("SYSTEM ADMINISTRATOR");
    GridColumn validated{QStringLiteral("VALIDATED"), QStringLiteral("VALIDATE"), Qt::AlignCenter};
    validated.icon = [](const QVariant &value) { return value.toString() == QLatin1String("Y") ? doneIcon() : notDoneIcon(); };
    validated.sample = QStringLiteral("VALIDATED");

    m_model = new DataSetModel(editorData.qry_DocOrder, {id, date, order, orderedBy, createdBy, validated}, this);
    // The two name columns take their text from these lists, not from qry_DocOrder, so the model
    // is tied to them as well.
    m_model->dependsOn(editorData.brw_DR);
    m_model->dependsOn(editorData.brw_OrderAuthors);
    grid = new DataGrid(*m_model, this);
    grid->setObjectName(QStringLiteral("orderGrid"));
    // Column 0 is the ID, by its place in the list given to the model. A column put in front of it
    // would be hidden instead.
    grid->setColumnShown(0, false);
    // Each order shows whole: its row grows to its text.
    grid->setWordWrap(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void DoctorOrdersPage::enter()
{
    orders::loadOrderAuthors(context().data, context().state.refid);
    UIDRORDERExecute();
}

// A disabled button cannot take the focus, so the caret goes to the edit button when the summary
// is posted.
QWidget *DoctorOrdersPage::firstField() const
{
    return addButton->isEnabled() ? addButton : editButton;
}

void DoctorOrdersPage::UIDRORDERExecute()
{
    addButton->setEnabled(!context().data.isPosted());
}

// Starts a new order and shows it. The posted state is tested again because the button was last
// set when UIDRORDERExecute ran.
void DoctorOrdersPage::AddOrderExecute()
{
    EditorContext &c = context();
    if (c.data.isPosted())
        return;
    orders::loadRequestingPhysicians(c.data, c.state.refid);
    orders::startOrder(c.data.qry_DocOrder, orders::userIsPhysician(c.data), QDateTime::currentDateTime());
    showOrderWindow(QStringLiteral("New Doctors Order"));
}

// Opens the chosen order for editing, also on a double click in the grid.
void DoctorOrdersPage::editOrderExecute()
{
    EditorContext &c = context();
    orders::loadRequestingPhysicians(c.data, c.state.refid);
    Query &orderRows = c.data.qry_DocOrder;
    if (!orderRows.isOpen() || orderRows.isEmpty())
        return;
    // The order chosen in the grid; before any choice, the first.
    const int chosen = grid->currentDataRow();
    // The grid answers with a negative row before a choice is made; the query's current record
    // then stands in, and if that is negative too there is nothing to edit.
    const int row = chosen >= 0 ? chosen : orderRows.recNo();
    if (row < 0)
        return;
    // edit() works on the current record, so the move has to come first.
    orderRows.moveTo(row);
    orderRows.edit();
    showOrderWindow(QStringLiteral("Update Doctors Order"));
}

// Puts typed text back into an order and shows the window; returns the values it did not put back.
// All of them come back when the summary is posted or the order is no longer found. The values
// must belong to one order, since only the first one's rowKey is read.
std::vector<JournalValue> DoctorOrdersPage::restoreOrder(const std::vector<JournalValue> &typed)
{
    EditorContext &c = context();
    if (typed.empty() || c.data.isPosted())
        return typed;
    orders::loadOrders(c.data, c.state.refid);
    orders::loadOrderAuthors(c.data, c.state.refid);
    orders::loadRequestingPhysicians(c.data, c.state.refid);
    Query &orderRows = c.data.qry_DocOrder;
    const QString &key = typed.front().rowKey;
    bool ok = false;
    // A key that is a number is the ID of a stored order, so "57" looks for order 57. Any other
    // key stands for a new order.
    const qint64 id = key.toLongLong(&ok);
    std::vector<JournalValue> notBack;
    std::vector<JournalValue> back;
    // A new order has no stored values to compare with, so everything typed goes back.
    if (!ok) {
        orders::startOrder(orderRows, orders::userIsPhysician(c.data), QDateTime::currentDateTime());
        back = typed;
    } else {
        const int row = orderRows.find(QStringLiteral("ID"), id);
        if (row < 0)
            return typed;
        // What another workstation changed in the order since stays as it stored it.
        for (const JournalValue &value : typed) {
            // A value goes back only if its column still holds what it held when typing began. If
            // "CBC" was read and "CBC, URINALYSIS" typed, a row still reading "CBC" takes the
            // text; one now reading "X-RAY" does not. A column not found counts as changed, and
            // the test of field keeps column(field) from being called with a negative index.
            const int field = orderRows.fieldIndex(value.column);
            const bool asTyped = field >= 0 && isSameValue(orderRows.valueAsRead(row, value.column), value.storedWhenRead, orderRows.column(field));
            (asTyped ? back : notBack).push_back(value);
        }
        // With nothing to put back, no edit is started and no window opens.
        if (back.empty())
            return notBack;
        orderRows.moveTo(row);
        orderRows.edit();
    }
    for (const JournalValue &value : back)
        orderRows.setField(value.column, value.typed);
    showOrderWindow(ok ? QStringLiteral("Update Doctors Order") : QStringLiteral("New Doctors Order"));
    // Holds only what was refused above. What the user then does in the window, even cancelling,
    // does not change it.
    return notBack;
}

// Needs a row that has been started or put in edit, and leaves none half done: each way out either
// stores the order or goes through discardOrder.
void DoctorOrdersPage::showOrderWindow(const QString &caption)
{
    EditorContext &c = context();
    Query &orderRows = c.data.qry_DocOrder;
    // Noted while the order is still current, so that discardOrder can select it again after a new
    // reading.
    const QVariant shownId = orderRows.field(QStringLiteral("ID"));
    m_orderWindow.show(caption);
    // A failed write keeps the order as typed, and the window shows it again.
    while (m_orderWindow.run()) {
        try {
            // storeOrder returns the ID to select, which for a new order is not known beforehand.
            showOrders(orders::storeOrder(c.data, c.state.refid, c.data.session.userid));
            return;
        } catch (const orders::SummaryPostedError &) {
            // Discarded before the signal goes out, so that slots called directly find the edit
            // already given up.
            discardOrder(shownId);
            emit summaryPostedElsewhere();
            return;
        } catch (const RecordChangedError &) {
            c.dialogs.warning(kWarningCaption, QStringLiteral("This order was changed or cancelled at another workstation, so your "
                                                              "changes were not saved. The orders are shown as they are stored."));
            // Leaves the loop for the discard below: showing the window again would offer values
            // based on an outdated row.
            break;
        } catch (const DbError &error) {
            c.dialogs.error(kErrorCaption, error.serverText());
        }
    }
    discardOrder(shownId);
}

// Ends an open edit first, then looks for a write still pending. When none is pending, the rows
// are left as they are without a new reading.
void DoctorOrdersPage::discardOrder(const QVariant &shownId)
{
    Query &orderRows = context().data.qry_DocOrder;
    if (orderRows.isEditing())
        orderRows.cancel();
    // A refused write left the order pending: the stored orders are read again.
    if (orderRows.hasPendingUpdates())
        showOrders(shownId.toLongLong());
}

void DoctorOrdersPage::showOrders(qint64 currentId)
{
    EditorContext &c = context();
    orders::loadOrders(c.data, c.state.refid);
    orders::loadOrderAuthors(c.data, c.state.refid);
    // After the reading the order may stand in another row or be gone, so it is found by ID. Query
    // and grid are moved together, because editOrderExecute asks the grid first and falls back on
    // the query. An ID that is not found leaves both where the reading put them.
    const int row = c.data.qry_DocOrder.find(QStringLiteral("ID"), currentId);
    if (row >= 0) {
        c.data.qry_DocOrder.moveTo(row);
        grid->setCurrentDataRow(row);
    }
}

}  // namespace tav
