#include "admission/companion.h"

#include "admission/admissiondata.h"
#include "admission/cf4fields.h"
#include "admission/composedtext.h"
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/query.h"
#include "data/session.h"
#include "data/typedtext.h"

namespace tav::companion {

namespace {

const QString kDocumentOfAdmission =
    listedCondition({"qry_DisSum", "qry_OB", "qry_MedAbs", "qry_PCR", "qry_CF3"}, QStringLiteral("WHERE HOSPRECID = :id"));

const QString kLineBreak = QStringLiteral("\r\n");

// How a companion document's row is stamped: the columns of its creator and last updater.
struct Stamps {
    QString createdBy;
    QString updatedBy;
};
const Stamps kStampsById{QStringLiteral("CREATEDBYID"), QStringLiteral("UPDATEDBYID")};
const Stamps kStamps{QStringLiteral("CREATEDBY"), QStringLiteral("UPDATEDBY")};

// Writes into a document's row, a composed text cut to its column, and keeps the names of the
// fields that had to be shortened.
class DocumentWriter {
public:
    explicit DocumentWriter(Query &document) : m_document(document)
    {
        if (!m_document.isEditing())
            m_document.edit();
    }

    void set(const QString &column, const QVariant &value)
    {
        if (value.typeId() == QMetaType::QString)
            assignText(m_document, column, value.toString(), m_shortened);
        else
            m_document.setField(column, value);
    }
    // An empty composed text is stored as no text at all.
    void setOrNull(const QString &column, const QString &text)
    {
        if (text.isEmpty())
            m_document.setField(column, QVariant());
        else
            set(column, text);
    }

    const QStringList &shortened() const { return m_shortened; }

private:
    Query &m_document;
    QStringList m_shortened;
};

QString text(const cf4::RowValue &row, const QString &column)
{
    return row(column).toString();
}

bool isYes(const cf4::RowValue &row, const QString &column)
{
    return row(column).toString() == QLatin1String("Y");
}

QString bloodPressure(const cf4::RowValue &row)
{
    return text(row, QStringLiteral("SYSTOLIC")) + QLatin1Char('/') + text(row, QStringLiteral("DIALOTIC"));
}

// Reads the document's row of the admission again and edits it; an admission without one gets a
// new row.
void reopen(Query &document, qint64 admissionId)
{
    document.openWhere(kDocumentOfAdmission, {{QStringLiteral(":id"), admissionId}});
    if (document.hasCurrentRow())
        document.edit();
    else
        document.append();
}

// Another workstation may have stored the admission's document since this one started a new row
// for it: what this one holds goes on in that row instead of a second one.
void continueRowCreatedElsewhere(Query &document, qint64 admissionId)
{
    if (!document.field(QStringLiteral("ID")).isNull())
        return;
    carryOverInto(document, [&] { reopen(document, admissionId); });
}

// Stamps the row with the user and the server's time (as its creator when it was never
// stored), names the admission, stores it and reads it again; a stored row whose values did not
// change is left as it is. A refused store throws before the
// reading, so the row keeps what was typed.
void stampStoreAndReopen(AdmissionData &data, Query &document, const Stamps &stamps, qint64 admissionId)
{
    const QDateTime now = data.dm.serverTime();
    continueRowCreatedElsewhere(document, admissionId);
    if (!document.isEditing())
        document.edit();
    const bool stored = !document.field(QStringLiteral("ID")).isNull();
    document.setField(QStringLiteral("HOSPRECID"), admissionId);
    // A stored row that holds what it was read with is neither written nor stamped again.
    if (stored && !holdsValueChanges(
                      document, {stamps.createdBy, stamps.updatedBy, QStringLiteral("CREATEDDATETIME"), QStringLiteral("UPDATEDDATETIME")}))
        return;
    document.setField(stored ? stamps.updatedBy : stamps.createdBy, data.session.userid);
    document.setField(stored ? QStringLiteral("UPDATEDDATETIME") : QStringLiteral("CREATEDDATETIME"), now);
    document.post();
    document.applyUpdates();
    reopen(document, admissionId);
}

// The admission's live orders, each as its date, " - ", and its text on the next line.
QString courseInTheWard(AdmissionData &data, qint64 admissionId)
{
    data.readLiveOrders(admissionId);
    return tav::courseInTheWard(data.qry_DocOrder, QStringLiteral(" - "));
}

// The words of a section's findings the CF4 holds "Y", each followed by ";".
QString sectionFindings(const cf4::RowValue &row, const cf4::FindingsSection &section)
{
    QString found;
    for (const cf4::CheckItem &finding : section.findings) {
        if (isYes(row, finding.column))
            found += finding.caption + QLatin1Char(';');
    }
    return found;
}

// The physical assessment of the medical abstract: per section with findings, its heading and
// its findings, then a line break.
QString physicalAssessment(const cf4::RowValue &row)
{
    QString assessment;
    for (const cf4::FindingsSection &section : cf4::findingsTable()) {
        const QString found = sectionFindings(row, section);
        if (!found.isEmpty())
            assessment += section.heading + found + kLineBreak;
    }
    return assessment;
}

// Each medicine of the record on its line: generic name and dosage.
QString medication(MemTable &drugs)
{
    QString lines;
    for (int row = 0; row < drugs.recordCount(); ++row) {
        lines += drugs.text(row, QStringLiteral("GENERICDESCRIPTION")) + QLatin1Char(' ') + drugs.text(row, QStringLiteral("DOSAGEDESC")) +
                 kLineBreak;
    }
    drugs.first();
    return lines;
}

// The "Others" text of the CF4 that follows each OB findings column's own findings.
const QList<std::pair<QString, QString>> &obOthers()
{
    static const QList<std::pair<QString, QString>> others = {
        {"ABDOMEN", "ABDOTHERS"},
        {"CHEST", "CHESOTHERS"},
        {"CVS", "CVSOTHERS"},
        {"HEENT", "HEENOTH"},
        {"SKIN", "SKINOTHERS"},
        {"GENITOURINARY", "GUOTHERS"},
        {"GENSURVEY", "GENALTEREDSENSORIUMTXT"},
    };
    return others;
}

// The vital signs as the companion documents keep them: the blood pressure as one text.
void copyVitalSigns(DocumentWriter &writer, const cf4::RowValue &row)
{
    writer.set(QStringLiteral("BP"), bloodPressure(row));
    writer.set(QStringLiteral("HR"), row(QStringLiteral("VITALHR")));
    writer.set(QStringLiteral("RR"), row(QStringLiteral("VITALRR")));
    writer.set(QStringLiteral("TEMP"), row(QStringLiteral("VITALTEMP")));
}

void copyObstetricIndex(DocumentWriter &writer, const cf4::RowValue &row, const QStringList &targets)
{
    const QStringList sources{"GRAVIDITY", "PARITY", "FULLTERM", "PREMATURE", "ABORTION", "LIVING"};
    for (int i = 0; i < sources.size(); ++i)
        writer.set(targets.at(i), row(sources.at(i)));
}

// What each document's store writes into its row before stamping it.
QStringList fillDischargeSummary(AdmissionData &data, qint64 admissionId, bool copyFromCF4)
{
    DocumentWriter writer(data.qry_DisSum);
    if (copyFromCF4) {
        writer.set(QStringLiteral("COURSEINTHEWARD"), courseInTheWard(data, admissionId));
        writer.set(QStringLiteral("BRIEFCLINICALHISTORY"), data.cf4Row()(QStringLiteral("HISTORYOFPRESENTILLNESS")));
    }
    return writer.shortened();
}

QStringList fillMedicalAbstract(AdmissionData &data, bool copyFromCF4)
{
    DocumentWriter writer(data.qry_MedAbs);
    if (copyFromCF4) {
        const cf4::RowValue row = data.cf4Row();
        writer.set(QStringLiteral("PHYSICALASSESSMENT"), physicalAssessment(row));
        writer.set(QStringLiteral("BRIEFHISTORY"), row(QStringLiteral("HISTORYOFPRESENTILLNESS")));
        if (data.tb_Drugs.isOpen() && !data.tb_Drugs.isEmpty())
            writer.set(QStringLiteral("MEDICATION"), medication(data.tb_Drugs));
    }
    // The admission's diagnoses, whatever the abstract said before.
    writer.set(QStringLiteral("IMPRESSION"), data.brw_IpdList.field(QStringLiteral("ADMITINGDIAGNOSIS")));
    writer.set(QStringLiteral("FINALDIAGNOSIS"), data.brw_IpdList.field(QStringLiteral("PRINCIPALDIAGNOSIS")));
    return writer.shortened();
}

QStringList fillClinicalRecord(AdmissionData &data, bool copyFromCF4)
{
    DocumentWriter writer(data.qry_PCR);
    const cf4::RowValue row = data.cf4Row();
    if (copyFromCF4) {
        writer.set(QStringLiteral("PASTMEDHISTORY"), row(QStringLiteral("PERTINENTMEDHISTORY")));
        writer.set(QStringLiteral("NEUROEXAM"), row(QStringLiteral("NEUROOTHERS")));
        copyVitalSigns(writer, row);
        writer.set(QStringLiteral("NOI"), row(QStringLiteral("HISTORYOFPRESENTILLNESS")));
    }
    writer.set(QStringLiteral("CHIEFCOMP"), row(QStringLiteral("CHIEFCOMPLAINT")));
    return writer.shortened();
}

QStringList fillOBHistory(AdmissionData &data, bool copyFromCF4)
{
    DocumentWriter writer(data.qry_OB);
    if (copyFromCF4) {
        const cf4::RowValue row = data.cf4Row();
        QHash<QString, QString> findings;
        for (const cf4::FindingsSection &section : cf4::findingsTable())
            findings[section.obColumn] = sectionFindings(row, section);
        for (const auto &[column, others] : obOthers())
            findings[column] += text(row, others);
        for (auto it = findings.constBegin(); it != findings.constEnd(); ++it)
            writer.setOrNull(it.key(), it.value());
        const QVariant lmp = row(cf4::kLmpColumn);
        if (!lmp.isNull())
            writer.set(QStringLiteral("LMP"), dateText(lmp.toDateTime().date()));
        copyObstetricIndex(writer, row, {"GRAVIDA", "PARAGRAVIDA", "FULLTERM", "PREMATURE", "ABORTION", "LIVING"});
        writer.set(QStringLiteral("HISTORYOFPRESENTILLNESS"), row(QStringLiteral("HISTORYOFPRESENTILLNESS")));
        copyVitalSigns(writer, row);
    }
    return writer.shortened();
}

QStringList fillCF3(AdmissionData &data, bool copyFromCF4)
{
    DocumentWriter writer(data.qry_CF3);
    if (copyFromCF4) {
        const cf4::RowValue row = data.cf4Row();
        const QVariant lmp = row(cf4::kLmpColumn);
        if (!lmp.isNull())
            writer.set(QStringLiteral("CLIN_C_LMP"), lmp);
        copyObstetricIndex(writer, row, {"CLIN_GRAVIDA", "CLIN_PARITY", "CLIN_FULLTERM", "CLIN_PREMATURE", "CLIN_ABORTION", "CLIN_LIVING"});
    }
    return writer.shortened();
}

}  // namespace

QStringList SaveDischargeSummary(AdmissionData &data, qint64 admissionId, bool copyFromCF4)
{
    const QStringList shortened = fillDischargeSummary(data, admissionId, copyFromCF4);
    stampStoreAndReopen(data, data.qry_DisSum, kStampsById, admissionId);
    return shortened;
}

QStringList SaveMedicalAbstract(AdmissionData &data, qint64 admissionId, bool copyFromCF4)
{
    if (!data.qry_MedAbs.hasCurrentRow()) {
        reopen(data.qry_MedAbs, admissionId);
        return {};
    }
    const QStringList shortened = fillMedicalAbstract(data, copyFromCF4);
    stampStoreAndReopen(data, data.qry_MedAbs, kStampsById, admissionId);
    return shortened;
}

QStringList SaveClinicalRecord(AdmissionData &data, qint64 admissionId, bool copyFromCF4)
{
    const QStringList shortened = fillClinicalRecord(data, copyFromCF4);
    stampStoreAndReopen(data, data.qry_PCR, kStamps, admissionId);
    return shortened;
}

QStringList SaveOBHistory(AdmissionData &data, qint64 admissionId, bool copyFromCF4)
{
    const QStringList shortened = fillOBHistory(data, copyFromCF4);
    stampStoreAndReopen(data, data.qry_OB, kStampsById, admissionId);
    return shortened;
}

QStringList SaveCF3(AdmissionData &data, qint64 admissionId, bool copyFromCF4)
{
    const QStringList shortened = fillCF3(data, copyFromCF4);
    stampStoreAndReopen(data, data.qry_CF3, kStamps, admissionId);
    return shortened;
}

void fillAsShown(AdmissionData &data, Document document)
{
    switch (document) {
    case Document::MedicalAbstract:
        if (data.qry_MedAbs.hasCurrentRow())
            fillMedicalAbstract(data, false);
        break;
    case Document::ClinicalRecord:
        fillClinicalRecord(data, false);
        break;
    case Document::CF3:
        fillCF3(data, true);
        break;
    default:
        break;
    }
}

void reopenDocument(Query &document, qint64 admissionId)
{
    reopen(document, admissionId);
}

void SaveCompanionDocument(AdmissionData &data, qint64 admissionId, Document document)
{
    const QHash<Document, std::pair<Query *, const Stamps *>> documents = {
        {Document::DischargeSummary, {&data.qry_DisSum, &kStampsById}},
        {Document::MedicalAbstract, {&data.qry_MedAbs, &kStampsById}},
        {Document::ClinicalRecord, {&data.qry_PCR, &kStamps}},
        {Document::OBHistory, {&data.qry_OB, &kStampsById}},
        {Document::CF3, {&data.qry_CF3, &kStamps}},
    };
    const auto companion = documents.constFind(document);
    // A stored row being edited, or one whose store was refused and waits to be sent again; a new
    // one is stored when its document is first shown.
    if (companion == documents.constEnd())
        return;
    Query &row = *companion->first;
    if (row.state() != DataSetState::Edit && !row.hasPendingUpdates())
        return;
    stampStoreAndReopen(data, row, *companion->second, admissionId);
}

}  // namespace tav::companion
