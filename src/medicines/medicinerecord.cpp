#include "medicines/medicinerecord.h"

#include "data/dm1.h"

#include <QLocale>

namespace tav {

QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

QString amountText(double value)
{
    return QLocale().toString(value, 'f', 2).trimmed();
}

QString quantityWithForm(double quantity, const QString &form)
{
    return plainNumber(quantity) + QLatin1Char(' ') + form + QStringLiteral("(s)");
}

QString costLine(double total, double cost, double quantity, const QString &form)
{
    return QStringLiteral("Php ") + (amountText(total) + QStringLiteral(" (P") + amountText(cost) + QStringLiteral(" x ") +
                                     quantityWithForm(quantity, form) + QLatin1Char(')'))
                                        .toUpper();
}

QString dosageDescription(double quantity, const QString &form, const QString &dosage, const QString &frequency, const QString &route)
{
    return (quantityWithForm(quantity, form) + QStringLiteral(", ") + dosage + QStringLiteral(", ") + frequency + QStringLiteral(", ") +
            route)
        .toUpper();
}

void installMedicineDisplayFields(DataSet &drugs)
{
    const auto number = [](const DataSet &data, int row, const char *field) {
        return data.value(row, QLatin1String(field)).toDouble();
    };
    drugs.setCalculation(QStringLiteral("DQTY"), [number](const DataSet &data, int row) {
        return quantityWithForm(number(data, row, "QTY"), data.text(row, QStringLiteral("FORMDESCRIPTION")));
    });
    drugs.setCalculation(QStringLiteral("TOTALCOST"), [number](const DataSet &data, int row) {
        return costLine(number(data, row, "TOTAL"), number(data, row, "COST"), number(data, row, "QTY"),
                        data.text(row, QStringLiteral("FORMDESCRIPTION")));
    });
    drugs.setCalculation(QStringLiteral("DOSAGEDESC"), [number](const DataSet &data, int row) {
        return dosageDescription(number(data, row, "QTY"), data.text(row, QStringLiteral("FORMDESCRIPTION")),
                                 data.text(row, QStringLiteral("DOSAGE")), data.text(row, QStringLiteral("FREQ")),
                                 data.text(row, QStringLiteral("ROUTE")));
    });
}

SavedMedicineRecord loadSavedMedicineRecord(Tdm_1 &dm, qint64 admissionId, const std::function<void(int, int)> &progress)
{
    const QVariantMap admission{{QStringLiteral(":id"), admissionId}};
    Query &saved = dm.query(QStringLiteral("brw_Drugs"));
    saved.openWhere(QStringLiteral("where HOSPID = :id and (CANCELLED ='N' or CANCELLED is null)"), admission);
    Query &generators = dm.query(QStringLiteral("brw_userdrugs"));
    generators.openWhere(QStringLiteral("where  HIS_PHICDRUGS.HOSPID = :id AND USERADMIN.CANCELLED ='N'"), admission);
    Query &firstGeneration = dm.query(QStringLiteral("brw_drugs_datelastgenerated"));
    firstGeneration.openWhere(QStringLiteral("where HOSPID = :id AND CANCELLED ='N'"), admission);

    SavedMedicineRecord record;
    record.lastGenerated = firstGeneration.isEmpty() ? QDateTime() : firstGeneration.field(QStringLiteral("lastgenerated")).toDateTime();
    // Every loaded line shows the name of the first generator the join finds.
    const QString generatorName = generators.isEmpty() ? QString() : generators.text(QStringLiteral("NAME"));

    MemTable &drugs = dm.table(QStringLiteral("tb_Drugs"));
    drugs.emptyTable();
    const int count = saved.recordCount();
    for (int row = 0; row < count; ++row) {
        const auto field = [&](const char *name) {
            return saved.value(row, QLatin1String(name));
        };
        drugs.append();
        drugs.setField(QStringLiteral("REFID"), qint64(field("HOSPID").toDouble()));
        drugs.setField(QStringLiteral("QTY"), field("QTY"));
        drugs.setField(QStringLiteral("COST"), field("COST"));
        drugs.setField(QStringLiteral("DRUGCODE"), field("DRUGCODE"));
        drugs.setField(QStringLiteral("DRUGDESCRIPTION"), field("DRUGDESCRIPTION"));
        drugs.setField(QStringLiteral("GENERICDESCRIPTION"), field("GENERIC"));
        drugs.setField(QStringLiteral("STRENGTHDESCRIPTION"), field("STRENGTH"));
        drugs.setField(QStringLiteral("FORMDESCRIPTION"), field("FORM"));
        drugs.setField(QStringLiteral("UNITDESCRIPTION"), field("UNIT"));
        drugs.setField(QStringLiteral("PACKAGEDESCRIPTION"), field("PACKAGE"));
        drugs.setField(QStringLiteral("FREQ"), field("FREQNAME"));
        drugs.setField(QStringLiteral("ROUTE"), field("ROUTENAME"));
        drugs.setField(QStringLiteral("FREQID"), field("FREQUENCYID"));
        drugs.setField(QStringLiteral("ROUTEID"), field("ROUTEID"));
        drugs.setField(QStringLiteral("ID"), field("ID"));
        drugs.setField(QStringLiteral("DOSAGE"), field("DOSSAGE"));
        drugs.setField(QStringLiteral("ISMANUAL"), field("ISMANUAL"));
        drugs.setField(QStringLiteral("INVID"), field("INVID"));
        drugs.setField(QStringLiteral("TOTAL"), field("COST").toDouble() * field("QTY").toDouble());
        drugs.setField(QStringLiteral("NOGENERIC"), QStringLiteral("N"));
        const QDateTime generated = field("DATEGENERATED").toDateTime();
        drugs.setField(QStringLiteral("DATEGENERATED"), generated.isValid() ? QLocale().toString(generated.date(), QLocale::ShortFormat) +
                                                                                  QLatin1Char(' ') +
                                                                                  QLocale().toString(generated.time(), QLocale::LongFormat)
                                                                            : QString());
        drugs.setField(QStringLiteral("GENERATEDBY"), generatorName);
        drugs.post();
        if (progress)
            progress(row + 1, count);
    }
    if (!drugs.isEmpty())
        drugs.first();
    record.rows = count;
    return record;
}

}  // namespace tav
