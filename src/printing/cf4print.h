#pragma once

#include <QString>
#include <QStringList>

namespace tav {

class DataSet;
class MemTable;
class Tdm_1;

// The 89 CF4 check columns that print as marks.
const QStringList &cf4MarkColumns();
// The CF4 text columns copied as they are into the print row.
const QStringList &cf4CopiedTexts();

// Fills tb_RFA, the CF4 print row, from the CF4 row of qry_RFA: "P" for each check column
// holding "Y", the texts as they are, and VITALBP from the two blood pressure parts.
void fillCF4Marks(const Tdm_1 &dm);

// Whether a preparation reads the profiles the forms are headed with, or a batch has read them
// once for all its admissions (openPrintProfiles).
enum class Profiles { Read, AlreadyRead };

// Everything the printed CF4 reads besides the stored rows: the hospital profile, the print row,
// the validated doctor's orders in date order and the medicine lines of tb_Drugs.
void prepareCF4Print(const Tdm_1 &dm, qint64 admissionId, Profiles profiles = Profiles::Read);

// The layout for long diagnoses (pages 3 and 4) is used when the trimmed admitting or principal
// diagnosis is longer than 108 characters.
inline constexpr int kLongDiagnosis = 108;
bool usesLongDiagnosisLayout(const DataSet &patient);

inline constexpr auto kNoMedicineNotice = "DRUGS AND MEDICINE NOT REQUIRED";
// Writes the notice of the drugs section into the one row of tb_medicine: set when a "no
// medicine" category (OPD/Hemodialysis, Newborn Package, Well-baby) is ticked, empty otherwise.
void setMedicineNotice(const DataSet &summary, MemTable &notice);

}  // namespace tav
