/*
 * Lists what the pharmacy sold and took back of one inventory item on an admission, and adds it
 * up. loadMedicineCharges runs both statements, gathers their rows into one common list, sorts it
 * and writes it to tb_Charges; chargeSums then works from that table alone. The two share a sign
 * rule: a return's quantity is negated while loading, but its amount is subtracted only while
 * summing. Sums asked for before a load describe whatever the table held last.
 */
#include "medicines/medicinecharges.h"

#include "data/conditions.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/typedtext.h"
#include "medicines/medicinedata.h"

#include <algorithm>
#include <vector>

namespace tav {

namespace {

// Both conditions name their parameters alike, :h and :item, so one value map serves both
// statements.
const QString kSalesOfItem = listedCondition(
    {"brw_Charges"}, QStringLiteral("WHERE HIS_SALES.REFID = :h AND HIS_SALES.CANCELLED = 'N' AND INV_DESCRIPTION.ID = :item"));
const QString kReturnsOfItem = listedCondition(
    {"brw_Return"}, QStringLiteral("WHERE HIS_SALESRETURN.REFID = :h AND HIS_SALESRETURN.CANCELLED = 'N' AND INV_DESCRIPTION.ID = :item"));

// These letters are the sort key as well as the value stored in ORDER: "A" before "B" puts sales
// ahead of returns, and chargeSums recognises a return by the same letter.
const QString kSale = QStringLiteral("A");
const QString kReturn = QStringLiteral("B");

struct ChargeRow {
    qint64 itemId = 0;
    QString kind;
    QVariant id;
    QVariant date;
    QString description;
    double quantity = 0;
    QVariant price;
    QVariant amount;
};

// Appends without clearing, so two calls build one list; the date field is a parameter because
// sales and returns name theirs differently.
void readRows(const Query &source, const QString &kind, const QString &dateField, std::vector<ChargeRow> &rows)
{
    for (int row = 0; row < source.recordCount(); ++row) {
        const auto value = [&](const char *field) {
            return source.value(row, QLatin1String(field));
        };
        // A null quantity reads as 0.
        const double quantity = value("QTY").toDouble();
        rows.push_back(ChargeRow{value("ITEMID").toLongLong(), kind, value("ID"), source.value(row, dateField),
                                 source.text(row, QStringLiteral("DESCRIPTION")), kind == kReturn ? -quantity : quantity, value("PRICE"),
                                 value("AMOUNT")});
    }
}

}  // namespace

bool loadMedicineCharges(MedicineData &data, qint64 admissionId, const QVariant &invId)
{
    const QVariantMap values{{QStringLiteral(":h"), double(admissionId)}, {QStringLiteral(":item"), invId}};
    Query &sales = data.brw_Charges;
    sales.openWhere(kSalesOfItem, values);
    Query &returns = data.brw_Return;
    returns.openWhere(kReturnsOfItem, values);
    MemTable &charges = data.tb_Charges;
    charges.emptyTable();
    // Returns without a sale list nothing, and the table was emptied beforehand so that the
    // previous item's lines do not linger.
    if (sales.isEmpty())
        return false;

    std::vector<ChargeRow> rows;
    readRows(sales, kSale, QStringLiteral("SALESDATE"), rows);
    readRows(returns, kReturn, QStringLiteral("RETURNDATE"), rows);
    // By item, then sales before returns; each kind keeps the order of its statement.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ChargeRow &a, const ChargeRow &b) { return a.itemId != b.itemId ? a.itemId < b.itemId : a.kind < b.kind; });
    const int descriptionLength = charges.column(charges.fieldIndex(QStringLiteral("DESCRIPTION")))->maxLength();
    for (const ChargeRow &row : rows) {
        charges.append();
        charges.setField(QStringLiteral("ITEMID"), row.itemId);
        charges.setField(QStringLiteral("DESCRIPTION"), cutToLength(row.description, descriptionLength));
        charges.setField(QStringLiteral("ID"), row.id);
        charges.setField(QStringLiteral("SALESDATE"), row.date);
        charges.setField(QStringLiteral("QTY"), row.quantity);
        charges.setField(QStringLiteral("PRICE"), row.price);
        charges.setField(QStringLiteral("AMOUNT"), row.amount);
        charges.setField(QStringLiteral("ORDER"), row.kind);
        charges.post();
    }
    charges.first();
    return true;
}

ChargeSums chargeSums(const MedicineData &data)
{
    const MemTable &charges = data.tb_Charges;
    ChargeSums sums;
    // A closed table gives zero sums. A sale of 10 for 100.00 and a return of 2 for 20.00 are
    // listed with quantities 10 and -2, and sum to 8 and 80.00.
    for (int row = 0; charges.isOpen() && row < charges.recordCount(); ++row) {
        sums.quantity += charges.value(row, QStringLiteral("QTY")).toDouble();
        // A return's amount is listed as the pharmacy wrote it and is taken off the charge.
        const double amount = charges.value(row, QStringLiteral("AMOUNT")).toDouble();
        sums.amount += charges.text(row, QStringLiteral("ORDER")) == kReturn ? -amount : amount;
    }
    return sums;
}

}  // namespace tav
