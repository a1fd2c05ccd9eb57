/*
 * Turns a plain-text description of the hospital database into table and column objects, answers
 * lookups on them and writes the CREATE statements for SQLite or SQL Server. The text is parsed
 * once, on the first call of instance(), and the result is then shared read-only. Lookups hand out
 * pointers into that one object, and the statement builders walk the same tables in the order of
 * the text. A line the parser cannot read throws instead of being skipped, so a mistake in the
 * text shows on first use.
 */
#include "data/schema.h"

#include <QRegularExpression>
#include <stdexcept>

namespace tav {

namespace {

// One table a block: its name at the start of a line, then its columns indented, as
// "NAME type [identity|key|notnull]", and "INDEX COLUMN" for each indexed column.
const char *const kHospitalDatabase = R"(
HIS_PHICCF4
  ID                           bigint identity
  HOSPITALRECORDID             float
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  RECORDHOLDERID               int
  RECORDHOLDERNAME             varchar(50)
  RECORDHOLDERIP               varchar(25)
  RECORDHOLDERTIME             datetime
  CF4POSTED                    char(1)
  CF4POSTEDBY                  int
  CF4POSTEDDATETIME            datetime
  UNPOSTREMARKS                varchar(500)
  TAVID                        int
  TAVNAME                      varchar(100)
  HISTORYOFPRESENTILLNESS      varchar(2000)
  PERTINENTMEDHISTORY          varchar(2000)
  PMH_OTHERSTEXT               varchar(500)
  OBAPPLICABLE                 char(1)
  GRAVIDITY                    varchar(10)
  PARITY                       varchar(10)
  FULLTERM                     varchar(10)
  PREMATURE                    varchar(10)
  ABORTION                     varchar(10)
  LIVING                       varchar(10)
  LMP                          datetime
  PMH_ASTHMA                   char(1)
  PMH_EYEPROBLEMS              char(1)
  PMH_HIGHCHOLES               char(1)
  PMH_MENTALDISORDER           char(1)
  PMH_RHEUMATIC                char(1)
  PMH_CANCERTUMOR              char(1)
  PMH_FAINTINGSPELLS           char(1)
  PMH_HIGHBLOOD                char(1)
  PMH_NOSETHROAT               char(1)
  PMH_SEXUALLYTRANS            char(1)
  PMH_CHRONICCOUGH             char(1)
  PMH_FREQHEADACHES            char(1)
  PMH_JOINTPAINS               char(1)
  PMH_OPERATIONS               char(1)
  PMH_TUBERCULOSIS             char(1)
  PMH_DIABETES                 char(1)
  PMH_HEARTPROBLEMS            char(1)
  PMH_KIDNEYPROBLEMS           char(1)
  PMH_OTHERLUND                char(1)
  PMH_TYPHOIDFEVER             char(1)
  PMH_ENDOCRINE                char(1)
  PMH_HERNIA                   char(1)
  PMH_MALARIA                  char(1)
  PMH_STOMACHPAINS             char(1)
  PMH_OTHERS                   char(1)
  ALTEREDMENTALSENSORIUM       char(1)
  DIARRHEA                     char(1)
  HEMATURIA                    char(1)
  PALPITATIONS                 char(1)
  ABDOMINALCRAMP               char(1)
  DIZZINESS                    char(1)
  HEMATEMESIS                  char(1)
  SEIZURES                     char(1)
  ANOREXIA                     char(1)
  DYSPHAGIA                    char(1)
  HEMOPTYSIS                   char(1)
  SKINRASHES                   char(1)
  BLEEDINGGUMS                 char(1)
  DYSPNEA                      char(1)
  IRRITABILITY                 char(1)
  STOOLBLOODY                  char(1)
  BODYWEAKNESS                 char(1)
  DYSURIA                      char(1)
  JAUNDICE                     char(1)
  SWEATS                       char(1)
  BLURREDVISION                char(1)
  EPISTAXIS                    char(1)
  LOWEREXTREMITYEDEMA          char(1)
  URGENCYOFURINATION           char(1)
  CHESTPAIN                    char(1)
  FEVER                        char(1)
  MYALGIA                      char(1)
  VOMITING                     char(1)
  CONSTIPATION                 char(1)
  FREQOFURINATION              char(1)
  ORTHOPNEA                    char(1)
  WEIGHTLOSS                   char(1)
  COUGH                        char(1)
  HEADACHE                     char(1)
  PAIN                         char(1)
  PERTINENT_OTHERS             char(1)
  PAIN_SITE                    varchar(100)
  PERTINENT_OTHERS_STATE       varchar(100)
  GENALTEREDSENSORIUMTXT       varchar(200)
  SYSTOLIC                     varchar(10)
  DIALOTIC                     varchar(10)
  VITALHR                      char(100)
  VITALRR                      varchar(100)
  VITALTEMP                    varchar(100)
  HEIGHT                       float
  WEIGHT                       float
  HEENOTH                      varchar(max)
  CHESOTHERS                   varchar(max)
  CVSOTHERS                    varchar(max)
  ABDOTHERS                    varchar(max)
  GUOTHERS                     varchar(max)
  SKINOTHERS                   varchar(max)
  NEUROOTHERS                  varchar(max)
  GENAWAKE                     char(1)
  GENALTEREDSENSORIUM          char(1)
  HEENTEN                      char(1)
  HEENDRYMUCUS                 char(1)
  HEENABNORMALPR               char(1)
  HEENCERVICALLYMP             char(1)
  HEENSUNKENFON                char(1)
  HEENTICTERIC                 char(1)
  HEENTPALE                    char(1)
  HEENTSUNKENEB                char(1)
  CHESTEN                      char(1)
  CHESTWHEEZING                char(1)
  CHESTASYM                    char(1)
  CHESTDECREASEDBS             char(1)
  CHESTLUMPS                   char(1)
  CHESTRALES                   char(1)
  CHESTINTER                   char(1)
  CVSEN                        char(1)
  CVSPERI                      char(1)
  CVSDISPLACED                 char(1)
  CVSHEAVES                    char(1)
  CVSIRREG                     char(1)
  CVSMUFFLED                   char(1)
  CVSMURMUR                    char(1)
  ABDEN                        char(1)
  ABDRIGIDITY                  char(1)
  ABDTENDER                    char(1)
  ABDHYPERACTIVE               char(1)
  ABDMASS                      char(1)
  ABDLYMPANITIC                char(1)
  ABDUTERINE                   char(1)
  GUEN                         char(1)
  GUBLOOD                      char(1)
  GUCERVICAL                   char(1)
  GUDISCHARGE                  char(1)
  SKINEN                       char(1)
  SKINCLUBBING                 char(1)
  SKINCOLD                     char(1)
  SKINCYANOSIS                 char(1)
  SKINEDEMA                    char(1)
  SKINMUSCLES                  char(1)
  SKINPALE                     char(1)
  SKINPOOR                     char(1)
  SKINPETECHIAE                char(1)
  SKINWEAK                     char(1)
  NEUROEN                      char(1)
  NEUROGAIT                    char(1)
  NEUROPOSITION                char(1)
  NEUROSENSATION               char(1)
  NEUROREFLEXES                char(1)
  NEUROPOORMEMORY              char(1)
  NEUROPOORMUSCLE              char(1)
  NEUROPOORCOORDINATION        char(1)
  OPD                          char(1)
  NB                           char(1)
  WB                           char(1)
  SYSTOLICBP                   varchar(10)
  DIASTOLICBP                  varchar(10)
  PAINOTH                      varchar(100)
  SKINDECMO                    char(1)
  BLOODYSTOOLS                 char(1)
  MUCOIDSTOOLS                 char(1)
  BLACKTARRYSTOOLS             char(1)
  LOWEREXTREMITYCRAMPS         char(1)
  CALFLEGPAIN                  char(1)
  CHANGEINBOWELHABITS          char(1)
  OTHERS                       varchar(200)
  CHILLS                       char(1)
  NAUSEA                       char(1)
  INCSLEEPINGTIME              char(1)
  INCIRRITABILITY              char(1)
  DROWSINESS                   char(1)
  NAPEPAIN                     char(1)
  WEAKNESS                     char(1)
  FATIGUE                      char(1)
  LETHARGIC                    char(1)
  SPUTUM                       char(1)
  SYNCOPE                      char(1)
  SHORTNESSOFBREATH            char(1)
  WHEEZING                     char(1)
  FLANKPAIN                    char(1)
  EPIGASTRICPAIN               char(1)
  HYPOGASTRIC                  char(1)
  RUQPAIN                      char(1)
  ABDOMINALPAIN                char(1)
  LOWERBACKPAIN                char(1)
  ABDOMINALBLOATING            char(1)
  ABDOMINALDISTENTION          char(1)
  OBGYNHISTORY                 varchar(255)
  ANEMIA                       char(1)
  BREATHLESSNESS               char(1)
  COUGHPROD                    char(1)
  LEGCRAMPS                    char(1)
  PHOTOPHOBIA                  char(1)
  STOOLWATERY                  char(1)
  VITALCR                      varchar(100)
  VITALBP                      varchar(100)
  HEENCOUGHDRY                 char(1)
  CVSTACHY                     char(1)
  CVSBRAD                      char(1)
  CVSTHRILLS                   char(1)
  SKINSWELLING                 char(1)
  OBGYN_G                      varchar(100)
  OBGYN_P                      varchar(100)
  OBGYN_1                      varchar(100)
  OBGYN_2                      varchar(100)
  OBGYN_3                      varchar(100)
  OBGYN_4                      varchar(100)
  OBGYN_LMP                    varchar(100)
  OBGYN_NA                     varchar(1)
  NOMEDS                       char(1)
  VITALWEIGHT                  varchar(20)
  VITALSATURATION              varchar(20)
  INDEX HOSPITALRECORDID
HIS_PHICDISCHARGESUMMARY
  ID                           bigint identity
  HOSPRECID                    bigint
  BRIEFCLINICALHISTORY         varchar(2000)
  PERTINENTLABFINDINGS         varchar(500)
  COURSEINTHEWARD              varchar(max)
  DISPOSITION                  varchar(max)
  CREATEDBYID                  int
  CREATEDDATETIME              datetime
  UPDATEDBYID                  int
  UPDATEDDATETIME              datetime
  INDEX HOSPRECID
HIS_PHICOB
  ID                           bigint identity
  HOSPRECID                    bigint
  LMP                          varchar(50)
  EDC                          varchar(100)
  AOG                          varchar(100)
  GRAVIDA                      varchar(20)
  PARAGRAVIDA                  varchar(20)
  FULLTERM                     varchar(20)
  PREMATURE                    varchar(20)
  ABORTION                     varchar(20)
  LIVING                       varchar(20)
  HISTORYOFPRESENTILLNESS      varchar(2000)
  PRENATALHISTORY              varchar(500)
  BP                           varchar(20)
  HR                           varchar(20)
  RR                           varchar(20)
  TEMP                         varchar(20)
  PATWEIGHT                    varchar(20)
  GENSURVEY                    varchar(500)
  SKIN                         varchar(200)
  HEENT                        varchar(200)
  CHEST                        varchar(200)
  CVS                          varchar(200)
  ABDOMEN                      varchar(200)
  GENITOURINARY                varchar(200)
  EXTRMITIES                   varchar(200)
  NEURO                        varchar(500)
  PHYSICALEXAM                 varchar(500)
  YEAR1                        int
  PLACEOFCONF1                 varchar(100)
  AOG1                         varchar(20)
  MANNEROFDEL1                 varchar(100)
  PRESENTATION1                varchar(100)
  COMPLICATIONS1               varchar(100)
  YEAR2                        int
  PLACEOFCONF2                 varchar(100)
  AOG2                         varchar(20)
  MANNEROFDEL2                 varchar(100)
  PRESENTATION2                varchar(100)
  COMPLICATIONS2               varchar(100)
  YEAR3                        int
  PLACEOFCONF3                 varchar(100)
  AOG3                         varchar(20)
  MANNEROFDEL3                 varchar(100)
  PRESENTATION3                varchar(100)
  COMPLICATIONS3               varchar(100)
  YEAR4                        int
  PLACEOFCONF4                 varchar(100)
  AOG4                         varchar(20)
  MANNEROFDEL4                 varchar(100)
  PRESENTATION4                varchar(100)
  COMPLICATIONS4               varchar(100)
  YEAR5                        int
  PLACEOFCONF5                 varchar(100)
  AOG5                         varchar(20)
  MANNEROFDEL5                 varchar(100)
  PRESENTATION5                varchar(100)
  COMPLICATIONS5               varchar(100)
  G1                           varchar(20)
  G2                           varchar(20)
  G3                           varchar(20)
  G4                           varchar(20)
  G5                           varchar(20)
  CREATEDBYID                  int
  CREATEDDATETIME              datetime
  UPDATEDBYID                  int
  UPDATEDDATETIME              datetime
  INDEX HOSPRECID
HIS_PHICMEDABSTRACT
  ID                           bigint identity
  HOSPRECID                    int
  BRIEFHISTORY                 varchar(2000)
  PHYSICALASSESSMENT           varchar(500)
  IMPRESSION                   varchar(500)
  MEDICATION                   varchar(max)
  PATPROCEDURE                 varchar(500)
  FINALDIAGNOSIS               varchar(500)
  RECOMMENDATION               varchar(500)
  CREATEDBYID                  int
  CREATEDDATETIME              datetime
  UPDATEDBYID                  int
  UPDATEDDATETIME              datetime
  INDEX HOSPRECID
HIS_PHICPCR
  ID                           bigint identity
  HOSPRECID                    float
  PASTMEDHISTORY               varchar(max)
  FAMHISTORY                   varchar(500)
  OBSHISTORY                   varchar(500)
  NUTSTATUS                    varchar(500)
  IMMUNIZATIONS                varchar(500)
  CHIEFCOMP                    varchar(500)
  NOI                          varchar(2000)
  BP                           varchar(20)
  HR                           varchar(20)
  RR                           varchar(20)
  TEMP                         varchar(20)
  WT                           varchar(20)
  HT                           varchar(20)
  PAINASSESS                   varchar(500)
  NEUROEXAM                    varchar(500)
  TOI                          varchar(500)
  POI                          varchar(500)
  DOI                          varchar(500)
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  INDEX HOSPRECID
HIS_PHICCF3
  ID                           bigint identity
  HOSPRECID                    bigint
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  IPC                          datetime
  CLIN_A                       char(1)
  CLIN_B                       char(1)
  CLIN_C_LMP                   datetime
  CLIN_C_AOM                   varchar(100)
  CLIN_GRAVIDA                 varchar(100)
  CLIN_PARITY                  varchar(100)
  CLIN_FULLTERM                varchar(100)
  CLIN_PREMATURE               varchar(100)
  CLIN_ABORTION                varchar(100)
  CLIN_LIVING                  varchar(100)
  OB_A                         char(1)
  OB_B                         char(1)
  OB_C                         char(1)
  OB_D                         char(1)
  OB_E                         char(1)
  OB_F                         char(1)
  OB_G                         char(1)
  OB_H                         char(1)
  OB_I                         char(1)
  MEDRISK_A                    char(1)
  MEDRISK_B                    char(1)
  MEDRISK_C                    char(1)
  MEDRISK_D                    char(1)
  MEDRISK_E                    char(1)
  MEDRISK_F                    char(1)
  MEDRISK_G                    char(1)
  MEDRISK_H                    char(1)
  MEDRISK_I                    char(1)
  MEDRISK_J                    char(1)
  MEDRISK_K                    char(1)
  DEVORIENTATION               char(1)
  EXPDATEOFDEL                 datetime
  DOV_2                        datetime
  AOG_2                        varchar(100)
  WEIGHT_2                     varchar(100)
  CARDIAC_2                    varchar(100)
  RESPRATE_2                   varchar(100)
  BP_2                         varchar(100)
  TEMP_2                       char(1)
  DOV_3                        datetime
  AOG_3                        varchar(100)
  WEIGHT_3                     varchar(100)
  CARDIAC_3                    varchar(100)
  RESPRATE_3                   varchar(100)
  BP_3                         varchar(100)
  TEMP_3                       char(1)
  DOV_4                        datetime
  AOG_4                        varchar(100)
  WEIGHT_4                     varchar(100)
  CARDIAC_4                    varchar(100)
  RESPRATE_4                   varchar(100)
  BP_4                         varchar(100)
  TEMP_4                       char(1)
  DOV_5                        datetime
  AOG_5                        varchar(100)
  WEIGHT_5                     varchar(100)
  CARDIAC_5                    varchar(100)
  RESPRATE_5                   varchar(100)
  BP_5                         varchar(100)
  TEMP_5                       char(1)
  DOV_6                        datetime
  AOG_6                        varchar(100)
  WEIGHT_6                     varchar(100)
  CARDIAC_6                    varchar(100)
  RESPRATE_6                   varchar(100)
  BP_6                         varchar(100)
  TEMP_6                       char(1)
  DOV_7                        datetime
  AOG_7                        varchar(100)
  WEIGHT_7                     varchar(100)
  CARDIAC_7                    varchar(100)
  RESPRATE_7                   varchar(100)
  BP_7                         varchar(100)
  TEMP_7                       char(1)
  DOV_8                        datetime
  AOG_8                        varchar(100)
  WEIGHT_8                     varchar(100)
  CARDIAC_8                    varchar(100)
  RESPRATE_8                   varchar(100)
  BP_8                         varchar(100)
  TEMP_8                       char(1)
  DOV_9                        datetime
  AOG_9                        varchar(100)
  WEIGHT_9                     varchar(100)
  CARDIAC_9                    varchar(100)
  RESPRATE_9                   varchar(100)
  BP_9                         varchar(100)
  TEMP_9                       char(1)
  DOV_10                       datetime
  AOG_10                       varchar(100)
  WEIGHT_10                    varchar(100)
  CARDIAC_10                   varchar(100)
  RESPRATE_10                  varchar(100)
  BP_10                        varchar(100)
  TEMP_10                      char(1)
  DOV_11                       datetime
  AOG_11                       varchar(100)
  WEIGHT_11                    varchar(100)
  CARDIAC_11                   varchar(100)
  RESPRATE_11                  varchar(100)
  BP_11                        varchar(100)
  TEMP_11                      char(1)
  DOV_12                       datetime
  AOG_12                       varchar(100)
  WEIGHT_12                    varchar(100)
  CARDIAC_12                   varchar(100)
  RESPRATE_12                  varchar(100)
  BP_12                        varchar(100)
  TEMP_12                      char(1)
  DELIVERYDATE                 datetime
  DELIVERYTIME                 time
  OBINDEX                      varchar(100)
  AOGBYLMP                     varchar(255)
  MANNEROFDELIVERY             varchar(255)
  PRESENTATION                 varchar(255)
  FETALOUTCOME                 varchar(255)
  SEX                          varchar(20)
  BIRTHWEIGHT                  varchar(100)
  APGARSCORE                   varchar(100)
  FOLLOWUPCONS                 datetime
  PERINEALWOUNDCARE_DONE       char(1)
  PERINEALWOUNDCARE_REMARKS    varchar(500)
  SIGNSOFPOSTPARTUM_DONE       char(1)
  SIGNSOFPOSTPARTUM_REMARKS    varchar(500)
  BREASTFEEDING_DONE           char(1)
  BREASTFEEDING_REMARKS        varchar(500)
  FAMPLANNING_DONE             char(1)
  FAMPLANNING_REMARKS          varchar(500)
  PROVFAMPLANNING_DONE         char(1)
  PROVFAMPLANNING_REMARKS      varchar(500)
  REFERREDTOPHYSICIAN_DONE     char(1)
  REFERREDTOPHYSICIAN_REMARKS  varchar(500)
  SCHEDOFFOLLOWUP_DONE         char(1)
  SCHEDOFFOLLOWUP_REMARKS      varchar(500)
  INDEX HOSPRECID
HIS_REFFERALFORM
  ID                           int identity
  HOSPRECID                    int
  RFDATE                       datetime
  RFTIME                       time
  RFHCI                        varchar(max)
  RFHCIPHICNO                  varchar(max)
  RFHCIADDRESS                 varchar(max)
  RFATNDNGPHYSICIAN            varchar(max)
  PIPATIENTNAME                varchar(max)
  PIDOB                        datetime
  PIAGE                        int
  PIDIAGNOSIS                  varchar(max)
  PIICD10CODE                  int
  PIREFERRALREASON             varchar(max)
  RHCIRECEIPTDATE              datetime
  RHCIRECEIPTTIME              time
  RHCIHCI                      varchar(max)
  RHCIHCIPHICNO                varchar(max)
  RHCCIADDRESS                 varchar(max)
  RHCIRECIEVINGPHYSCIAN        varchar(max)
  RHCINURSE                    varchar(max)
  RHCIDOB                      datetime
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  INDEX HOSPRECID
HIS_REFFERALLETTER
  ID                           int identity
  HOSPRECID                    int
  REFFEREDTO                   varchar(max)
  REFFEREDADDRESS              varchar(max)
  REFFEREDDATE                 datetime
  REFFEREDTIME                 time
  PATIENTNAME                  varchar(max)
  HOSPNO                       varchar(max)
  ADDRESS                      varchar(max)
  OCCUPATION                   varchar(max)
  AGE                          int
  SEX                          char(10)
  HISTORYOFPRESENTILLNESS      varchar(max)
  PHYSICALEXAMINATION          varchar(max)
  LATESTPHYSICALEXAMINATION    varchar(max)
  FINALDIAGNOSIS               varchar(max)
  COURSEINTHEWARD              varchar(max)
  MEDICATIONGIVEN              varchar(max)
  LABORATORYEXAMINATION        varchar(max)
  PLANS                        varchar(max)
  REASONFORREFFERAL            varchar(max)
  REFFEREDBY                   varchar(max)
  MEDICALDIRECTOR              varchar(max)
  NOTEDBY                      varchar(max)
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  INDEX HOSPRECID
HIS_DOCTORSORDER
  ID                           bigint identity
  HOSPITALRECNO                float
  DATEORDERED                  datetime
  DOCTORSORDER                 varchar(2000)
  ORDERREQUESTEDBY             int
  ORDERTYPE                    varchar(1)
  VALIDATE                     varchar(1)
  ORDERVALIDATEBY              int
  ORDERVALIDATEDDATETIME       datetime
  STATUS                       varchar(30)
  EXCLUDE                      char(1)
  CANCELLED                    varchar(1)
  CANCELLEDBY                  int
  CANCELLEDDATETIME            datetime
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDATETIME               datetime
  DATECREATED                  datetime
  TIMEIN                       datetime
  NURSEID                      int
  NURSEDATETIME                datetime
  NURSEVALIDATE                char(1)
  NURSENOTE                    varchar(1000)
  PROGRESSNOTE                 varchar(1000)
  IVF                          varchar(500)
  DIAGNOSTICS                  varchar(500)
  REMARKS                      varchar(100)
  MEDICATION                   varchar(1000)
  INDEX HOSPITALRECNO
HIS_ICDRECORD
  ID                           bigint identity
  HOSPITALRECORDID             real
  ICDID                        int
  CODE                         char(30)
  DESCRIPTION                  char(255)
  CANCELLED                    char(1)
  CANCELLEDBY                  int
  CANCELLEDDATETIME            datetime
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  REPORTABLE                   char(1)
  GROUPING                     char(1)
  ORDERING                     int
  CRORDER                      int
  PRIMARY1                     char(1)
  INDEX HOSPITALRECORDID
HIS_PHICDRUGS
  ID                           bigint identity
  HOSPID                       float
  INVID                        int
  DRUGCODE                     varchar(50)
  DRUGDESCRIPTION              varchar(500)
  GENERIC                      varchar(500)
  ITEMDESCRIPTION              varchar(255)
  QTY                          float
  DOSSAGE                      varchar(30)
  FREQUENCYID                  int
  FREQNAME                     varchar(100)
  ROUTEID                      int
  ROUTENAME                    varchar(100)
  COST                         decimal(15,2)
  UNIT                         varchar(50)
  STRENGTH                     varchar(50)
  FORM                         varchar(50)
  PACKAGE                      varchar(50)
  ISMANUAL                     char(1)
  DATEGENERATED                datetime
  GENERATEDBY                  int
  CANCELLED                    char(1)
  CANCELLEDBY                  int
  CANCELLEDDATETIME            datetime
  INDEX HOSPID
HIS_HOSPITALRECORD
  ID                           bigint identity
  LASTNAME                     char(30)
  FIRSTNAME                    char(30)
  MIDDLENAME                   char(30)
  SUFFIX                       char(5)
  SEX                          char(10)
  DOB                          datetime
  AGE                          char(4)
  AGEYY                        int
  OCCUPATION                   char(30)
  NOSTREET                     char(30)
  BARANGAY                     char(30)
  CITY                         char(30)
  PROVINCE                     char(30)
  ZIPCODE                      char(10)
  DATETIMEADMITTED             datetime
  DATETIMEDISCHARGED           datetime
  ADMISSIONTYPE                char(3)
  CASENO                       char(10)
  ROOMNAME                     char(30)
  NURSE                        varchar(200)
  ATNDGPHYSNAME                char(60)
  CHIEFCOMPLAINT               char(255)
  ADMITINGDIAGNOSIS            char(255)
  PRINCIPALDIAGNOSIS           char(255)
  PERTINENTMEDHISTORY          char(255)
  CLINICHISTORY                char(255)
  DISPOSITIONID                int
  NAMEREFHCI                   varchar(100)
  TRANSREASON                  varchar(255)
  PHICIDNO                     char(30)
  PHICPATIDNO                  char(30)
  PHICCLASSID                  bigint
  PHICCLASSID2                 bigint
  CANCELLED                    char(1)
  CF4POSTED                    char(1)
  CF4POSTEDBY                  int
  CF4POSTEDDATETIME            datetime
  INDEX DATETIMEADMITTED
  INDEX DATETIMEDISCHARGED
HIS_DISPOSITION
  ID                           bigint key
  NAME                         char(20)
HIS_PHICCASELIST
  ID                           bigint key
  ICDCODE                      char(30)
HIS_ROOMRECORD
  ID                           bigint identity
  HOSPITALRECORDID             bigint
  ROOMLISTID                   bigint
  INDEX HOSPITALRECORDID
HIS_ROOMLIST
  ID                           bigint key
  NAME                         char(30)
USERADMIN
  ID                           bigint identity
  LOGINNAME                    char(10)
  LOGINPASSWORD                char(10)
  NAME                         char(60)
  PFID                         int
  PHARMACYACCESS               char(1)
  UNPOSTTAV                    char(1)
  ADMINISTRATOR                char(1)
  CANCELLED                    char(1)
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  TAV                          char(1)
  INDEX LOGINNAME
HIS_PHYSICIANSLIST
  ID                           bigint identity
  NAME                         char(60)
  CANCELLED                    char(1)
HIS_PFRECORD
  ID                           bigint identity
  HOSPITALRECORDID             bigint
  PHYSICIANSLISTID             int
  DRNAME                       char(60)
  JOBTITLEID                   int
  INDEX HOSPITALRECORDID
SYS_COMPANYLIST
  ID                           bigint key
  NAME                         char(50)
  NOSTREET                     char(30)
  BARANGAY                     char(30)
  CITY                         char(30)
  PROVINCE                     char(30)
  ZIPCODE                      char(10)
  PHICACCREDITATIONNO          varchar(50)
  PHIC_REPRESENTATIVE          char(70)
HIS_ICDCODE
  ID                           bigint identity
  CODE                         char(30)
  DESCRIPTION                  char(255)
  CANCELLED                    char(1)
HIS_SALES
  ID                           bigint key
  REFID                        real
  SALESDATE                    datetime
  CANCELLED                    char(1)
  TRANSTYPEID                  int
  INDEX REFID
HIS_SALESDETAIL
  ID                           bigint identity
  HEADERID                     bigint
  ITEMINVID                    bigint
  QTY                          float
  PRICE                        float
  AMOUNT                       float
  FREQ                         char(50)
  FREQID                       int
  SOAID                        int
  DESCRIPTION                  char(50)
  INDEX HEADERID
HIS_SALESRETURN
  ID                           bigint key
  REFID                        real
  RETURNDATE                   datetime
  CANCELLED                    char(1)
  INDEX REFID
HIS_SALESRETURNDETAIL
  ID                           bigint identity
  HEADERID                     bigint
  ITEMINVID                    bigint
  QTY                          float
  PRICE                        float
  AMOUNT                       float
  SOAID                        int
  INDEX HEADERID
INV_INVENTORY
  ID                           bigint key
  INVDESCRIPTIONID             bigint
INV_DESCRIPTION
  ID                           bigint key
  DESCRIPTION                  char(100)
  MEDICINECODE                 varchar(50)
  GENERICID                    bigint
  INVUNITID                    bigint
  ROUTEID                      int
  PRICE1                       float
  CANCELLED                    char(1)
  INDEX MEDICINECODE
INV_GENERIC
  ID                           bigint key
  NAME                         char(60)
INV_ITEMUNIT
  ID                           bigint key
  NAME                         char(20)
INV_FREQUENCY
  ID                           bigint identity
  NAME                         varchar(100)
  CANCELLED                    char(1)
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  CANCELLEDBY                  int
  CANCELLEDDATETIME            datetime
INV_ROUTE
  ID                           bigint identity
  NAME                         varchar(100)
  CANCELLED                    char(1)
  CREATEDBY                    int
  CREATEDDATETIME              datetime
  UPDATEDBY                    int
  UPDATEDDATETIME              datetime
  CANCELLEDBY                  int
  CANCELLEDDATETIME            datetime
LIB_MEDICINE
  DRUGCODE                     varchar(100)
  DRUGDESCRIPTION              varchar(255)
  GENCODE                      varchar(100)
  SALTCODE                     varchar(100)
  FORMCODE                     varchar(100)
  STRENGTHCODE                 varchar(100)
  UNITCODE                     varchar(100)
  PACKAGECODE                  varchar(100)
  GENERICNAME                  varchar(500)
  ISMANUAL                     char(1)
  INDEX DRUGCODE
LIB_GENERIC
  GENERICCODE                  varchar(100)
  GENERICDESCRIPTION           varchar(500)
  INDEX GENERICCODE
LIB_STRENGTH
  STRENGTHCODE                 varchar(100)
  STRENGTHDESCRIPTION          varchar(255)
LIB_FORM
  FORMCODE                     varchar(100)
  FORMDESCRIPTION              varchar(500)
LIB_UNIT
  UNITCODE                     int notnull
  UNITDESCRIPTION              varchar(255)
LIB_PACKAGE
  PACKAGECODE                  varchar(100)
  PACKAGEDESCRIPTION           varchar(500)
LIB_SALT
  SALTCODE                     varchar(100)
  SALTDESCRIPTION              varchar(500)
)";

// Turns one column line into a Column; INDEX lines must be sorted out beforehand, as parse() does.
// "COST decimal(15,2)" gives the name COST, type Decimal, width 15, scale 2 and no option, so all
// three flags are false. "ID bigint identity" gives BigInt, width and scale 0, and all three flags
// true.
Column parseColumn(const QString &line)
{
    // Group 1 is the name, 2 the type, 3 the width or the word max, 4 the scale and 5 the option.
    // The anchors at both ends make the whole line count, so a misspelled type, a type in capitals
    // or a second option fails the match instead of being cut off. Being static, the pattern is
    // built once for the hundreds of column lines.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\w+)\s+(char|varchar|int|bigint|float|real|decimal|datetime|time)(?:\((\d+|max)(?:,(\d+))?\))?(?:\s+(identity|key|notnull))?$)"));
    const QRegularExpressionMatch match = pattern.match(line.trimmed());
    if (!match.hasMatch())
        throw std::invalid_argument("schema: bad column line: " + line.toStdString());
    Column column;
    column.name = match.captured(1);
    const QString type = match.captured(2);
    // Empty for types written without brackets, such as int or datetime; the number conversion
    // below then gives 0.
    const QString width = match.captured(3);
    // The chain covers the words the pattern allows, with time as the one left for the final else.
    // A new type word needs a branch here as well as a place in the pattern: with only the pattern
    // changed, it would silently become Time. sqlType() needs a case for it too.
    if (type == QLatin1String("char"))
        column.type = ColumnType::Char;
    else if (type == QLatin1String("varchar"))
        column.type = width == QLatin1String("max") ? ColumnType::VarCharMax : ColumnType::VarChar;
    else if (type == QLatin1String("int"))
        column.type = ColumnType::Int;
    else if (type == QLatin1String("bigint"))
        column.type = ColumnType::BigInt;
    else if (type == QLatin1String("float"))
        column.type = ColumnType::Float;
    else if (type == QLatin1String("real"))
        column.type = ColumnType::Real;
    else if (type == QLatin1String("decimal"))
        column.type = ColumnType::Decimal;
    else if (type == QLatin1String("datetime"))
        column.type = ColumnType::DateTime;
    else
        column.type = ColumnType::Time;
    // VarCharMax carries width 0 because "max" is no number. An int or datetime column gets 0 as
    // well, so the type, not the width, tells an unlimited text. A char or varchar line has to
    // state its width, since sqlType() writes the number as it stands.
    if (column.type == ColumnType::VarCharMax)
        column.width = 0;
    else
        column.width = width.toInt();
    // Only an entry such as decimal(15,2) has this part; for others the empty text converts to 0.
    column.scale = match.captured(4).toInt();
    const QString option = match.captured(5);
    // Each option implies the weaker ones. "identity" sets all three flags; "key", as in
    // HIS_DISPOSITION, sets primaryKey and notNull; "notnull", as for UNITCODE in LIB_UNIT, sets
    // only the last. The order of these lines matters, because each reads the flag set just before
    // it.
    column.identity = option == QLatin1String("identity");
    // A key without identity gets no number from SQL Server, so whoever inserts the row there must
    // supply it.
    column.primaryKey = column.identity || option == QLatin1String("key");
    column.notNull = column.primaryKey || option == QLatin1String("notnull");
    return column;
}

}  // namespace

// Gives the type as it stands in CREATE TABLE, without the identity, NOT NULL and key clauses,
// which createStatement() adds. The dialect matters for unlimited text and for whole-number
// primary keys; the other types are written alike for both databases.
QString Column::sqlType(Dialect dialect) const
{
    const bool sqlite = dialect == Dialect::Sqlite;
    switch (type) {
    // SQL Server pads char values with blanks to the full width. SQLite takes the width as part of
    // the type's name and neither pads nor limits the text, so a length check cannot be left to
    // the database there.
    case ColumnType::Char:
        return QStringLiteral("char(%1)").arg(width);
    case ColumnType::VarChar:
        return QStringLiteral("varchar(%1)").arg(width);
    // SQLite's grammar takes only numbers in the brackets of a type, so varchar(max) would be a
    // syntax error there; its text type has no width to state.
    case ColumnType::VarCharMax:
        return sqlite ? QStringLiteral("text") : QStringLiteral("varchar(max)");
    // SQLite numbers new rows itself only for a primary key whose type is exactly integer, because
    // such a column is the row's own rowid. Declared int, the ID would be an ordinary column, and
    // an insert without it would fail on NOT NULL. It is also what makes the last insert id that
    // Query::insertedIdentity() reads the same as the ID.
    case ColumnType::Int:
        return sqlite && primaryKey ? QStringLiteral("integer") : QStringLiteral("int");
    // A bigint key becomes integer on SQLite without losing range, as whole numbers there hold up
    // to 64 bits. "ID bigint identity" is therefore declared integer, while HOSPRECID, a bigint
    // that is no key, stays bigint.
    case ColumnType::BigInt:
        return sqlite && primaryKey ? QStringLiteral("integer") : QStringLiteral("bigint");
    // Float and Real stay apart because SQL Server stores float in eight bytes and real in four,
    // which keeps only about seven digits. On SQLite both words mean the same eight-byte number.
    case ColumnType::Float:
        return QStringLiteral("float");
    case ColumnType::Real:
        return QStringLiteral("real");
    // Width is the total number of digits and scale the part after the point: decimal(15,2) leaves
    // 13 digits before it.
    case ColumnType::Decimal:
        return QStringLiteral("decimal(%1,%2)").arg(width).arg(scale);
    case ColumnType::DateTime:
        return QStringLiteral("datetime");
    case ColumnType::Time:
        return QStringLiteral("time");
    }
    // Not reached for a parsed column, as parseColumn() sets only types that have a case above. An
    // empty type would leave just the name in the column's definition.
    return {};
}

// Ignores case, so a name spelled ID or Id in a statement finds the same column. The pointer leads
// into this table's own list: it holds as long as the table lives and its columns do not change,
// which is so for the tables of instance(). An unknown name gives null, and callers must check for
// it.
const Column *Table::column(const QString &columnName) const
{
    for (const Column &candidate : columns) {
        if (candidate.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

// Tells whether the database numbers new rows by an identity. True for HIS_PHICCF4, whose ID is
// marked identity; false for HIS_SALES, whose ID is only a key, and for LIB_MEDICINE, which has no
// key at all. Query::insertRow() uses it to decide whether to read a new ID back after the INSERT.
bool Table::hasIdentity() const
{
    for (const Column &candidate : columns) {
        if (candidate.identity)
            return true;
    }
    return false;
}

// Builds one CREATE TABLE with a definition per column, in the order of the description. The ID of
// HIS_SALESDETAIL becomes "ID bigint IDENTITY(1,1) NOT NULL PRIMARY KEY" on SQL Server and "ID
// integer NOT NULL PRIMARY KEY" on SQLite. The key is declared on the column itself, so a table
// may mark only one column as key or identity: SQL allows one PRIMARY KEY clause per table.
QString Table::createStatement(Dialect dialect, TextComparison comparison) const
{
    // Refused rather than ignored: a caller that asked for case-blind text and got a table without
    // it would notice only by rows not being found. NOCASE is SQLite's own collation name, which
    // SQL Server does not know.
    if (comparison == TextComparison::CaseBlind && dialect != Dialect::Sqlite)
        throw std::invalid_argument("schema: a case-blind comparison is declared for SQLite only");
    QStringList definitions;
    for (const Column &column : columns) {
        QString definition = column.name + QLatin1Char(' ') + column.sqlType(dialect);
        // The clause goes on text columns only, since numbers have no letter case. NOCASE folds
        // just the letters A to Z, so Ñ and ñ still differ. An index takes over the collation of
        // its column, so the indexes from indexStatements() serve case-blind comparisons too.
        if (comparison == TextComparison::CaseBlind && column.isText())
            definition += QStringLiteral(" COLLATE NOCASE");
        // Numbers start at 1 and go up by 1. SQLite has no such clause; there the integer primary
        // key from sqlType() does the numbering. SQL Server normally refuses a value given for an
        // identity column, which fits Query leaving the ID out of the columns it sends.
        if (column.identity && dialect == Dialect::MsSql)
            definition += QStringLiteral(" IDENTITY(1,1)");
        // parseColumn() sets notNull for a primary key too, so keys get this clause without a
        // further word in the description. A column without it takes null, so an insert may leave
        // it out.
        if (column.notNull)
            definition += QStringLiteral(" NOT NULL");
        if (column.primaryKey)
            definition += QStringLiteral(" PRIMARY KEY");
        definitions << definition;
    }
    // Both texts are filled in by one arg() call, so a percent sign in the second would not be
    // taken for a placeholder. Commas go between the definitions only, as SQL accepts none after
    // the last. For LIB_UNIT on SQLite the lines between the brackets are "UNITCODE int NOT NULL,"
    // and "UNITDESCRIPTION varchar(255)".
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(name, definitions.join(QStringLiteral(",\n  ")));
}

// Gives one CREATE INDEX for each INDEX line, in their order, and an empty list for a table
// without one. The dialect has no influence, because this simple form is valid in both SQLite and
// SQL Server.
QStringList Table::indexStatements(Dialect) const
{
    QStringList statements;
    // HIS_SALES with its INDEX REFID gives "CREATE INDEX IX_HIS_SALES_REFID ON HIS_SALES (REFID)".
    // The table's name has to be part of the index name: SQLite wants index names unique in the
    // whole database, and several tables index HOSPRECID. A column may have one INDEX line only,
    // as a second would produce the same name again and its statement would fail.
    for (const QString &columnName : indexedColumns)
        statements << QStringLiteral("CREATE INDEX IX_%1_%2 ON %1 (%2)").arg(name, columnName);
    return statements;
}

// Reads the description line by line, with the table begun last as the only state: indented lines
// belong to it. An error throws, and since the schema is still a local value then, nothing
// half-read gets out.
Schema Schema::parse(const QString &description)
{
    Schema schema;
    const QStringList lines = description.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Blank lines carry no meaning, and the raw text begins and ends with a line break, which
        // leaves an empty line at either end. The check has to come before the look at the first
        // character below, which an empty line does not have.
        if (line.trimmed().isEmpty())
            continue;
        // The first character alone tells the two kinds of line apart: HIS_PHICOB at the margin
        // begins a table, while a leading blank or tab makes the line an entry of the current one.
        // Indentation must therefore be kept when editing the description, or a column line would
        // count as a table with its whole text as the name.
        if (!line.at(0).isSpace()) {
            // The position is taken before the append, when the size is just the place the new
            // table will get: with two tables in the list, the third is entered as 2. Positions
            // are stored, not pointers, because the list may move its tables as it grows. The key
            // is in upper case for table(), while the table keeps its own spelling for the SQL.
            schema.m_byName.insert(line.trimmed().toUpper(), schema.m_tables.size());
            // Each table may have one block only: a second of the same name would be appended as
            // well and bring a second CREATE TABLE.
            schema.m_tables.append(Table{line.trimmed(), {}, {}});
            continue;
        }
        // last() needs a list that is not empty, so an indented line ahead of the first table name
        // is refused here.
        if (schema.m_tables.isEmpty())
            throw std::invalid_argument("schema: column before its table");
        // A reference, so what is added below lands in the list itself and not in a copy. It is
        // fetched anew for each line, as an append may have moved the tables since.
        Table &table = schema.m_tables.last();
        const QString entry = line.trimmed();
        // The blank belongs to the test: a column called INDEXNO would still be read as a column.
        // A column cannot be called just INDEX, as its line would be taken for an index.
        if (entry.startsWith(QLatin1String("INDEX "))) {
            // Six is the length of the word with its blank: "INDEX HOSPRECID" leaves HOSPRECID.
            const QString columnName = entry.mid(6).trimmed();
            // Only columns already read are known here, so an INDEX line must follow the column it
            // names. A misspelled name stops the parse at once, rather than failing later when a
            // database runs the CREATE INDEX.
            if (!table.column(columnName))
                throw std::invalid_argument("schema: index on unknown column " + columnName.toStdString());
            table.indexedColumns << columnName;
        } else {
            table.columns << parseColumn(entry);
        }
    }
    return schema;
}

// The static inside the function is built on the first call, and C++ makes other threads wait
// until it is ready. If parse() throws, nothing is stored and the next call tries again. Because
// there is one instance, its tables can be told apart by address, as Query::resolveFields() does,
// and pointers to them stay valid until the program ends.
const Schema &Schema::instance()
{
    static const Schema schema = parse(QString::fromLatin1(kHospitalDatabase));
    return schema;
}

// Gives what maxLength() says for a column of the shared schema. An unknown table or column throws
// instead of returning some number, so a misspelled name cannot pass for a real width. Both names
// may be in either case, as both lookups ignore it.
int Schema::textWidth(const QString &tableName, const QString &columnName)
{
    const Table *found = instance().table(tableName);
    // A missing table leads to a null column, so the one check below covers both mistakes, and its
    // message names table and column together.
    const Column *column = found ? found->column(columnName) : nullptr;
    if (!column)
        throw std::invalid_argument("schema: no column " + tableName.toStdString() + "." + columnName.toStdString());
    return column->maxLength();
}

// Puts the name in upper case to match the keys parse() entered, so his_sales and HIS_SALES find
// the same table. An unknown name gives null, which callers such as Query::insertRow() test for.
// The pointer leads into m_tables and is valid while this schema lives.
const Table *Schema::table(const QString &tableName) const
{
    const auto found = m_byName.constFind(tableName.toUpper());
    return found == m_byName.constEnd() ? nullptr : &m_tables.at(*found);
}

// Returns single statements, so that a caller can run them one after another where a driver takes
// only one per call. HIS_HOSPITALRECORD, for instance, adds one CREATE TABLE and two CREATE INDEX.
QStringList Schema::ddlStatements(Dialect dialect, TextComparison comparison) const
{
    QStringList statements;
    for (const Table &table : m_tables)
        statements << table.createStatement(dialect, comparison);
    // A second pass, so the tables all stand before the first index is created; CREATE INDEX fails
    // on a missing table. The tables themselves may come in whatever order the description has,
    // since it declares no foreign keys between them.
    for (const Table &table : m_tables)
        statements << table.indexStatements(dialect);
    return statements;
}

// Joins the statements into one script for a tool to run, with the default comparison of
// ddlStatements(). Code that runs them through a connection needs ddlStatements() itself, because
// the SQL Server script contains GO, which is not SQL.
QString Schema::ddl(Dialect dialect) const
{
    // GO separates batches for tools such as sqlcmd; the server itself does not understand it. It
    // has to stand on a line of its own, hence the line break on either side. SQLite needs only
    // the semicolon.
    const QString terminator = dialect == Dialect::MsSql ? QStringLiteral(";\nGO\n") : QStringLiteral(";\n");
    QString text;
    // The terminator follows each statement, the last one included, so on SQL Server each becomes
    // a batch of its own.
    for (const QString &statement : ddlStatements(dialect))
        text += statement + terminator;
    return text;
}

}  // namespace tav
