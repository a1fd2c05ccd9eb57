#pragma once

#include <QList>
#include <QString>

namespace tav::fhir {

// The electronic CF4: where each field of the printed CF4 goes in the FHIR R4 claim bundle.

// Where the printed CF4's preparation leaves a value.
enum class Source {
    Hospital,        // brw_HCI, the hospital profile
    Admission,       // brw_Patient, the admission with its case codes and disposition
    ListRow,         // brw_IpdList, the patient list's row of the admission
    Summary,         // qry_RFA, the CF4 row
    Marks,           // tb_RFA, the CF4's print row: "P" for each ticked box, its copied texts
    Orders,          // tb_DocOrders, one row per validated doctor's order
    MedicineLines,   // tb_Meds, one row per medicine line as printed
    MedicineRecord,  // tb_Drugs, the same lines with their parts (quantity, route, …)
    Notice,          // tb_medicine, the drugs section's notice
};

// How a value is written into its element. A blank value writes nothing.
enum class Writing {
    Text,           // the trimmed text
    WholeNumber,    // an integer; a text that is not a whole number stays text
    Decimal,        // a number
    Money,          // {value, currency PHP}
    DateTime,       // ISO 8601 with the hospital's UTC offset, seconds included
    Date,           // yyyy-mm-dd, from a date or the ward's mm/dd/yyyy text
    Tick,           // a ticked box writes `ticked` (the field's caption when empty); unticked writes nothing
    YesNo,          // a ticked box writes true, unticked false
    Flag,           // a ticked box writes true, unticked nothing
    Identifier,     // {type: {text: the field}, value}
    Quantity,       // "500 MG": {value 500, unit "MG"}; a text without a leading number writes nothing
    BloodPressure,  // the composed "systolic/diastolic" text; "/" alone is blank
};

// What refers to a resource of its own (an Observation, a Condition, an Organization); fields of
// the bundle's single resources (Patient, Encounter, …) have none.
enum class Link {
    None,
    SupportingInfo,      // the claim's supporting information
    ChiefComplaint,      // the encounter's reason
    AdmittingDiagnosis,  // the claim's diagnoses, type "admitting"
    DischargeDiagnosis,  // the claim's diagnoses, type "discharge", with the admission's ICD-10 codes
    CaseRate,            // an item of the claim
    ReferralReason,      // the referral's reason
    ReferringHci,        // the referral's requester
};

struct FieldMapping {
    QString section;  // the form's section; the code text of an Observation or Condition of its own
    QString field;    // the form's caption
    Source source;
    QString column;
    // The element, starting with its resource: "Patient.name[0].family". A path starting with
    // Observation, Condition or Organization and a Link other than None makes a resource of its
    // own; for the list sources, one per row: ClinicalImpression, MedicationRequest, Claim.item.
    QString path;
    Writing writing = Writing::Text;
    Link link = Link::None;
    QString ticked = {};  // what a ticked box writes, for Tick
};

// Every field of the printed CF4, in the form's order. The lists of captions (signs and
// symptoms, examination systems, vital signs, OB/GYN history) come from the pages' own tables.
const QList<FieldMapping> &cf4Mapping();

// The sources with one row per entry: each row makes its own resources.
bool isListSource(Source source);

}  // namespace tav::fhir
