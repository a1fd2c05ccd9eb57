/*
 * Reads an admission's orders with the physicians and authors they name, and carries one order
 * from a new row to the database. startOrder fills the defaults, validateOrder answers the tick in
 * the order window, canSaveOrder decides whether the entry is complete, and storeOrder stamps and
 * writes the row. They work on the current row of the orders and share its VALIDATE column, so a
 * new order needs startOrder before storeOrder.
 */
#include "editor/doctororders.h"

#include "data/conditions.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/transaction.h"
#include "editor/editordata.h"
#include "users/useraccounts.h"

namespace tav::orders {

namespace {

const QString kPhysiciansOfAdmission = listedCondition({"brw_PFList"}, QStringLiteral("where HOSPITALRECORDID = :id"));
// Cancelled orders are not left out here, so their authors' names are read as well.
const QString kAuthorsOfOrders =
    listedCondition({"brw_OrderAuthors"}, QStringLiteral("WHERE ID IN (SELECT CREATEDBY FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = :id)"));

const QString kValidate = QStringLiteral("VALIDATE");
const QString kOrderText = QStringLiteral("DOCTORSORDER");

QVariantMap admission(qint64 admissionId)
{
    return {{QStringLiteral(":id"), admissionId}};
}

bool isValidated(const DataSet &orders)
{
    return orders.text(kValidate) == QLatin1String("Y");
}

bool isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

QDateTime serverTime(Query &brw_ST)
{
    brw_ST.refresh();
    return brw_ST.isEmpty() ? QDateTime() : brw_ST.field(QStringLiteral("NOW")).toDateTime();
}

}  // namespace

void loadOrders(EditorData &data, qint64 admissionId)
{
    data.readLiveOrders(admissionId);
}

void loadRequestingPhysicians(EditorData &data, qint64 admissionId)
{
    data.brw_PFList.openWhere(kPhysiciansOfAdmission, admission(admissionId));
}

void loadOrderAuthors(EditorData &data, qint64 admissionId)
{
    data.brw_OrderAuthors.openWhere(kAuthorsOfOrders, admission(admissionId));
}

bool userIsPhysician(const EditorData &data)
{
    const Query &account = data.brw_user1;
    // A closed account query gives -1 just as an unknown user does, and the row check below then
    // answers false before a value is read.
    const int row = account.isOpen() ? account.find(QStringLiteral("ID"), data.session.userid) : -1;
    return row >= 0 && isDoctor(account.value(row, QStringLiteral("PFID")));
}

void fillOrderTypes(MemTable &types)
{
    types.emptyTable();
    types.open();
    for (const auto &[order, type] : {std::pair{"PHONE ORDER", "P"}, {"DOCTOR'S ORDER", "D"}}) {
        types.append();
        types.setField(QStringLiteral("ORDER"), QLatin1String(order));
        types.setField(QStringLiteral("TYPE"), QLatin1String(type));
        types.post();
    }
    types.first();
}

void startOrder(DataSet &orders, bool physician, const QDateTime &now)
{
    // The row is appended but not posted here; storeOrder posts it once the window's entries are
    // in.
    orders.append();
    orders.setField(QStringLiteral("ORDERTYPE"), physician ? QStringLiteral("D") : QStringLiteral("P"));
    orders.setField(kValidate, physician ? QStringLiteral("N") : QStringLiteral("Y"));
    orders.setField(QStringLiteral("DATEORDERED"), now);
    // Set for a physician's unvalidated order too, since canSaveOrder refuses an entry without a
    // validation date whatever VALIDATE says.
    orders.setField(QStringLiteral("ORDERVALIDATEDDATETIME"), now);
    orders.setField(QStringLiteral("STATUS"), QStringLiteral("SAVED"));
    orders.setField(QStringLiteral("EXCLUDE"), QStringLiteral("N"));
}

bool canSaveOrder(const OrderEntry &entry, bool summaryPosted)
{
    // A text of blanks counts as none, and requestedBy must convert to a number above zero: 0, -1
    // or "abc", which converts to 0, keeps the order from being saved.
    return !summaryPosted && !entry.text.trimmed().isEmpty() && !isBlank(entry.requestedBy) && entry.requestedBy.toLongLong() > 0 &&
           !entry.dateOrdered.isNull() && !entry.validatedAt.isNull();
}

bool validateOrder(EditorData &data)
{
    Query &orders = data.qry_DocOrder;
    if (!userIsPhysician(data)) {
        orders.setField(kValidate, QStringLiteral("N"));
        return false;
    }
    orders.setField(QStringLiteral("ORDERVALIDATEDDATETIME"), serverTime(data.brw_ST));
    return true;
}

qint64 storeOrder(EditorData &data, qint64 admissionId, qint64 user)
{
    Query &orders = data.qry_DocOrder;
    // Taken before anything is written: a row without an ID is a new one, and by the end of this
    // function the ID is expected to be there.
    const bool adding = orders.field(QStringLiteral("ID")).isNull();
    // The order window writes only while the summary is unposted: that is checked in the same
    // transaction as the order is written.
    Transaction transaction(data.dm.db_1());
    if (data.summaryPostedAsStored(admissionId))
        throw SummaryPostedError();
    const QDateTime now = serverTime(data.brw_ST);
    orders.edit();
    if (adding) {
        orders.setField(QStringLiteral("HOSPITALRECNO"), admissionId);
        orders.setField(QStringLiteral("CREATEDBY"), user);
        orders.setField(QStringLiteral("CANCELLED"), QStringLiteral("N"));
        orders.setField(QStringLiteral("CREATEDDATETIME"), now);
    } else {
        orders.setField(QStringLiteral("UPDATEDBY"), user);
        orders.setField(QStringLiteral("UPDATEDATETIME"), now);
    }
    // Whoever validates an order is its validator. An order validated before keeps its validator
    // only while its text stays what that validator saw: whoever saves a changed text validates
    // it now, and a changed text saved by someone who is not a physician is that user's phone
    // order, as a new one is.
    const bool validatedBefore = !adding && orders.originalField(kValidate).toString() == QLatin1String("Y");
    const bool textChanged = !adding && orders.field(kOrderText).toString() != orders.originalField(kOrderText).toString();
    // An order ticked for the first time gets its validator here, while its validation time stays
    // as validateOrder or startOrder set it. Say user 7 validated an order: if user 12 changes
    // another field, 7 remains; if 12 changes the text, 12 replaces 7.
    if (isValidated(orders) && (!validatedBefore || textChanged))
        orders.setField(QStringLiteral("ORDERVALIDATEBY"), user);
    if (isValidated(orders) && validatedBefore && textChanged) {
        orders.setField(QStringLiteral("ORDERVALIDATEDDATETIME"), now);
        if (!userIsPhysician(data))
            orders.setField(QStringLiteral("ORDERTYPE"), QStringLiteral("P"));
    }
    orders.post();
    // An update relies on the order as it was read: not cancelled, not updated since.
    orders.applyUpdates(adding ? QStringList() : QStringList{QStringLiteral("CANCELLED"), QStringLiteral("UPDATEDATETIME")});
    // Reached only when applyUpdates did not throw, so a refused update is not committed.
    transaction.commit();
    return orders.field(QStringLiteral("ID")).toLongLong();
}

}  // namespace tav::orders
