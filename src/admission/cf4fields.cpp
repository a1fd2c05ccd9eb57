#include "admission/cf4fields.h"

#include <algorithm>

namespace tav::cf4 {

namespace {

QList<QList<const ExamEntry *>> rowsOfGrid(const QList<const ExamEntry *> &boxes)
{
    QList<QList<const ExamEntry *>> rows;
    for (const ExamEntry *box : boxes) {
        const int row = box->printed.row;
        if (rows.size() <= row)
            rows.resize(row + 1);
        rows[row] << box;
    }
    for (QList<const ExamEntry *> &row : rows)
        std::ranges::sort(row, {}, [](const ExamEntry *box) { return box->printed.column; });
    return rows;
}

template <typename Item>
QList<const Item *> readingDownColumns(QList<const Item *> boxes)
{
    std::ranges::sort(boxes, {}, [](const Item *box) { return std::pair{box->printed.column, box->printed.row}; });
    return boxes;
}

QList<const CheckItem *> allOf(const QList<CheckItem> &items)
{
    QList<const CheckItem *> boxes;
    for (const CheckItem &item : items)
        boxes << &item;
    return boxes;
}

QList<const ExamEntry *> boxesOf(const ExamSystem &system)
{
    QList<const ExamEntry *> boxes;
    for (const ExamEntry &entry : system.entries) {
        if (entry.hasBox())
            boxes << &entry;
    }
    return boxes;
}

}  // namespace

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
    return items;
}

// The printed forms place the signs in four columns of nine: "Pain" ends the third, "Others" the
// fourth.
const QList<CheckItem> &signsAndSymptoms()
{
    static const QList<CheckItem> items = {
        {"Altered Mental Sensorium", "ALTEREDMENTALSENSORIUM", {0, 0, "Altered mental sensorium", "Altered mental sensorium", {}}},
        {"Abdominal cramp/pain", "ABDOMINALCRAMP", {0, 1, "Abdominal cramp/pain", "Abdominal cramp/pain", {}}},
        {"Anorexia", "ANOREXIA", {0, 2, "Anorexia", "Ancrexia", {}}},
        {"Bleeding gums", "BLEEDINGGUMS", {0, 3, "Bleeding gums", "Bleeding gums", {}}},
        {"Body weakness", "BODYWEAKNESS", {0, 4, "Body weakness", "Body weakness", {}}},
        {"Blurring of vision", "BLURREDVISION", {0, 5, "Blurring of vision", "Blurring of vision", {}}},
        {"Chest pain/discomfort", "CHESTPAIN", {0, 6, "Chest pain/discomfort", "Chest pain/discomfort", {}}},
        {"Constipation", "CONSTIPATION", {0, 7, "Constipation", "Constipation", {}}},
        {"Cough", "COUGH", {0, 8, "Cough", "Cough", {}}},
        {"Diarrhea", "DIARRHEA", {1, 0, "Diarrhea", "Diarrhea", {}}},
        {"Dizziness", "DIZZINESS", {1, 1, "Dizziness", "Dizziness", {}}},
        {"Dysphagia", "DYSPHAGIA", {1, 2, "Dysphagia", "Dysphagia", {}}},
        {"Dyspnea", "DYSPNEA", {1, 3, "Dyspnea", "Dyspnea", {}}},
        {"Dysuria", "DYSURIA", {1, 4, "Dysuria", "Dysuria", {}}},
        {"Epistaxis", "EPISTAXIS", {1, 5, "Epistaxis", "Epistaxis", {}}},
        {"Fever", "FEVER", {1, 6, "Fever", "Fever", {}}},
        {"Frequency of urination", "FREQOFURINATION", {1, 7, "Frequency of urination", "Frequency of urination", {}}},
        {"Headache", "HEADACHE", {1, 8, "Headache", "Headache", {}}},
        {"Hematuria", "HEMATURIA", {2, 1, "Hematuria", "Hemaburia", {}}},
        {"Hematemesis", "HEMATEMESIS", {2, 0, "Hematemesis", "Hemabemasis", {}}},
        {"Hemoptysis", "HEMOPTYSIS", {2, 2, "Hemoptysis", "Hemoptysis", {}}},
        {"Irritability", "IRRITABILITY", {2, 3, "Irritability", "Irritability", {}}},
        {"Jaundice", "JAUNDICE", {2, 4, "Jaundice", "Jaudince", {}}},
        {"Lower extremity edema", "LOWEREXTREMITYEDEMA", {2, 5, "Lower extremity edema", "Lower exremity edema", {}}},
        {"Myalgia", "MYALGIA", {2, 6, "Myalgia", "Myalgia", {}}},
        {"Orthopnea", "ORTHOPNEA", {2, 7, "Orthopnea", "Orthopness", {}}},
        {"Palpitations", "PALPITATIONS", {3, 0, "Palpitations", "Palpitations", {}}},
        {"Seizures", "SEIZURES", {3, 1, "Seizures", "Setzures", {}}},
        {"Skin rashes", "SKINRASHES", {3, 2, "Skin rashes", "Skin rashes", {}}},
        {"Stool, bloody/black tarry/mucoid",
         "STOOLBLOODY",
         {3, 3, "Stool, bloody/black tarry/mucoid", "Stool, bloody/black tarry/mucold", {}}},
        {"Sweating", "SWEATS", {3, 4, "Sweating", "Sweating", {}}},
        {"Urgency", "URGENCYOFURINATION", {3, 5, "Urgency", "Urgency", {}}},
        {"Vomiting", "VOMITING", {3, 6, "Vomiting", "Vomiting", {}}},
        {"Weight loss", "WEIGHTLOSS", {3, 7, "Weight loss", "Weight loss", {}}},
        {"Pain", "PAIN", {2, 8, "Pain, site:", "Pain, _____________site", {}}, {"PAIN_SITE", "Pain, site", "Pain, site"}},
        {"Others",
         "PERTINENT_OTHERS",
         {3, 8, "Others:", "Other_____________________", {}},
         {"PERTINENT_OTHERS_STATE", "Signs and Symptoms, Others", "Review of Systems, Other"}},
    };
    return items;
}

const QList<CheckItem> &obstetricFields()
{
    static const QList<CheckItem> items = {
        {"GRAVIDITY", "GRAVIDITY", {0, 0, "G", {}, {}}}, {"PARITY", "PARITY", {1, 0, "P", {}, {}}},
        {"FULL TERM", "FULLTERM", {2, 0, "T", {}, {}}},  {"PREMATURE", "PREMATURE", {3, 0, "P", {}, {}}},
        {"ABORTION", "ABORTION", {4, 0, "A", {}, {}}},   {"LIVING", "LIVING", {5, 0, "L", {}, {}}},
    };
    return items;
}

const QList<VitalSign> &vitalSigns()
{
    static const QList<VitalSign> items = {
        {"BP:", "SYSTOLIC", {}, "VITALBP"}, {"/", "DIALOTIC", {}, "VITALBP"},        {"HR:", "VITALHR", {}, "VITALHR"},
        {"RR:", "VITALRR", {}, "VITALRR"},  {"Temp:", "VITALTEMP", {}, "VITALTEMP"}, {"HEIGHT:", "HEIGHT", "CM"},
        {"WEIGHT:", "WEIGHT", "KG"},
    };
    return items;
}

QList<VitalSign> printedVitalSigns()
{
    QList<VitalSign> printed;
    for (const VitalSign &sign : vitalSigns()) {
        const bool shown =
            std::ranges::any_of(printed, [&sign](const VitalSign &other) { return other.printRowColumn == sign.printRowColumn; });
        if (!sign.printRowColumn.isEmpty() && !shown)
            printed << sign;
    }
    return printed;
}

const QList<ExamSystem> &examSystems()
{
    static const QList<ExamSystem> systems = {
        {0,
         3,
         "ABDOMEN",
         {{"ABDEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "Abdomen: Essentially Normal"}},
          {"ABDHYPERACTIVE",
           "Hyperactive bowel sounds",
           {3, 0, "Hyperactive bowel sounds", "Hyperactive bowel sounds", "Abdomen: Hyperactive bowel sounds"}},
          {"ABDLYMPANITIC",
           "Tympanitic/dull abdomen",
           {1, 1, "Tympanitic/dull abdomen", "Tympanitic/dull abdomen", "Abdomen: Tympanitic/dull abdomen"}},
          {"ABDMASS", "Palpable mass(es)", {0, 1, "Palpable mass(es)", "Palpable mass(es)", "Abdomen: Palpable mass(es)"}},
          {"ABDOMINALBLOATING", {}},
          {"ABDOMINALDISTENTION", {}},
          {"ABDOMINALPAIN", {}},
          {"ABDOTHERS", {}},
          {"ABDRIGIDITY", "Abdominal rigidity", {1, 0, "Abdominal rigidity", "Abdominal rigidity", "Abdomen: Abdominal rigidity"}},
          {"ABDTENDER", "Abdominal tenderness", {2, 0, "Abdomen tenderness", "Abdomen tenderness", "Abdomen: Abdominal Terderness"}},
          {"ABDUTERINE", "Uterine contraction", {2, 1, "Uterine contraction", "Uterine contraction", "Uterine contraction"}}},
         "ABDOTHERS",
         {"ABDOMEN:", "ABDOMEN:", "Abdomen, Others", "Abdomen, Others", "Abdomen: ", "ABDOMINAL: ", "ABDOMEN"}},
        {1,
         2,
         "CHEST/LUNGS",
         {{"CHESTEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "Chest/Lungs: Essentially Normal"}},
          {"CHESOTHERS", {}},
          {"CHESTASYM",
           "Asymmetrical chest expansion",
           {1, 0, "Assymetrical chest expansion", "Asymmetrical chest expansion", "Chest/Lungs: Assymetric chest expansion"}},
          {"CHESTDECREASEDBS",
           "Decreased breath sounds",
           {2, 0, "Decreased breath sounds", "Decreased breath sounds", "Chest/Lungs: Decreased breath sounds"}},
          {"CHESTINTER",
           "Intercostal rib retraction",
           {2, 1, "Intercostal rib/clavicular retraction", "Intercostal rib/clavicular retraction",
            "Chest/Lungs: Intercostal rib retraction"}},
          {"CHESTLUMPS",
           "Lumps over breast(s)",
           {0, 1, "Lump/s over breast(s)", "Lump/s over breast(s)", "Chest/Lungs: Lumps or breast(s)"}},
          {"CHESTRALES",
           "Rales/crackles/rhonchi",
           {1, 1, "Rales/crackles/rhonchi", "Rales/crackles/rhonchi", "Chest/Lungs: Rales/crackles/rhonchi"}},
          {"CHESTWHEEZING", "Wheezes", {3, 0, "Wheezes", "Wheezes", "Chest/Lungs: Wheezes"}}},
         "CHESOTHERS",
         {"CHEST/LUNGS:", "CHEST/LUNGS:", "Chest/Lungs, Others", "Chest/Lungs, Others", "Chest/Lungs: ", "CHEST/LUNGS: ", "CHEST"}},
        {2,
         2,
         "CVS",
         {{"CVSEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "Cvs: Essentially Normal"}},
          {"CVSBRAD", {}},
          {"CVSDISPLACED", "Displaced apex beat", {1, 0, "Displaced apex beat", "Displaced apex beat", "Cvs: Displace apex beat"}},
          {"CVSHEAVES", "Heaves and/or thrills", {2, 0, "Heaves and/or chills", "Heaves and/or thrills", "Cvs: Heaves and/or thrills"}},
          {"CVSIRREG", "Irregular rhythm", {0, 1, "Irregular rhythm", "Irregular rhythm", "Cvs: Irregular Rythm"}},
          {"CVSMUFFLED", "Muffled heart sounds", {1, 1, "Muffled heart sounds", "Muffled heart sounds", "Cvs: Muffled heart sounds"}},
          {"CVSMURMUR", "Murmur", {2, 1, "Murmur", "Murmur", "Cvs: Murmur"}},
          {"CVSOTHERS", {}},
          {"CVSPERI", "Pericardial bulge", {3, 0, "Pericardial bulge", "Pericardial bulge", "Cvs: Pericardial bulge"}},
          {"CVSTACHY", {}},
          {"CVSTHRILLS", {}}},
         "CVSOTHERS",
         {"CVS:", "CVS:", "CVS, Others", "CVS, Others", "Cvs: ", "CVS: ", "CVS"}},
        {3,
         2,
         "GENERAL SURVEY",
         {{"GENAWAKE", "Awake and alert", {0, 0, "Awake and alert", "Awake and alert", "General Survey: Awake and Alert"}},
          {"GENALTEREDSENSORIUM",
           "Altered sensorium",
           {1, 0, "Altered sensorium:", "Altered sensorium:", "General Survey: Altered Sensoriom"}},
          {"GENALTEREDSENSORIUMTXT", {}}},
         "GENALTEREDSENSORIUMTXT",
         {"General Survey:", "GENERAL SURVEY:", "Altered Sensorium", "General Survey, Altered sensorium",
          "General Survey: ", "GENERAL SURVEY: ", "GENSURVEY"}},
        {4,
         3,
         "GU (IE)",
         {{"GUEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "GU(IE): Essentially Normal"}},
          {"GUBLOOD",
           "Blood stained in examining finger",
           {1, 0, "Blood stained in exam finger", "Blood stained in exam finger", "GU(IE):Blood stained in examining finger"}},
          {"GUCERVICAL", "Cervical dilatation", {2, 0, "Cervical dilatation", "Cervical dilatation", "GU(IE): Cervical dilatation"}},
          {"GUDISCHARGE",
           "Presence of abnormal discharge",
           {3, 0, "Presence of abdominal discharge", "Presence of abnormal discharge", "GU(IE): Presence of abnormal discharged"}},
          {"GUOTHERS", {}}},
         "GUOTHERS",
         {"GU (IE)", "GU (IE):", "GU (IE), Others", "GU (IE), Others", "GU(IE): ", "GU (IE): ", "GENITOURINARY"}},
        {5,
         2,
         "HEENT",
         {{"HEENTEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "Heen: Essentially Normal"}},
          {"HEENABNORMALPR",
           "Abnormal pupillary reaction",
           {1, 0, "Abnormal pupillary reaction", "Abnormal pupillary reaction", "Heen: Abnormal puppilary reaction"}},
          {"HEENCERVICALLYMP",
           "Cervical lympadenopathy",
           {2, 0, "Cervical lymphadenopathy", "Cervical lymphadenopathy", "Heen: Cervical lympadenopathy"}},
          {"HEENCOUGHDRY", {}},
          {"HEENDRYMUCUS", "Dry mucus membrane", {3, 0, "Dry mucous membrane", "Dry mucous membrane", "Heen: Dry mucus membrane"}},
          {"HEENOTH", {}},
          {"HEENSUNKENFON", "Sunken fontanelle", {3, 1, "Sunken fontanelle", "Sunken fontanelle", "Heen: Sunken fontalle"}},
          {"HEENTICTERIC", "Icteric sclerae", {0, 1, "Icteric sclerae", "Icteric sclerae", "Heen: Icteric Sclerae"}},
          {"HEENTPALE", "Pale conjunctivae", {1, 1, "Pale conjunctivae", "Pale conjuctivae", "Heen: Pale Conjuctivae"}},
          {"HEENTSUNKENEB", "Sunken eyeballs", {2, 1, "Sunken eyeballs", "Sunken eyeballs", "Heen: Sunken eyeballs"}}},
         "HEENOTH",
         {"HEENT:", "HEENT:", "HEENT, Others", "HEENT, Others", "Heen: ", "HEENT: ", "HEENT"}},
        {6,
         3,
         "NEURO-EXAM",
         {{"NEUROEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "Neuro-Exam: Essentially Normal"}},
          {"NEUROGAIT", "Abnormal gait", {1, 0, "Abnormal gait", "Abnormal gait", "Neuro-Exam: Abnormal gait rigidity"}},
          {"NEUROOTHERS", {}},
          {"NEUROPOORCOORDINATION", "Poor coordination", {3, 1, "Poor coordination", "Poor coordination", "Neuro-Exam: Poor coordination"}},
          {"NEUROPOORMEMORY",
           "Poor altered memory",
           {1, 1, "Poor/altered memory", "Poor/altered memory", "Neuro-Exam: Poor altered memory"}},
          {"NEUROPOORMUSCLE",
           "Poor muscle tone/strength",
           {2, 1, "Poor muscle tone/strength", "Poor muscle tone/strength", "Neuro-Exam: Poor muscle tone/strength"}},
          {"NEUROPOSITION",
           "Abnormal position sense",
           {2, 0, "Abnormal position sense", "Abnormal position sense", "Neuro-Exam: Abnormal position sense"}},
          {"NEUROREFLEXES", "Abnormal reflex(es)", {0, 1, "Abnormal reflex(es)", "Abnormal reflex(es)", "Neuro-Exam: Abnormal reflex(es)"}},
          {"NEUROSENSATION",
           "Abnormal/decreased sensation",
           {3, 0, "Abnormal/decreased sensation", "Abnormal/decreased sensation", "Neuro-Exam: Abnormal/decreased sensation"}}},
         "NEUROOTHERS",
         {"NEURO-EXAM", "NEURO-EXAM:", "Neuro-Exam, Others", "Neuro-Exam, Others", "Neuro-Exam: ", "NEURO-EXAM: ", "NEURO"}},
        {7,
         3,
         "SKIN/EXTREMITIES",
         {{"SKINEN", "Essentially normal", {0, 0, "Essentially normal", "Essentialy Normal", "Skin: Essentially Normal"}},
          {"SKINCLUBBING", "Clubbing", {1, 0, "Clubbing", "Clubbing", "Skin: Clubbing"}},
          {"SKINCOLD", "Cold clammy", {2, 0, "Cold clammy skin", "Cold clammy skin", "Skin: Cold clammy"}},
          {"SKINCYANOSIS",
           "Cyanosis/mottled skin",
           {3, 0, "Cyanosis/mottled skin", "Cyanosis/mottled skin", "Skin: Cyanosis/mottled skin"}},
          {"SKINEDEMA", "Edema/swelling", {0, 1, "Edema/swelling", "Edema/swelling", "Skin: Edima/swelling"}},
          {"SKINMUSCLES", "Decreased mobility", {1, 1, "Decreased mobility", "Decreased mobility", "Skin: Decreased mobility"}},
          {"SKINOTHERS", {}},
          {"SKINPALE", "Pale nailbeds", {2, 1, "Pail nailbeds", "Pale nailbeds", "Skin: Pale nailbeds"}},
          {"SKINPETECHIAE", "Rashes/Petechiae", {0, 2, "Rashes/petechiae", "Rashes/petechiae", "Skin: Rashes/Petechiae"}},
          {"SKINPOOR", "Poor skin turgor", {3, 1, "Poor skin turgor", "Poor skin turgor", "Skin: Poor skin turgor"}},
          {"SKINSWELLING", {}},
          {"SKINWEAK", "Weak pulses", {1, 2, "Weak pulses", "Weak pulses", "Skin: Weak pulses"}}},
         "SKINOTHERS",
         {"SKIN/EXTREMITIES:", "SKIN/EXTREMITIES:", "Skin/Extremities, Others", "Skin/Extremities, Others", "Skin: ", "SKIN: ", "SKIN"}},
    };
    return systems;
}

QList<int> systemsOfTab(int tab)
{
    return tab == 2 ? QList<int>{3, 5, 1, 2} : QList<int>{0, 4, 7, 6};
}

QList<int> systemsInFormOrder()
{
    return systemsOfTab(2) + systemsOfTab(3);
}

QList<QList<const ExamEntry *>> printedRows(const ExamSystem &system)
{
    return rowsOfGrid(boxesOf(system));
}

QList<const CheckItem *> inFormOrder(const QList<CheckItem> &items)
{
    return readingDownColumns(allOf(items));
}

QList<const ExamEntry *> inFormOrder(const ExamSystem &system)
{
    return readingDownColumns(boxesOf(system));
}

const QList<FindingsSection> &findingsTable()
{
    static const QList<FindingsSection> table = [] {
        QList<FindingsSection> sections;
        for (const ExamSystem &system : examSystems()) {
            FindingsSection section{system.captions.findingsHeading, system.captions.obColumn, {}};
            for (const ExamEntry &entry : system.entries) {
                if (entry.hasBox())
                    section.findings << CheckItem{entry.caption, entry.column};
            }
            sections << section;
        }
        return sections;
    }();
    return table;
}

}  // namespace tav::cf4
