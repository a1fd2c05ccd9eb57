#pragma once

#include <QList>
#include <QString>

namespace tav::cf4 {

// The (caption, column) tables of the CF4's entry pages. The pages are built from them, the
// rules walk them, and nothing else repeats them.

// A Y/N box of the pertinent past medical history, and the words the composed history uses.
struct PastHistoryItem {
    QString caption;
    QString column;
    QString historyText;
};
// In the order the composed history lists them.
const QList<PastHistoryItem> &pastHistory();

// Where and how the documents write a Y/N box. The printed CF4 and the clinical record share the
// paper form's grid: a section's boxes stand in columns, read top to bottom, column by column
// (the order the referral letter looks at the findings in).
struct PrintedBox {
    int column = 0;
    int row = 0;
    QString cf4Form;         // its caption on the printed CF4
    QString clinicalRecord;  // its label on the patient's clinical record
    QString referralLetter;  // the referral letter's line for a finding held "Y"
};
// A text written after a box's caption (the pain site), and what names it on a continuation
// sheet of each printed form.
struct PrintedText {
    QString column;
    QString cf4Form;
    QString clinicalRecord;
};

// A Y/N box of a list of captions.
struct CheckItem {
    QString caption;
    QString column;
    PrintedBox printed{};  // the signs and symptoms, and the OB/GYN history's letters on the CF4
    PrintedText text{};    // the signs and symptoms only: "Pain" and "Others"
};
// The 36 pertinent signs and symptoms, in their order on the page ("Pain" and "Others" last).
const QList<CheckItem> &signsAndSymptoms();

// The OB/GYN history's six text fields (the LMP date is the seventh field of the group).
const QList<CheckItem> &obstetricFields();
inline const QString kLmpColumn = QStringLiteral("LMP");

// A vital sign: its caption, column and unit (empty when the page shows none).
struct VitalSign {
    QString caption;
    QString column;
    QString unit;
    // The CF4 print row's column that shows it on the printed forms, under the same caption (both
    // blood pressure parts print as one text, VITALBP); empty when the forms do not show it.
    QString printRowColumn{};
};
// The seven vital-sign fields: BP (systolic, diastolic), HR, RR, Temp, height, weight.
const QList<VitalSign> &vitalSigns();
// The vital signs the printed forms show, one a print row column, in the page's order.
QList<VitalSign> printedVitalSigns();

// One position of a physical-examination system: position 0 is the system's normal box, the
// further positions its findings. An entry with no caption has no box on the page (a Y/N
// column kept as stored, or the system's Others text itself).
struct ExamEntry {
    QString column;
    QString caption;
    PrintedBox printed{};  // the entries with a box only
    bool hasBox() const { return !caption.isEmpty(); }
};

// What the documents call a system, typos as they print.
struct SystemCaptions {
    QString cf4Form;               // its title on the printed CF4
    QString clinicalRecord;        // its title on the clinical record
    QString cf4FormOthers;         // names its Others text on a continuation sheet of the CF4
    QString clinicalRecordOthers;  // and of the clinical record
    QString referralLetter;        // heads its Others text in the referral letter
    QString findingsHeading;       // heads its section in the companion documents' findings
    QString obColumn;              // the OB history's column that takes its findings
};

struct ExamSystem {
    int number = 0;            // 0 abdomen, 1 chest/lungs, 2 CVS, 3 general survey, 4 GU, 5 HEENT, 6 neuro, 7 skin
    int tab = 2;               // the editor's tab that shows it: 2 or 3
    QString label;             // "HEENT"
    QList<ExamEntry> entries;  // [0] the normal box, then at most 12 further entries
    QString othersColumn;      // the system's Others text
    SystemCaptions captions{};
};
inline constexpr int kGeneralSurvey = 3;
inline constexpr int kHeent = 5;
// The eight systems, indexed by their number.
const QList<ExamSystem> &examSystems();
// The systems of a tab in the order the tab shows and handles them: 3, 5, 1, 2 on tab 2 and
// 0, 4, 7, 6 on tab 3.
QList<int> systemsOfTab(int tab);
// The systems in the order of the paper form, the printed forms and the referral letter: the
// tabs' order, tab 2 then tab 3.
QList<int> systemsInFormOrder();

// A section's boxes as the printed forms place them: rows of their grid, each left to right.
QList<QList<const ExamEntry *>> printedRows(const ExamSystem &system);
// A section's boxes in the paper's reading order: column by column, each top to bottom.
QList<const CheckItem *> inFormOrder(const QList<CheckItem> &items);
QList<const ExamEntry *> inFormOrder(const ExamSystem &system);

// One section of the physical-examination findings the companion documents write out: its
// heading (the medical abstract's), the OB history's column that takes it, and its Y/N columns
// of the CF4 with the words each stands for.
struct FindingsSection {
    QString heading;
    QString obColumn;
    QList<CheckItem> findings;  // caption: the words written for a finding held "Y"
};
// The eight sections, in the order the copies write them (by system number), built from the
// systems' boxes.
const QList<FindingsSection> &findingsTable();

}  // namespace tav::cf4
