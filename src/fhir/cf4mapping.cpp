/*
 * Builds the table that pairs each printed field with its source column, its element in the bundle
 * and the way its value is written. cf4Mapping runs the add functions once, in the form's order,
 * and each appends its section's rows to the same list. Nothing here reads patient data: the rows
 * are only descriptions, for code that walks them with the data at hand. Captions and columns of
 * signs, examination systems, vital signs and OB/GYN history come from the cf4 tables, so an entry
 * added there gets a row here without further work.
 */
#include "fhir/cf4mapping.h"

#include "admission/cf4fields.h"

namespace tav::fhir {

namespace {

// Initialised at program start, so cf4Mapping must not be called from the static initialisers of
// another source file, where this may still be empty.
const QString kNhdr = QStringLiteral("https://nhdr.gov.ph/fhir/StructureDefinition/");

// Gives the "(URL)" step of a setPath path. extension("Sex") becomes "extension(", the prefix,
// "Sex" and ")", and setPath finds or appends the array element with that url.
QString extension(const QString &name)
{
    return QStringLiteral("extension(") + kNhdr + name + QLatin1Char(')');
}

// These rows have no Link, so their Organization is the bundle's single one for the hospital; the
// referring institution in addReferral gets a resource of its own through Link::ReferringHci.
void addHospital(QList<FieldMapping> &rows)
{
    const QString hci = QStringLiteral("HCI information");
    const QString address = QStringLiteral("Organization.address[0].");
    // The address is written both whole, into "text", and in parts. Barangay, city and province
    // each have their own extension url, so they become separate elements of the same extension
    // array instead of overwriting each other.
    rows << FieldMapping{hci, "Name of HCI", Source::Hospital, "HOSPITAL", "Organization.name"}
         << FieldMapping{hci,
                         "PhilHealth Accreditation Number (PAN)",
                         Source::Hospital,
                         "PHICACCREDITATIONNO",
                         "Organization.identifier[]",
                         Writing::Identifier}
         << FieldMapping{hci, "Address of HCI", Source::Hospital, "ADDRESS", address + "text"}
         << FieldMapping{hci, "Address of HCI: Bldg. No. and Street", Source::Hospital, "NOSTREET", address + "line[]"}
         << FieldMapping{hci, "Address of HCI: Barangay", Source::Hospital, "BARANGAY",
                         address + extension("Barangay") + ".valueCoding.display"}
         << FieldMapping{hci, "Address of HCI: Municipality/City", Source::Hospital, "CITY",
                         address + extension("CityMunicipality") + ".valueCoding.display"}
         << FieldMapping{hci, "Address of HCI: Province", Source::Hospital, "PROVINCE",
                         address + extension("Province") + ".valueCoding.display"}
         << FieldMapping{hci, "Address of HCI: Zip Code", Source::Hospital, "ZIPCODE", address + "postalCode"};
}

void addPatient(QList<FieldMapping> &rows)
{
    const QString patient = QStringLiteral("Patient's data");
    // given[] appends, so the first name's row must stay ahead of the middle name's for rows
    // applied in order to give the first name as given[0]. Each sex box has two rows, because the
    // two elements take different codes: a ticked SEXM writes "male" to Patient.gender and "M" to
    // the extension. The rows of the unticked box write nothing, so they do not disturb those of
    // the ticked one. The age goes to the Encounter, not the Patient.
    rows << FieldMapping{patient, "Last Name", Source::Admission, "LASTNAME", "Patient.name[0].family"}
         << FieldMapping{patient, "First Name", Source::Admission, "FIRSTNAME", "Patient.name[0].given[]"}
         << FieldMapping{patient, "Middle Name", Source::Admission, "MIDDLENAME", "Patient.name[0].given[]"}
         << FieldMapping{patient, "PhilHealth ID", Source::Admission, "PHICPATIDNO", "Patient.identifier[]", Writing::Identifier}
         << FieldMapping{patient,
                         "Age",
                         Source::Admission,
                         "AGEYY",
                         "Encounter." + extension("AgeYears") + ".valueInteger",
                         Writing::WholeNumber}
         << FieldMapping{patient, "Sex: Male", Source::Admission, "SEXM", "Patient.gender", Writing::Tick, Link::None, "male"}
         << FieldMapping{patient, "Sex: Female", Source::Admission, "SEXF", "Patient.gender", Writing::Tick, Link::None, "female"}
         << FieldMapping{patient,    "Sex: Male", Source::Admission, "SEXM", "Patient." + extension("Sex") + ".valueCode", Writing::Tick,
                         Link::None, "M"}
         << FieldMapping{patient,
                         "Sex: Female",
                         Source::Admission,
                         "SEXF",
                         "Patient." + extension("Sex") + ".valueCode",
                         Writing::Tick,
                         Link::None,
                         "F"}
         << FieldMapping{"Chief Complaint",         "Chief Complaint", Source::Admission,   "CHIEFCOMPLAINT",
                         "Observation.valueString", Writing::Text,     Link::ChiefComplaint}
         << FieldMapping{"Admitting Diagnosis", "Admitting Diagnosis", Source::Admission,       "ADMITINGDIAGNOSIS",
                         "Condition.code.text", Writing::Text,         Link::AdmittingDiagnosis}
         << FieldMapping{"Discharge Diagnosis", "Discharge Diagnosis", Source::Admission,       "PRINCIPALDIAGNOSIS",
                         "Condition.code.text", Writing::Text,         Link::DischargeDiagnosis}
         << FieldMapping{"1st Case Rate Code",
                         "1st Case Rate Code",
                         Source::Admission,
                         "ICDCODE1",
                         "Claim.item.productOrService.coding[0].code",
                         Writing::Text,
                         Link::CaseRate}
         << FieldMapping{"2nd Case Rate Code",
                         "2nd Case Rate Code",
                         Source::Admission,
                         "ICDCODE2",
                         "Claim.item.productOrService.coding[0].code",
                         Writing::Text,
                         Link::CaseRate}
         << FieldMapping{patient,          "Date and Time Admitted", Source::Admission, "DATETIMEADMITTED", "Encounter.period.start",
                         Writing::DateTime}
         << FieldMapping{patient,          "Date and Time Discharged", Source::Admission, "DATETIMEDISCHARGED", "Encounter.period.end",
                         Writing::DateTime};
}

void addReasonForAdmission(QList<FieldMapping> &rows)
{
    // Both histories share the path "Condition.note[0].text" without colliding: with a Link other
    // than None, each row makes a Condition of its own, told apart by its section.
    rows << FieldMapping{"History of Present Illness", "History of Present Illness", Source::Summary,
                         "HISTORYOFPRESENTILLNESS",    "Condition.note[0].text",     Writing::Text,
                         Link::SupportingInfo}
         << FieldMapping{"Pertinent Past Medical History",
                         "Pertinent Past Medical History",
                         Source::Summary,
                         "PERTINENTMEDHISTORY",
                         "Condition.note[0].text",
                         Writing::Text,
                         Link::SupportingInfo};
    for (const cf4::CheckItem &item : cf4::obstetricFields()) {
        // The section becomes the Observation's code text, so the caption is added to it; the
        // value is a bare number and would not tell which count it is.
        rows << FieldMapping{"OB/GYN History: " + item.caption, item.caption,         Source::Summary,     item.column,
                             "Observation.valueInteger",        Writing::WholeNumber, Link::SupportingInfo};
    }
    // Writing::Flag leaves the NA box out of the bundle when it is unticked, so an absent
    // Observation, not a false one, means that the box was not ticked.
    rows << FieldMapping{"OB/GYN History: LMP",       "LMP",         Source::Summary,     cf4::kLmpColumn,
                         "Observation.valueDateTime", Writing::Date, Link::SupportingInfo}
         << FieldMapping{"OB/GYN History: NA (Not Applicable)",
                         "NA (Not Applicable)",
                         Source::Summary,
                         "OBGYN_NAY",
                         "Observation.valueBoolean",
                         Writing::Flag,
                         Link::SupportingInfo};
    const QString signs = QStringLiteral("Pertinent Signs and Symptoms on Admission");
    // All ticked signs share one section, and so one code text; the caption is what tells them
    // apart. `ticked` stays empty in these rows, which makes the caption the written value.
    for (const cf4::CheckItem &item : cf4::signsAndSymptoms()) {
        rows << FieldMapping{signs,         item.caption,        Source::Marks, item.column, "Observation.valueCodeableConcept.text",
                             Writing::Tick, Link::SupportingInfo};
    }
    // These two hold typed text instead of a caption, so here the section has to name the field.
    rows << FieldMapping{signs + ": Pain, site",    "Pain, site",  Source::Marks,       "PAIN_SITE",
                         "Observation.valueString", Writing::Text, Link::SupportingInfo}
         << FieldMapping{signs + ": Others",        "Others",      Source::Marks,       "PERTINENT_OTHERS_STATE",
                         "Observation.valueString", Writing::Text, Link::SupportingInfo};
}

void addReferral(QList<FieldMapping> &rows)
{
    const QString referral = QStringLiteral("Referred from another health care institution (HCI)");
    // Writing::YesNo writes false for an unticked box, unlike the Flag of the OB/GYN row: a
    // patient who was not referred is stated as such. The reason and the institution are plain
    // text and stay absent when blank.
    rows << FieldMapping{referral, "Yes", Source::ListRow, "TRANSYES", "Observation.valueBoolean", Writing::YesNo, Link::SupportingInfo}
         << FieldMapping{referral + ": reason",     "Specify reason", Source::ListRow,     "TRANSREASON",
                         "Observation.valueString", Writing::Text,    Link::ReferralReason}
         << FieldMapping{referral,      "Name of Originating HCI", Source::ListRow, "NAMEREFHCI", "Organization.name",
                         Writing::Text, Link::ReferringHci};
}

// The printed form shows the blood pressure composed of its two parts, the other vital signs as
// typed; height and weight come from the CF4 row.
void addVitalSigns(QList<FieldMapping> &rows)
{
    for (const cf4::VitalSign &sign : cf4::vitalSigns()) {
        // The diastolic part gets no row of its own, as the row made for SYSTOLIC already carries
        // both parts.
        if (sign.column == QLatin1String("DIALOTIC"))
            continue;
        // A copy, since the colon is removed from it and the cf4 table must keep its caption.
        QString caption = sign.caption;
        caption.remove(QLatin1Char(':'));
        // The row reads the composed VITALBP instead of the sign's own column. Tested before the
        // unit, so the blood pressure takes this branch whether or not its entry has a unit.
        if (sign.column == QLatin1String("SYSTOLIC")) {
            rows << FieldMapping{
                "Vital Signs: " + caption, caption, Source::Marks, "VITALBP", "Observation.valueString", Writing::BloodPressure,
                Link::SupportingInfo};
        } else if (!sign.unit.isEmpty()) {
            // Only the first letter keeps its case: a caption "HEIGHT" with the unit "CM" would
            // give "Height (cm)". A sign with a unit is read from the CF4 row, the others from the
            // print row.
            const QString titled = caption.left(1) + caption.mid(1).toLower() + " (" + sign.unit.toLower() + ")";
            rows << FieldMapping{
                titled, titled, Source::Summary, sign.column, "Observation.valueString", Writing::Text, Link::SupportingInfo};
        } else {
            rows << FieldMapping{"Vital Signs: " + caption, caption,       Source::Marks,       sign.column,
                                 "Observation.valueString", Writing::Text, Link::SupportingInfo};
        }
    }
}

// General survey first, then the systems in the order the two examination tabs show them.
void addPhysicalExamination(QList<FieldMapping> &rows)
{
    // The numbers are indexes into examSystems(), not positions on the form, so each has to be
    // within that list.
    for (const int number : cf4::systemsInFormOrder()) {
        const cf4::ExamSystem &system = cf4::examSystems().at(number);
        // System 3 is the general survey, which the form shows as a section of its own, without
        // the "Physical Examination: " prefix.
        const QString section = number == 3 ? QStringLiteral("General Survey") : "Physical Examination: " + system.label;
        for (const cf4::ExamEntry &entry : system.entries) {
            // Entries without a box have no mark to read and get no row.
            if (entry.hasBox())
                rows << FieldMapping{
                    section,       entry.caption,       Source::Marks, entry.column, "Observation.valueCodeableConcept.text",
                    Writing::Tick, Link::SupportingInfo};
        }
        // Each system ends with one free-text row, even if none of its entries has a box. For the
        // general survey that text describes the altered sensorium, hence the other caption.
        const QString others = number == 3 ? QStringLiteral("Altered sensorium") : QStringLiteral("Others");
        rows << FieldMapping{section + ": " + others,   others,        Source::Marks,       system.othersColumn,
                             "Observation.valueString", Writing::Text, Link::SupportingInfo};
    }
}

void addCourseAndMedicines(QList<FieldMapping> &rows)
{
    const QString course = QStringLiteral("Course in the Ward");
    const QString drugs = QStringLiteral("Drugs/Medicines");
    const QString dosage = QStringLiteral("MedicationRequest.dosageInstruction[0].");
    // A medicine feeds two elements, the MedicationRequest and the Claim.item, which is why
    // GENERIC has two rows. The printed line goes whole into the dosage text, while its parts come
    // from the medicine record. So a dosage without a leading number, which Writing::Quantity
    // leaves out, can still be read in the text. The order's DATETIME is written as a date only.
    // The notice is not a list source: it makes a single Observation, not one per medicine.
    rows << FieldMapping{course, "Date", Source::Orders, "DATETIME", "ClinicalImpression.effectiveDateTime", Writing::Date}
         << FieldMapping{course, "Doctor's Order/Action", Source::Orders, "DESCRIPTION", "ClinicalImpression.description"}
         << FieldMapping{drugs, "Generic Name", Source::MedicineLines, "GENERIC", "MedicationRequest.medicationCodeableConcept.text"}
         << FieldMapping{drugs, "Generic Name", Source::MedicineLines, "GENERIC", "Claim.item.productOrService.text"}
         << FieldMapping{drugs, "Quantity/Dosage/Route", Source::MedicineLines, "MEDICINE", dosage + "text"}
         << FieldMapping{drugs, "Quantity", Source::MedicineRecord, "QTY", "Claim.item.quantity.value", Writing::Decimal}
         << FieldMapping{drugs, "Dosage", Source::MedicineRecord, "DOSAGE", dosage + "doseAndRate[0].doseQuantity", Writing::Quantity}
         << FieldMapping{drugs, "Route", Source::MedicineRecord, "ROUTE", dosage + "route.text"}
         << FieldMapping{drugs, "Frequency", Source::MedicineRecord, "FREQ", dosage + "timing.code.text"}
         << FieldMapping{drugs, "Total Cost", Source::MedicineRecord, "TOTAL", "Claim.item.net", Writing::Money}
         << FieldMapping{drugs, "Notice", Source::Notice, "NOTICE", "Observation.valueString", Writing::Text, Link::SupportingInfo};
}

void addOutcomeAndCertification(QList<FieldMapping> &rows)
{
    const QString outcome = QStringLiteral("Outcome of Treatment");
    // Each word serves as both the caption and the column name, and with `ticked` empty also as
    // the written text: a ticked EXPIRED writes "EXPIRED". The five boxes share one element that
    // holds a single text, so the mapping counts on one box being ticked.
    for (const QString caption : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
        rows << FieldMapping{outcome,      caption, Source::Admission, caption, "Encounter.hospitalization.dischargeDisposition.text",
                             Writing::Tick};
    }
    const QString certification = QStringLiteral("Certification of Health Care Professional");
    // The signing date is the discharge date: the same column also gives Encounter.period.end, so
    // the two agree.
    rows << FieldMapping{certification, "Attending Health Care Professional", Source::ListRow, "ATNDGPHYSNAME", "Practitioner.name[0].text"}
         << FieldMapping{certification,    "Date Signed", Source::Admission, "DATETIMEDISCHARGED", "Provenance.signature[0].when",
                         Writing::DateTime};
}

}  // namespace

const QList<FieldMapping> &cf4Mapping()
{
    // Filled on the first call and shared by every later one, so the returned reference stays
    // valid until the program ends. Changes to the cf4 tables after that first call would not show
    // up here.
    static const QList<FieldMapping> rows = [] {
        QList<FieldMapping> all;
        addHospital(all);
        addPatient(all);
        addReasonForAdmission(all);
        addReferral(all);
        addVitalSigns(all);
        addPhysicalExamination(all);
        addCourseAndMedicines(all);
        addOutcomeAndCertification(all);
        return all;
    }();
    return rows;
}

// Notice is left out although it is read from a table, as it stands for one text. A new source
// with one row per entry has to be named here as well as in the enum.
bool isListSource(Source source)
{
    return source == Source::Orders || source == Source::MedicineLines || source == Source::MedicineRecord;
}

}  // namespace tav::fhir
