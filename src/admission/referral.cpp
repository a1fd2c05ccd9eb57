#include "admission/referral.h"

#include "admission/admissiondata.h"
#include "admission/composedtext.h"
#include "admission/icd.h"
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/typedtext.h"

namespace tav::referral {

namespace {

const QString kHospitalProfile = listedCondition({"brw_syscompanylist"}, QStringLiteral("WHERE ID = 1"));

const QString kId = QStringLiteral("ID");
const QString kAdmissionCondition =
    listedCondition({"qry_refForm", "qry_refLetter", "brw_refForm", "brw_refLetter"}, QStringLiteral("WHERE HOSPRECID = :id"));
const QString kCrLf = QStringLiteral("\r\n");

QVariantMap idValue(const QVariant &id)
{
    return {{QStringLiteral(":id"), id}};
}

// A value of the current row, or null when there is none.
QVariant fieldOf(const DataSet &dataSet, const QString &field)
{
    return dataSet.hasCurrentRow() ? dataSet.field(field) : QVariant();
}

Query &storedRowsOf(AdmissionData &data, const Query &document)
{
    return &document == &data.qry_refForm ? data.brw_refForm : data.brw_refLetter;
}

// The date and the time of day of the server's time, each into its field while it is empty.
void stampWhileEmpty(DataSet &document, const QString &dateField, const QString &timeField, const QDateTime &serverTime)
{
    if (!serverTime.isValid())
        return;
    if (document.field(dateField).isNull())
        document.setField(dateField, QDateTime(serverTime.date(), QTime(0, 0)));
    if (document.field(timeField).isNull())
        document.setField(timeField, serverTime.time());
}

// The text form of a value on the printed form: dates and times as the ward writes them.
enum class TextForm { Plain, Date, Time };

QString printedText(const QVariant &value, TextForm form)
{
    if (value.isNull())
        return {};
    switch (form) {
    case TextForm::Date:
        return dateText(value.toDateTime().date());
    case TextForm::Time:
        return timeText(value.toTime());
    case TextForm::Plain:
        break;
    }
    return value.toString();
}

struct PrintField {
    const char *printed;
    const char *column;
    TextForm form;
};

// The form's print row: each field and the column of the form it prints.
const PrintField kPrintFields[] = {
    {"DATEOFREFFERAL", "RFDATE", TextForm::Date},
    {"TIMEOFREFFERAL", "RFTIME", TextForm::Time},
    {"HCINAME", "RFHCI", TextForm::Plain},
    {"ACCREDITATIONNO", "RFHCIPHICNO", TextForm::Plain},
    {"ADDRESSOFHCI", "RFHCIADDRESS", TextForm::Plain},
    {"PATIENTNAME", "PIPATIENTNAME", TextForm::Plain},
    {"DOB", "PIDOB", TextForm::Date},
    {"AGE", "PIAGE", TextForm::Plain},
    {"REASONFORREFFERAL", "PIREFERRALREASON", TextForm::Plain},
    {"DATEOFRECEIPT", "RHCIRECEIPTDATE", TextForm::Date},
    {"TIMEOFRECEIPT", "RHCIRECEIPTTIME", TextForm::Time},
    {"RHCIHCI", "RHCIHCI", TextForm::Plain},
    {"RHCIACCREDITATION", "RHCIHCIPHICNO", TextForm::Plain},
    {"RHCIADDRESSOFHCI", "RHCCIADDRESS", TextForm::Plain},
    {"RHCIRECEIVINGPHYSICIAN", "RHCIRECIEVINGPHYSCIAN", TextForm::Plain},
    {"RHCINURSEONDUTY", "RHCINURSE", TextForm::Plain},
    {"ATNDGPHYSICIAN", "RFATNDNGPHYSICIAN", TextForm::Plain},
};

}  // namespace

void REFERRALUI(AdmissionData &data)
{
    data.brw_syscompanylist.openWhere(kHospitalProfile);
}

void GETREFFERALRECORD(AdmissionData &data, qint64 admissionId)
{
    reloadDocument(data.qry_refForm, admissionId);
    reloadDocument(data.qry_refLetter, admissionId);
}

void reloadDocument(Query &document, qint64 admissionId)
{
    // The admission's document is read in one go (there is one; the first, should there be more).
    document.openWhere(kAdmissionCondition, idValue(admissionId));
    if (document.isEmpty())
        document.append();
    else
        document.edit();
}

QStringList fillFormColumns(AdmissionData &data, qint64 admissionId, const QString &receivingPhysician, const QDateTime &serverTime)
{
    Query &form = data.qry_refForm;
    QStringList shortened;
    if (!form.isEditing())
        return shortened;
    const DataSet &patient = data.brw_IpdList;
    const DataSet &hospital = data.brw_syscompanylist;
    form.setField(QStringLiteral("HOSPRECID"), admissionId);
    assignText(form, QStringLiteral("RFATNDNGPHYSICIAN"), fieldOf(patient, QStringLiteral("ATNDGPHYSNAME")).toString(), shortened);
    assignText(form, QStringLiteral("PIPATIENTNAME"), fieldOf(patient, QStringLiteral("PATNAME")).toString(), shortened);
    form.setField(QStringLiteral("PIAGE"), fieldOf(patient, QStringLiteral("AGEYY")));
    form.setField(QStringLiteral("PIDOB"), fieldOf(patient, QStringLiteral("DOB")));
    // Every part and every separator, empty parts included.
    QStringList address;
    for (const char *part : {"NOSTREET", "BARANGAY", "CITY", "PROVINCE", "ZIPCODE"})
        address << fieldOf(hospital, QLatin1String(part)).toString();
    assignText(form, QStringLiteral("RFHCIADDRESS"), address.join(QStringLiteral(", ")), shortened);
    assignText(form, QStringLiteral("RFHCI"), fieldOf(hospital, QStringLiteral("NAME")).toString(), shortened);
    assignText(form, QStringLiteral("RFHCIPHICNO"), fieldOf(hospital, QStringLiteral("PHICACCREDITATIONNO")).toString(), shortened);
    // The TAV is the receiving physician; without one, a name the ward typed stays.
    if (!receivingPhysician.trimmed().isEmpty())
        assignText(form, QStringLiteral("RHCIRECIEVINGPHYSCIAN"), receivingPhysician, shortened);
    stampWhileEmpty(form, QStringLiteral("RFDATE"), QStringLiteral("RFTIME"), serverTime);
    return shortened;
}

QStringList fillLetterColumns(AdmissionData &data, qint64 admissionId, const QDateTime &serverTime)
{
    Query &letter = data.qry_refLetter;
    QStringList shortened;
    if (!letter.isEditing())
        return shortened;
    const DataSet &patient = data.brw_IpdList;
    letter.setField(QStringLiteral("HOSPRECID"), admissionId);
    for (const auto &[column, listField] :
         {std::pair{"PATIENTNAME", "PATNAME"}, {"OCCUPATION", "OCCUPATION"}, {"SEX", "SEX"}, {"ADDRESS", "ADRESS"}})
        assignText(letter, QLatin1String(column), fieldOf(patient, QLatin1String(listField)).toString(), shortened);
    assignText(letter, QStringLiteral("HOSPNO"), QString::number(admissionId), shortened);
    letter.setField(QStringLiteral("AGE"), fieldOf(patient, QStringLiteral("AGEYY")));
    assignText(letter, QStringLiteral("MEDICALDIRECTOR"),
               fieldOf(data.brw_syscompanylist, QStringLiteral("PHIC_REPRESENTATIVE")).toString(), shortened);
    stampWhileEmpty(letter, QStringLiteral("REFFEREDDATE"), QStringLiteral("REFFEREDTIME"), serverTime);
    return shortened;
}

bool storeDocument(AdmissionData &data, Query &document, qint64 admissionId, qint64 user)
{
    if (!document.isEditing())
        return false;
    const bool creating = document.field(kId).isNull();
    // One document of each kind an admission: another workstation's first store is the one.
    if (creating) {
        Query &stored = storedRowsOf(data, document);
        stored.openWhere(kAdmissionCondition, idValue(admissionId));
        if (!stored.isEmpty())
            throw RecordChangedError();
    }
    const QStringList stamps{QStringLiteral("CREATEDBY"), QStringLiteral("CREATEDDATETIME")};
    // A stored document that holds what it was read with is neither written nor stamped again.
    if (!creating && !holdsValueChanges(document, stamps))
        return true;
    document.setField(stamps.at(0), user);
    document.setField(stamps.at(1), data.dm.serverTime());
    document.post();
    try {
        document.applyUpdates();
    } catch (const RecordChangedError &) {
        throw;
    } catch (const DbError &) {
        // What the user typed stays, pending and open for more.
        document.edit();
        throw;
    }
    // Only this document is read again: what is typed in the other stays.
    reloadDocument(document, admissionId);
    return true;
}

void refForm(const AdmissionData &data, MemTable &printRow)
{
    const Query &form = data.qry_refForm;
    printRow.emptyTable();
    printRow.append();
    for (const PrintField &field : kPrintFields)
        printRow.setField(QLatin1String(field.printed), printedText(fieldOf(form, QLatin1String(field.column)), field.form));
    // Both lists begin with a line break and name the diagnoses in the same order.
    QString descriptions;
    QString codes;
    const Query &diagnoses = data.qry_icdrecord;
    for (int row = 0; diagnoses.isOpen() && row < diagnoses.recordCount(); ++row) {
        if (icd::isCancelled(diagnoses, row))
            continue;
        descriptions += kCrLf + QLatin1Char(' ') + diagnoses.text(row, QStringLiteral("DESCRIPTION"));
        codes += kCrLf + QLatin1Char(' ') + diagnoses.text(row, QStringLiteral("CODE"));
    }
    printRow.setField(QStringLiteral("DIAGNOSIS"), descriptions);
    printRow.setField(QStringLiteral("ICD10CODE"), codes);
    printRow.post();
}

void refLetter(Query &storedLetter, qint64 admissionId)
{
    storedLetter.openWhere(kAdmissionCondition, idValue(admissionId));
}

}  // namespace tav::referral
