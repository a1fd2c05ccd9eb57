#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tav {

class DataSet;
class MemTable;
struct EditorData;

namespace orders {

inline const QString kNotAllowedToValidate = QStringLiteral("Your account is not allowed to validate doctors order.");

// Reads the admission's orders that are not cancelled, in the order they were written.
void loadOrders(EditorData &data, qint64 admissionId);
// Reads the physicians with a professional fee on the admission: who may request its orders.
void loadRequestingPhysicians(EditorData &data, qint64 admissionId);
// Reads the names of the accounts that wrote the admission's orders.
void loadOrderAuthors(EditorData &data, qint64 admissionId);

// Whether the logged-in user's account, as brw_user1 holds it, is a physician's (isDoctor). Only a
// physician gives a doctor's order and validates orders.
bool userIsPhysician(const EditorData &data);

// The two order types of the order window, in the order its list shows them.
void fillOrderTypes(MemTable &types);

// Appends a new order to the admission's orders: a physician's is a doctor's order still to be
// validated, anyone else's a phone order validated by its writer. Ordered and validated now.
void startOrder(DataSet &orders, bool physician, const QDateTime &now);

// What the order window holds when the save-button rule runs.
struct OrderEntry {
    QString text;
    QVariant requestedBy;
    QVariant dateOrdered;
    QVariant validatedAt;
};
// An order can be saved when the summary is not posted and it has a text, a requesting
// physician and both dates.
bool canSaveOrder(const OrderEntry &entry, bool summaryPosted);

// The current order was just ticked validated: the logged-in physician's tick is stamped with the
// server's time; anyone else's is taken back (false, the caller says why).
bool validateOrder(EditorData &data);

// Stores the order being added or updated with its stamps at the server's time (the author and
// admission of a new one, the updater of an edited one, the validator of a validated one; an
// edit that changes a validated order's text makes the user who saves it its validator, now, and
// a non-physician's such edit a phone order), and returns its ID. Nothing is written, and the
// order stays as typed, when the summary was posted meanwhile (SummaryPostedError) or the order
// was changed or cancelled at another workstation (RecordChangedError).
qint64 storeOrder(EditorData &data, qint64 admissionId, qint64 user);

// The summary the order belongs to was posted at another workstation.
class SummaryPostedError : public std::exception {
public:
    const char *what() const noexcept override { return "the clinical summary was posted"; }
};

}  // namespace orders
}  // namespace tav
