/*
 * Supplies the fixed tables that tie the CF4's entry controls to the columns of its row, and the
 * order in which the examination systems of a tab are handled. Each table is a function-local
 * static, built on the first call and handed out by const reference, so all callers share one
 * copy. The rules in cf4rules.cpp walk these lists to decide which controls are open, marked or
 * emptied, so an entry added here comes under those rules without a change there. The column
 * strings are the keys a row is read by, so an odd spelling has to stay as it is.
 */
#include "editor/cf4fields.h"

namespace tav::cf4 {

// composedPastHistory walks this list from the top and joins the third text of each ticked item,
// so moving an entry changes the wording of newly composed histories. The third text is kept apart
// from the caption because it is not always the caption in capitals: "Diabetes Mellitus" is
// written as "DIABETES" and "Nose/Throat Problems" as "NOSE/THROAT PROB.".
const QList<PastHistoryItem> &pastHistory()
{
    static const QList<PastHistoryItem> items = {
        {"Asthma", "PMH_ASTHMA", "ASTHMA"},
        {"Cancer/Tumors", "PMH_CANCERTUMOR", "CANCER/TUMORS"},
        {"Chronic Cough", "PMH_CHRONICCOUGH", "CHRONIC COUGH"},
        {"Diabetes Mellitus", "PMH_DIABETES", "DIABETES"},
        {"Endocrine Disorders", "PMH_ENDOCRINE", "ENDOCRINE DISORDERS"},
        {"Eye Problems", "PMH_EYEPROBLEMS", "EYE PROBLEMS"},
        {"Fainting Spells", "PMH_FAINTINGSPELLS", "FAINTING SPELLS"},
        {"Frequent Headaches", "PMH_FREQHEADACHES", "FREQUENT HEADACHES"},
        {"Heart Problems", "PMH_HEARTPROBLEMS", "HEART PROBLEMS"},
        {"Hernia", "PMH_HERNIA", "HERNIA"},
        {"High Cholesterol", "PMH_HIGHCHOLES", "HIGH CHOLESTEROL"},
        {"High Blood Pressure", "PMH_HIGHBLOOD", "HIGH BLOOD PRESSURE"},
        {"Joint Pains", "PMH_JOINTPAINS", "JOINT PAINS"},
        {"Kidney Problems", "PMH_KIDNEYPROBLEMS", "KIDNEY PROBLEMS"},
        {"Malaria", "PMH_MALARIA", "MALARIA"},
        {"Mental Disorders", "PMH_MENTALDISORDER", "MENTAL DISORDERS"},
        {"Nose/Throat Problems", "PMH_NOSETHROAT", "NOSE/THROAT PROB."},
        {"Operations (Prev.)", "PMH_OPERATIONS", "OPERATIONS (PREV.)"},
        {"Other Lund Diseases", "PMH_OTHERLUND", "OTHER LUND DISEASES"},
        {"Stomach Pains", "PMH_STOMACHPAINS", "STOMACH PAINS"},
        {"Rheumatic Fever", "PMH_RHEUMATIC", "RHEUMATIC FEVER"},
        {"Sexually Trans. D.", "PMH_SEXUALLYTRANS", "SEXUALLY TRANS. D."},
        {"Tuberculosis", "PMH_TUBERCULOSIS", "TUBERCULOSIS"},
        {"Typhoid Fever", "PMH_TYPHOIDFEVER", "TYPHOID FEVER"},
    };
    // The reference stays valid until the program ends, so a caller may iterate over it or hold it
    // without copying the list.
    return items;
}

// UIROSExecute opens or closes every box listed here. Columns cannot be worked out from captions
// ("Sweating" is SWEATS, "Urgency" is URGENCYOFURINATION), so both are spelled out. PAIN and
// PERTINENT_OTHERS also govern a text field each, PAIN_SITE and PERTINENT_OTHERS_STATE; those
// pairs are set in UIROSExecute, not here.
const QList<CheckItem> &signsAndSymptoms()
{
    static const QList<CheckItem> items = {
        {"Altered Mental Sensorium", "ALTEREDMENTALSENSORIUM"},
        {"Abdominal cramp/pain", "ABDOMINALCRAMP"},
        {"Anorexia", "ANOREXIA"},
        {"Bleeding gums", "BLEEDINGGUMS"},
        {"Body weakness", "BODYWEAKNESS"},
        {"Blurring of vision", "BLURREDVISION"},
        {"Chest pain/discomfort", "CHESTPAIN"},
        {"Constipation", "CONSTIPATION"},
        {"Cough", "COUGH"},
        {"Diarrhea", "DIARRHEA"},
        {"Dizziness", "DIZZINESS"},
        {"Dysphagia", "DYSPHAGIA"},
        {"Dyspnea", "DYSPNEA"},
        {"Dysuria", "DYSURIA"},
        {"Epistaxis", "EPISTAXIS"},
        {"Fever", "FEVER"},
        {"Frequency of urination", "FREQOFURINATION"},
        {"Headache", "HEADACHE"},
        {"Hematuria", "HEMATURIA"},
        {"Hematemesis", "HEMATEMESIS"},
        {"Hemoptysis", "HEMOPTYSIS"},
        {"Irritability", "IRRITABILITY"},
        {"Jaundice", "JAUNDICE"},
        {"Lower extremity edema", "LOWEREXTREMITYEDEMA"},
        {"Myalgia", "MYALGIA"},
        {"Orthopnea", "ORTHOPNEA"},
        {"Palpitations", "PALPITATIONS"},
        {"Seizures", "SEIZURES"},
        {"Skin rashes", "SKINRASHES"},
        {"Stool, bloody/black tarry/mucoid", "STOOLBLOODY"},
        {"Sweating", "SWEATS"},
        {"Urgency", "URGENCYOFURINATION"},
        {"Vomiting", "VOMITING"},
        {"Weight loss", "WEIGHTLOSS"},
        {"Pain", "PAIN"},
        {"Others", "PERTINENT_OTHERS"},
    };
    return items;
}

// The LMP date is left out because it is not a text field; obstetricColumns in the rules adds it,
// so the "not applicable" box acts on seven columns. The companion documents copy the same six
// columns by position from a list of their own.
const QList<CheckItem> &obstetricFields()
{
    static const QList<CheckItem> items = {
        {"GRAVIDITY", "GRAVIDITY"}, {"PARITY", "PARITY"},     {"FULL TERM", "FULLTERM"},
        {"PREMATURE", "PREMATURE"}, {"ABORTION", "ABORTION"}, {"LIVING", "LIVING"},
    };
    return items;
}

// Blood pressure takes two entries, and the "/" caption of the second stands between them on the
// page. DIALOTIC is the column's spelling here and in the companion documents' blood pressure
// text, so both have to change together. An empty unit means none is shown.
const QList<VitalSign> &vitalSigns()
{
    static const QList<VitalSign> items = {
        {"BP:", "SYSTOLIC", {}},    {"/", "DIALOTIC", {}},       {"HR:", "VITALHR", {}},      {"RR:", "VITALRR", {}},
        {"Temp:", "VITALTEMP", {}}, {"HEIGHT:", "HEIGHT", "CM"}, {"WEIGHT:", "WEIGHT", "KG"},
    };
    return items;
}

// The rules fetch a system with at(number), so an entry's place in this list must equal its
// number; a new system goes at the end. Inside a system, the first entry must be the normal box,
// since the rules treat position 0 as the one that excludes the others. The Others column appears
// twice: among the entries without a caption, so it gets no box, and as the last member, through
// which its text is opened or emptied.
const QList<ExamSystem> &examSystems()
{
    // The longest system, number 7, has 12 entries at positions 0 to 11, which a click on the
    // normal box covers with its last position of 12. A system with findings beyond position 12
    // would have the rest left out of that click.
    static const QList<ExamSystem> systems = {
        {0,
         3,
         "ABDOMEN",
         {{"ABDEN", "Essentially normal"},
          {"ABDHYPERACTIVE", "Hyperactive bowel sounds"},
          {"ABDLYMPANITIC", "Tympanitic/dull abdomen"},
          {"ABDMASS", "Palpable mass(es)"},
          {"ABDOMINALBLOATING", {}},
          {"ABDOMINALDISTENTION", {}},
          {"ABDOMINALPAIN", {}},
          {"ABDOTHERS", {}},
          {"ABDRIGIDITY", "Abdominal rigidity"},
          {"ABDTENDER", "Abdominal tenderness"},
          {"ABDUTERINE", "Uterine contraction"}},
         "ABDOTHERS"},
        {1,
         2,
         "CHEST/LUNGS",
         {{"CHESTEN", "Essentially normal"},
          {"CHESOTHERS", {}},
          {"CHESTASYM", "Asymmetrical chest expansion"},
          {"CHESTDECREASEDBS", "Decreased breath sounds"},
          {"CHESTINTER", "Intercostal rib retraction"},
          {"CHESTLUMPS", "Lumps over breast(s)"},
          {"CHESTRALES", "Rales/crackles/rhonchi"},
          {"CHESTWHEEZING", "Wheezes"}},
         "CHESOTHERS"},
        {2,
         2,
         "CVS",
         {{"CVSEN", "Essentially normal"},
          {"CVSBRAD", {}},
          {"CVSDISPLACED", "Displaced apex beat"},
          {"CVSHEAVES", "Heaves and/or thrills"},
          {"CVSIRREG", "Irregular rhythm"},
          {"CVSMUFFLED", "Muffled heart sounds"},
          {"CVSMURMUR", "Murmur"},
          {"CVSOTHERS", {}},
          {"CVSPERI", "Pericardial bulge"},
          {"CVSTACHY", {}},
          {"CVSTHRILLS", {}}},
         "CVSOTHERS"},
        {3,
         2,
         "GENERAL SURVEY",
         {{"GENAWAKE", "Awake and alert"}, {"GENALTEREDSENSORIUM", "Altered sensorium"}, {"GENALTEREDSENSORIUMTXT", {}}},
         "GENALTEREDSENSORIUMTXT"},
        {4,
         3,
         "GU (IE)",
         {{"GUEN", "Essentially normal"},
          {"GUBLOOD", "Blood stained in examining finger"},
          {"GUCERVICAL", "Cervical dilatation"},
          {"GUDISCHARGE", "Presence of abnormal discharge"},
          {"GUOTHERS", {}}},
         "GUOTHERS"},
        {5,
         2,
         "HEENT",
         {{"HEENTEN", "Essentially normal"},
          {"HEENABNORMALPR", "Abnormal pupillary reaction"},
          {"HEENCERVICALLYMP", "Cervical lympadenopathy"},
          {"HEENCOUGHDRY", {}},
          {"HEENDRYMUCUS", "Dry mucus membrane"},
          {"HEENOTH", {}},
          {"HEENSUNKENFON", "Sunken fontanelle"},
          {"HEENTICTERIC", "Icteric sclerae"},
          {"HEENTPALE", "Pale conjunctivae"},
          {"HEENTSUNKENEB", "Sunken eyeballs"}},
         "HEENOTH"},
        {6,
         3,
         "NEURO-EXAM",
         {{"NEUROEN", "Essentially normal"},
          {"NEUROGAIT", "Abnormal gait"},
          {"NEUROOTHERS", {}},
          {"NEUROPOORCOORDINATION", "Poor coordination"},
          {"NEUROPOORMEMORY", "Poor altered memory"},
          {"NEUROPOORMUSCLE", "Poor muscle tone/strength"},
          {"NEUROPOSITION", "Abnormal position sense"},
          {"NEUROREFLEXES", "Abnormal reflex(es)"},
          {"NEUROSENSATION", "Abnormal/decreased sensation"}},
         "NEUROOTHERS"},
        {7,
         3,
         "SKIN/EXTREMITIES",
         {{"SKINEN", "Essentially normal"},
          {"SKINCLUBBING", "Clubbing"},
          {"SKINCOLD", "Cold clammy"},
          {"SKINCYANOSIS", "Cyanosis/mottled skin"},
          {"SKINEDEMA", "Edema/swelling"},
          {"SKINMUSCLES", "Decreased mobility"},
          {"SKINOTHERS", {}},
          {"SKINPALE", "Pale nailbeds"},
          {"SKINPETECHIAE", "Rashes/Petechiae"},
          {"SKINPOOR", "Poor skin turgor"},
          {"SKINSWELLING", {}},
          {"SKINWEAK", "Weak pulses"}},
         "SKINOTHERS"},
    };
    return systems;
}

// Any tab other than 2 gets the list of tab 3, so callers must pass one of these two. The numbers
// have to agree with the tab member of each system in examSystems: a system moved to the other tab
// needs both places changed.
QList<int> systemsOfTab(int tab)
{
    return tab == 2 ? QList<int>{3, 5, 1, 2} : QList<int>{0, 4, 7, 6};
}

}  // namespace tav::cf4
