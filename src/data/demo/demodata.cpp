/*
 * Supplies the fixed material for a demonstration ward: illness scenarios with their notes,
 * hospitals, names, places, staff and word lists, plus a case number formatter and a reader for
 * bar-separated resource files. Each list is a function-local static, built on the first call and
 * handed out by const reference, so callers share one copy that lasts until the program ends.
 * caseNotes() is tied to scenarios() by the first ICD code of a scenario; combining the other
 * lists sensibly is left to the caller. Nothing here picks at random.
 */
#include "data/demo/demodata.h"

#include "data/schema.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace tav::demo {

using Group = Scenario::Group;

// Holds 23 illnesses: twelve for adults, four for children, four for the elderly, two for mothers
// and one for newborns. Taking out the newborn entry would leave a caller that filters by group
// with nothing to choose from. The first ICD code of an entry has to stay unique in the list,
// because caseNotes() looks at that code alone: two entries starting with J18.9 would share one
// set of notes.
const QList<Scenario> &scenarios()
{
    // Entries are filled by position: group, a number, the complaint, two diagnosis texts, the ICD
    // codes, the medicines, the orders and the history. Neighbours of the same type, such as the
    // medicines and the orders, can be swapped and still compile. String literals that follow each
    // other without a comma are joined into one, which the longer histories rely on; a comma lost
    // between two orders would quietly merge them in the same way.
    static const QList<Scenario> list = {
        {Group::Adult,
         9,
         "COUGH AND FEVER FOR 4 DAYS",
         "COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK",
         "COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK",
         {"J18.9", "J18.0"},
         {"CEFTRIAXONE", "AZITHROMYCIN", "PARACETAMOL", "SALBUTAMOL", "AMBROXOL", "SODIUM CHLORIDE"},
         {"CBC, CHEST X-RAY PA VIEW, SPUTUM GS/CS", "CEFTRIAXONE 2 G IV OD, ANST", "AZITHROMYCIN 500 MG 1 TAB OD X 3 DAYS",
          "NEBULIZE WITH SALBUTAMOL 1 NEBULE q6h", "PARACETAMOL 500 MG 1 TAB q4h PRN FOR FEVER T >= 37.8"},
         "4 days prior to admission patient had productive cough with yellowish sputum, associated with fever (Tmax 39.2), "
         "no consult done, took paracetamol with temporary relief. Persistence of symptoms with difficulty of breathing prompted "
         "admission."},
        {Group::Child,
         8,
         "LOOSE WATERY STOOLS",
         "ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION",
         "ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION",
         {"A09.0", "E86"},
         {"ORAL REHYDRATION SALTS", "ZINC", "PARACETAMOL", "LACTATED RINGER'S"},
         {"FECALYSIS, CBC, SERUM NA K", "IVF: D5LRS 500 ML x 8 HOURS", "ORS 100 ML AFTER EACH LOOSE STOOL",
          "ZINC SULFATE 20 MG/5 ML, 5 ML OD X 10 DAYS"},
         "1 day prior to admission, patient had more than 6 episodes of loose watery stools, non-bloody, associated with vomiting "
         "and decreased oral intake."},
        {Group::Adult,
         7,
         "FEVER FOR 5 DAYS, ABDOMINAL PAIN",
         "DENGUE FEVER WITH WARNING SIGNS",
         "DENGUE WITH WARNING SIGNS",
         {"A97.1", "A90"},
         {"PARACETAMOL", "SODIUM CHLORIDE", "OMEPRAZOLE"},
         {"CBC WITH PLATELET q12h, NS1 ANTIGEN", "IVF: PNSS 1 L x 8 HOURS", "PARACETAMOL 500 MG 1 TAB q4h PRN FOR FEVER",
          "MONITOR VITAL SIGNS q2h AND INTAKE AND OUTPUT", "OMEPRAZOLE 40 MG IV OD"},
         "Five days prior to admission patient had high grade fever with body malaise, myalgia and retro-orbital pain. "
         "On the day of admission there was abdominal pain and gum bleeding."},
        {Group::Adult,
         6,
         "BURNING SENSATION ON URINATION",
         "URINARY TRACT INFECTION",
         "URINARY TRACT INFECTION, SITE NOT SPECIFIED",
         {"N39.0", "N30.0"},
         {"CEFUROXIME", "PARACETAMOL", "CIPROFLOXACIN"},
         {"URINALYSIS, URINE GS/CS, CBC", "CEFUROXIME 750 MG IV q8h, ANST", "INCREASE ORAL FLUID INTAKE"},
         "Three days prior to admission patient had dysuria and frequency of urination associated with flank pain and fever."},
        {Group::Elderly,
         6,
         "SEVERE HEADACHE, BP 200/110",
         "HYPERTENSIVE URGENCY",
         "HYPERTENSIVE URGENCY; ESSENTIAL HYPERTENSION",
         {"I10", "I67.4"},
         {"CAPTOPRIL", "AMLODIPINE", "LOSARTAN", "ASPIRIN"},
         {"ECG 12 LEADS, CREATININE, LIPID PROFILE", "CAPTOPRIL 25 MG 1 TAB SL NOW, MAY REPEAT AFTER 1 HOUR", "AMLODIPINE 10 MG 1 TAB OD",
          "LOSARTAN 50 MG 1 TAB BID", "BP MONITORING q1h"},
         "Few hours prior to admission patient had severe occipital headache with blurring of vision. BP taken at home was 200/110."},
        {Group::Mother,
         9,
         "LABOR PAINS",
         "PREGNANCY UTERINE 39 WEEKS AGE OF GESTATION, CEPHALIC, IN ACTIVE LABOR",
         "SINGLE SPONTANEOUS VERTEX DELIVERY; LIVE BIRTH",
         {"O80", "Z37.0"},
         {"OXYTOCIN", "METHYLERGOMETRINE", "FERROUS SULFATE", "MEFENAMIC ACID", "LACTATED RINGER'S", "CEFALEXIN"},
         {"CBC, BLOOD TYPING, HBSAG", "IVF: D5LRS 1 L x 8 HOURS", "OXYTOCIN 10 IU IM AFTER DELIVERY OF ANTERIOR SHOULDER",
          "MEFENAMIC ACID 500 MG 1 CAP q6h PRN FOR PAIN", "FERROUS SULFATE 1 TAB OD"},
         "G2P1 (1001), 39 weeks age of gestation by LMP, came in due to hypogastric pain radiating to the back with bloody show."},
        {Group::Mother,
         2,
         "LABOR PAINS, ELEVATED BP",
         "PREGNANCY UTERINE 38 WEEKS AGE OF GESTATION BY LAST MENSTRUAL PERIOD, CEPHALIC, IN ACTIVE LABOR; G2P1 (1001); GESTATIONAL "
         "HYPERTENSION",
         "DELIVERED BY EMERGENCY CAESAREAN SECTION FOR NON-REASSURING FETAL HEART RATE PATTERN; GESTATIONAL HYPERTENSION WITHOUT "
         "SIGNIFICANT PROTEINURIA",
         {"O82.1", "O13"},
         {"MAGNESIUM SULFATE", "OXYTOCIN", "CEFUROXIME", "TRAMADOL", "KETOROLAC", "LACTATED RINGER'S"},
         {"CBC, URINALYSIS, PROTEIN DIPSTICK", "MAGNESIUM SULFATE 4 G IV SLOW PUSH THEN 5 G IM EACH BUTTOCK",
          "PREPARE FOR EMERGENCY CAESAREAN SECTION", "CEFUROXIME 750 MG IV q8h", "TRAMADOL 50 MG IV q8h PRN FOR PAIN"},
         "G2P1 (1001), 38 weeks age of gestation, came in due to labor pains with blood pressure of 150/100 and headache."},
        {Group::Newborn,
         5,
         "LIVE BIRTH",
         "HEALTHY NEWBORN, TERM, APPROPRIATE FOR GESTATIONAL AGE",
         "SINGLETON, BORN IN HOSPITAL",
         {"Z38.0", "Z37.0"},
         {"PHYTOMENADIONE"},
         {"VITAMIN K 1 MG IM ONCE", "ERYTHROMYCIN EYE OINTMENT BOTH EYES", "HEPATITIS B AND BCG VACCINES", "BREASTFEED ON DEMAND",
          "NEWBORN SCREENING AFTER 24 HOURS OF LIFE"},
         "Born live, term, via normal spontaneous delivery to a G2P2 mother, APGAR 8 and 9, birth weight 3,100 grams."},
        {Group::Child,
         5,
         "DIFFICULTY OF BREATHING, WHEEZING",
         "BRONCHIAL ASTHMA IN ACUTE EXACERBATION",
         "ASTHMA, UNSPECIFIED",
         {"J45.9", "J46"},
         {"SALBUTAMOL", "IPRATROPIUM + SALBUTAMOL", "HYDROCORTISONE", "DEXAMETHASONE"},
         {"NEBULIZE WITH IPRATROPIUM + SALBUTAMOL 1 NEBULE q4h", "HYDROCORTISONE 100 MG IV q8h", "O2 AT 2 LPM VIA NASAL CANNULA",
          "CHEST X-RAY AP VIEW"},
         "Known asthmatic, had cough and colds 2 days prior to admission, followed by wheezing and difficulty of breathing."},
        {Group::Adult,
         4,
         "RIGHT LOWER QUADRANT PAIN",
         "ACUTE APPENDICITIS",
         "ACUTE APPENDICITIS WITH LOCALIZED PERITONITIS",
         {"K35.8", "K35.3"},
         {"CEFUROXIME", "METRONIDAZOLE", "KETOROLAC", "TRAMADOL", "LACTATED RINGER'S"},
         {"CBC, URINALYSIS, WHOLE ABDOMINAL ULTRASOUND", "NPO", "FOR APPENDECTOMY UNDER SPINAL ANESTHESIA", "METRONIDAZOLE 500 MG IV q8h",
          "KETOROLAC 30 MG IV q8h PRN FOR PAIN"},
         "One day prior to admission patient had periumbilical pain which later localized to the right lower quadrant with anorexia."},
        {Group::Adult,
         3,
         "FEVER AND ABDOMINAL PAIN FOR 1 WEEK",
         "TYPHOID FEVER",
         "TYPHOID FEVER",
         {"A01.0"},
         {"CEFTRIAXONE", "PARACETAMOL", "CIPROFLOXACIN"},
         {"TYPHIDOT, CBC, BLOOD CS", "CEFTRIAXONE 2 G IV OD", "PARACETAMOL 500 MG 1 TAB q4h PRN"},
         "One week prior to admission patient had step-ladder fever with abdominal pain and constipation."},
        {Group::Adult,
         3,
         "FEVER, CALF PAIN, WADED IN FLOOD WATERS",
         "LEPTOSPIROSIS, MODERATE",
         "LEPTOSPIROSIS, UNSPECIFIED",
         {"A27.9"},
         {"AMPICILLIN", "PARACETAMOL", "SODIUM CHLORIDE"},
         {"CBC, CREATININE, LEPTOSPIRA IGM", "PENICILLIN G 1.5 M UNITS IV q6h", "MONITOR URINE OUTPUT q4h"},
         "Five days prior to admission patient had fever with calf pain after wading in flood waters."},
        {Group::Elderly,
         4,
         "DIFFICULTY OF BREATHING, BIPEDAL EDEMA",
         "CONGESTIVE HEART FAILURE, FUNCTIONAL CLASS III",
         "CONGESTIVE HEART FAILURE; HYPERTENSIVE HEART DISEASE",
         {"I50.0", "I11.0"},
         {"FUROSEMIDE", "LOSARTAN", "ATORVASTATIN", "ASPIRIN", "ISOSORBIDE DINITRATE"},
         {"CHEST X-RAY PA, 2D ECHO, ECG", "FUROSEMIDE 40 MG IV q8h", "FLUID RESTRICTION 1 L/DAY", "LOW SALT, LOW FAT DIET"},
         "Two weeks prior to admission patient had progressive exertional dyspnea, orthopnea and bipedal edema."},
        {Group::Elderly,
         3,
         "SUDDEN WEAKNESS OF THE RIGHT SIDE",
         "CEREBROVASCULAR DISEASE, INFARCT, LEFT MIDDLE CEREBRAL ARTERY",
         "CEREBRAL INFARCTION",
         {"I63.9", "I10"},
         {"CLOPIDOGREL", "ATORVASTATIN", "ASPIRIN", "SODIUM CHLORIDE"},
         {"CRANIAL CT SCAN PLAIN", "CLOPIDOGREL 75 MG 1 TAB OD", "ATORVASTATIN 40 MG 1 TAB HS", "ASPIRATION PRECAUTIONS",
          "REFER TO REHAB MEDICINE"},
         "Few hours prior to admission patient had sudden right sided weakness with slurring of speech."},
        {Group::Adult,
         3,
         "POLYURIA, HIGH BLOOD SUGAR",
         "TYPE 2 DIABETES MELLITUS, UNCONTROLLED",
         "TYPE 2 DIABETES MELLITUS WITHOUT COMPLICATIONS",
         {"E11.9", "E11.1"},
         {"INSULIN HUMAN REGULAR", "METFORMIN", "POTASSIUM CHLORIDE", "SODIUM CHLORIDE"},
         {"FBS, HBA1C, CREATININE, SERUM K", "CBG MONITORING PRE-MEALS AND HS", "INSULIN REGULAR SLIDING SCALE",
          "METFORMIN 500 MG 1 TAB BID"},
         "Known diabetic for 5 years, non-compliant with medications, had polyuria and polydipsia for 1 week."},
        {Group::Adult,
         2,
         "COUGH FOR 3 WEEKS, NIGHT SWEATS",
         "PULMONARY TUBERCULOSIS, BACTERIOLOGICALLY CONFIRMED",
         "TUBERCULOSIS OF LUNG, CONFIRMED BY SPUTUM MICROSCOPY",
         {"A15.0"},
         {"PARACETAMOL", "CARBOCISTEINE"},
         {"SPUTUM AFB X 2, GENEXPERT", "CHEST X-RAY PA", "REFER TO TB DOTS CENTER"},
         "Three weeks prior to admission patient had productive cough with night sweats and weight loss."},
        {Group::Child,
         4,
         "HIGH GRADE FEVER, SEIZURE",
         "FEBRILE SEIZURE, SIMPLE; ACUTE TONSILLOPHARYNGITIS",
         "FEBRILE CONVULSIONS",
         {"R56.0", "J03.9"},
         {"PARACETAMOL", "AMOXICILLIN", "DIPHENHYDRAMINE"},
         {"CBC, URINALYSIS", "PARACETAMOL 250 MG/5 ML, 5 ML q4h PRN FOR FEVER", "TEPID SPONGE BATH", "SEIZURE PRECAUTIONS",
          "AMOXICILLIN 250 MG/5 ML, 5 ML TID"},
         "One day prior to admission patient had high grade fever; few hours prior to admission had generalized tonic-clonic seizure "
         "lasting 1 minute."},
        {Group::Adult,
         3,
         "EPIGASTRIC PAIN, MELENA",
         "UPPER GASTROINTESTINAL BLEEDING, PROBABLY PEPTIC ULCER DISEASE",
         "PEPTIC ULCER, CHRONIC WITH HAEMORRHAGE",
         {"K27.4", "K92.1"},
         {"OMEPRAZOLE", "TRANEXAMIC ACID", "SODIUM CHLORIDE"},
         {"CBC, BLOOD TYPING AND CROSSMATCHING", "OMEPRAZOLE 80 MG IV BOLUS THEN 8 MG/HOUR DRIP", "NPO", "FOR UPPER GI ENDOSCOPY"},
         "Two days prior to admission patient had epigastric pain with passage of black tarry stools."},
        {Group::Adult,
         2,
         "VAGINAL BLEEDING, 10 WEEKS PREGNANT",
         "INCOMPLETE ABORTION",
         "SPONTANEOUS ABORTION, INCOMPLETE, WITHOUT COMPLICATION",
         {"O03.4"},
         {"METHYLERGOMETRINE", "MEFENAMIC ACID", "CEFALEXIN"},
         {"TRANSVAGINAL ULTRASOUND, CBC", "FOR COMPLETION CURETTAGE", "METHYLERGOMETRINE 200 MCG IM NOW"},
         "Patient, 10 weeks pregnant by LMP, had vaginal bleeding with passage of tissue-like material."},
        {Group::Elderly,
         2,
         "DIFFICULTY OF BREATHING, SMOKER",
         "CHRONIC OBSTRUCTIVE PULMONARY DISEASE IN ACUTE EXACERBATION",
         "CHRONIC OBSTRUCTIVE PULMONARY DISEASE WITH ACUTE EXACERBATION",
         {"J44.1", "J44.0"},
         {"IPRATROPIUM + SALBUTAMOL", "HYDROCORTISONE", "CEFTRIAXONE", "AZITHROMYCIN"},
         {"ABG, CHEST X-RAY PA", "NEBULIZE WITH IPRATROPIUM + SALBUTAMOL q6h", "HYDROCORTISONE 100 MG IV q8h",
          "O2 AT 2 LPM, TARGET SPO2 88-92%"},
         "Long-time smoker with chronic cough, had worsening dyspnea and increased sputum production for 3 days."},
        {Group::Adult,
         2,
         "VOMITING AND BODY WEAKNESS",
         "CHRONIC KIDNEY DISEASE STAGE 5, FOR HEMODIALYSIS",
         "CHRONIC KIDNEY DISEASE, STAGE 5",
         {"N18.5", "Z49.1"},
         {"FUROSEMIDE", "AMLODIPINE", "FERROUS SULFATE", "FOLIC ACID"},
         {"CREATININE, BUN, SERUM K, CBC", "FOR HEMODIALYSIS TODAY", "FUROSEMIDE 40 MG IV q12h", "RENAL DIET"},
         "Known CKD patient had vomiting, body weakness and decreased urine output for 1 week."},
        {Group::Child,
         3,
         "COUGH, COLDS AND FEVER",
         "PNEUMONIA IN PEDIATRICS, MODERATE RISK",
         "BRONCHOPNEUMONIA",
         {"J18.0", "J18.9"},
         {"AMPICILLIN", "PARACETAMOL", "SALBUTAMOL", "AMBROXOL"},
         {"CBC, CHEST X-RAY AP-L", "AMPICILLIN 100 MG/KG/DAY IV q6h", "NEBULIZE WITH SALBUTAMOL q6h", "O2 SUPPORT AS NEEDED"},
         "Three days prior to admission patient had cough and colds followed by fever and fast breathing."},
        {Group::Adult,
         2,
         "DOG BITE, RIGHT LEG",
         "OPEN WOUND, RIGHT LEG, SECONDARY TO DOG BITE, CATEGORY III",
         "OPEN WOUND OF LOWER LEG; BITTEN BY DOG",
         {"T14.1", "W54"},
         {"AMOXICILLIN", "TRAMADOL", "DIPHENHYDRAMINE"},
         {"WOUND CARE WITH SOAP AND WATER", "ANTI-RABIES VACCINE DAY 0 AND RIG", "TETANUS TOXOID 0.5 ML IM"},
         "Few hours prior to admission patient was bitten by a stray dog on the right leg."},
    };
    // The list is const and never changes after it is built, so a caller may keep pointers to
    // single scenarios for the whole run.
    return list;
}

// Looks the notes up by the scenario's first ICD code. Each of the 23 scenarios has its entry
// here, so a new scenario needs one too, under the same first code, or it gets the general notes
// at the end. The later codes of a scenario play no part, which makes their order matter: the
// stroke scenario lists I63.9 and then I10, and swapping the two would give it the notes on
// hypertension. Only I63.9 and R56.0 fill in the neurologic exam, so whoever shows that text must
// expect it to be empty.
const CaseNotes &caseNotes(const Scenario &scenario)
{
    // By case rate: labs, procedure, course, neurologic exam, recommendation, need for transfer.
    static const QHash<QString, CaseNotes> notes = {
        {"J18.9",
         {"CBC: WBC 15.8 X10^9/L, NEUTROPHILS 0.84; CHEST X-RAY: PNEUMONIA, RIGHT LOWER LOBE; SPUTUM GS: GRAM POSITIVE COCCI IN PAIRS",
          "NEBULIZATION",
          {"STARTED ON IV CEFTRIAXONE AND AZITHROMYCIN.", "NEBULIZED WITH SALBUTAMOL EVERY 6 HOURS.", "AFEBRILE ON THE 3RD HOSPITAL DAY.",
           "SHIFTED TO ORAL ANTIBIOTICS."},
          {},
          "CEFUROXIME 500 MG 1 TAB BID FOR 5 DAYS; INCREASE FLUID INTAKE; FOLLOW UP AT OPD AFTER 1 WEEK WITH REPEAT CHEST X-RAY",
          "FOR ICU CARE; IMPENDING RESPIRATORY FAILURE"}},
        {"A09.0",
         {"FECALYSIS: WATERY, PUS CELLS 2-4/HPF, NO PARASITES SEEN; CBC: HCT 0.45; SERUM NA 133, K 3.4",
          "NONE",
          {"HYDRATED WITH IVF D5LRS.", "ORS AND ZINC GIVEN.", "NO MORE LOOSE STOOLS ON THE 2ND HOSPITAL DAY.", "TOLERATED FEEDING."},
          {},
          "ZINC SULFATE 5 ML OD TO COMPLETE 10 DAYS; ORS AFTER EACH LOOSE STOOL; HANDWASHING; RETURN IF WITH VOMITING OR LETHARGY",
          "FOR PEDIATRIC ICU CARE; SEVERE DEHYDRATION WITH SHOCK"}},
        {"A97.1",
         {"CBC: PLATELET 68 X10^9/L, HCT 0.48, WBC 3.1; NS1 ANTIGEN: POSITIVE",
          "NONE",
          {"IVF PNSS REGULATED PER HCT.", "PLATELET MONITORED EVERY 12 HOURS.", "PLATELET ROSE TO 140 ON THE 4TH HOSPITAL DAY.",
           "NO BLEEDING NOTED."},
          {},
          "INCREASE ORAL FLUID INTAKE; AVOID NSAIDS; REPEAT CBC AFTER 3 DAYS; FOLLOW UP AT OPD",
          "FOR PLATELET TRANSFUSION; PLATELET 18 X10^9/L WITH GUM BLEEDING"}},
        {"N39.0",
         {"URINALYSIS: PUS CELLS 25-30/HPF, BACTERIA MANY, NITRITE POSITIVE; URINE CS: E. COLI, SENSITIVE TO CEFUROXIME",
          "NONE",
          {"STARTED ON IV CEFUROXIME.", "AFEBRILE AFTER 48 HOURS.", "SHIFTED TO ORAL CEFUROXIME."},
          {},
          "CEFUROXIME 500 MG 1 TAB BID TO COMPLETE 7 DAYS; INCREASE FLUID INTAKE; REPEAT URINALYSIS AFTER 1 WEEK",
          "FOR UROLOGY CO-MANAGEMENT; OBSTRUCTIVE UROPATHY ON ULTRASOUND"}},
        {"I10",
         {"ECG: SINUS RHYTHM, LEFT VENTRICULAR HYPERTROPHY; CREATININE 98 UMOL/L; TOTAL CHOLESTEROL 6.4 MMOL/L",
          "NONE",
          {"GIVEN CAPTOPRIL SL, BP DOWN TO 160/100.", "STARTED ON AMLODIPINE AND LOSARTAN.", "BP CONTROLLED AT 130/80.",
           "HEADACHE RESOLVED."},
          {},
          "AMLODIPINE 10 MG 1 TAB OD; LOSARTAN 50 MG 1 TAB BID; LOW SALT DIET; HOME BP MONITORING; FOLLOW UP AFTER 2 WEEKS",
          "FOR CT SCAN AND NEUROLOGY CO-MANAGEMENT; PERSISTENT HEADACHE WITH VOMITING"}},
        {"O80",
         {"CBC: HGB 112 G/L, PLATELET 245; BLOOD TYPE O POSITIVE; HBSAG NONREACTIVE",
          "NORMAL SPONTANEOUS DELIVERY; REPAIR OF PERINEAL LACERATION",
          {"DELIVERED VIA NSD TO A LIVE BABY.", "OXYTOCIN GIVEN AFTER DELIVERY.", "UTERUS WELL CONTRACTED, MINIMAL LOCHIA.",
           "BREASTFEEDING WELL."},
          {},
          "FERROUS SULFATE 1 TAB OD FOR 3 MONTHS; PERINEAL HYGIENE; EXCLUSIVE BREASTFEEDING; POSTPARTUM CHECK-UP AFTER 1 WEEK",
          "FOR BLOOD TRANSFUSION AND OB CO-MANAGEMENT; POSTPARTUM HEMORRHAGE"}},
        {"O82.1",
         {"CBC: HGB 105 G/L; URINALYSIS: PROTEIN TRACE; PROTEIN DIPSTICK +1; CTG: LATE DECELERATIONS",
          "EMERGENCY LOW SEGMENT CAESAREAN SECTION UNDER SPINAL ANESTHESIA",
          {"MAGNESIUM SULFATE GIVEN PER PROTOCOL.", "EMERGENCY CS DONE, LIVE BABY.", "BP CONTROLLED AT 130/80 AFTER DELIVERY.",
           "WOUND DRY AND INTACT."},
          {},
          "CEFALEXIN 500 MG 1 CAP QID FOR 7 DAYS; METHYLDOPA 250 MG 1 TAB TID; BP MONITORING; WOUND CARE; FOLLOW UP AFTER 1 WEEK",
          "FOR ICU CARE; SEVERE PRE-ECLAMPSIA WITH HELLP SYNDROME"}},
        {"Z38.0",
         {"NEWBORN SCREENING: SENT; BLOOD TYPE O POSITIVE",
          "NONE",
          {"ROOMED IN WITH MOTHER.", "BREASTFEEDING WELL, GOOD SUCK.", "VITAMIN K, EYE PROPHYLAXIS AND VACCINES GIVEN."},
          {},
          "EXCLUSIVE BREASTFEEDING; CORD CARE WITH ALCOHOL; FOLLOW UP FOR NEWBORN SCREENING RESULT; IMMUNIZATION AT HEALTH CENTER",
          "FOR NICU CARE; RESPIRATORY DISTRESS"}},
        {"J45.9",
         {"CHEST X-RAY: HYPERAERATED LUNG FIELDS; CBC: WBC 11.2, EOSINOPHILS 0.08; O2 SAT 91% AT ROOM AIR ON ADMISSION",
          "NEBULIZATION; OXYGEN THERAPY",
          {"NEBULIZED WITH IPRATROPIUM + SALBUTAMOL.", "HYDROCORTISONE IV GIVEN.", "WHEEZES CLEARED ON THE 3RD HOSPITAL DAY.",
           "WEANED OFF OXYGEN."},
          {},
          "SALBUTAMOL INHALER 2 PUFFS Q6H PRN; PREDNISONE 10 MG 1 TAB OD FOR 3 DAYS; AVOID TRIGGERS; FOLLOW UP AFTER 1 WEEK",
          "FOR PEDIATRIC ICU CARE; STATUS ASTHMATICUS"}},
        {"K35.8",
         {"CBC: WBC 17.3, NEUTROPHILS 0.88; URINALYSIS: NORMAL; ULTRASOUND: NONCOMPRESSIBLE APPENDIX, 9 MM",
          "APPENDECTOMY UNDER SPINAL ANESTHESIA",
          {"APPENDECTOMY DONE ON THE DAY OF ADMISSION.", "FINDINGS: INFLAMED APPENDIX, NOT RUPTURED.",
           "TOLERATED DIET ON THE 2ND POST-OP DAY.", "WOUND DRY."},
          {},
          "CEFUROXIME 500 MG 1 TAB BID FOR 5 DAYS; MEFENAMIC ACID 500 MG 1 CAP TID PRN FOR PAIN; WOUND CARE; REMOVAL OF SUTURES AFTER 7 "
          "DAYS",
          "FOR SURGERY AT A TERTIARY HOSPITAL; RUPTURED APPENDIX WITH GENERALIZED PERITONITIS"}},
        {"A01.0",
         {"TYPHIDOT: IGM POSITIVE; CBC: WBC 4.2; BLOOD CS: SALMONELLA TYPHI",
          "NONE",
          {"STARTED ON IV CEFTRIAXONE.", "FEVER LYSED ON THE 4TH HOSPITAL DAY.", "TOLERATED SOFT DIET."},
          {},
          "CIPROFLOXACIN 500 MG 1 TAB BID TO COMPLETE 14 DAYS; DRINK SAFE WATER; FOLLOW UP AT OPD AFTER 1 WEEK",
          "FOR SURGERY CO-MANAGEMENT; SUSPECTED TYPHOID PERFORATION"}},
        {"A27.9",
         {"LEPTOSPIRA IGM: POSITIVE; CREATININE 186 UMOL/L; CBC: PLATELET 110",
          "NONE",
          {"PENICILLIN G IV STARTED.", "URINE OUTPUT MONITORED EVERY 4 HOURS.", "CREATININE DOWN TO 110 ON DISCHARGE."},
          {},
          "DOXYCYCLINE 100 MG 1 CAP BID FOR 5 DAYS; AVOID WADING IN FLOOD WATERS; REPEAT CREATININE AFTER 1 WEEK",
          "FOR HEMODIALYSIS; ACUTE KIDNEY INJURY WITH OLIGURIA"}},
        {"I50.0",
         {"CHEST X-RAY: CARDIOMEGALY, PULMONARY CONGESTION; 2D ECHO: EF 35%; ECG: LEFT VENTRICULAR HYPERTROPHY",
          "NONE",
          {"DIURESED WITH IV FUROSEMIDE.", "FLUID RESTRICTED TO 1 LITER A DAY.", "EDEMA DECREASED, NO MORE ORTHOPNEA."},
          {},
          "FUROSEMIDE 40 MG 1 TAB OD; LOSARTAN 50 MG 1 TAB OD; LOW SALT DIET; DAILY WEIGHING; FOLLOW UP AT CARDIOLOGY CLINIC",
          "FOR CARDIOLOGY CARE AND CORONARY ANGIOGRAM"}},
        {"I63.9",
         {"CRANIAL CT SCAN: HYPODENSITY, LEFT MIDDLE CEREBRAL ARTERY TERRITORY; ECG: SINUS RHYTHM; LDL 4.1 MMOL/L",
          "NONE",
          {"STARTED ON CLOPIDOGREL AND ATORVASTATIN.", "ASPIRATION PRECAUTIONS OBSERVED.", "REHAB MEDICINE STARTED PHYSICAL THERAPY.",
           "RIGHT-SIDED WEAKNESS IMPROVING."},
          "GCS 14 (E4V4M6), RIGHT HEMIPARESIS, MMT 3/5 RIGHT UPPER AND LOWER EXTREMITIES, DYSARTHRIA",
          "CLOPIDOGREL 75 MG 1 TAB OD; ATORVASTATIN 40 MG 1 TAB HS; PHYSICAL THERAPY 3 TIMES A WEEK; BP CONTROL; FOLLOW UP AFTER 2 WEEKS",
          "FOR NEUROLOGY CARE AND MRI; DETERIORATING SENSORIUM"}},
        {"E11.9",
         {"FBS 14.2 MMOL/L; HBA1C 10.4%; CREATININE 88 UMOL/L; SERUM K 3.9",
          "NONE",
          {"CBG MONITORED BEFORE MEALS AND AT BEDTIME.", "INSULIN SLIDING SCALE GIVEN.", "CBG CONTROLLED AT 8 TO 10 MMOL/L.",
           "DIABETES TEACHING DONE."},
          {},
          "METFORMIN 500 MG 1 TAB BID; DIABETIC DIET; HOME CBG MONITORING; FOLLOW UP AT OPD AFTER 2 WEEKS",
          "FOR ENDOCRINOLOGY CARE; DIABETIC KETOACIDOSIS"}},
        {"A15.0",
         {"SPUTUM AFB: POSITIVE (2+); GENEXPERT: MTB DETECTED, RIFAMPICIN RESISTANCE NOT DETECTED; CHEST X-RAY: BILATERAL UPPER LOBE "
          "INFILTRATES",
          "NONE",
          {"ISOLATION PRECAUTIONS OBSERVED.", "REFERRED TO TB DOTS CENTER.", "STARTED ON CATEGORY I TREATMENT."},
          {},
          "CONTINUE ANTI-TB TREATMENT AT THE DOTS CENTER; WEAR MASK; SCREEN HOUSEHOLD CONTACTS",
          "FOR DRUG-RESISTANT TB CARE"}},
        {"R56.0",
         {"CBC: WBC 13.8, NEUTROPHILS 0.78; URINALYSIS: NORMAL",
          "NONE",
          {"NO RECURRENCE OF SEIZURE.", "FEVER CONTROLLED WITH PARACETAMOL AND TEPID SPONGE.", "AMOXICILLIN STARTED FOR TONSILLITIS."},
          "GCS 15 AFTER THE POST-ICTAL PERIOD, NO FOCAL DEFICIT, NO MENINGEAL SIGNS",
          "AMOXICILLIN 250 MG/5 ML, 5 ML TID FOR 7 DAYS; PARACETAMOL FOR FEVER; TEPID SPONGE BATH; RETURN IF SEIZURE RECURS",
          "FOR LUMBAR TAP AND PEDIATRIC NEUROLOGY CARE"}},
        {"K27.4",
         {"CBC: HGB 78 G/L, HCT 0.24; BLOOD TYPE A POSITIVE; UPPER GI ENDOSCOPY: CHRONIC GASTRIC ULCER, NO ACTIVE BLEEDING",
          "UPPER GI ENDOSCOPY; TRANSFUSION OF 2 UNITS PACKED RED CELLS",
          {"TRANSFUSED 2 UNITS PRBC.", "OMEPRAZOLE DRIP FOR 72 HOURS.", "NO MORE MELENA.", "TOLERATED SOFT DIET."},
          {},
          "OMEPRAZOLE 40 MG 1 CAP BID FOR 8 WEEKS; AVOID NSAIDS AND ALCOHOL; REPEAT CBC AFTER 1 WEEK",
          "FOR ENDOSCOPIC HEMOSTASIS; CONTINUED BLEEDING"}},
        {"O03.4",
         {"TRANSVAGINAL ULTRASOUND: RETAINED PRODUCTS OF CONCEPTION; CBC: HGB 108 G/L",
          "COMPLETION CURETTAGE UNDER IV SEDATION",
          {"COMPLETION CURETTAGE DONE.", "MINIMAL VAGINAL BLEEDING AFTERWARDS."},
          {},
          "CEFALEXIN 500 MG 1 CAP QID FOR 7 DAYS; MEFENAMIC ACID FOR PAIN; PELVIC REST FOR 2 WEEKS; FOLLOW UP AFTER 1 WEEK",
          "FOR BLOOD TRANSFUSION; PROFUSE VAGINAL BLEEDING"}},
        {"J44.1",
         {"ABG: PH 7.33, PCO2 52, PO2 58; CHEST X-RAY: HYPERAERATED LUNGS, FLATTENED DIAPHRAGM",
          "NEBULIZATION; OXYGEN THERAPY",
          {"NEBULIZED EVERY 6 HOURS.", "HYDROCORTISONE AND ANTIBIOTICS GIVEN.", "O2 SAT MAINTAINED AT 90%.", "DYSPNEA IMPROVED."},
          {},
          "TIOTROPIUM INHALER 1 PUFF OD; SALBUTAMOL INHALER PRN; SMOKING CESSATION; PULMONARY REHABILITATION",
          "FOR ICU CARE AND MECHANICAL VENTILATION"}},
        {"N18.5",
         {"CREATININE 890 UMOL/L; BUN 32 MMOL/L; SERUM K 6.1; HGB 82 G/L",
          "HEMODIALYSIS, 2 SESSIONS",
          {"HEMODIALYSIS DONE TWICE.", "SERUM K CORRECTED TO 4.8.", "NO MORE VOMITING."},
          {},
          "HEMODIALYSIS TWICE A WEEK; RENAL DIET; FUROSEMIDE 40 MG 1 TAB BID; ERYTHROPOIETIN AS SCHEDULED",
          "FOR MAINTENANCE HEMODIALYSIS; NO AVAILABLE DIALYSIS SLOT"}},
        {"J18.0",
         {"CBC: WBC 14.1, NEUTROPHILS 0.76; CHEST X-RAY: BRONCHOPNEUMONIA, BOTH LOWER LUNG FIELDS",
          "NEBULIZATION",
          {"AMPICILLIN IV GIVEN.", "NEBULIZED EVERY 6 HOURS.", "AFEBRILE ON THE 3RD HOSPITAL DAY."},
          {},
          "AMOXICILLIN 250 MG/5 ML, 7.5 ML TID FOR 7 DAYS; PARACETAMOL FOR FEVER; FOLLOW UP AFTER 1 WEEK",
          "FOR PEDIATRIC ICU CARE; SEVERE PNEUMONIA WITH HYPOXEMIA"}},
        {"T14.1",
         {"NONE",
          "WOUND CARE; ANTI-RABIES VACCINE AND RABIES IMMUNOGLOBULIN",
          {"WOUND CLEANED AND LEFT OPEN.", "ARV DAY 0 AND RIG GIVEN.", "TETANUS TOXOID GIVEN."},
          {},
          "COMPLETE ANTI-RABIES VACCINE ON DAYS 3, 7 AND 28 AT THE ANIMAL BITE CENTER; AMOXICILLIN 500 MG 1 CAP TID FOR 5 DAYS",
          "FOR WOUND DEBRIDEMENT BY SURGERY"}},
    };
    // The fallback for a code without an entry, worded so that it suits any illness. It has to be
    // static, because the function returns a reference to it and a plain local would be gone by
    // then. A missing lab result or procedure is the written word NONE, while a missing neurologic
    // exam is an empty text, so a test for absence has to treat the two differently.
    static const CaseNotes none{QStringLiteral("NONE"),
                                QStringLiteral("NONE"),
                                {QStringLiteral("MANAGED AS A CASE OF THE ADMITTING DIAGNOSIS.")},
                                {},
                                QStringLiteral("FOLLOW UP AT OPD AFTER 1 WEEK"),
                                QStringLiteral("FOR HIGHER LEVEL OF CARE")};
    // value(0) gives an empty string when the scenario has no codes, where at(0) would fail. No
    // key is empty, so such a scenario ends up with the fallback. Keys are compared exactly,
    // letter case and dot included: J189 would not find J18.9.
    const auto found = notes.constFind(scenario.icdCodes.value(0));
    // Both branches are const objects of one type held in statics, so the result refers to one of
    // them directly and no temporary is made that the returned reference could outlive. The hash
    // is never added to after it is built, so its entries do not move either.
    return found == notes.constEnd() ? none : *found;
}

// The hospital's city, province and ZIP code are those of the first entry of places(), and its
// barangay is listed there as well. Moving the hospital to another town means looking at that list
// too, if patients are still to live nearby.
const Hospital &demoHospital()
{
    // Naming the members keeps eight texts from being mixed up. C++ still requires them in the
    // order in which Hospital declares them, so reordering the struct means reordering these
    // lines; a member left out takes its default without complaint.
    static const Hospital hospital{.name = "DAVAO NORTE MERCY HOSPITAL",
                                   .street = "123 RIZAL AVENUE",
                                   .barangay = "MAGUGPO POBLACION",
                                   .city = "TAGUM CITY",
                                   .province = "DAVAO DEL NORTE",
                                   .zipCode = "8100",
                                   .accreditation = "H11012345",
                                   .representative = "MA. LOURDES P. VILLANUEVA, MD, MHA"};
    return hospital;
}

// Four hospitals to transfer a patient to. The one from demoHospital() is not among them, so
// picking from this list cannot send a patient back to where the transfer started.
const QList<ReceivingHospital> &receivingHospitals()
{
    // Name, code and address, matched by position. The address is one finished text, whereas
    // demoHospital() keeps street, barangay, city and province apart, so the two need different
    // handling when an address is printed.
    static const QList<ReceivingHospital> list = {
        {"DAVAO REGIONAL MEDICAL CENTER", "H11000101", "APOKON ROAD, APOKON, TAGUM CITY, DAVAO DEL NORTE"},
        {"SOUTHERN PHILIPPINES MEDICAL CENTER", "H11000007", "J.P. LAUREL AVENUE, BAJADA, DAVAO CITY"},
        {"DAVAO DOCTORS HOSPITAL", "H11000215", "118 E. QUIRINO AVENUE, DAVAO CITY"},
        {"DAVAO DE ORO PROVINCIAL HOSPITAL", "H11000342", "POBLACION, MONTEVISTA, DAVAO DE ORO"},
    };
    return list;
}

// Eighty family names for both sexes. Names of two letters such as SY, names with a space such as
// DELA CRUZ and names with Ñ stand among the plain ones, so searching, sorting and printing all
// meet these cases. Code that takes the text up to the first space as the surname would cut DELA
// CRUZ down to DELA.
const QStringList &surnames()
{
    // QString reads these literals as UTF-8, so the file has to be saved in that encoding or each
    // Ñ turns into other characters. In UTF-8 an Ñ takes two bytes, while QString counts it as one
    // character; lengths are therefore best measured on the QString and not on its bytes.
    static const QStringList list = {
        "DELA CRUZ",  "SANTOS",  "REYES",     "GARCIA",    "MENDOZA",   "TORRES",    "FLORES",    "GONZALES", "BAUTISTA", "VILLANUEVA",
        "RAMOS",      "AQUINO",  "CASTRO",    "RIVERA",    "NAVARRO",   "SALVADOR",  "FERNANDEZ", "LOPEZ",    "DIAZ",     "MORALES",
        "DE LEON",    "MERCADO", "PASCUAL",   "CRUZ",      "TOLENTINO", "DOMINGO",   "GUTIERREZ", "SORIANO",  "MAGBANUA", "LABRADOR",
        "CABAHUG",    "OMANDAM", "ENRIQUEZ",  "SUMAYLO",   "DAGOHOY",   "MACAPAGAL", "BALDOMERO", "ESPINOSA", "VALDEZ",   "LIM",
        "TAN",        "SY",      "CO",        "GO",        "UY",        "PEÑA",      "MUÑOZ",     "NUÑEZ",    "IBAÑEZ",   "CASTAÑEDA",
        "OCAMPO",     "PADILLA", "ROXAS",     "SARMIENTO", "TAMAYO",    "UMALI",     "YBAÑEZ",    "ZAMORA",   "ABELLA",   "BARRIENTOS",
        "CAÑETE",     "DIMAANO", "EMPAYNADO", "FAJARDO",   "GALLARDO",  "HERNANDEZ", "ILAGAN",    "JIMENEZ",  "LACSON",   "MANALO",
        "NEPOMUCENO", "ORTEGA",  "PACQUIAO",  "QUIMPO",    "ROSALES",   "SALAZAR",   "TABADA",    "URBANO",   "VELASCO",  "YAP"};
    // Where a caller picks by a number modulo the size, adding even one name changes what is
    // picked: 85 gives index 5 with 80 names, but index 4 with 81.
    return list;
}

// Kept apart from the female names so that a first name can agree with the patient's sex. An entry
// such as JOHN PAUL is one first name made of two words and must be used whole.
const QStringList &maleFirstNames()
{
    static const QStringList list = {"JOSE",     "JUAN",      "MARK ANTHONY", "JOHN PAUL", "RODRIGO",   "EDUARDO", "ROBERTO", "ANTONIO",
                                     "ERNESTO",  "DANILO",    "ROMMEL",       "JERICHO",   "CHRISTIAN", "KENNETH", "JAYSON",  "ARNEL",
                                     "REYNALDO", "FERDINAND", "NOEL",         "RAMIL",     "JOMAR",     "ALDRIN",  "NIÑO",    "BENJIE",
                                     "CARLO",    "DOMINADOR", "EFREN",        "GILBERT",   "HONORIO",   "IAN"};
    return list;
}

// Thirty names, as many as in the male list, but the two are not paired: index 3 is JOCELYN here
// and JOHN PAUL there. An index is best drawn from the size of the list it is used on, so that
// either can grow without the other.
const QStringList &femaleFirstNames()
{
    static const QStringList list = {"MARIA",    "MA. LUISA", "ANA",       "JOCELYN",  "MARICEL",  "ROSALIE",  "CRISTINA", "JENNIFER",
                                     "MARY JOY", "ANGELICA",  "LIZA",      "ROWENA",   "GLORIA",   "TERESITA", "ELENA",    "CORAZON",
                                     "MILAGROS", "REMEDIOS",  "CHARMAINE", "KRISTINE", "PRECIOUS", "JUDY ANN", "MARIBEL",  "NORMA",
                                     "PATRICIA", "ROSARIO",   "SHEILA",    "VIRGINIA", "ZENAIDA",  "BEATRIZ"};
    return list;
}

// The entries say nothing about age, though some fit only certain patients: CHILD, STUDENT and
// RETIRED stand among the trades. A caller that picks without looking at the age can make a grown
// patient a CHILD. NONE is an ordinary entry with a text of its own, not an empty value.
const QStringList &occupations()
{
    static const QStringList list = {
        "FARMER", "HOUSEWIFE", "STUDENT",    "VENDOR",         "DRIVER", "TEACHER",     "FISHERMAN", "CONSTRUCTION WORKER", "OFFICE CLERK",
        "NONE",   "RETIRED",   "SALES LADY", "SECURITY GUARD", "NURSE",  "BUSINESSMAN", "OFW",       "CARPENTER",           "CHILD"};
    return list;
}

// Ten towns, each with its province, ZIP code and barangays. An address has to take all its parts
// from one entry, because a barangay name alone does not settle the town: POBLACION is listed
// under CARMEN, ASUNCION, NABUNTURAN and MONKAYO, which have four different ZIP codes.
const QList<Place> &places()
{
    // The barangay lists differ in length, from three names for ASUNCION to six for DAVAO CITY, so
    // an index has to be drawn anew for the chosen town. None is empty, and a new town needs at
    // least one barangay too, since a pick by modulo would otherwise divide by zero.
    static const QList<Place> list = {
        {"TAGUM CITY",
         "DAVAO DEL NORTE",
         "8100",
         {"MAGUGPO POBLACION", "VISAYAN VILLAGE", "APOKON", "MANKILAM", "LA FILIPINA", "SAN MIGUEL"}},
        {"PANABO CITY", "DAVAO DEL NORTE", "8105", {"SAN FRANCISCO", "GREDU", "NEW VISAYAS", "SALVACION"}},
        {"CARMEN", "DAVAO DEL NORTE", "8101", {"POBLACION", "ISING", "TUGANAY", "MABAUS"}},
        {"ASUNCION", "DAVAO DEL NORTE", "8102", {"POBLACION", "CAMBANOGOY", "NEW CORELLA"}},
        {"ISLAND GARDEN CITY OF SAMAL", "DAVAO DEL NORTE", "8119", {"PEÑAPLATA", "BABAK", "KAPUTIAN"}},
        {"NABUNTURAN", "DAVAO DE ORO", "8800", {"POBLACION", "MAGSAYSAY", "OGAO"}},
        {"MONKAYO", "DAVAO DE ORO", "8805", {"POBLACION", "UNION", "MOUNT DIWATA"}},
        {"DAVAO CITY", "DAVAO DEL SUR", "8000", {"BUHANGIN", "TORIL", "MATINA CROSSING", "AGDAO", "SASA", "TIBUNGCO"}},
        {"DIGOS CITY", "DAVAO DEL SUR", "8002", {"ZONE 1", "APLAYA", "TIGUMAN"}},
        {"MATI CITY", "DAVAO ORIENTAL", "8200", {"CENTRAL", "DAHICAN", "MADANG"}},
    };
    return list;
}

// Twelve doctors with their specialties. Three internists carry a subspecialty after a dash, as in
// INTERNAL MEDICINE - CARDIOLOGY, so comparing the whole text with INTERNAL MEDICINE finds one
// doctor, while comparing only its beginning finds four. PEDIATRICS, GENERAL SURGERY, OBSTETRICS
// AND GYNECOLOGY and FAMILY MEDICINE have two each.
const QList<Physician> &physicians()
{
    static const QList<Physician> list = {
        {"SANTOS, JOSE RIZALINO M., MD", "INTERNAL MEDICINE"},
        {"REYES, MARIA TERESA C., MD", "PEDIATRICS"},
        {"VILLANUEVA, RAMON P., MD", "GENERAL SURGERY"},
        {"DE GUZMAN, LORNA A., MD", "OBSTETRICS AND GYNECOLOGY"},
        {"CASTILLO, ANTONIO B., MD", "FAMILY MEDICINE"},
        {"NUÑEZ, CARMELITA D., MD", "INTERNAL MEDICINE - CARDIOLOGY"},
        {"OCAMPO, FRANCIS E., MD", "INTERNAL MEDICINE - PULMONOLOGY"},
        {"ABELLA, GRACE F., MD", "PEDIATRICS"},
        {"TAN, WILFREDO G., MD", "GENERAL SURGERY"},
        {"MAGBANUA, ROSEMARIE H., MD", "OBSTETRICS AND GYNECOLOGY"},
        {"LIM, BENEDICT I., MD", "INTERNAL MEDICINE - NEPHROLOGY"},
        {"DAGOHOY, PERLA J., MD", "FAMILY MEDICINE"},
    };
    return list;
}

// Twenty different places, with ward and bed in one text. The list knows nothing of who lies
// where: a caller that wants one patient to a bed has to keep track itself, and with more than
// twenty patients at once some bed must repeat. The ward has to suit the patient as well, since
// cribs and OB beds stand among the others.
const QStringList &rooms()
{
    static const QStringList list = {"MEDICAL WARD A - BED 1", "MEDICAL WARD A - BED 2", "MEDICAL WARD A - BED 3", "MEDICAL WARD B - BED 1",
                                     "MEDICAL WARD B - BED 2", "SURGICAL WARD - BED 1",  "SURGICAL WARD - BED 2",  "PEDIA WARD - BED 1",
                                     "PEDIA WARD - BED 2",     "PEDIA WARD - BED 3",     "OB WARD - BED 1",        "OB WARD - BED 2",
                                     "NURSERY - CRIB 1",       "NURSERY - CRIB 2",       "PRIVATE ROOM 201",       "PRIVATE ROOM 202",
                                     "PRIVATE ROOM 203",       "SEMI-PRIVATE 301",       "SEMI-PRIVATE 302",       "ICU - BED 1"};
    return list;
}

// Seven nurses, written surname first and ending in RN. The commas belong to the text, so a list
// of several nurses needs another separator if it is to be split again.
const QStringList &nurses()
{
    static const QStringList list = {"ALCANTARA, JOY M., RN", "BERNARDO, KIMBERLY S., RN", "CORTEZ, RYAN P., RN",
                                     "DUMLAO, APRIL L., RN",  "ESGUERRA, MICHELLE A., RN", "FRANCISCO, JOHN ROY T., RN",
                                     "GALANG, LOVELY B., RN"};
    return list;
}

// Codes for an interval keep their small q and h, while the others are in capitals, so comparisons
// have to respect letter case or ignore it on purpose. The orders in scenarios() also use q1h and
// q2h, for monitoring and not for a medicine; those two are not in this list, so not every
// frequency found in an order can be looked up here.
const QStringList &frequencies()
{
    static const QStringList list = {"OD", "BID", "TID", "QID", "q4h", "q6h", "q8h", "q12h", "PRN", "STAT", "HS", "ONCE"};
    return list;
}

// Written out in full where the orders in scenarios() may shorten: an order says SL where this
// list says SUBLINGUAL. Searching an order for these words would therefore miss some routes.
const QStringList &routes()
{
    static const QStringList list = {"ORAL", "IV", "IM", "SC", "INHALATION", "SUBLINGUAL", "TOPICAL", "PER RECTUM"};
    return list;
}

// How a patient left and how the patient fared share one list: TRANSFERRED stands beside IMPROVED.
// Entries have to be compared whole, because UNIMPROVED contains IMPROVED and a search for the
// shorter word would match both.
const QStringList &dispositions()
{
    static const QStringList list = {"DISCHARGE", "TRANSFERRED", "HAMA",      "ABSCONDED", "UNIMPROVED",
                                     "IMPROVED",  "EXPIRED",     "WELL BABY", "OTHERS"};
    return list;
}

// Joins year and serial with a dash, shortening the year only when the full form would not fit the
// column. With a column of ten characters, 2024 and admission 42 give 2024-00042, which fills it
// exactly; admission 123456 would need eleven, so it becomes 24-123456. The same year and
// admission give the same number each time, so uniqueness rests on the caller not using an
// admission twice in a year.
QString caseNumber(int year, qint64 admission)
{
    // The serial has at least five digits. Past 99,999 the column has no room left for four
    // digits of year, so the year is written with two; the dash then stands elsewhere, so the two
    // forms never meet.
    static const int width = Schema::textWidth(QStringLiteral("HIS_HOSPITALRECORD"), QStringLiteral("CASENO"));
    // Five is a minimum and not a limit: 42 becomes 00042, while 123456 keeps all its six digits.
    // Equal lengths also make the numbers of one year sort as text in the order of admission, up
    // to 99999.
    const QString serial = QStringLiteral("%1").arg(admission, 5, 10, QLatin1Char('0'));
    const QString fullYear = QString::number(year);
    // The 1 stands for the dash. A number that fills the column exactly still keeps its full year.
    // The width comes from the schema and not from a constant, so a wider column would keep four
    // digits of year for longer serials, and the same admission could then be written differently
    // than before.
    const QString shownYear = fullYear.size() + 1 + serial.size() <= width ? fullYear : fullYear.right(2);
    return shownYear + QLatin1Char('-') + serial;
}

// Reads a text file into rows of fields, in file order and with duplicates kept. Neither the
// number of fields in a row nor their content is checked, so a caller has to look at the size of a
// row before it reaches for a field by index.
QList<QStringList> resourceRows(const QString &resourcePath)
{
    QList<QStringList> rows;
    QFile file(resourcePath);
    // A file that cannot be opened gives an empty list, just like a file with nothing but
    // comments, so the caller cannot tell a wrong path from an empty file. Text mode turns Windows
    // line ends into plain ones.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream stream(&file);
    // Set before the first read, so that letters such as Ñ are decoded correctly from the first
    // line on.
    stream.setEncoding(QStringConverter::Utf8);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // A # marks a comment only as the very first character: a line that starts with a space
        // and then # is kept as a row. Skipping blank lines keeps a trailing empty line from
        // becoming a row with one empty field.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty fields are kept, so the positions hold: A||C gives three fields with an empty one
        // in the middle. Spaces around a bar stay part of the fields, and a line without a bar
        // becomes a row of one field. There is no way to escape a bar, so a field cannot contain
        // one.
        rows << line.split(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace tav::demo
