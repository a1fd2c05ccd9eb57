/*
 * Fills a test database with rows for medicine and pharmacy tests. addItem writes the library and
 * inventory rows of an item, and sell, giveBack and saveLine then write rows that point to it by
 * invId and to an admission by number. None of them looks up what it points to, so a test adds the
 * items and admissions it needs itself. The inserts go through run on the database passed in,
 * which is held by reference and must outlive this object.
 */
#pragma once

#include "data/dialect.h"
#include "data/dm1.h"
#include "support/testdatabase.h"

#include <QDateTime>
#include <QVariantMap>

namespace tav::test {

// A hospital database with a pharmacy: items of the medicine library and of the inventory, what
// was sold to and returned by an admission, and the saved medicine record. Rows are shaped as the
// demo builder writes them.
class Pharmacy {
public:
    // An inventory item; an empty drug code makes it an item without a medicine code, named after
    // its inventory generic. A library generic that is null leaves the medicine without one.
    struct Item {
        // The key of every row the item writes, so each item in a database needs its own.
        qint64 invId = 0;
        QString drugCode;
        // A QVariant so that it can be null: then no LIB_GENERIC row is written, though
        // LIB_MEDICINE still carries the GENCODE.
        QVariant generic = QStringLiteral("PARACETAMOL");
        QString drugDescription = QStringLiteral("PARACETAMOL 500 MG TABLET");
        QString strength = QStringLiteral("500 MG");
        QString form = QStringLiteral("TABLET");
        QString unit = QStringLiteral("PIECE");
        QString package = QStringLiteral("BOX OF 100");
        QString itemUnit = QStringLiteral("TAB");
        QString inventoryGeneric = QStringLiteral("PARACETAMOL");
        QString route = QStringLiteral("ORAL");
    };

    // The hospital's profile and three accounts come with it, unless the database has its own.
    enum class Setup { WithHospital, StockOnly };
    explicit Pharmacy(TestDatabase &database, Setup setup = Setup::WithHospital) : db(database)
    {
        if (setup == Setup::StockOnly)
            return;
        // These IDs are fixed, so a second Pharmacy on the same database should be StockOnly, or
        // it would insert them again.
        run("INSERT INTO SYS_COMPANYLIST (ID, NAME) VALUES (1, 'DAVAO NORTE MERCY HOSPITAL')");
        run("INSERT INTO USERADMIN (ID, LOGINNAME, NAME, CANCELLED) VALUES (1, 'ADMIN', 'ADMIN USER', 'N'), "
            "(2, 'NURSEB', 'NURSE B', 'N'), (3, 'PHARMC', 'PHARMACIST C', 'N')");
    }

    void addItem(const Item &item)
    {
        // Codes are derived from the ID: item 7 gets GEN7, FOR7, STR7 and PAC7, while its unit
        // code is the bare number 7.
        const QString id = QString::number(item.invId);
        // Without a drug code MEDICINECODE is NULL, not empty text, and the library rows below are
        // skipped; the inventory rows are written either way.
        const QVariant code = item.drugCode.isEmpty() ? QVariant() : QVariant(item.drugCode);
        if (!item.drugCode.isEmpty()) {
            run("INSERT INTO LIB_MEDICINE (DRUGCODE, DRUGDESCRIPTION, GENCODE, FORMCODE, STRENGTHCODE, UNITCODE, PACKAGECODE, ISMANUAL) "
                "VALUES (:code, :description, :gen, :form, :strength, :unit, :package, 'N')",
                {{":code", item.drugCode},
                 {":description", item.drugDescription},
                 {":gen", "GEN" + id},
                 {":form", "FOR" + id},
                 {":strength", "STR" + id},
                 {":unit", item.invId},
                 {":package", "PAC" + id}});
            if (!item.generic.isNull())
                run("INSERT INTO LIB_GENERIC (GENERICCODE, GENERICDESCRIPTION) VALUES (:code, :text)",
                    {{":code", "GEN" + id}, {":text", item.generic}});
            run("INSERT INTO LIB_STRENGTH (STRENGTHCODE, STRENGTHDESCRIPTION) VALUES (:code, :text)",
                {{":code", "STR" + id}, {":text", item.strength}});
            run("INSERT INTO LIB_FORM (FORMCODE, FORMDESCRIPTION) VALUES (:code, :text)", {{":code", "FOR" + id}, {":text", item.form}});
            run("INSERT INTO LIB_UNIT (UNITCODE, UNITDESCRIPTION) VALUES (:code, :text)", {{":code", item.invId}, {":text", item.unit}});
            run("INSERT INTO LIB_PACKAGE (PACKAGECODE, PACKAGEDESCRIPTION) VALUES (:code, :text)",
                {{":code", "PAC" + id}, {":text", item.package}});
        }
        run("INSERT INTO INV_GENERIC (ID, NAME) VALUES (:id, :name)", {{":id", item.invId}, {":name", item.inventoryGeneric}});
        run("INSERT INTO INV_ITEMUNIT (ID, NAME) VALUES (:id, :name)", {{":id", item.invId}, {":name", item.itemUnit}});
        run("INSERT INTO INV_ROUTE (ID, NAME, CANCELLED) VALUES (:id, :name, 'N')", {{":id", item.invId}, {":name", item.route}});
        // One :id fills the row's own ID and its GENERICID, INVUNITID and ROUTEID, which works
        // because the three rows above were given the same ID.
        run("INSERT INTO INV_DESCRIPTION (ID, DESCRIPTION, MEDICINECODE, GENERICID, INVUNITID, ROUTEID, PRICE1, CANCELLED) "
            "VALUES (:id, :description, :code, :id, :id, :id, 1, 'N')",
            {{":id", item.invId}, {":description", item.drugDescription}, {":code", code}});
        // Has the same ID as its description, so invId stands for both.
        run("INSERT INTO INV_INVENTORY (ID, INVDESCRIPTIONID) VALUES (:id, :id)", {{":id", item.invId}});
    }

    struct Sale {
        qint64 admission = 0;
        qint64 invId = 0;
        double quantity = 0;
        double price = 0;
        // Stored beside frequencyId without a check that the two agree; a test that changes one
        // should change the other. TID with 3 is also what saveLine writes.
        QString frequency = QStringLiteral("TID");
        int frequencyId = 3;
        int soaId = 4;
        QString cancelled = QStringLiteral("N");
        int transactionType = 1;
    };
    void sell(const Sale &sale)
    {
        // The ID is chosen here, so the detail row can name its header without reading it back.
        // The count starts at 1 for each Pharmacy object.
        const qint64 header = ++m_salesId;
        // All sales carry the same moment, and returns the same hour a day later, so dates cannot
        // tell two sales apart.
        run("INSERT INTO HIS_SALES (ID, REFID, SALESDATE, CANCELLED, TRANSTYPEID) VALUES (:id, :ref, '2021-03-07 10:00:00.000', "
            ":cancelled, :type)",
            {{":id", header}, {":ref", double(sale.admission)}, {":cancelled", sale.cancelled}, {":type", sale.transactionType}});
        // The amount is worked out, not passed: 10 at 2.5 gives 25.
        run("INSERT INTO HIS_SALESDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, FREQ, FREQID, SOAID, DESCRIPTION) "
            "VALUES (:header, :inv, :qty, :price, :amount, :freq, :freqid, :soa, 'ITEM')",
            {{":header", header},
             {":inv", sale.invId},
             {":qty", sale.quantity},
             {":price", sale.price},
             {":amount", sale.quantity * sale.price},
             {":freq", sale.frequency},
             {":freqid", sale.frequencyId},
             {":soa", sale.soaId}});
    }
    // Fills Sale by position, so its first four fields must keep their order.
    void sell(qint64 admission, qint64 invId, double quantity, double price) { sell(Sale{admission, invId, quantity, price}); }

    // The quantity is stored as given, not negated. Price and SOAID do not follow the sale: they
    // are 1 and 4 unless a price is passed, and SOAID stays 4 even if the sale used another soaId.
    void giveBack(qint64 admission, qint64 invId, double quantity, double price = 1)
    {
        const qint64 header = ++m_returnId;
        run("INSERT INTO HIS_SALESRETURN (ID, REFID, RETURNDATE, CANCELLED) VALUES (:id, :ref, '2021-03-08 10:00:00.000', 'N')",
            {{":id", header}, {":ref", double(admission)}});
        run("INSERT INTO HIS_SALESRETURNDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, SOAID) VALUES (:header, :inv, :qty, :price, "
            ":amount, 4)",
            {{":header", header}, {":inv", invId}, {":qty", quantity}, {":price", price}, {":amount", quantity * price}});
    }

    // A saved line of the medicine record; returns its ID.
    qint64 saveLine(qint64 admission, qint64 invId, const QVariant &generated, const QVariant &generatedBy,
                    const QString &dosage = QStringLiteral("500 MG TABLET(s)"))
    {
        // Drug, quantity 10 and cost 12.5 are the same whatever invId is; the item's own texts are
        // not read. A null generated date is stored as NULL.
        run("INSERT INTO HIS_PHICDRUGS (HOSPID, INVID, DRUGCODE, DRUGDESCRIPTION, GENERIC, QTY, DOSSAGE, FREQUENCYID, FREQNAME, ROUTEID, "
            "ROUTENAME, COST, UNIT, STRENGTH, FORM, PACKAGE, ISMANUAL, DATEGENERATED, GENERATEDBY, CANCELLED) VALUES (:hosp, :inv, "
            "'PARAC0001TAB', 'PARACETAMOL 500 MG TABLET', 'PARACETAMOL', 10, :dosage, 3, 'TID', 1, 'ORAL', 12.5, 'PIECE', '500 MG', "
            "'TABLET', 'BOX OF 100', 'N', :generated, :by, 'N')",
            {{":hosp", double(admission)},
             {":inv", invId},
             {":dosage", dosage},
             {":generated", generated.isNull() ? QVariant() : QVariant(dateTimeToText(generated.toDateTime()))},
             {":by", generatedBy}});
        // The insert names no ID, so the highest one is taken as the new line's; this holds while
        // IDs are given out in rising order.
        return db.scalar("SELECT MAX(ID) FROM HIS_PHICDRUGS").toLongLong();
    }

    // Values are bound by name, and an invalid QVariant is how the callers pass NULL.
    void run(const QString &statement, const QVariantMap &values = {}) { db.direct().execute(statement, values); }

    TestDatabase &db;

private:
    // Sales and returns are numbered apart, so both can have a header 1, each in its own table.
    qint64 m_salesId = 0;
    qint64 m_returnId = 0;
};

}  // namespace tav::test
