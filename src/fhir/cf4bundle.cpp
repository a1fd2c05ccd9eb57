/*
 * Builds the FHIR transaction bundle of one admission from the rows prepared for the printed CF4.
 * A BundleBuilder walks the field mapping, first for the sources that are not lists, then row by
 * row for the orders and medicine lines. Resources that occur once, such as the Claim, gather in
 * m_single; the others go to m_own under new addresses and are tied in by references. Defaults,
 * referral and provenance come last, when the mapped values are in. A builder serves one build()
 * call, because its members keep what was gathered.
 */
#include "fhir/cf4bundle.h"

#include "admission/icd.h"
#include "data/dm1.h"
#include "fhir/cf4mapping.h"
#include "fhir/exportdata.h"
#include "fhir/fhirvalue.h"
#include "fhir/jsonpath.h"
#include "printing/fReport.h"

#include <QJsonArray>
#include <QMap>
#include <QUuid>

namespace tav::fhir {

namespace {

// The resource type completes it, as in "PH-Patient".
const QString kProfileBase = QStringLiteral("https://nhdr.gov.ph/fhir/StructureDefinition/PH-");
// Treated as a type of its own, so that its values become numbered items instead of being written
// straight into the Claim.
const QString kClaimItem = QStringLiteral("Claim.item");

QJsonObject reference(const QString &url)
{
    return {{QStringLiteral("reference"), url}};
}

// A codeable concept with a single coding; callers may add a text beside it.
QJsonObject coded(const QString &system, const QString &code)
{
    return {{QStringLiteral("coding"), QJsonArray{QJsonObject{{QStringLiteral("system"), system}, {QStringLiteral("code"), code}}}}};
}

// The resource a path starts with ("Claim.item" for a claim's item), and the rest of the path.
std::pair<QString, QString> splitPath(const QString &path)
{
    // This test must come before the cut at the first dot: "Claim.item.quantity" has to give
    // "Claim.item" and "quantity", not "Claim" and "item.quantity".
    if (path.startsWith(kClaimItem + QLatin1Char('.')))
        return {kClaimItem, path.mid(kClaimItem.size() + 1)};
    // A path without a dot would come back whole in both halves, so each mapped path needs a type
    // and a dot.
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    return {path.left(dot), path.mid(dot + 1)};
}

// Inserts what `object` does not hold yet.
QJsonObject withDefaults(QJsonObject object, const QJsonObject &defaults)
{
    // Only top-level keys are compared: a key already there keeps its whole value, and nested
    // objects are not merged.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (!object.contains(it.key()))
            object.insert(it.key(), it.value());
    }
    return object;
}

// Keeps a reference to the export data, which must outlive it.
class BundleBuilder {
public:
    BundleBuilder(const ExportData &data, qint64 admissionId, const QDateTime &now)
        : m_data(data), m_admissionId(admissionId), m_now(fhirDateTime(now))
    {
        // The addresses are drawn before any resource is filled, so references to the Patient or
        // the Claim can be written while those are still incomplete.
        for (const QString type : {"Organization", "Patient", "Practitioner", "Encounter", "Claim", "Provenance"})
            m_urls.insert(type, newUrl());
    }

    QJsonObject build()
    {
        for (const FieldMapping &field : cf4Mapping()) {
            // List sources are left to addRows; taken here they would yield the current row alone.
            if (!isListSource(field.source))
                addField(field);
        }
        addRows(m_data.tb_DocOrders.recordCount(), {Source::Orders});
        // Both medicine sources are read with the same row number, so a line of one is paired with
        // the line at the same place in the other. The count comes from tb_Meds; where tb_Drugs is
        // shorter, valueOf yields an invalid value.
        addRows(m_data.tb_Meds.recordCount(), {Source::MedicineLines, Source::MedicineRecord});
        return bundle();
    }

private:
    static QString newUrl() { return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

    // A type the constructor did not list gives an empty address, so a new single resource must be
    // added there first.
    QString url(const QString &type) const { return m_urls.value(type); }

    // A new Source needs a case here; without one, reading a field mapped to it ends in the
    // exception below.
    const DataSet &data(Source source) const
    {
        switch (source) {
        case Source::Hospital:
            return m_data.brw_HCI;
        case Source::Admission:
            return m_data.brw_Patient;
        case Source::ListRow:
            return m_data.brw_IpdList;
        case Source::Summary:
            return m_data.qry_RFA;
        case Source::Marks:
            return m_data.tb_RFA;
        case Source::Orders:
            return m_data.tb_DocOrders;
        case Source::MedicineLines:
            return m_data.tb_Meds;
        case Source::MedicineRecord:
            return m_data.tb_Drugs;
        case Source::Notice:
            return m_data.tb_medicine;
        }
        throw std::logic_error("unknown source");
    }

    // Without a row number the data set's current record is read. A position outside the records,
    // as in an empty set, gives an invalid value instead of a read past the end.
    QVariant valueOf(const FieldMapping &field, int row = -1) const
    {
        const DataSet &rows = data(field.source);
        if (row < 0)
            row = rows.recNo();
        return row >= 0 && row < rows.recordCount() ? rows.value(row, field.column) : QVariant();
    }

    // The common start of a resource made from one field: the section's name as its code text, and
    // links to the patient and the encounter.
    QJsonObject ownedBy(const QString &section) const
    {
        return {{QStringLiteral("code"), QJsonObject{{QStringLiteral("text"), section}}},
                {QStringLiteral("subject"), reference(url("Patient"))},
                {QStringLiteral("encounter"), reference(url("Encounter"))}};
    }

    // The resource is stored as a copy, so it must be complete by now; the returned address is for
    // the references to it.
    QString add(const QString &type, const QJsonObject &resource)
    {
        const QString fullUrl = newUrl();
        m_own.append({type, fullUrl, resource});
        return fullUrl;
    }

    void addSupportingInfo(const QString &section, const QString &target)
    {
        // toArray gives a copy, empty the first time, so the grown array has to be put back into
        // the Claim at the end.
        QJsonArray info = m_single[QStringLiteral("Claim")].value(QStringLiteral("supportingInfo")).toArray();
        QJsonObject category =
            coded(QStringLiteral("http://terminology.hl7.org/CodeSystem/claiminformationcategory"), QStringLiteral("info"));
        category.insert(QStringLiteral("text"), section);
        // Sequences run from 1 in the order of adding: with two entries present the next one gets
        // 3.
        info.append(QJsonObject{{QStringLiteral("sequence"), info.size() + 1},
                                {QStringLiteral("category"), category},
                                {QStringLiteral("valueReference"), reference(target)}});
        m_single[QStringLiteral("Claim")].insert(QStringLiteral("supportingInfo"), info);
    }

    // Admitting and discharge diagnoses share one list and one numbering; the type code tells them
    // apart.
    void addDiagnosis(const QString &target, const QString &type)
    {
        QJsonArray diagnoses = m_single[QStringLiteral("Claim")].value(QStringLiteral("diagnosis")).toArray();
        diagnoses.append(QJsonObject{
            {QStringLiteral("sequence"), diagnoses.size() + 1},
            {QStringLiteral("diagnosisReference"), reference(target)},
            {QStringLiteral("type"), QJsonArray{coded(QStringLiteral("http://terminology.hl7.org/CodeSystem/ex-diagnosistype"), type)}}});
        m_single[QStringLiteral("Claim")].insert(QStringLiteral("diagnosis"), diagnoses);
    }

    // Taken by value so that the sequence can be set on it, replacing one the mapping may have
    // written.
    void addClaimItem(QJsonObject item)
    {
        QJsonArray items = m_single[QStringLiteral("Claim")].value(QStringLiteral("item")).toArray();
        item.insert(QStringLiteral("sequence"), items.size() + 1);
        items.append(item);
        m_single[QStringLiteral("Claim")].insert(QStringLiteral("item"), items);
    }

    // The admission's ICD-10 diagnoses that are not cancelled.
    QJsonArray icdCodings()
    {
        Query &diagnoses = m_data.qry_icdrecord;
        // The rows must be loaded for this admission before the loop reads them.
        icd::GETICDRECORD(diagnoses, m_admissionId);
        QJsonArray codings;
        for (int row = 0; row < diagnoses.recordCount(); ++row) {
            const QString code = diagnoses.text(row, QStringLiteral("CODE")).trimmed();
            // If each row is skipped the array stays empty, which addField takes as no codes at
            // all.
            if (icd::isCancelled(diagnoses, row) || code.isEmpty())
                continue;
            QJsonObject coding{{QStringLiteral("system"), QStringLiteral("http://hl7.org/fhir/sid/icd-10")},
                               {QStringLiteral("code"), code}};
            const QString description = diagnoses.text(row, QStringLiteral("DESCRIPTION")).trimmed();
            // FHIR allows no empty strings, so a missing description leaves the key out.
            if (!description.isEmpty())
                coding.insert(QStringLiteral("display"), description);
            codings.append(coding);
        }
        return codings;
    }

    // Turns one mapped value into its place in the bundle; the link decides whether it joins a
    // shared resource, becomes a claim item or gets a resource of its own.
    void addField(const FieldMapping &field)
    {
        const QJsonValue written = writtenValue(field, valueOf(field));
        const QJsonArray codings = field.link == Link::DischargeDiagnosis ? icdCodings() : QJsonArray();
        // A discharge diagnosis survives on its ICD codes alone, even without a written text;
        // other fields need a value.
        if (written.isUndefined() && codings.isEmpty())
            return;
        const auto [type, path] = splitPath(writtenPath(field, written));
        // Fields of the same type meet in the same object here, so a Patient mapped from several
        // fields is still one resource.
        if (field.link == Link::None) {
            setPath(m_single[type], path, written);
            return;
        }
        // Handled before ownedBy, since an item is part of the Claim and carries no subject or
        // encounter of its own.
        if (field.link == Link::CaseRate) {
            QJsonObject item{{QStringLiteral("productOrService"), QJsonObject{{QStringLiteral("text"), field.field}}}};
            setPath(item, path, written);
            addClaimItem(item);
            return;
        }
        // An Organization has no subject, encounter or code text in FHIR, so it starts empty.
        QJsonObject resource = type == QLatin1String("Organization") ? QJsonObject() : ownedBy(field.section);
        // FHIR requires a status on each Observation.
        if (type == QLatin1String("Observation"))
            resource.insert(QStringLiteral("status"), QStringLiteral("final"));
        if (!written.isUndefined())
            setPath(resource, path, written);
        if (!codings.isEmpty())
            setPath(resource, QStringLiteral("code.coding"), codings);
        // Stored before the switch, because the links below need its address.
        const QString target = add(type, resource);
        switch (field.link) {
        case Link::SupportingInfo:
            addSupportingInfo(field.section, target);
            break;
        case Link::ChiefComplaint:
            setPath(m_single[QStringLiteral("Encounter")], QStringLiteral("reasonReference[]"), reference(target));
            break;
        case Link::AdmittingDiagnosis:
            addDiagnosis(target, QStringLiteral("admitting"));
            break;
        case Link::DischargeDiagnosis:
            addDiagnosis(target, QStringLiteral("discharge"));
            break;
        case Link::ReferralReason:
            // The reason and the requester can arrive in either order; completeSingles makes one
            // request of them.
            setPath(m_referral, QStringLiteral("reasonReference[]"), reference(target));
            break;
        case Link::ReferringHci:
            m_referral.insert(QStringLiteral("requester"), reference(target));
            break;
        // Both have returned above and are listed to keep the switch complete.
        case Link::None:
        case Link::CaseRate:
            break;
        }
    }

    // Each row of a list (an order, a medicine line) makes its own resources.
    void addRows(int count, const QList<Source> &sources)
    {
        for (int row = 0; row < count; ++row) {
            // Started afresh for each row, so fields of one type share a resource within a row but
            // never across rows: three orders mapped to one type make up to three resources.
            QMap<QString, QJsonObject> made;
            QMap<QString, QString> sections;
            for (const FieldMapping &field : cf4Mapping()) {
                if (!sources.contains(field.source))
                    continue;
                const QJsonValue written = writtenValue(field, valueOf(field, row));
                const auto [type, path] = splitPath(field.path);
                // The last mapped field of a type names its section, even if that field has no
                // value in this row.
                sections.insert(type, field.section);
                // The resource comes into being with its first written value, so a row without any
                // leaves nothing behind.
                if (!written.isUndefined())
                    setPath(made[type], path, written);
            }
            // The map runs in key order, so within a row "Claim.item" comes before
            // "MedicationRequest", whatever the order of the mapping.
            for (auto it = made.begin(); it != made.end(); ++it)
                addRowResource(it.key(), it.value(), sections.value(it.key()));
        }
    }

    void addRowResource(const QString &type, const QJsonObject &made, const QString &section)
    {
        // Items go into the Claim's own list and need neither defaults nor supporting information.
        if (type == kClaimItem) {
            addClaimItem(made);
            return;
        }
        // These yield to the mapping: a status written from the row stays, and "completed" fills
        // in only where there is none.
        QJsonObject defaults{{QStringLiteral("status"), QStringLiteral("completed")},
                             {QStringLiteral("subject"), reference(url("Patient"))},
                             {QStringLiteral("encounter"), reference(url("Encounter"))}};
        // FHIR requires an intent on a MedicationRequest.
        if (type == QLatin1String("MedicationRequest"))
            defaults.insert(QStringLiteral("intent"), QStringLiteral("order"));
        addSupportingInfo(section, add(type, withDefaults(made, defaults)));
    }

    // Runs after the fields and rows, so that the defaults fill only what the mapping left open.
    void completeSingles()
    {
        // A null discharge time means the patient is still admitted, and the encounter is written
        // as in progress.
        const bool discharged = !m_data.brw_Patient.field(QStringLiteral("DATETIMEDISCHARGED")).isNull();
        QJsonObject encounterClass{{QStringLiteral("system"), QStringLiteral("http://terminology.hl7.org/CodeSystem/v3-ActCode")},
                                   {QStringLiteral("code"), QStringLiteral("IMP")},
                                   {QStringLiteral("display"), QStringLiteral("inpatient encounter")}};
        m_single[QStringLiteral("Encounter")] =
            withDefaults(m_single[QStringLiteral("Encounter")],
                         {{QStringLiteral("status"), discharged ? QStringLiteral("finished") : QStringLiteral("in-progress")},
                          {QStringLiteral("class"), encounterClass},
                          {QStringLiteral("subject"), reference(url("Patient"))},
                          {QStringLiteral("serviceProvider"), reference(url("Organization"))}});
        // One of the two parts, a reason or a referring institution, is enough for a request; with
        // neither, the Claim gets no referral.
        if (!m_referral.isEmpty()) {
            const QString referral =
                add(QStringLiteral("ServiceRequest"), withDefaults(m_referral, {{QStringLiteral("status"), QStringLiteral("completed")},
                                                                                {QStringLiteral("intent"), QStringLiteral("order")},
                                                                                {QStringLiteral("subject"), reference(url("Patient"))}}));
            m_single[QStringLiteral("Claim")].insert(QStringLiteral("referral"), reference(referral));
        }
        // The items, diagnoses and supporting information gathered so far are kept, as none of the
        // defaults uses their keys.
        m_single[QStringLiteral("Claim")] = withDefaults(
            m_single[QStringLiteral("Claim")],
            {{QStringLiteral("status"), QStringLiteral("submitted")},
             {QStringLiteral("type"),
              coded(QStringLiteral("http://terminology.hl7.org/CodeSystem/claim-type"), QStringLiteral("institutional"))},
             {QStringLiteral("use"), QStringLiteral("claim")},
             {QStringLiteral("patient"), reference(url("Patient"))},
             {QStringLiteral("created"), m_now},
             {QStringLiteral("provider"), reference(url("Organization"))},
             {QStringLiteral("priority"),
              coded(QStringLiteral("http://terminology.hl7.org/CodeSystem/processpriority"), QStringLiteral("normal"))},
             {QStringLiteral("insurance"),
              QJsonArray{
                  QJsonObject{{QStringLiteral("sequence"), 1},
                              {QStringLiteral("focal"), true},
                              {QStringLiteral("coverage"), QJsonObject{{QStringLiteral("display"), QStringLiteral("PhilHealth")}}}}}},
             {QStringLiteral("extension"),
              QJsonArray{QJsonObject{{QStringLiteral("url"), QStringLiteral("https://nhdr.gov.ph/fhir/StructureDefinition/ExtEncounter")},
                                     {QStringLiteral("valueReference"), reference(url("Encounter"))}}}}});
        completeProvenance();
    }

    // The certification: the attending physician's signature on the date signed; the hospital is
    // the agent.
    void completeProvenance()
    {
        QJsonObject &provenance = m_single[QStringLiteral("Provenance")];
        // Plain inserts, unlike the defaults above: target, time and agent replace whatever the
        // mapping wrote there.
        provenance.insert(QStringLiteral("target"), QJsonArray{reference(url("Claim"))});
        provenance.insert(QStringLiteral("recorded"), m_now);
        provenance.insert(QStringLiteral("agent"), QJsonArray{QJsonObject{{QStringLiteral("who"), reference(url("Organization"))}}});
        // Without a mapped signature value there is nothing to complete, and the Provenance goes
        // out unsigned.
        if (!provenance.contains(QStringLiteral("signature")))
            return;
        // Without a physician's name the hospital stands as signer; an empty Practitioner is left
        // out of the bundle, and a reference to it would lead nowhere.
        const bool physician = m_single.value(QStringLiteral("Practitioner")).contains(QStringLiteral("name"));
        QJsonObject signatureType{{QStringLiteral("system"), QStringLiteral("urn:iso-astm:E1762-95:2013")},
                                  {QStringLiteral("code"), QStringLiteral("1.2.840.10065.1.12.1.1")},
                                  {QStringLiteral("display"), QStringLiteral("Author's Signature")}};
        setPath(provenance, QStringLiteral("signature[0].type"), QJsonArray{signatureType});
        setPath(provenance, QStringLiteral("signature[0].who"), reference(url(physician ? "Practitioner" : "Organization")));
    }

    // Type and profile are stamped on here, so the stored resources need not carry them; the type
    // also serves as the address the entry is posted to.
    static QJsonObject entry(const QString &type, const QString &fullUrl, QJsonObject resource)
    {
        resource.insert(QStringLiteral("resourceType"), type);
        resource.insert(QStringLiteral("meta"), QJsonObject{{QStringLiteral("profile"), QJsonArray{kProfileBase + type}}});
        return {
            {QStringLiteral("fullUrl"), fullUrl},
            {QStringLiteral("resource"), resource},
            {QStringLiteral("request"), QJsonObject{{QStringLiteral("method"), QStringLiteral("POST")}, {QStringLiteral("url"), type}}}};
    }

    QJsonObject bundle()
    {
        // Must come first: it fills the single resources and may add the referral to m_own, both
        // of which are read below.
        completeSingles();
        QJsonArray entries;
        for (const QString type : {"Organization", "Patient", "Practitioner", "Encounter", "Claim"}) {
            // A physician without a name is no one to name.
            if (type != QLatin1String("Practitioner") || !m_single.value(type).isEmpty())
                entries.append(entry(type, url(type), m_single.value(type)));
        }
        // Written in the order they were added, under the addresses their references already use.
        for (const Owned &own : std::as_const(m_own))
            entries.append(entry(own.type, own.url, own.resource));
        entries.append(entry(QStringLiteral("Provenance"), url("Provenance"), m_single.value(QStringLiteral("Provenance"))));
        return {{QStringLiteral("resourceType"), QStringLiteral("Bundle")},
                {QStringLiteral("type"), QStringLiteral("transaction")},
                {QStringLiteral("timestamp"), m_now},
                {QStringLiteral("entry"), entries}};
    }

    // A resource with the address it was given when added.
    struct Owned {
        QString type;
        QString url;
        QJsonObject resource;
    };

    const ExportData &m_data;
    qint64 m_admissionId;
    // Formatted once, so the Claim, the Provenance and the bundle carry the same time.
    QString m_now;
    QMap<QString, QString> m_urls;
    // Keyed by resource type; writing to a type not yet there creates it empty.
    QMap<QString, QJsonObject> m_single;
    QList<Owned> m_own;
    // Stays empty unless a referral field has a value, and that emptiness is what completeSingles
    // tests.
    QJsonObject m_referral;
};

}  // namespace

QJsonObject cf4Bundle(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId, const QDateTime &now, Profiles profiles)
{
    // The printed CF4's preparation of its rows (the report itself is not needed here).
    prepareCF4Print(dm, admissionId, profiles);
    // Made after the preparation above, so that it takes up the rows prepared for this admission.
    const ExportData data(dm, reports);
    // The notice is itself a source of mapped fields, so it has to be set before the builder reads
    // them.
    setMedicineNotice(data.qry_RFA, data.tb_medicine);
    return BundleBuilder(data, admissionId, now).build();
}

}  // namespace tav::fhir
