/*
 * Writes the papers that accompany a demo admission, from discharge summary to referral letter, as
 * rows of their own tables. write() decides by chance and by the admission's state which papers
 * exist, and for a mother first builds one ObstetricHistory that the writers share, so that her
 * score and dates agree across them. Each writer fills the pending row of a DocumentTable by
 * column name and ends with insert(), which stores the row and clears it for the next admission.
 * All choices come from the one generator m_random, so adding, removing or reordering a draw
 * changes what is drawn after it. The helper functions turn the admission's facts into the wording
 * of the ward.
 */
#include "data/demo/demodocuments.h"

#include "data/datetext.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/typedtext.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace tav::demo {

// A mother's obstetric score and earlier pregnancies, and her prenatal visits for this one.
struct ObstetricHistory {
    // One earlier pregnancy. The presentation stays empty for one that ended in an abortion, and
    // obHistory() then stores null for it.
    struct Pregnancy {
        int year = 0;
        QString place, ageOfGestation, manner, presentation, complications;
    };
    // At most five, as obstetricHistory() caps them. obHistory() turns the position into a column
    // suffix, and set() throws for a column that the table lacks.
    QList<Pregnancy> previous;  // the oldest first
    // Gravida counts the present pregnancy, the other numbers only the earlier ones, so gravida is
    // parity plus abortions plus one. The defaults describe a first pregnancy.
    int gravida = 1, parity = 0, fullTerm = 0, premature = 0, abortions = 0, living = 0;
    // True once any earlier delivery was a caesarean; the manner of the present delivery is not
    // part of it.
    bool previousCaesarean = false;
    bool preEclampsia = false;
    // Every gestational age and the expected date of delivery are counted from this day.
    QDate lmp;
    // Not repeated in visits, which is why obHistory() adds one to their number and cf3() numbers
    // their columns from 2.
    QDate initialConsultation;
    QList<QDate> visits;  // the follow-up visits, in their order

    // The score on admission: a second pregnancy after one term birth reads "G2P1 (1001)". The
    // four digits stand without separators, which stays readable because no count goes above five.
    QString score() const
    {
        return QStringLiteral("G%1P%2 (%3%4%5%6)").arg(gravida).arg(parity).arg(fullTerm).arg(premature).arg(abortions).arg(living);
    }
    // After a term delivery of a live baby.
    QString scoreAfterDelivery() const
    {
        // Gravida stays as it is because it already counts this pregnancy: "G2P1 (1001)" becomes
        // "G2P2 (2002)".
        return QStringLiteral("G%1P%2 (%3%4%5%6)")
            .arg(gravida)
            .arg(parity + 1)
            .arg(fullTerm + 1)
            .arg(premature)
            .arg(abortions)
            .arg(living + 1);
    }
};

namespace {

// An invalid QVariant, the same value that a column holds when a row never sets it.
const QVariant kNull;
const QString kCrLf = QStringLiteral("\r\n");

// What the ward writes, to choose from.
const QStringList kPastHistories = {"NO PREVIOUS HOSPITALIZATION", "PREVIOUSLY ADMITTED FOR PNEUMONIA", "NO KNOWN COMORBIDITIES", "NONE"};
const QStringList kFamilyHistories = {"HYPERTENSION - FATHER", "HYPERTENSION - MOTHER", "BRONCHIAL ASTHMA - SISTER",
                                      "DIABETES MELLITUS - MOTHER", "CANCER (BREAST) - AUNT"};
const QStringList kPainKinds = {"CRAMPING, INTERMITTENT", "SHARP, CONSTANT", "DULL, ON AND OFF"};
// THIS HOSPITAL is listed twice, so it has two of the five entries to pick from.
const QStringList kPlacesOfConfinement = {"THIS HOSPITAL", "HOME, HILOT", "RHU LYING-IN", "DAVAO REGIONAL MEDICAL CENTER", "THIS HOSPITAL"};
const QStringList kStations = {"-2", "-1", "0", "+1"};
const QStringList kFamilyPlanningServices = {"DMPA INJECTION GIVEN", "PROGESTIN-ONLY PILLS GIVEN", "IMPLANT INSERTED"};
const QStringList kReceivingNurses = {"MENDOZA, KAREN T., RN", "SALAZAR, PAUL V., RN", "OCAMPO, LIEZEL B., RN"};
const QStringList kConditionsOnTransfer = {"DROWSY BUT AROUSABLE", "AWAKE, IN RESPIRATORY DISTRESS", "AWAKE, WEAK-LOOKING"};
// Two is left out because obstetricHistory() gives it directly to half of the mothers. The
// largest, six, means five earlier pregnancies, the cap used there.
const QList<int> kOtherGravidities = {1, 3, 4, 5, 6};

// Accounts of the demo hospital that write the documents.
constexpr int kDoctorSantos = 2;
// These numbers go as they stand into the columns for who created or updated a document, so they
// must stay in step with the demo's accounts.
constexpr int kDoctorReyes = 3;
constexpr int kNurse = 4;

// One document table: values set by column name, a text cut to what its column holds, every row
// inserted through one prepared statement. Columns left unset are stored as null.
class DocumentTable {
public:
    // Reads the columns from the schema and prepares the insert. The index, the widths, the values
    // and the inserter's column list share one numbering, so a column must enter all of them in
    // the same pass. Throws DbError when the schema lacks the table.
    DocumentTable(const Database &database, const QString &tableName) : m_table(tableName)
    {
        const Table *table = Schema::instance().table(tableName);
        if (!table)
            throw DbError(QStringLiteral("No table %1 in the schema.").arg(tableName));
        QStringList columns;
        for (const Column &column : table->columns) {
            // An identity column gets no position here, so set() refuses its name and the
            // positions can differ from those in the schema's own list.
            if (column.identity)
                continue;
            // The size before the name is appended is the position it will get: 0 for the first
            // column kept.
            m_index.insert(column.name, int(columns.size()));
            m_widths << column.maxLength();
            columns << column.name;
        }
        // One invalid value for each column, so a row that sets nothing would be all nulls.
        m_values = QVariantList(columns.size());
        // Made last because the inserter needs the finished column list, whose order m_values
        // follows.
        m_inserter = std::make_unique<Inserter>(database, tableName, columns);
    }

    // Puts a value in the pending row; nothing reaches the database before insert(). Setting a
    // column twice keeps the later value. An unknown name throws, so a misspelt column stops the
    // build and does not silently lose its data.
    void set(const QString &column, const QVariant &value)
    {
        const auto found = m_index.constFind(column);
        if (found == m_index.constEnd())
            throw DbError(QStringLiteral("%1: no column %2").arg(m_table, column));
        // A width of zero or less means that the column sets no limit.
        const int width = m_widths.at(*found);
        QVariant &stored = m_values[*found];
        stored = value;
        // Only texts are cut. Numbers, dates and nulls pass unchanged even when their column has a
        // width.
        if (width > 0 && value.typeId() == QMetaType::QString && value.toString().size() > width)
            stored = cutToLength(value.toString(), width);
    }
    // An empty text is no text at all.
    void setText(const QString &column, const QString &text) { set(column, text.isEmpty() ? kNull : QVariant(text)); }

    // Inserts the row and starts the next one empty.
    void insert()
    {
        m_inserter->insert(m_values);
        // Without fresh nulls, a column that the next document leaves unset would carry over this
        // patient's value.
        m_values = QVariantList(m_values.size());
    }

private:
    QString m_table;
    // From a column's name to its position in m_widths and m_values.
    QHash<QString, int> m_index;
    QList<int> m_widths;
    // The pending row, in the inserter's column order.
    QVariantList m_values;
    std::unique_ptr<Inserter> m_inserter;
};

QString bloodPressure(int systolic, int diastolic)
{
    return QStringLiteral("%1/%2").arg(systolic).arg(diastolic);
}

// Fifteen significant digits hide the rounding noise of binary fractions, and the 'g' format drops
// trailing zeros: 2.0 gives "2", 62.5 gives "62.5" and 0.1 + 0.2 gives "0.3".
QString number(double value)
{
    return QString::number(value, 'g', 15);
}

QString patientName(const AdmissionFacts &admission)
{
    return admission.lastName + QStringLiteral(", ") + admission.firstName + QLatin1Char(' ') + admission.middleName;
}

// Gestational age on a day, from the first day of the last menstrual period: "38 4/7".
QString ageOfGestation(const QDate &lmp, const QDate &day)
{
    // Whole weeks and the days left over: 270 days are 38 weeks and 4 days, "38 4/7", while 266
    // days are just "38". The day must not lie before the last menstrual period, or both parts
    // turn negative.
    const qint64 days = lmp.daysTo(day);
    const qint64 weeks = days / 7;
    const qint64 rest = days % 7;
    return rest == 0 ? QString::number(weeks) : QStringLiteral("%1 %2/7").arg(weeks).arg(rest);
}

// Decides whether an admission gets an ObstetricHistory at all, and with it the obstetric history
// and the CF3.
bool isMother(const AdmissionFacts &admission)
{
    return admission.scenario->group == Scenario::Group::Mother;
}

bool isCaesarean(const AdmissionFacts &admission)
{
    // Looks at the first code alone; O82 is the ICD-10 category for delivery by caesarean section.
    // With no codes, value(0) gives an empty text and the answer is no.
    return admission.scenario->icdCodes.value(0).startsWith(QLatin1String("O82"));
}

// What the examining physician found, as the ward writes it in a sentence.
QString pertinentFindings(const AdmissionFacts &admission)
{
    // Each flag adds one phrase, in a fixed order. UNREMARKABLE appears only when no flag is set,
    // so never for a mother, whose gravid uterus is always named.
    QStringList found;
    if (admission.abnormalChest)
        found << QStringLiteral("RALES ON BOTH LOWER LUNG FIELDS");
    if (admission.wheezing)
        found << QStringLiteral("WHEEZES ON BOTH LUNG FIELDS");
    if (admission.tender)
        found << QStringLiteral("DIRECT TENDERNESS, RIGHT LOWER QUADRANT");
    if (admission.dehydrated)
        found << QStringLiteral("DRY LIPS, POOR SKIN TURGOR");
    if (isMother(admission))
        found << QStringLiteral("GRAVID UTERUS, FHT 140S, CEPHALIC");
    return found.isEmpty() ? QStringLiteral("UNREMARKABLE") : found.join(QStringLiteral("; "));
}

// The history of present illness as the ward writes it; a mother's opens with her own score.
QString presentIllness(const AdmissionFacts &admission, const ObstetricHistory *history)
{
    QString illness = admission.scenario->historyOfPresentIllness.toUpper();
    // The scenario's history opens with the score of a second pregnancy.
    const qsizetype scoreEnd = illness.indexOf(QLatin1String(", "));
    // Replaces the text up to the first ", " and keeps the comma: for a first pregnancy, a text
    // such as "G2P1 (1001), IN LABOR" becomes "G1P0 (0000), IN LABOR". Without a history, or when
    // the text does not open with G, it stays as the scenario has it.
    if (history && illness.startsWith(QLatin1Char('G')) && scoreEnd > 0)
        illness = history->score() + illness.mid(scoreEnd);
    return illness;
}

QString vitalSigns(const AdmissionFacts &admission)
{
    return QStringLiteral("BP %1, HR %2, RR %3, TEMP %4")
        .arg(bloodPressure(admission.systolic, admission.diastolic))
        .arg(admission.heartRate)
        .arg(admission.respiratoryRate)
        .arg(admission.temperature);
}

// The medical abstract's physical assessment as the editor copies it from the CF4: each system
// with findings, its heading and its findings each followed by ";", then a line break.
QString physicalAssessment(const AdmissionFacts &admission)
{
    // A system without findings yields nothing, not even its heading. The findings "Essentially
    // normal" and "Poor skin turgor" under "SKIN: " give "SKIN: Essentially normal;Poor skin
    // turgor;" and a line break.
    const auto section = [](const char *heading, const QStringList &findings) {
        return findings.isEmpty() ? QString() : QLatin1String(heading) + findings.join(QLatin1Char(';')) + QLatin1Char(';') + kCrLf;
    };
    QStringList chest;
    if (!admission.abnormalChest)
        chest << QStringLiteral("Essentially normal");
    if (admission.abnormalChest)
        chest << QStringLiteral("Rales/crackles/rhonchi");
    if (admission.wheezing)
        chest << QStringLiteral("Wheezes");
    QStringList abdomen;
    // Pain without tenderness leaves this list empty, so the abstract then has no ABDOMINAL line.
    if (!admission.painful)
        abdomen << QStringLiteral("Essentially normal");
    if (admission.tender)
        abdomen << QStringLiteral("Abdominal tenderness");
    QStringList skin{QStringLiteral("Essentially normal")};
    if (admission.dehydrated)
        skin << QStringLiteral("Poor skin turgor");
    const QStringList normal{QStringLiteral("Essentially normal")};
    // The sections follow the alphabetical order of their headings. A mother gets an empty list
    // for GU (IE), which drops that line.
    return section("ABDOMINAL: ", abdomen) + section("CHEST/LUNGS: ", chest) + section("CVS: ", normal) +
           section("GENERAL SURVEY: ", {QStringLiteral("Awake and alert")}) +
           section("GU (IE): ", isMother(admission) ? QStringList() : normal) + section("HEENT: ", normal) +
           section("NEURO-EXAM: ", normal) + section("SKIN: ", skin);
}

// The referral letter's physical examination as the editor copies it from the CF4: nine lines,
// each the first finding of its system, else empty.
QString physicalExamination(const AdmissionFacts &admission)
{
    // Only the first chest finding fits on this line, so wheezes are not mentioned here, unlike in
    // physicalAssessment().
    const QString chest = !admission.abnormalChest ? QStringLiteral("Chest/Lungs: Essentially Normal")
                                                   : QStringLiteral("Chest/Lungs: Rales/crackles/rhonchi");
    // Three cases: no pain is normal, pain with tenderness names the tenderness, and pain alone
    // leaves the line empty.
    const QString abdomen = !admission.painful ? QStringLiteral("Abdomen: Essentially Normal")
                            : admission.tender ? QStringLiteral("Abdomen: Abdominal Terderness")
                                               : QString();
    // An empty entry still takes up its line, so the positions hold: for a mother the seventh line
    // is blank and Skin remains the eighth. The last line has no break after it.
    return QStringList{QStringLiteral("General Survey: Awake and Alert"),
                       QStringLiteral("Vital Signs BP: %1/%2 HR: %3 RR: %4 TEMP: %5")
                           .arg(admission.systolic)
                           .arg(admission.diastolic)
                           .arg(admission.heartRate)
                           .arg(admission.respiratoryRate)
                           .arg(admission.temperature),
                       QStringLiteral("Heen: Essentially Normal"),
                       chest,
                       QStringLiteral("Cvs: Essentially Normal"),
                       abdomen,
                       isMother(admission) ? QString() : QStringLiteral("GU(IE): Essentially Normal"),
                       QStringLiteral("Skin: Essentially Normal"),
                       QStringLiteral("Neuro-Exam: Essentially Normal")}
        .join(kCrLf);
}

// The medicine record as the medical abstract lists it: each line's generic name and dosage.
QString medication(const AdmissionFacts &admission)
{
    QString lines;
    for (const AdmissionFacts::Medicine &medicine : admission.medicines) {
        // Only the part in parentheses is put in capitals; the generic name keeps its own case.
        // One tablet of 500 mg gives "Paracetamol 1 TABLET(S), 500 MG, ..." when the name is
        // stored that way.
        lines += medicine.generic + QLatin1Char(' ') +
                 (number(medicine.quantity) + QLatin1Char(' ') + medicine.form + QStringLiteral("(s), ") + medicine.dosage +
                  QStringLiteral(", ") + medicine.frequency + QStringLiteral(", ") + medicine.route)
                     .toUpper() +
                 kCrLf;
    }
    return lines;
}

// The medicine record as the referral letter lists it, one line after the other.
QString medicinesGiven(const AdmissionFacts &admission)
{
    QString lines;
    for (const AdmissionFacts::Medicine &medicine : admission.medicines) {
        // The closing comma is all that parts one medicine from the next, with no space or line
        // break, and the form is left out, unlike in medication(). With no medicines the result is
        // empty and its caller stores null.
        lines += medicine.generic + QLatin1Char(' ') + number(medicine.quantity) + QLatin1Char(' ') + medicine.dosage +
                 QStringLiteral(", ") + medicine.frequency + QStringLiteral(", ") + medicine.route + QLatin1Char(',');
    }
    return lines;
}

// The orders as the editor copies them into a course in the ward: each order's date and
// `afterDate`, a line break, its text and a line break.
QStringList orderLines(const AdmissionFacts &admission, const QString &afterDate)
{
    // Two entries for each order, first the date and then the text, so three orders give six
    // entries. courseInTheWard() steps through them in pairs and relies on this.
    QStringList lines;
    for (const AdmissionFacts::Order &order : admission.orders)
        lines << dateText(order.at.date()) + afterDate << order.text;
    return lines;
}

// Fills the hospital days for which the scenario's own course has no line. The list is built on
// the first call and then reused.
const QStringList &progressNotes()
{
    static const QStringList notes = {
        "VITAL SIGNS STABLE",
        "NO NEW COMPLAINTS",
        "TOLERATING DIET",
        "AMBULATORY",
        "GOOD URINE OUTPUT",
        "SEEN BY ATTENDING PHYSICIAN",
        "RESTED AND SLEPT WELL",
        "IVF MAINTAINED",
        "MEDICATIONS GIVEN AS ORDERED",
        "WATCHER ORIENTED ON HOME CARE",
    };
    return notes;
}

}  // namespace

// One DocumentTable, and so one prepared statement, for each kind of document, kept as long as the
// CompanionDocuments object. Defining it here keeps DocumentTable out of the header.
struct CompanionDocuments::Tables {
    // Each table is looked up in the schema at once, so a missing one throws before any document
    // is written. The names must match the schema's spelling letter by letter.
    explicit Tables(const Database &database)
        : summary(database, QStringLiteral("HIS_PHICDISCHARGESUMMARY")), abstract(database, QStringLiteral("HIS_PHICMEDABSTRACT")),
          clinicalRecord(database, QStringLiteral("HIS_PHICPCR")), ob(database, QStringLiteral("HIS_PHICOB")),
          cf3(database, QStringLiteral("HIS_PHICCF3")), form(database, QStringLiteral("HIS_REFFERALFORM")),
          letter(database, QStringLiteral("HIS_REFFERALLETTER"))
    {}
    DocumentTable summary, abstract, clinicalRecord, ob, cf3, form, letter;
};

// The generator is seeded once for the whole run, so the same documents come out only if the
// admissions are written in the same order. `now` is the latest moment a document should carry and
// stays fixed during the run.
CompanionDocuments::CompanionDocuments(const Database &database, quint32 seed, const QDateTime &now)
    : m_random(seed), m_now(now), m_tables(std::make_unique<Tables>(database))
{}

// Defined here, where Tables is a complete type, because the unique_ptr needs that to delete it.
CompanionDocuments::~CompanionDocuments() = default;

// Moves a time forward but not past m_now: 23:00 plus six hours gives 01:00 when it is 01:00 now.
// A start that already lies after m_now is brought back to it.
QDateTime CompanionDocuments::later(const QDateTime &from, qint64 seconds) const
{
    return std::min(from.addSecs(seconds), m_now);
}

QDateTime CompanionDocuments::between(const QDateTime &from, const QDateTime &to)
{
    // The end is cut to m_now first. If that leaves an empty or backward span, one second is used,
    // so the result is the start or at most a second later, never earlier.
    const qint64 seconds = std::max<qint64>(1, from.secsTo(std::min(to, m_now)));
    // The draw is a fraction of 2^20, so the position is found in whole numbers: 524288 is a half,
    // and of 86400 seconds it gives 43200. The product of those two is about 45 billion, which is
    // why the draw is widened to 64 bits first.
    return from.addSecs((qint64(m_random.between(0, 1 << 20)) * seconds) >> 20);
}

// Writes the documents of one admission. A history is drawn for every mother, even when none of
// the documents that use it is then chosen.
void CompanionDocuments::write(const AdmissionFacts &admission)
{
    const bool discharged = admission.discharged.isValid();
    std::optional<ObstetricHistory> history;
    if (isMother(admission))
        history = obstetricHistory(admission);
    // Null for anyone who is not a mother. It points into the local optional, so the writers may
    // use it only during this call.
    const ObstetricHistory *mother = history ? &*history : nullptr;
    // The chance is drawn only for a discharged patient, because && stops at the first false. The
    // state of an admission thus changes how many numbers it takes from the generator.
    if (discharged && m_random.chance(70))
        dischargeSummary(admission, mother);
    // A patient still in the ward can have an abstract too, but less often.
    if (m_random.chance(discharged ? 30 : 10))
        medicalAbstract(admission, mother);
    if (m_random.chance(50))
        clinicalRecord(admission, mother);
    if (history && m_random.chance(85))
        obHistory(admission, *history);
    // The CF3 is completed for the claim, after the discharge; by then the expected date of
    // delivery and the postpartum follow-up have passed.
    if (history && discharged && admission.admitted.addDays(14) <= m_now && m_random.chance(80))
        cf3(admission, *history);
    // referral() counts its times from the discharge, so an admission with this disposition must
    // have a valid one.
    if (admission.disposition == 2)
        referral(admission);
}

// Returns one of two shapes: in 45 of 100 cases a few lines from the scenario, otherwise a long
// text of 5 to 30 lines.
QString CompanionDocuments::courseInTheWard(const AdmissionFacts &admission)
{
    const CaseNotes &notes = caseNotes(*admission.scenario);
    if (m_random.chance(45)) {
        // The ward's own few lines.
        QStringList lines = notes.course.mid(0, m_random.between(1, 4));
        // Added only while there are fewer than four lines, so the short form never exceeds four.
        if (lines.size() < 4 && admission.discharged.isValid() && m_random.chance(50))
            lines << QStringLiteral("DISCHARGED IMPROVED.");
        return lines.join(kCrLf);
    }
    // Copied from the orders, with a note for each hospital day after them, so that it runs
    // past what the first page of the printed summary holds.
    const int target = m_random.between(5, 30);
    QStringList lines;
    const QStringList orders = orderLines(admission, QStringLiteral(" - "));
    // An order is taken only if both its lines still fit. With a target of 5 and four orders, two
    // orders fill four lines, the third would make six, and one day's note completes the five.
    for (int i = 0; i + 1 < orders.size() && lines.size() + 2 <= target; i += 2)
        lines << orders.at(i) << orders.at(i + 1);
    for (int day = 1; lines.size() < target; ++day) {
        // Days count from 1 and list positions from 0. The scenario's own lines are used up first;
        // a general note is drawn only after them.
        const QString note = day <= notes.course.size() ? notes.course.at(day - 1) : m_random.pick(progressNotes());
        lines << QStringLiteral("HD%1 - %2").arg(day).arg(note);
    }
    return lines.join(kCrLf) + kCrLf;
}

// Needs a discharged admission, because the time of writing is drawn around the discharge. write()
// checks this before calling.
void CompanionDocuments::dischargeSummary(const AdmissionFacts &admission, const ObstetricHistory *history)
{
    const CaseNotes &notes = caseNotes(*admission.scenario);
    DocumentTable &row = m_tables->summary;
    row.set(QStringLiteral("HOSPRECID"), admission.id);
    row.set(QStringLiteral("BRIEFCLINICALHISTORY"), presentIllness(admission, history) + kCrLf + QStringLiteral("PE: ") +
                                                        vitalSigns(admission) + QStringLiteral("; ") + pertinentFindings(admission));
    row.set(QStringLiteral("PERTINENTLABFINDINGS"), notes.labFindings);
    row.set(QStringLiteral("COURSEINTHEWARD"), courseInTheWard(admission));
    // From twelve hours before the discharge to a day after it, with the end cut to m_now for a
    // recent discharge.
    const QDateTime created = between(admission.discharged.addSecs(-12 * 3600), admission.discharged.addSecs(24 * 3600));
    row.set(QStringLiteral("CREATEDBYID"), m_random.chance(50) ? kNurse : kDoctorSantos);
    row.set(QStringLiteral("CREATEDDATETIME"), created);
    if (m_random.chance(40)) {
        row.set(QStringLiteral("UPDATEDBYID"), kDoctorReyes);
        row.set(QStringLiteral("UPDATEDDATETIME"), later(created, m_random.between(600, 48 * 3600)));
    }
    row.insert();
}

// Also serves a patient still in the ward: the final diagnosis is then null, the recommendation is
// to continue, and the time of writing lies between the admission and now.
void CompanionDocuments::medicalAbstract(const AdmissionFacts &admission, const ObstetricHistory *history)
{
    const CaseNotes &notes = caseNotes(*admission.scenario);
    const bool discharged = admission.discharged.isValid();
    DocumentTable &row = m_tables->abstract;
    row.set(QStringLiteral("HOSPRECID"), admission.id);
    row.set(QStringLiteral("BRIEFHISTORY"), presentIllness(admission, history));
    row.set(QStringLiteral("PHYSICALASSESSMENT"), physicalAssessment(admission));
    row.set(QStringLiteral("IMPRESSION"), admission.scenario->admittingDiagnosis);
    // Without medicines the text is empty, and setText() stores null in its place.
    row.setText(QStringLiteral("MEDICATION"), medication(admission));
    row.set(QStringLiteral("PATPROCEDURE"), notes.procedure);
    row.set(QStringLiteral("FINALDIAGNOSIS"), discharged ? QVariant(admission.scenario->principalDiagnosis) : kNull);
    row.set(QStringLiteral("RECOMMENDATION"), discharged ? notes.recommendation : QStringLiteral("CONTINUE PRESENT MANAGEMENT"));
    const QDateTime created =
        discharged ? between(admission.discharged, admission.discharged.addDays(30)) : between(admission.admitted, m_now);
    row.set(QStringLiteral("CREATEDBYID"), m_random.chance(60) ? kDoctorSantos : kDoctorReyes);
    row.set(QStringLiteral("CREATEDDATETIME"), created);
    if (m_random.chance(20)) {
        row.set(QStringLiteral("UPDATEDBYID"), kDoctorSantos);
        row.set(QStringLiteral("UPDATEDDATETIME"), later(created, m_random.between(600, 72 * 3600)));
    }
    row.insert();
}

void CompanionDocuments::clinicalRecord(const AdmissionFacts &admission, const ObstetricHistory *history)
{
    const Scenario &scenario = *admission.scenario;
    const CaseNotes &notes = caseNotes(scenario);
    // Newborns count as children here, so where the two differ the newborn must be tested first.
    const bool child = scenario.group == Scenario::Group::Child || scenario.group == Scenario::Group::Newborn;
    DocumentTable &row = m_tables->clinicalRecord;
    // This table gets the record number as a double, unlike the others. A double holds whole
    // numbers exactly up to 2^53, so the number itself does not change.
    row.set(QStringLiteral("HOSPRECID"), double(admission.id));

    QString past = admission.hypertensive
                       ? QStringLiteral("HYPERTENSIVE FOR %1 YEARS, MAINTAINED ON AMLODIPINE 5 MG OD").arg(m_random.between(2, 15))
                       : m_random.pick(kPastHistories);
    // The later tests win: diabetes (ICD-10 E11) replaces the history chosen above, and a newborn
    // replaces both. The draws above are made in any case.
    if (scenario.icdCodes.value(0).startsWith(QLatin1String("E11")))
        past = QStringLiteral("DIABETIC FOR 5 YEARS, ON METFORMIN, POOR COMPLIANCE");
    if (scenario.group == Scenario::Group::Newborn)
        past = QStringLiteral("NOT APPLICABLE");
    row.set(QStringLiteral("PASTMEDHISTORY"),
            past + (m_random.chance(70) ? QStringLiteral("; NO KNOWN ALLERGIES") : QStringLiteral("; ALLERGIC TO PENICILLIN")));
    QStringList family = {m_random.pick(kFamilyHistories)};
    if (m_random.chance(40))
        family << QStringLiteral("DIABETES MELLITUS - GRANDMOTHER");
    // One time in five this replaces the family list, which has been drawn by then all the same.
    row.set(QStringLiteral("FAMHISTORY"),
            m_random.chance(20) ? QStringLiteral("NO HEREDOFAMILIAL DISEASES") : family.join(QStringLiteral("; ")));
    // The order of these tests matters. A mother's own score comes first, and the newborn test
    // must precede the child test, which is true for newborns as well.
    if (history)
        row.set(QStringLiteral("OBSHISTORY"), history->score() + QStringLiteral(", LMP ") + dateText(history->lmp));
    else if (scenario.group == Scenario::Group::Newborn)
        row.set(QStringLiteral("OBSHISTORY"), QStringLiteral("BORN TERM VIA NSD, NO COMPLICATIONS"));
    else if (child)
        row.set(QStringLiteral("OBSHISTORY"), QStringLiteral("BORN TERM VIA NSD; NO PREVIOUS SURGERIES"));
    else
        row.set(QStringLiteral("OBSHISTORY"),
                m_random.chance(80) ? QStringLiteral("NO PREVIOUS SURGERIES") : QStringLiteral("CHOLECYSTECTOMY, 2018"));
    const double meters = admission.height / 100.0;
    // Kilograms over height in metres squared: 50 kg at 160 cm is 50 / 2.56, about 19.5. A height
    // of zero would divide by zero, so it gives 0, which the next statement takes as unknown.
    const double bmi = meters > 0 ? admission.weight / (meters * meters) : 0;
    // Children are not judged by BMI, and an unknown one gets the same wording as theirs. For the
    // rest, 65 kg at 160 cm gives "OVERWEIGHT, BMI 25.4"; from 18.5 to below 25 is well nourished.
    row.set(QStringLiteral("NUTSTATUS"), child || bmi == 0 ? QStringLiteral("WELL NOURISHED, WEIGHT FOR AGE NORMAL")
                                         : bmi >= 25       ? QStringLiteral("OVERWEIGHT, BMI %1").arg(bmi, 0, 'f', 1)
                                         : bmi < 18.5      ? QStringLiteral("UNDERWEIGHT, BMI %1").arg(bmi, 0, 'f', 1)
                                                           : QStringLiteral("WELL NOURISHED, BMI %1").arg(bmi, 0, 'f', 1));
    QString immunizations;
    // There is no default, so a group not listed here would leave the text empty, and set() stores
    // an empty text as it is, not as null.
    switch (scenario.group) {
    case Scenario::Group::Newborn:
        immunizations = QStringLiteral("BCG AND HEPATITIS B GIVEN AT BIRTH");
        break;
    case Scenario::Group::Child:
        immunizations = m_random.chance(80) ? QStringLiteral("COMPLETE EPI (BCG, PENTAVALENT, OPV, IPV, PCV, MMR)")
                                            : QStringLiteral("INCOMPLETE, NO MMR");
        break;
    case Scenario::Group::Mother:
        immunizations = QStringLiteral("TETANUS TOXOID 2 DOSES");
        break;
    case Scenario::Group::Elderly:
        immunizations = QStringLiteral("PNEUMOCOCCAL AND FLU VACCINES");
        break;
    case Scenario::Group::Adult:
        immunizations = m_random.chance(60) ? QStringLiteral("COVID-19 VACCINE, 2 DOSES") : QStringLiteral("UNRECALLED");
        break;
    }
    row.set(QStringLiteral("IMMUNIZATIONS"), immunizations);
    row.set(QStringLiteral("CHIEFCOMP"), scenario.chiefComplaint);
    row.set(QStringLiteral("NOI"), presentIllness(admission, history));
    row.set(QStringLiteral("BP"), bloodPressure(admission.systolic, admission.diastolic));
    row.set(QStringLiteral("HR"), QString::number(admission.heartRate));
    row.set(QStringLiteral("RR"), QString::number(admission.respiratoryRate));
    row.set(QStringLiteral("TEMP"), admission.temperature);
    row.set(QStringLiteral("WT"), number(admission.weight));
    row.set(QStringLiteral("HT"), number(admission.height));
    // Pain is described with a score, a site and a kind. Without pain, six in ten records say so
    // and the rest leave the column null.
    if (admission.painful) {
        row.set(QStringLiteral("PAINASSESS"),
                QStringLiteral("PAIN SCORE %1/10, %2, %3").arg(m_random.between(4, 9)).arg(admission.painSite, m_random.pick(kPainKinds)));
    } else if (m_random.chance(60)) {
        row.set(QStringLiteral("PAINASSESS"), QStringLiteral("NO PAIN"));
    }
    // A finding of the scenario's own goes first, then the wording for a newborn, and last the
    // normal finding for anyone else.
    row.set(QStringLiteral("NEUROEXAM"), !notes.neuroExam.isEmpty() ? notes.neuroExam
                                         : scenario.group == Scenario::Group::Newborn
                                             ? QStringLiteral("GOOD CRY, GOOD SUCK, ACTIVE")
                                             : QStringLiteral("GCS 15, NO FOCAL NEUROLOGIC DEFICIT"));
    // One to six hours after the admission, or now if the patient has only just come in.
    const QDateTime created = later(admission.admitted, m_random.between(1, 6) * 3600);
    row.set(QStringLiteral("CREATEDBY"), m_random.chance(70) ? kNurse : kDoctorSantos);
    row.set(QStringLiteral("CREATEDDATETIME"), created);
    if (m_random.chance(30)) {
        row.set(QStringLiteral("UPDATEDBY"), kDoctorSantos);
        row.set(QStringLiteral("UPDATEDDATETIME"), later(created, m_random.between(600, 24 * 3600)));
    }
    row.insert();
}

// Makes up the past that the obstetric history, the CF3 and the score in the other papers share.
// Its numbers are counted from the pregnancies it generates, never drawn apart from them, so the
// score always matches the list.
ObstetricHistory CompanionDocuments::obstetricHistory(const AdmissionFacts &admission)
{
    ObstetricHistory history;
    // The CF4 dates the last menstrual period 270 days before the admission.
    history.lmp = admission.admitted.date().addDays(-270);
    // Half are in their second pregnancy, as the CF4 says; the others are in their first or a
    // later one, as old enough to have had them.
    const int earlierAllowed = std::max(0, (admission.age - 16) / 2);
    const int gravida = m_random.chance(50) ? 2 : m_random.pick(kOtherGravidities);
    // The smallest limit wins. A mother of 20 may have had (20 - 16) / 2 = 2 earlier pregnancies,
    // so a drawn gravida of 5 is cut to two earlier ones and becomes 3. Anyone under 18 gets none.
    const int earlier = std::min({gravida - 1, earlierAllowed, 5});
    history.gravida = earlier + 1;
    int year = admission.admitted.date().year();
    for (int i = 0; i < earlier; ++i) {
        // The loop goes back in time, one to three years for each step, so the latest pregnancy is
        // made first.
        year -= m_random.between(1, 3);
        ObstetricHistory::Pregnancy pregnancy;
        pregnancy.year = year;
        pregnancy.place = m_random.pick(kPlacesOfConfinement);
        // One draw settles the outcome: 1 to 8 is an abortion, 9 to 13 a preterm birth, 14 to 23 a
        // caesarean and 24 to 100 a normal term delivery.
        const int draw = m_random.between(1, 100);
        if (draw <= 8) {
            pregnancy.ageOfGestation = QStringLiteral("%1 WKS").arg(m_random.between(7, 12));
            pregnancy.manner = QStringLiteral("COMPLETION CURETTAGE");
            pregnancy.complications = QStringLiteral("INCOMPLETE ABORTION");
            pregnancy.place = QStringLiteral("THIS HOSPITAL");
            ++history.abortions;
        } else {
            // The two bands do not overlap, so a preterm birth is never also a caesarean.
            const bool preterm = draw <= 13;
            const bool caesarean = draw > 13 && draw <= 23;
            pregnancy.ageOfGestation = preterm ? QStringLiteral("%1 WKS").arg(m_random.between(32, 36)) : QStringLiteral("TERM");
            pregnancy.manner = caesarean ? QStringLiteral("LSCS") : QStringLiteral("NSD");
            pregnancy.presentation = m_random.chance(95) ? QStringLiteral("CEPHALIC") : QStringLiteral("BREECH");
            if (caesarean)
                pregnancy.place = QStringLiteral("THIS HOSPITAL");
            // A separate draw from the outcome: 5 in 100 had pre-eclampsia, 3 a hemorrhage and the
            // other 92 nothing.
            const int complication = m_random.between(1, 100);
            pregnancy.complications = complication <= 5   ? QStringLiteral("PRE-ECLAMPSIA")
                                      : complication <= 8 ? QStringLiteral("POSTPARTUM HEMORRHAGE")
                                                          : QStringLiteral("NONE");
            // Once set, the flag stays set through the remaining pregnancies.
            history.previousCaesarean = history.previousCaesarean || caesarean;
            history.preEclampsia = history.preEclampsia || complication <= 5;
            ++history.parity;
            // The conditional yields the counter itself, not a copy, so exactly one of the two
            // goes up. Parity therefore equals full-term plus premature births, and also the
            // living, since every baby delivered is counted as living.
            ++(preterm ? history.premature : history.fullTerm);
            ++history.living;
        }
        // Put in front because the loop runs backwards; the list ends up oldest first.
        history.previous.prepend(pregnancy);
    }
    // Prenatal visits from the first trimester on: monthly, every two weeks from 28 weeks,
    // weekly from 36, some missed; the last eleven are recorded.
    history.initialConsultation = history.lmp.addDays(m_random.between(6 * 7, 16 * 7));
    const QDate admitted = admission.admitted.date();
    // The date moves on before it is recorded, so the initial consultation does not enter the
    // list. The step depends on the week of the visit before: one in week 27 is followed by week
    // 31, then 33. The loop ends because every step is at least seven days and the admission day
    // stops it.
    for (QDate visit = history.initialConsultation;;) {
        const qint64 weeks = history.lmp.daysTo(visit) / 7;
        visit = visit.addDays(weeks < 28 ? 28 : weeks < 36 ? 14 : 7);
        if (visit >= admitted)
            break;
        // A missed visit is not recorded, but the next date is still counted from it.
        if (m_random.chance(85))
            history.visits << visit;
    }
    // With eleven at most, cf3() uses the column suffixes 2 to 12.
    if (history.visits.size() > 11)
        history.visits = history.visits.mid(history.visits.size() - 11);
    return history;
}

// Stores the history as it stood on admission, before the delivery, so the counts leave out the
// present baby. The score within the present illness is built from the same counts.
void CompanionDocuments::obHistory(const AdmissionFacts &admission, const ObstetricHistory &history)
{
    DocumentTable &row = m_tables->ob;
    row.set(QStringLiteral("HOSPRECID"), admission.id);
    row.set(QStringLiteral("LMP"), dateText(history.lmp));
    row.set(QStringLiteral("EDC"), dateText(history.lmp.addDays(280)));
    // With the last menstrual period set 270 days before the admission, this is "38 4/7 WEEKS".
    row.set(QStringLiteral("AOG"), ageOfGestation(history.lmp, admission.admitted.date()) + QStringLiteral(" WEEKS"));
    row.set(QStringLiteral("GRAVIDA"), QString::number(history.gravida));
    row.set(QStringLiteral("PARAGRAVIDA"), QString::number(history.parity));
    row.set(QStringLiteral("FULLTERM"), QString::number(history.fullTerm));
    row.set(QStringLiteral("PREMATURE"), QString::number(history.premature));
    row.set(QStringLiteral("ABORTION"), QString::number(history.abortions));
    row.set(QStringLiteral("LIVING"), QString::number(history.living));
    row.set(QStringLiteral("HISTORYOFPRESENTILLNESS"), presentIllness(admission, &history));
    // The initial consultation is added to the follow-up visits: eight recorded visits are written
    // as 9. The weeks are whole ones, so a first visit on day 80 reads 11.
    row.set(QStringLiteral("PRENATALHISTORY"), QStringLiteral("PRENATAL CHECK-UPS AT THE RHU FROM %1 WEEKS AOG, %2 VISITS; "
                                                              "FERROUS SULFATE AND FOLIC ACID TAKEN; TETANUS TOXOID 2 DOSES")
                                                   .arg(history.lmp.daysTo(history.initialConsultation) / 7)
                                                   .arg(history.visits.size() + 1));
    row.set(QStringLiteral("BP"), bloodPressure(admission.systolic, admission.diastolic));
    row.set(QStringLiteral("HR"), QString::number(admission.heartRate));
    row.set(QStringLiteral("RR"), QString::number(admission.respiratoryRate));
    row.set(QStringLiteral("TEMP"), admission.temperature);
    row.set(QStringLiteral("PATWEIGHT"), number(admission.weight) + QStringLiteral(" KG"));
    row.set(QStringLiteral("GENSURVEY"), QStringLiteral("Awake and alert;"));
    row.set(QStringLiteral("SKIN"), QStringLiteral("Essentially normal;"));
    row.set(QStringLiteral("HEENT"), QStringLiteral("Essentially normal;"));
    row.set(QStringLiteral("CHEST"), QStringLiteral("Essentially normal;"));
    row.set(QStringLiteral("CVS"), QStringLiteral("Essentially normal;"));
    // C++17 evaluates chained arg() calls from left to right, so these draws are made in the order
    // written and the result can be repeated.
    row.set(QStringLiteral("ABDOMEN"), QStringLiteral("GLOBULAR, FUNDIC HEIGHT %1 CM, FHT %2 BPM, CEPHALIC, CONTRACTIONS EVERY %3 MINUTES")
                                           .arg(m_random.between(31, 36))
                                           .arg(m_random.between(128, 160))
                                           .arg(m_random.between(2, 5)));
    // The percent sign after %2 is plain text, as no digit follows it: a draw of 7 reads "70%
    // EFFACED".
    row.set(QStringLiteral("GENITOURINARY"),
            QStringLiteral("IE: CERVIX %1 CM DILATED, %2% EFFACED, STATION %3, %4")
                .arg(m_random.between(4, 8))
                .arg(m_random.between(6, 9) * 10)
                .arg(m_random.pick(kStations))
                .arg(m_random.chance(70) ? QStringLiteral("INTACT BAG OF WATER") : QStringLiteral("RUPTURED BAG OF WATER, CLEAR")));
    row.set(QStringLiteral("EXTRMITIES"), admission.hypertensive ? QStringLiteral("GRADE 1 BIPEDAL EDEMA") : QStringLiteral("NO EDEMA"));
    row.set(QStringLiteral("NEURO"), QStringLiteral("Essentially normal;"));
    // Suffix 1 is the oldest pregnancy. The columns beyond the last one stay null, and so do all
    // of them in a first pregnancy.
    for (int i = 0; i < history.previous.size(); ++i) {
        const ObstetricHistory::Pregnancy &pregnancy = history.previous.at(i);
        const QString n = QString::number(i + 1);
        row.set(QStringLiteral("YEAR") + n, pregnancy.year);
        row.set(QStringLiteral("PLACEOFCONF") + n, pregnancy.place);
        row.set(QStringLiteral("AOG") + n, pregnancy.ageOfGestation);
        row.set(QStringLiteral("MANNEROFDEL") + n, pregnancy.manner);
        row.setText(QStringLiteral("PRESENTATION") + n, pregnancy.presentation);
        row.set(QStringLiteral("COMPLICATIONS") + n, pregnancy.complications);
    }
    const QDateTime created = later(admission.admitted, m_random.between(1, 4) * 3600);
    row.set(QStringLiteral("CREATEDBYID"), kDoctorReyes);
    row.set(QStringLiteral("CREATEDDATETIME"), created);
    if (m_random.chance(30)) {
        row.set(QStringLiteral("UPDATEDBYID"), kNurse);
        row.set(QStringLiteral("UPDATEDDATETIME"), later(created, m_random.between(600, 24 * 3600)));
    }
    row.insert();
}

// Expects a mother who has been discharged; write() also waits until 14 days after the admission.
// Unlike obHistory(), it records the delivery too.
void CompanionDocuments::cf3(const AdmissionFacts &admission, const ObstetricHistory &history)
{
    DocumentTable &row = m_tables->cf3;
    // These columns take a date with a time, so a plain day is stored as midnight.
    const auto date = [](const QDate &day) {
        return QDateTime(day, QTime(0, 0));
    };
    // A box that does not apply is left null, not set to "N". The columns below that want an
    // explicit "N" set it themselves.
    const auto flag = [&row](const QString &column, bool set) {
        if (set)
            row.set(column, QStringLiteral("Y"));
    };
    row.set(QStringLiteral("HOSPRECID"), admission.id);
    row.set(QStringLiteral("IPC"), date(history.initialConsultation));
    flag(QStringLiteral("CLIN_A"), !admission.hypertensive);
    // Stricter than the flag before it: it also needs a past without caesarean or pre-eclampsia,
    // so it is never set without CLIN_A.
    flag(QStringLiteral("CLIN_B"), !admission.hypertensive && !history.previousCaesarean && !history.preEclampsia);
    row.set(QStringLiteral("CLIN_C_LMP"), date(history.lmp));
    row.set(QStringLiteral("CLIN_C_AOM"), QString::number(m_random.between(11, 15)));
    row.set(QStringLiteral("CLIN_GRAVIDA"), QString::number(history.gravida));
    row.set(QStringLiteral("CLIN_PARITY"), QString::number(history.parity));
    row.set(QStringLiteral("CLIN_FULLTERM"), QString::number(history.fullTerm));
    row.set(QStringLiteral("CLIN_PREMATURE"), QString::number(history.premature));
    row.set(QStringLiteral("CLIN_ABORTION"), QString::number(history.abortions));
    row.set(QStringLiteral("CLIN_LIVING"), QString::number(history.living));
    flag(QStringLiteral("OB_A"), m_random.chance(2));
    flag(QStringLiteral("OB_C"), m_random.chance(3));
    flag(QStringLiteral("OB_E"), history.abortions >= 3);
    flag(QStringLiteral("OB_G"), history.preEclampsia);
    flag(QStringLiteral("MEDRISK_A"), admission.hypertensive);
    flag(QStringLiteral("MEDRISK_E"), admission.weight >= 80);
    flag(QStringLiteral("MEDRISK_F"), m_random.chance(3));
    flag(QStringLiteral("MEDRISK_J"), history.previousCaesarean);
    row.set(QStringLiteral("DEVORIENTATION"), m_random.chance(80) ? QStringLiteral("Y") : QStringLiteral("N"));
    // 280 days from the last menstrual period, which is ten days after the admission and so inside
    // the 14 days that write() waits.
    row.set(QStringLiteral("EXPDATEOFDEL"), date(history.lmp.addDays(280)));

    // The mother gained about 0.4 kg a week up to the admission's weight.
    const QDate admitted = admission.admitted.date();
    for (int i = 0; i < history.visits.size(); ++i) {
        const QDate visit = history.visits.at(i);
        // Suffixes start at 2 because the list holds only the visits after the initial
        // consultation, which has its own column, IPC.
        const QString n = QString::number(i + 2);
        // Now and then the date of a visit was not written down; its findings were.
        if (m_random.chance(88))
            row.set(QStringLiteral("DOV_") + n, date(visit));
        row.set(QStringLiteral("AOG_") + n, ageOfGestation(history.lmp, visit));
        // Whole weeks count: at 60 kg on admission, a visit 70 days earlier gives 60 - 0.4 * 10 =
        // 56 kg, then up to half a kilogram either way.
        const double weight = admission.weight - 0.4 * (visit.daysTo(admitted) / 7) + m_random.between(-5, 5) / 10.0;
        row.set(QStringLiteral("WEIGHT_") + n, QString::number(weight, 'f', 1));
        row.set(QStringLiteral("CARDIAC_") + n, QString::number(m_random.between(72, 96)));
        row.set(QStringLiteral("RESPRATE_") + n, QString::number(m_random.between(16, 22)));
        // A hypertensive mother shows raised pressure only from the 20th week: 130 to 150 over 90
        // to 100, against 100 to 120 over 60 to 80 otherwise.
        const bool high = admission.hypertensive && history.lmp.daysTo(visit) >= 20 * 7;
        const int systolic = high ? m_random.between(13, 15) * 10 : m_random.between(10, 12) * 10;
        const int diastolic = high ? m_random.between(9, 10) * 10 : m_random.between(6, 8) * 10;
        row.set(QStringLiteral("BP_") + n, bloodPressure(systolic, diastolic));
        // The temperature box holds one character: the ward marks a normal temperature.
        if (m_random.chance(90))
            row.set(QStringLiteral("TEMP_") + n, QStringLiteral("N"));
    }

    // Half an hour to ten hours after the admission. The columns for the day, the time, the
    // gestational age and the follow-up all derive from this one moment.
    const QDateTime delivered = later(admission.admitted, m_random.between(30, 10 * 60) * 60);
    row.set(QStringLiteral("DELIVERYDATE"), delivered);
    row.set(QStringLiteral("DELIVERYTIME"), delivered.time());
    row.set(QStringLiteral("OBINDEX"), history.scoreAfterDelivery());
    // Counted to the day of delivery, so a birth after midnight reads "38 5/7 WEEKS" where the
    // admission had "38 4/7".
    row.set(QStringLiteral("AOGBYLMP"), ageOfGestation(history.lmp, delivered.date()) + QStringLiteral(" WEEKS"));
    // Taken from the scenario's code for this admission, not from the mother's earlier deliveries.
    const bool caesarean = isCaesarean(admission);
    row.set(QStringLiteral("MANNEROFDELIVERY"), caesarean ? QStringLiteral("LOW SEGMENT CAESAREAN SECTION") : QStringLiteral("NSD"));
    row.set(QStringLiteral("PRESENTATION"), QStringLiteral("CEPHALIC"));
    row.set(QStringLiteral("FETALOUTCOME"), QStringLiteral("LIVE BIRTH"));
    row.set(QStringLiteral("SEX"), m_random.chance(51) ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
    row.set(QStringLiteral("BIRTHWEIGHT"), QString::number(m_random.between(26, 38) * 100));
    const int apgar = m_random.between(7, 9);
    // The second score is one point higher, within the scale of ten: 7 gives "7, 8".
    row.set(QStringLiteral("APGARSCORE"), QStringLiteral("%1, %2").arg(apgar).arg(std::min(10, apgar + 1)));
    // The delivery is at most ten hours after the admission, so this day is no more than eight
    // days after it and has passed when the form is written.
    const QDate followUp = delivered.date().addDays(7);
    row.set(QStringLiteral("FOLLOWUPCONS"), date(followUp));

    // Each entry names the common start of two columns and how often the care was given. The whole
    // table is built before the loop, so the family planning service is drawn even when it then
    // turns out not to have been given.
    const struct {
        const char *prefix;
        int percent;
        QString remarks;
    } care[] = {
        {"PERINEALWOUNDCARE", 95,
         caesarean ? QStringLiteral("CS WOUND DRY AND INTACT") : QStringLiteral("PERINEUM CLEAN, NO SIGNS OF INFECTION")},
        {"SIGNSOFPOSTPARTUM", 90, QStringLiteral("NO BLEEDING, NO FEVER, BP STABLE")},
        {"BREASTFEEDING", 95, QStringLiteral("EXCLUSIVE BREASTFEEDING, GOOD LATCH")},
        {"FAMPLANNING", 85, QStringLiteral("COUNSELED ON NATURAL AND MODERN METHODS")},
        {"PROVFAMPLANNING", 30, m_random.pick(kFamilyPlanningServices)},
        {"REFERREDTOPHYSICIAN", 10, QStringLiteral("REFERRED FOR BILATERAL TUBAL LIGATION")},
        {"SCHEDOFFOLLOWUP", 90, QStringLiteral("FOLLOW UP ON ") + dateText(followUp)},
    };
    for (const auto &line : care) {
        const bool done = m_random.chance(line.percent);
        // Done is always written, as Y or N; remarks appear only for care that was given, and then
        // in eight cases of ten. A prefix without a matching column would make set() throw.
        row.set(QLatin1String(line.prefix) + QStringLiteral("_DONE"), done ? QStringLiteral("Y") : QStringLiteral("N"));
        if (done && m_random.chance(80))
            row.set(QLatin1String(line.prefix) + QStringLiteral("_REMARKS"), line.remarks);
    }
    // One hour to three days after the discharge, so the form is dated after the stay it
    // describes.
    const QDateTime created = later(admission.discharged, m_random.between(1, 72) * 3600);
    row.set(QStringLiteral("CREATEDBY"), kNurse);
    row.set(QStringLiteral("CREATEDDATETIME"), created);
    if (m_random.chance(50)) {
        row.set(QStringLiteral("UPDATEDBY"), kDoctorReyes);
        row.set(QStringLiteral("UPDATEDDATETIME"), later(created, m_random.between(600, 48 * 3600)));
    }
    row.insert();
}

// Writes the form and the letter for a patient sent to another hospital. Each is drawn on its own
// at 80 in 100, so about 4 in 100 transfers have neither.
void CompanionDocuments::referral(const AdmissionFacts &admission)
{
    const CaseNotes &notes = caseNotes(*admission.scenario);
    const Hospital &hospital = demoHospital();
    // Picked once, as are the referral time and the time of writing, so that the form and the
    // letter agree when both exist.
    const ReceivingHospital &receiving = m_random.pick(receivingHospitals());
    // The referral is written before the patient leaves.
    const QDateTime referred = admission.discharged.addSecs(-m_random.between(30, 180) * 60);
    const QString reason = notes.transferNeed;
    const QString name = patientName(admission);
    // Up to two hours after the discharge, not past m_now.
    const QDateTime stamped = later(admission.discharged, m_random.between(0, 120) * 60);

    if (m_random.chance(80)) {
        DocumentTable &form = m_tables->form;
        form.set(QStringLiteral("HOSPRECID"), admission.id);
        // The day and the time of the referral go to separate columns, the day as midnight.
        form.set(QStringLiteral("RFDATE"), QDateTime(referred.date(), QTime(0, 0)));
        form.set(QStringLiteral("RFTIME"), referred.time());
        form.set(QStringLiteral("RFHCI"), hospital.name);
        form.set(QStringLiteral("RFHCIPHICNO"), hospital.accreditation);
        form.set(
            QStringLiteral("RFHCIADDRESS"),
            QStringList{hospital.street, hospital.barangay, hospital.city, hospital.province, hospital.zipCode}.join(QStringLiteral(", ")));
        form.set(QStringLiteral("RFATNDNGPHYSICIAN"), admission.attendingPhysician);
        form.set(QStringLiteral("PIPATIENTNAME"), name);
        form.set(QStringLiteral("PIDOB"), QDateTime(admission.birth, QTime(0, 0)));
        form.set(QStringLiteral("PIAGE"), admission.age);
        form.set(QStringLiteral("PIREFERRALREASON"), reason);
        // What the receiving hospital writes comes back with the form, when it comes back.
        const QDateTime received = admission.discharged.addSecs(m_random.between(30, 180) * 60);
        // The arrival is drawn at 30 to 180 minutes after the discharge. If that has not come yet,
        // as for a patient who left ten minutes ago, the receipt stays null.
        if (received <= m_now && m_random.chance(60)) {
            form.set(QStringLiteral("RHCIRECEIPTDATE"), QDateTime(received.date(), QTime(0, 0)));
            form.set(QStringLiteral("RHCIRECEIPTTIME"), received.time());
            form.set(QStringLiteral("RHCINURSE"), m_random.pick(kReceivingNurses));
        }
        // Filled in even without a receipt, because the sending hospital knows where the patient
        // is going.
        form.set(QStringLiteral("RHCIHCI"), receiving.name);
        form.set(QStringLiteral("RHCIHCIPHICNO"), receiving.accreditation);
        form.set(QStringLiteral("RHCCIADDRESS"), receiving.address);
        // The editor names the CF4's duty physician as the receiving physician.
        form.setText(QStringLiteral("RHCIRECIEVINGPHYSCIAN"), admission.dutyPhysician);
        form.set(QStringLiteral("CREATEDBY"), kDoctorSantos);
        form.set(QStringLiteral("CREATEDDATETIME"), stamped);
        form.insert();
    }

    if (m_random.chance(80)) {
        DocumentTable &letter = m_tables->letter;
        letter.set(QStringLiteral("HOSPRECID"), admission.id);
        letter.set(QStringLiteral("REFFEREDTO"), receiving.name);
        letter.set(QStringLiteral("REFFEREDADDRESS"), receiving.address);
        letter.set(QStringLiteral("REFFEREDDATE"), QDateTime(referred.date(), QTime(0, 0)));
        letter.set(QStringLiteral("REFFEREDTIME"), referred.time());
        letter.set(QStringLiteral("PATIENTNAME"), name);
        letter.set(QStringLiteral("HOSPNO"), QString::number(admission.id));
        letter.set(QStringLiteral("ADDRESS"), admission.address.join(QStringLiteral(", ")));
        letter.set(QStringLiteral("OCCUPATION"), admission.occupation);
        letter.set(QStringLiteral("AGE"), admission.age);
        letter.set(QStringLiteral("SEX"), admission.sex);
        letter.set(QStringLiteral("HISTORYOFPRESENTILLNESS"), admission.scenario->historyOfPresentIllness);
        letter.set(QStringLiteral("PHYSICALEXAMINATION"), physicalExamination(admission));
        // Drawn anew, not taken from the admission: 80 to 100 over 50 to 70, with the fast pulse
        // and low oxygen below, is the state of a patient who needs a transfer.
        const int systolic = m_random.between(8, 10) * 10;
        const int diastolic = m_random.between(5, 7) * 10;
        // The temperature is put together from two draws, 38 and 4 giving "38.4". The percent sign
        // after %5 is plain text.
        letter.set(QStringLiteral("LATESTPHYSICALEXAMINATION"),
                   QStringLiteral("BP %1, HR %2, RR %3, TEMP %4, O2 SAT %5% WITH O2 AT %6 LPM; %7")
                       .arg(bloodPressure(systolic, diastolic))
                       .arg(m_random.between(105, 130))
                       .arg(m_random.between(24, 34))
                       .arg(QStringLiteral("%1.%2").arg(m_random.between(37, 39)).arg(m_random.between(0, 9)))
                       .arg(m_random.between(86, 94))
                       .arg(m_random.between(2, 6))
                       .arg(m_random.pick(kConditionsOnTransfer)));
        letter.set(QStringLiteral("FINALDIAGNOSIS"), admission.scenario->principalDiagnosis);
        const QStringList orders = orderLines(admission, QStringLiteral("-"));
        // Without orders the text must be empty, not a lone line break, so that setText() stores
        // null.
        letter.setText(QStringLiteral("COURSEINTHEWARD"), orders.isEmpty() ? QString() : orders.join(kCrLf) + kCrLf);
        letter.setText(QStringLiteral("MEDICATIONGIVEN"), medicinesGiven(admission));
        letter.set(QStringLiteral("LABORATORYEXAMINATION"), notes.labFindings);
        // The plan repeats only the first part of the reason: "NEEDS ICU; NO BED HERE" would give
        // "NEEDS ICU". A reason without a semicolon is used whole.
        letter.set(QStringLiteral("PLANS"),
                   QStringLiteral("TRANSFER TO %1 %2").arg(receiving.name, reason.section(QLatin1Char(';'), 0, 0)));
        letter.set(QStringLiteral("REASONFORREFFERAL"), reason);
        letter.set(QStringLiteral("REFFEREDBY"), admission.attendingPhysician);
        letter.set(QStringLiteral("MEDICALDIRECTOR"), hospital.representative);
        letter.set(QStringLiteral("CREATEDBY"), kDoctorSantos);
        letter.set(QStringLiteral("CREATEDDATETIME"), stamped);
        letter.insert();
    }
}

}  // namespace tav::demo
