/*
 * Fills the print rows of the medical abstract and the CF3 from their stored rows. The abstract
 * becomes one row of tb_MedAbs per section, while the CF3 becomes a single row of tb_CF3 in which
 * stored "Y" values turn into "P" marks and dates are split over boxes. Both fillers empty their
 * table first and read the current row of their query, so the admission must be loaded before they
 * run. The small helpers hold the shared rules for marks, times and date boxes.
 */
#include "printing/companionprint.h"

#include "data/datetext.h"
#include "data/dm1.h"
#include "printing/dateboxes.h"
#include "printing/printdata.h"

#include <QDateTime>

namespace tav {

namespace {

QString mark(bool ticked)
{
    return ticked ? QStringLiteral("P") : QString();
}

// The comparison is exact: a null, an empty text or a lower-case "y" counts as not ticked.
bool isYes(const DataSet &row, const QString &column)
{
    return row.field(column).toString() == QLatin1String("Y");
}

// Accepts a column that arrives as a date with time or as a time alone, and keeps the time of day.
QTime timeOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
}

// M1 M2 D1 D2 Y1 … Y4 under the prefix, when the date is there.
void setDateBoxes(MemTable &print, const QString &prefix, const QVariant &value)
{
    // Without a date the eight boxes stay unset in the print row, so the form shows them blank.
    if (value.isNull())
        return;
    static const QStringList names = {"M1", "M2", "D1", "D2", "Y1", "Y2", "Y3", "Y4"};
    // Names and characters are paired by position, so both lists must keep the same order and
    // length. With the prefix LMP, 5 March 2024 is "03/05/2024": LMPM1 = 0, LMPM2 = 3, LMPD1 = 0,
    // LMPD2 = 5, and LMPY1 to LMPY4 = 2, 0, 2, 4.
    const QStringList boxes = dateBoxes(value.toDateTime().date());
    for (int i = 0; i < names.size(); ++i)
        print.setField(prefix + names.at(i), boxes.at(i));
}

}  // namespace

void fillMedAbsSections(const Tdm_1 &dm)
{
    // The order here is the printed order, and the number in each title comes from the position,
    // so moving a pair renumbers the sections.
    static const std::pair<const char *, const char *> sections[] = {
        {"BRIEF HISTORY", "BRIEFHISTORY"},   {"PHYSICAL ASSESSMENT", "PHYSICALASSESSMENT"},
        {"IMPRESSION", "IMPRESSION"},        {"MEDICATION", "MEDICATION"},
        {"PROCEDURES", "PATPROCEDURE"},      {"FINAL DIAGNOSIS", "FINALDIAGNOSIS"},
        {"RECOMMENDATION", "RECOMMENDATION"}};
    const PrintData &data = dm.holder<PrintData>();
    const Query &abstract = data.qry_MedAbs;
    MemTable &print = data.tb_MedAbs;
    print.emptyTable();
    int number = 0;
    for (const auto &[heading, column] : sections) {
        print.append();
        print.setField(QStringLiteral("TITLE"), QStringLiteral("%1. %2").arg(++number).arg(QLatin1String(heading)));
        // Without a stored abstract the seven titles are still printed, each with a null content.
        print.setField(QStringLiteral("CONTENT"), abstract.hasCurrentRow() ? abstract.field(QLatin1String(column)) : QVariant());
        print.post();
    }
    print.first();
}

// The date decides whether there is a time at all: a null date gives null even if a time is
// stored. For a date of 5 March 14:30, a null time column gives 14:30 and a time column of 09:15
// gives 09:15.
QVariant deliveryTime(const QVariant &deliveryDate, const QVariant &deliveryTimeColumn)
{
    if (deliveryDate.isNull())
        return {};
    return deliveryTimeColumn.isNull() ? QVariant(deliveryDate.toDateTime().time()) : QVariant(timeOf(deliveryTimeColumn));
}

void fillCF3Print(const Tdm_1 &dm)
{
    const PrintData &data = dm.holder<PrintData>();
    const Query &cf3 = data.qry_CF3;
    MemTable &print = data.tb_CF3;
    print.emptyTable();
    print.append();
    // Without a CF3 row a blank print row is still posted, and the marks below, ORIENT_NO
    // included, are not reached.
    if (!cf3.hasCurrentRow()) {
        print.post();
        return;
    }
    for (const QChar letter : QStringLiteral("ABCDEFGHI"))
        print.setField(QStringLiteral("OB_") + letter, mark(isYes(cf3, QStringLiteral("OB_") + letter)));
    // The stored columns are named MEDRISK_A to MEDRISK_K but print as MED_A to MED_K, unlike the
    // OB_ columns, which keep their names.
    for (const QChar letter : QStringLiteral("ABCDEFGHIJK"))
        print.setField(QStringLiteral("MED_") + letter, mark(isYes(cf3, QStringLiteral("MEDRISK_") + letter)));

    for (const auto &[column, prefix] :
         {std::pair{"IPC", "IPC"}, {"CLIN_C_LMP", "LMP"}, {"EXPDATEOFDEL", "EDOD"}, {"DELIVERYDATE", "DATEDEL"}, {"FOLLOWUPCONS", "SCHED"}})
        setDateBoxes(print, QLatin1String(prefix), cf3.field(QLatin1String(column)));

    const QVariant delivered = deliveryTime(cf3.field(QStringLiteral("DELIVERYDATE")), cf3.field(QStringLiteral("DELIVERYTIME")));
    if (!delivered.isNull()) {
        const QTime time = delivered.toTime();
        // One of the two boxes receives the time and the other stays unset, so the box itself
        // tells morning from afternoon.
        print.setField(isPmTime(time) ? QStringLiteral("DATEDELTIMEPM") : QStringLiteral("DATEDELTIMEAM"), timeText(time));
    }

    // Visits keep their own number: a missing DOV_3 leaves its three boxes unset and DOV_4 still
    // prints in the DOV4 boxes. A DOV_2 of 5 March 2024 gives DOV2M "03", DOV2D "05" and DOV2Y
    // "24".
    for (int visit = 2; visit <= 12; ++visit) {
        const QVariant date = cf3.field(QStringLiteral("DOV_%1").arg(visit));
        if (date.isNull())
            continue;
        const QDate day = date.toDateTime().date();
        print.setField(QStringLiteral("DOV%1M").arg(visit), day.toString(QStringLiteral("MM")));
        print.setField(QStringLiteral("DOV%1D").arg(visit), day.toString(QStringLiteral("dd")));
        print.setField(QStringLiteral("DOV%1Y").arg(visit), day.toString(QStringLiteral("yy")));
    }

    for (const auto &[column, printed] : {std::pair{"CLIN_A", "VITAL_A"},
                                          {"CLIN_B", "VITAL_B"},
                                          {"PERINEALWOUNDCARE_DONE", "PERINEAL"},
                                          {"SIGNSOFPOSTPARTUM_DONE", "SIGNS"},
                                          {"BREASTFEEDING_DONE", "BREASTFEED"},
                                          {"FAMPLANNING_DONE", "FAMPLANNING"},
                                          {"PROVFAMPLANNING_DONE", "PROVIDED"},
                                          {"REFERREDTOPHYSICIAN_DONE", "REFERRED"},
                                          {"SCHEDOFFOLLOWUP_DONE", "SCHEDULE"}})
        print.setField(QLatin1String(printed), mark(isYes(cf3, QLatin1String(column))));
    // Exactly one of the two boxes is marked once a CF3 row exists; a null orientation counts as
    // no.
    const bool oriented = isYes(cf3, QStringLiteral("DEVORIENTATION"));
    print.setField(oriented ? QStringLiteral("ORIENT_YES") : QStringLiteral("ORIENT_NO"), QStringLiteral("P"));
    print.post();
}

}  // namespace tav
