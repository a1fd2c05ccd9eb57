/*
 * Rebuilds the pharmacy part of an admission's medicine list from what was sold and returned.
 * generateMedicineRecord opens the charge, return, user and saved-line queries, then hands their
 * results to a Generation, which edits tb_Drugs in place. Charge rows are grouped by item, the
 * returned units are taken off, and what remains is written to the item's line. Coded items go
 * first and uncoded ones second, both noting the lines they touched in the same lookups. The
 * removal of superseded lines must come last, because it drops the pharmacy lines that neither
 * merge touched.
 */
#include "medicines/generation.h"

#include "data/conditions.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/typedtext.h"
#include "medicines/medicinedata.h"
#include "medicines/medicinerecord.h"

#include <QSet>
#include <cmath>
#include <vector>

namespace tav {

namespace {

// Differs from kUncodedCharges just in the MEDICINECODE test, so a charge row falls to one of the
// two merges and not to both. A change to the other terms has to be made in both conditions.
const QString kCodedCharges = listedCondition(
    {"brw_Items"}, QStringLiteral("where INV_DESCRIPTION.MEDICINECODE IS NOT NULL AND  HIS_SALES.REFID = :h AND HIS_SALES.CANCELLED = 'N' "
                                  "AND HIS_SALESDETAIL.SOAID = 4 AND HIS_SALESDETAIL.QTY > 0 AND HIS_SALES.TRANSTYPEID IN (1,2)"));
const QString kCodedReturns =
    listedCondition({"brw_ReturnItems"}, QStringLiteral("WHERE HIS_SALESRETURN.REFID = :h AND INV_DESCRIPTION.MEDICINECODE IS NOT NULL AND "
                                                        "HIS_SALESRETURN.CANCELLED = 'N' AND HIS_SALESRETURNDETAIL.SOAID = 4"));
const QString kUncodedReturns =
    listedCondition({"brw_RetNoGeneric"}, QStringLiteral("WHERE HIS_SALESRETURN.REFID = :h AND INV_DESCRIPTION.MEDICINECODE IS NULL AND "
                                                         "HIS_SALESRETURN.CANCELLED = 'N' AND HIS_SALESRETURNDETAIL.SOAID = 4"));
const QString kUncodedCharges = listedCondition(
    {"brw_NoGeneric"}, QStringLiteral("where INV_DESCRIPTION.MEDICINECODE IS NULL AND  HIS_SALES.REFID = :h AND HIS_SALES.CANCELLED = 'N' "
                                      "AND HIS_SALESDETAIL.SOAID = 4 AND HIS_SALESDETAIL.QTY > 0 AND HIS_SALES.TRANSTYPEID IN (1,2)"));
// The active account, when it generated any medicine line of any admission: one row at most, however
// many lines that user generated.
const QString kActiveUserWithLines = listedCondition(
    {"brw_user1"}, QStringLiteral("where ID = :user AND CANCELLED ='N' "
                                  "AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS WHERE HIS_PHICDRUGS.GENERATEDBY = USERADMIN.ID)"));
// Asks less than kActiveUserWithLines: the account has to be active but need not have generated a
// line. Its name is the fallback for saved lines that lack a generator.
const QString kActiveUser = listedCondition({"brw_user1"}, QStringLiteral("where ID = :user AND CANCELLED ='N'"));
const QString kSavedLinesOfAdmission = listedCondition({"brw_phicdrugs"}, QStringLiteral("where HOSPID = :h AND CANCELLED='N'"));

// A sold quantity counted in whole units, halves going to the even neighbour.
double wholeUnits(double quantity)
{
    // std::round alone would send halves away from zero, so they are halved, rounded and doubled:
    // 2.5 gives 2 * round(1.25) = 2, 3.5 gives 2 * round(1.75) = 4, and 0.5 gives 0. The exact
    // comparison works because binary floating point holds 0.5 exactly.
    if (std::fabs(quantity - std::trunc(quantity)) == 0.5)
        return 2.0 * std::round(quantity / 2.0);
    return std::round(quantity);
}

// The charge rows of one item, in the order the statement gave them.
struct ChargedItem {
    qint64 invId = 0;
    int firstRow = 0;
    int rows = 0;
    double quantity = 0;  // whole units sold
    double soldQuantity = 0;
    double soldTotal = 0;

    // Weighted average over the item's rows: 10 units for 50.00 and 5 for 40.00 give 90.00 / 15 =
    // 6.00. Quantities that sum to zero give a price of 0 instead of a division by zero.
    double unitPrice() const { return soldQuantity != 0 ? centavos(soldTotal / soldQuantity) : 0.0; }
};

// One pass groups the rows by INVID, keeping the items in order of first appearance. The hash
// holds positions in the vector, not pointers, because push_back may move the elements.
std::vector<ChargedItem> chargedItems(const Query &charges)
{
    std::vector<ChargedItem> items;
    QHash<qint64, std::size_t> indexOf;
    for (int row = 0; row < charges.recordCount(); ++row) {
        const qint64 invId = charges.value(row, QStringLiteral("INVID")).toLongLong();
        auto found = indexOf.constFind(invId);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(invId, items.size());
            items.push_back(ChargedItem{invId, row});
        }
        ChargedItem &item = items[*found];
        ++item.rows;
        const double quantity = charges.value(row, QStringLiteral("QTY")).toDouble();
        item.quantity += wholeUnits(quantity);
        item.soldQuantity += quantity;
        item.soldTotal += charges.value(row, QStringLiteral("TOTAL")).toDouble();
    }
    return items;
}

// Whole units returned, by item (the first row of an item counts).
QHash<qint64, double> returnedUnits(const Query &returns)
{
    QHash<qint64, double> returned;
    for (int row = 0; row < returns.recordCount(); ++row) {
        const qint64 invId = returns.value(row, QStringLiteral("INVID")).toLongLong();
        if (!returned.contains(invId))
            returned.insert(invId, wholeUnits(returns.value(row, QStringLiteral("QTY")).toDouble()));
    }
    return returned;
}

struct SavedLine {
    bool dateEmpty = true;
    bool generatorEmpty = true;
};

// Holds the state shared by one run over tb_Drugs. The constructor indexes the lines already
// there; the public fields must be filled before the merges, which read them. m_progress is a
// reference, so the caller's function has to outlive the object. Once removeSupersededLines has
// run, the row index is stale, so an object serves one run.
class Generation {
public:
    Generation(MemTable &drugs, qint64 admissionId, const ProgressReport &progress)
        : m_drugs(drugs), m_admissionId(admissionId), m_progress(progress)
    {
        m_drugs.open();
        // An item's first line is the one merged into.
        for (int row = 0; row < m_drugs.recordCount(); ++row) {
            // NOGENERIC is part of the key, so an item's coded line (12/N) and its uncoded line
            // (12/Y) are indexed apart.
            const QString key =
                lineKey(m_drugs.value(row, QStringLiteral("INVID")).toLongLong(), m_drugs.text(row, QStringLiteral("NOGENERIC")));
            if (!m_lineOf.contains(key))
                m_lineOf.insert(key, row);
        }
    }

    QString now;
    QString generatorName;
    QString fallbackName;
    QHash<qint64, SavedLine> saved;

    void mergeCodedItems(const Query &charges, const QHash<qint64, double> &returned)
    {
        mergeItems(QStringLiteral("Loading Medicine Record"), charges, returned, &Generation::mergeCoded);
    }

    void mergeUncodedItems(const Query &charges, const QHash<qint64, double> &returned)
    {
        mergeItems(QStringLiteral("Loading Drugs and Medicine Record 2"), charges, returned, &Generation::mergeUncoded);
    }

    // Takes out of the list every pharmacy item's line but the one merged into: the extra lines of
    // an item, and the lines of an item no longer charged. Returns the saved ones among them.
    QList<qint64> removeSupersededLines()
    {
        QList<qint64> cancelled;
        // Runs from the bottom up: removing a row shifts just the rows below it, so the rows still
        // to visit, and their numbers in m_lineOf, stay right.
        for (int row = m_drugs.recordCount() - 1; row >= 0; --row) {
            const qint64 invId = m_drugs.value(row, QStringLiteral("INVID")).toLongLong();
            if (invId == 0)
                continue;  // added by hand
            const QString key = lineKey(invId, m_drugs.text(row, QStringLiteral("NOGENERIC")));
            // Both tests are needed. With item 12 on rows 0 and 3, m_lineOf names row 0, so row 3
            // goes even though the item was merged; if the item was not merged, row 0 goes as
            // well.
            if (m_merged.contains(key) && m_lineOf.value(key) == row)
                continue;
            const QVariant id = m_drugs.value(row, QStringLiteral("ID"));
            // A line without an ID has no saved counterpart to cancel, so it just leaves the list.
            // Prepending undoes the backward walk and returns the IDs in row order.
            if (!id.isNull() && !id.toString().isEmpty())
                cancelled.prepend(id.toLongLong());
            m_drugs.moveTo(row);
            m_drugs.remove();
        }
        return cancelled;
    }

private:
    using Merge = void (Generation::*)(const Query &, const ChargedItem &, double);

    // Each item sold less what came back; an item all returned has no line. Progress counts the
    // charge rows merged so far.
    void mergeItems(const QString &caption, const Query &charges, const QHash<qint64, double> &returned, Merge merge)
    {
        int done = 0;
        for (const ChargedItem &item : chargedItems(charges)) {
            // An item without returns gets 0 from value(). With 10 sold and 10 returned nothing is
            // merged, the item's key stays out of m_merged, and removeSupersededLines later takes
            // out its old line.
            const double quantity = item.quantity - returned.value(item.invId);
            if (quantity > 0)
                (this->*merge)(charges, item, quantity);
            // Counted for skipped items too, so the last report reaches the full number of charge
            // rows.
            done += item.rows;
            if (m_progress)
                m_progress(caption, done, charges.recordCount());
        }
    }

    static QString lineKey(qint64 invId, const QString &noGeneric) { return QString::number(invId) + QLatin1Char('/') + noGeneric; }

    // Moves to the item's line and edits it, the item counting as merged; false after appending a new one.
    bool editLine(qint64 invId, const QString &noGeneric)
    {
        // Marked in both cases, so edited and appended lines alike survive removeSupersededLines.
        // Either way the table is left in the middle of a change, and the caller must finish it
        // with post().
        m_merged.insert(lineKey(invId, noGeneric));
        const int row = m_lineOf.value(lineKey(invId, noGeneric), -1);
        if (row >= 0) {
            m_drugs.moveTo(row);
            m_drugs.edit();
            return true;
        }
        m_drugs.append();
        m_lineOf.insert(lineKey(invId, noGeneric), m_drugs.recNo());
        return false;
    }

    // Texts from the pharmacy and the medicine library, cut to the field.
    void setText(const QString &field, const QString &text)
    {
        const Column *column = m_drugs.column(m_drugs.fieldIndex(field));
        m_drugs.setField(field, column && column->maxLength() > 0 ? cutToLength(text, column->maxLength()) : text);
    }

    void copyCharge(const Query &charges, int row, const QStringList &fields)
    {
        for (const QString &field : fields) {
            const QVariant value = charges.value(row, field);
            if (value.typeId() == QMetaType::QString)
                setText(field, value.toString());
            else
                m_drugs.setField(field, value);
        }
    }

    // A saved line keeps the time and generator it was stored with; what it lacks is filled in.
    void applySavedLine(qint64 invId)
    {
        const auto line = saved.constFind(invId);
        if (line == saved.constEnd()) {
            m_drugs.setField(QStringLiteral("DATEGENERATED"), now);
            return;
        }
        if (line->dateEmpty)
            m_drugs.setField(QStringLiteral("DATEGENERATED"), now);
        if (line->generatorEmpty)
            setText(QStringLiteral("GENERATEDBY"), fallbackName);
    }

    // Expects the line to be open for editing and leaves the post to the caller. TOTAL is the net
    // quantity at the average price: 15 sold at an average of 6.00, less 3 returned, gives 12 *
    // 6.00 = 72.00.
    void setAmounts(const ChargedItem &item, double quantity, const QString &noGeneric)
    {
        const double price = item.unitPrice();
        m_drugs.setField(QStringLiteral("NOGENERIC"), noGeneric);
        m_drugs.setField(QStringLiteral("QTY"), quantity);
        m_drugs.setField(QStringLiteral("COST"), price);
        m_drugs.setField(QStringLiteral("TOTAL"), quantity * price);
        m_drugs.setField(QStringLiteral("INVID"), item.invId);
    }

    void mergeCoded(const Query &charges, const ChargedItem &item, double quantity)
    {
        const int row = item.firstRow;
        // Only a new line takes its texts from the charge. A line already in the list keeps its
        // description, dosage, frequency and route, so a repeated run changes just its amounts and
        // the stamps applySavedLine fills in.
        if (!editLine(item.invId, QStringLiteral("N"))) {
            m_drugs.setField(QStringLiteral("REFID"), m_admissionId);
            copyCharge(charges, row,
                       {QStringLiteral("FREQ"), QStringLiteral("ROUTE"), QStringLiteral("FREQID"), QStringLiteral("ROUTEID"),
                        QStringLiteral("DRUGCODE"), QStringLiteral("DRUGDESCRIPTION"), QStringLiteral("ISMANUAL"),
                        QStringLiteral("STRENGTHDESCRIPTION"), QStringLiteral("FORMDESCRIPTION"), QStringLiteral("UNITDESCRIPTION"),
                        QStringLiteral("PACKAGEDESCRIPTION")});
            m_drugs.setField(QStringLiteral("DATEGENERATED"), now);
            setText(QStringLiteral("GENERATEDBY"), generatorName);
            const QVariant generic = charges.value(row, QStringLiteral("GENERICDESCRIPTION"));
            if (generic.isNull()) {
                // Not in the generic library: the drug's own description stands for it.
                setText(QStringLiteral("GENERICDESCRIPTION"), cleanedDescription(charges.text(row, QStringLiteral("DRUGDESCRIPTION"))));
                // Such an item is dosed by count, for example "10 TAB(s)" for 10 of unit TAB; an
                // item with a generic gets strength and form instead, such as "500MG TABLET(s)".
                setText(QStringLiteral("DOSAGE"),
                        plainNumber(quantity) + QLatin1Char(' ') + charges.text(row, QStringLiteral("ITEMUNIT")) + QStringLiteral("(s)"));
            } else {
                setText(QStringLiteral("GENERICDESCRIPTION"), cleanedDescription(generic.toString()));
                setText(QStringLiteral("DOSAGE"), charges.text(row, QStringLiteral("STRENGTHDESCRIPTION")) + QLatin1Char(' ') +
                                                      charges.text(row, QStringLiteral("FORMDESCRIPTION")) + QStringLiteral("(s)"));
            }
        }
        applySavedLine(item.invId);
        setAmounts(item, quantity, QStringLiteral("N"));
        m_drugs.post();
    }

    // Items the pharmacy sells without a medicine code: named after the inventory's generic,
    // marked "*", counted in the item's unit.
    void mergeUncoded(const Query &charges, const ChargedItem &item, double quantity)
    {
        const int row = item.firstRow;
        if (editLine(item.invId, QStringLiteral("Y"))) {
            // Cleaning a cleaned name changes nothing, and the "*" put in front when the line was
            // added is kept, so repeated runs do not pile up marks.
            setText(QStringLiteral("GENERICDESCRIPTION"), cleanedDescription(m_drugs.text(QStringLiteral("GENERICDESCRIPTION"))));
            m_drugs.setField(QStringLiteral("QTY"), quantity);
            setText(QStringLiteral("DOSAGE"), plainNumber(quantity) + QLatin1Char(' ') + m_drugs.text(QStringLiteral("FORMDESCRIPTION")));
        } else {
            m_drugs.setField(QStringLiteral("REFID"), m_admissionId);
            copyCharge(charges, row,
                       {QStringLiteral("FREQ"), QStringLiteral("ROUTE"), QStringLiteral("FREQID"), QStringLiteral("ROUTEID"),
                        QStringLiteral("FORMDESCRIPTION")});
            setText(QStringLiteral("GENERICDESCRIPTION"), QLatin1Char('*') + cleanedDescription(charges.text(row, QStringLiteral("NAME"))));
            m_drugs.setField(QStringLiteral("DRUGCODE"), QStringLiteral("0"));
            setText(QStringLiteral("DOSAGE"), plainNumber(quantity) + QLatin1Char(' ') +
                                                  charges.text(row, QStringLiteral("FORMDESCRIPTION")) + QStringLiteral("(s)"));
            m_drugs.setField(QStringLiteral("DATEGENERATED"), now);
        }
        applySavedLine(item.invId);
        setText(QStringLiteral("GENERATEDBY"), generatorName);
        setAmounts(item, quantity, QStringLiteral("Y"));
        m_drugs.post();
    }

    MemTable &m_drugs;
    qint64 m_admissionId;
    const ProgressReport &m_progress;
    QHash<QString, int> m_lineOf;
    QSet<QString> m_merged;  // the items given their net quantity
};

QString firstName(const Query &users)
{
    return users.isEmpty() ? QString() : users.text(0, QStringLiteral("NAME"));
}

}  // namespace

// None of the replacements produces a character that another one replaces, so a second pass
// changes nothing. Blanks are not merged: "A & B" ends up with two blanks on each side of AND.
QString cleanedDescription(QString text)
{
    text.replace(QLatin1Char('&'), QStringLiteral(" AND "));
    text.replace(QLatin1Char('<'), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), QLatin1Char(' '));
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    return text;
}

GenerationResult generateMedicineRecord(MedicineData &data, qint64 admissionId, qint64 userId, const ProgressReport &progress)
{
    const QVariantMap admission{{QStringLiteral(":h"), double(admissionId)}};
    Query &items = data.brw_Items;
    items.openWhere(kCodedCharges, admission);
    Query &returns = data.brw_ReturnItems;
    returns.openWhere(kCodedReturns, admission);
    Query &uncodedReturns = data.brw_RetNoGeneric;
    uncodedReturns.openWhere(kUncodedReturns, admission);
    Query &uncoded = data.brw_NoGeneric;
    uncoded.openWhere(kUncodedCharges, admission);
    // Leaves before tb_Drugs is touched. Charges that were all returned are still rows here, so in
    // that case the run goes on and their lines are removed.
    if (items.isEmpty() && uncoded.isEmpty())
        return {};

    const QVariantMap user{{QStringLiteral(":user"), userId}};
    Query &generator = data.generation_generator;
    generator.openWhere(kActiveUserWithLines, user);
    Query &account = data.generation_user1;
    account.openWhere(kActiveUser, user);
    // The admission's saved lines, read once and matched to the charges by item.
    Query &savedLines = data.brw_phicdrugs;
    savedLines.openWhere(kSavedLinesOfAdmission, admission);

    Generation generation(data.tb_Drugs, admissionId, progress);
    generation.generatorName = firstName(generator);
    generation.fallbackName = firstName(account);
    // The first row of an item wins. A date counts as missing when its text is empty, a generator
    // only when it is null.
    for (int row = 0; row < savedLines.recordCount(); ++row) {
        const qint64 invId = savedLines.value(row, QStringLiteral("INVID")).toLongLong();
        if (!generation.saved.contains(invId))
            generation.saved.insert(invId, SavedLine{savedLines.value(row, QStringLiteral("DATEGENERATED")).toString().isEmpty(),
                                                     savedLines.value(row, QStringLiteral("GENERATEDBY")).isNull()});
    }
    // The server's time as last read; read once if it never was.
    Query &serverTime = data.brw_ServerDateTime;
    if (!serverTime.isOpen())
        serverTime.open();
    // Taken once, so that the lines stamped in this run carry the same time. With no row from the
    // server the stamp is an empty text.
    generation.now = serverTime.isEmpty() ? QString() : generationTimeText(serverTime.value(0, QStringLiteral("NOW")).toDateTime());

    generation.mergeCodedItems(items, returnedUnits(returns));
    generation.mergeUncodedItems(uncoded, returnedUnits(uncodedReturns));
    return {GenerationOutcome::Generated, generation.removeSupersededLines()};
}

}  // namespace tav
