/*
 * Fits composed texts into the columns of a document's row and tells the user which ones had to be
 * cut. assignText stores a text and adds the field's name to the caller's list when it was too
 * long. That list can gather names over many assignments before shortenedFieldsMessage turns it
 * into one sentence, using composedFieldCaption for readable names. courseInTheWard builds one
 * such text from a set of orders and leaves the cutting to whoever stores it.
 */
#include "admission/composedtext.h"

#include "data/dataset.h"
#include "data/datetext.h"
#include "data/schema.h"
#include "data/typedtext.h"

#include <QHash>

namespace tav {

// With a column width of 10, a text of 14 characters is passed through cutToLength and its field
// reported, while one of exactly 10 is stored whole. The list is only appended to, so names
// already in it are kept, and a field cut twice appears twice.
void assignText(DataSet &document, const QString &field, const QString &text, QStringList &shortened)
{
    const int index = document.fieldIndex(field);
    const Column *column = index >= 0 ? document.column(index) : nullptr;
    // A width of 0 stands for no known limit, which also covers a field the dataset doesn't have;
    // the text is then passed on uncut.
    const int width = column ? column->maxLength() : 0;
    if (width > 0 && text.size() > width) {
        document.setField(field, cutToLength(text, width));
        shortened << field;
    } else {
        document.setField(field, text);
    }
}

// Keeps the dataset's own row order. Each order ends with a line break, the last one included, and
// no orders give an empty text.
QString courseInTheWard(const DataSet &orders, const QString &afterDate)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString course;
    for (int row = 0; row < orders.recordCount(); ++row) {
        course += dateText(orders.value(row, QStringLiteral("DATEORDERED")).toDateTime().date()) + afterDate + lineBreak +
                  orders.text(row, QStringLiteral("DOCTORSORDER")) + lineBreak;
    }
    return course;
}

// Keys must be written in upper case, because the lookup converts the field name first. The table
// is built once, on the first call, and holds a single caption per name, so a new document can't
// give an existing column name a different caption.
QString composedFieldCaption(const QString &field)
{
    // Columns of the same name mean the same in every document that has them.
    static const QHash<QString, QString> captions = {
        // discharge summary, referral letter
        {"BRIEFCLINICALHISTORY", "Brief Clinical History & Pertinent P.E."},
        {"COURSEINTHEWARD", "Course in the Ward"},
        // medical abstract, referral letter
        {"BRIEFHISTORY", "Brief History"},
        {"PHYSICALASSESSMENT", "Physical Assessment"},
        {"IMPRESSION", "Impression"},
        {"MEDICATION", "Medication"},
        {"FINALDIAGNOSIS", "Final Diagnosis"},
        // patient's clinical record, OB history
        {"PASTMEDHISTORY", "Past Medical History"},
        {"NEUROEXAM", "Neurologic Exam"},
        {"NOI", "Brief History of Present Illness/Medico Legal Case"},
        {"CHIEFCOMP", "Chief Complaint"},
        {"BP", "BP"},
        {"HR", "HR"},
        {"RR", "RR"},
        {"TEMP", "TEMP"},
        {"HISTORYOFPRESENTILLNESS", "History of Present Illness"},
        {"LMP", "LMP"},
        {"GRAVIDA", "G (Gravida)"},
        {"PARAGRAVIDA", "P (Paragravida)"},
        {"FULLTERM", "F (Full Term)"},
        {"PREMATURE", "P (Premature)"},
        {"ABORTION", "A (Abortion)"},
        {"LIVING", "L (Children Alive)"},
        {"GENSURVEY", "General Survey"},
        {"SKIN", "Skin"},
        {"HEENT", "HEENT"},
        {"CHEST", "Chest/Lungs"},
        {"CVS", "Cardiovascular"},
        {"ABDOMEN", "Abdomen"},
        {"GENITOURINARY", "Genitourinary"},
        {"NEURO", "Neuro-Exam"},
        // CF3
        {"CLIN_GRAVIDA", "Gravidity"},
        {"CLIN_PARITY", "Parity"},
        {"CLIN_FULLTERM", "Full Term"},
        {"CLIN_PREMATURE", "Premature"},
        {"CLIN_ABORTION", "Abortion"},
        {"CLIN_LIVING", "Living"},
        // referral form
        {"RFATNDNGPHYSICIAN", "Name of Attending Physician"},
        {"PIPATIENTNAME", "Patient Name"},
        {"RFHCIADDRESS", "Address of HCI"},
        {"RFHCI", "Name of Health Care Institution"},
        {"RFHCIPHICNO", "PhilHealth Accreditation No. of HCI"},
        {"RHCIRECIEVINGPHYSCIAN", "Name of Receiving Physician"},
        // referral letter
        {"PATIENTNAME", "Patient's Name"},
        {"OCCUPATION", "Occupation"},
        {"SEX", "Sex"},
        {"ADDRESS", "Patient's Address"},
        {"HOSPNO", "Hosp No."},
        {"MEDICALDIRECTOR", "Medical Director"},
        {"MEDICATIONGIVEN", "Medicines Given"},
        {"PHYSICALEXAMINATION", "Physical Examination"},
        // medicine record
        {"DRUGCODE", "Drug Code"},
        {"DRUGDESCRIPTION", "Drug Description"},
        {"GENERIC", "Generic"},
        {"DOSSAGE", "Dosage"},
        {"STRENGTH", "Strength"},
        {"FORM", "Form"},
        {"UNIT", "Unit"},
        {"PACKAGE", "Package"},
        {"FREQNAME", "Frequency"},
        {"ROUTENAME", "Route"},
    };
    // A field without an entry comes back exactly as it was passed, so the message still names it.
    return captions.value(field.toUpper(), field);
}

// The fields "CHIEFCOMP" and "NOTE1" end the sentence with "Chief Complaint, NOTE1.", the second
// having no caption. An empty list still yields the sentence, with nothing after the colon, so
// call this only when something was shortened.
QString shortenedFieldsMessage(const QStringList &fields)
{
    QStringList captions;
    for (const QString &field : fields)
        captions << composedFieldCaption(field);
    return QStringLiteral("These texts were longer than their fields and were shortened: ") + captions.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

}  // namespace tav
