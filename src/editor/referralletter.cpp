#include "editor/referralletter.h"

#include "admission/composedtext.h"
#include "admission/referral.h"
#include "data/conditions.h"
#include "data/datetext.h"
#include "data/memtable.h"
#include "data/query.h"
#include "editor/editordata.h"

namespace tav::referral {

namespace {

const QString kLiveOrdersOfAdmission = listedCondition({"brw_docorders"}, QStringLiteral("WHERE HOSPITALRECNO = :id AND CANCELLED = 'N'"));

const QString kCrLf = QStringLiteral("\r\n");

struct Finding {
    const char *column;
    const char *text;
};

// A line of one system: its findings in the order they are looked at, and the Others text that
// stands in when none is ticked, under the heading.
struct ExaminationLine {
    QList<Finding> findings;
    const char *heading;
    const char *othersColumn;
};

// The lines other than the vital signs, in the letter's order (the vital signs come second).
const QList<ExaminationLine> &examinationLines()
{
    static const QList<ExaminationLine> lines = {
        {{{"GENAWAKE", "General Survey: Awake and Alert"}, {"GENALTEREDSENSORIUM", "General Survey: Altered Sensoriom"}},
         "General Survey: ",
         "GENALTEREDSENSORIUMTXT"},
        {{{"HEENTEN", "Heen: Essentially Normal"},
          {"HEENTICTERIC", "Heen: Icteric Sclerae"},
          {"HEENABNORMALPR", "Heen: Abnormal puppilary reaction"},
          {"HEENTPALE", "Heen: Pale Conjuctivae"},
          {"HEENCERVICALLYMP", "Heen: Cervical lympadenopathy"},
          {"HEENTSUNKENEB", "Heen: Sunken eyeballs"},
          {"HEENDRYMUCUS", "Heen: Dry mucus membrane"},
          {"HEENSUNKENFON", "Heen: Sunken fontalle"}},
         "Heen: ",
         "HEENOTH"},
        {{{"CHESTEN", "Chest/Lungs: Essentially Normal"},
          {"CHESTLUMPS", "Chest/Lungs: Lumps or breast(s)"},
          {"CHESTASYM", "Chest/Lungs: Assymetric chest expansion"},
          {"CHESTRALES", "Chest/Lungs: Rales/crackles/rhonchi"},
          {"CHESTDECREASEDBS", "Chest/Lungs: Decreased breath sounds"},
          {"CHESTINTER", "Chest/Lungs: Intercostal rib retraction"},
          {"CHESTWHEEZING", "Chest/Lungs: Wheezes"}},
         "Chest/Lungs: ",
         "CHESOTHERS"},
        {{{"CVSEN", "Cvs: Essentially Normal"},
          {"CVSIRREG", "Cvs: Irregular Rythm"},
          {"CVSDISPLACED", "Cvs: Displace apex beat"},
          {"CVSMUFFLED", "Cvs: Muffled heart sounds"},
          {"CVSHEAVES", "Cvs: Heaves and/or thrills"},
          {"CVSMURMUR", "Cvs: Murmur"},
          {"CVSPERI", "Cvs: Pericardial bulge"}},
         "Cvs: ",
         "CVSOTHERS"},
        {{{"ABDEN", "Abdomen: Essentially Normal"},
          {"ABDMASS", "Abdomen: Palpable mass(es)"},
          {"ABDRIGIDITY", "Abdomen: Abdominal rigidity"},
          {"ABDLYMPANITIC", "Abdomen: Tympanitic/dull abdomen"},
          {"ABDTENDER", "Abdomen: Abdominal Terderness"},
          {"ABDUTERINE", "Uterine contraction"},
          {"ABDHYPERACTIVE", "Abdomen: Hyperactive bowel sounds"}},
         "Abdomen: ",
         "ABDOTHERS"},
        {{{"GUEN", "GU(IE): Essentially Normal"},
          {"GUBLOOD", "GU(IE):Blood stained in examining finger"},
          {"GUCERVICAL", "GU(IE): Cervical dilatation"},
          {"GUDISCHARGE", "GU(IE): Presence of abnormal discharged"}},
         "GU(IE): ",
         "GUOTHERS"},
        {{{"SKINEN", "Skin: Essentially Normal"},
          {"SKINEDEMA", "Skin: Edima/swelling"},
          {"SKINPETECHIAE", "Skin: Rashes/Petechiae"},
          {"SKINCLUBBING", "Skin: Clubbing"},
          {"SKINMUSCLES", "Skin: Decreased mobility"},
          {"SKINWEAK", "Skin: Weak pulses"},
          {"SKINCOLD", "Skin: Cold clammy"},
          {"SKINPALE", "Skin: Pale nailbeds"},
          {"SKINCYANOSIS", "Skin: Cyanosis/mottled skin"},
          {"SKINPOOR", "Skin: Poor skin turgor"}},
         "Skin: ",
         "SKINOTHERS"},
        {{{"NEUROEN", "Neuro-Exam: Essentially Normal"},
          {"NEUROREFLEXES", "Neuro-Exam: Abnormal reflex(es)"},
          {"NEUROGAIT", "Neuro-Exam: Abnormal gait rigidity"},
          {"NEUROPOORMEMORY", "Neuro-Exam: Poor altered memory"},
          {"NEUROPOSITION", "Neuro-Exam: Abnormal position sense"},
          {"NEUROPOORMUSCLE", "Neuro-Exam: Poor muscle tone/strength"},
          {"NEUROSENSATION", "Neuro-Exam: Abnormal/decreased sensation"},
          {"NEUROPOORCOORDINATION", "Neuro-Exam: Poor coordination"}},
         "Neuro-Exam: ",
         "NEUROOTHERS"},
    };
    return lines;
}

QString examinationLine(const ExaminationLine &line, const cf4::RowValue &cf4)
{
    for (const Finding &finding : line.findings) {
        if (cf4(QLatin1String(finding.column)).toString() == QLatin1String("Y"))
            return QLatin1String(finding.text);
    }
    const QVariant others = cf4(QLatin1String(line.othersColumn));
    return others.isNull() ? QString() : QLatin1String(line.heading) + others.toString();
}

QString vitalSignsLine(const cf4::RowValue &cf4)
{
    const auto text = [&cf4](const char *column) {
        return cf4(QLatin1String(column)).toString();
    };
    return QStringLiteral("Vital Signs BP: ") + text("SYSTOLIC") + QLatin1Char('/') + text("DIALOTIC") + QStringLiteral(" HR: ") +
           text("VITALHR") + QStringLiteral(" RR: ") + text("VITALRR") + QStringLiteral(" TEMP: ") + text("VITALTEMP");
}

// A quantity as a number is written: 10, 1.5.
QString quantityText(const QVariant &quantity)
{
    return quantity.isNull() ? QString() : QString::number(quantity.toDouble(), 'g', 15);
}

}  // namespace

QStringList physicalExaminationLines(const cf4::RowValue &cf4)
{
    QStringList lines;
    for (const ExaminationLine &line : examinationLines())
        lines << examinationLine(line, cf4);
    lines.insert(1, vitalSignsLine(cf4));
    return lines;
}

QString physicalExaminationText(const cf4::RowValue &cf4)
{
    return physicalExaminationLines(cf4).join(kCrLf);
}

QString medicinesGiven(const DataSet &drugs)
{
    QString medicines;
    for (int row = 0; drugs.isOpen() && row < drugs.recordCount(); ++row) {
        medicines += drugs.text(row, QStringLiteral("GENERICDESCRIPTION")) + QLatin1Char(' ') +
                     quantityText(drugs.value(row, QStringLiteral("QTY"))) + QLatin1Char(' ') + drugs.text(row, QStringLiteral("DOSAGE")) +
                     QStringLiteral(", ") + drugs.text(row, QStringLiteral("FREQ")) + QStringLiteral(", ") +
                     drugs.text(row, QStringLiteral("ROUTE")) + QLatin1Char(',');
    }
    return medicines;
}

QStringList CopyCF4ToReferralLetter(EditorData &data, qint64 admissionId, const QString &presentIllness, bool confirmed)
{
    Query &letter = data.qry_refLetter;
    QStringList shortened;
    if (!confirmed || !letter.isEditing())
        return shortened;
    const QVariantMap admission{{QStringLiteral(":id"), admissionId}};
    assignText(letter, QStringLiteral("HISTORYOFPRESENTILLNESS"), presentIllness, shortened);
    const DataSet &patient = data.brw_IpdList;
    assignText(letter, QStringLiteral("FINALDIAGNOSIS"),
               patient.hasCurrentRow() ? patient.text(QStringLiteral("PRINCIPALDIAGNOSIS")) : QString(), shortened);
    Query &orders = data.brw_docorders;
    orders.openWhere(kLiveOrdersOfAdmission, admission);
    if (!orders.isEmpty())
        assignText(letter, QStringLiteral("COURSEINTHEWARD"), courseInTheWard(orders, QStringLiteral("-")), shortened);
    assignText(letter, QStringLiteral("MEDICATIONGIVEN"), medicinesGiven(data.tb_Drugs), shortened);
    const Query &stored = data.storedSummary(admissionId);
    if (!stored.isEmpty()) {
        const cf4::RowValue cf4 = [&stored](const QString &column) {
            return stored.field(column);
        };
        assignText(letter, QStringLiteral("PHYSICALEXAMINATION"), physicalExaminationText(cf4), shortened);
    }
    return shortened;
}

}  // namespace tav::referral
