#pragma once

#include "data/demo/demodata.h"
#include "data/demo/demorows.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace tav {

class Database;

namespace demo {

// An admission with a CF4 as the builder wrote it: what its companion and referral documents are
// written from, so that they tell the same story as the CF4, the orders and the medicine record.
struct AdmissionFacts {
    struct Order {
        QDateTime at;
        QString text;
    };
    struct Medicine {
        QString generic;
        double quantity = 0;
        QString dosage;  // "1 TAB"
        QString form;
        QString frequency;
        QString route;
    };

    qint64 id = 0;
    const Scenario *scenario = nullptr;
    QDateTime admitted;
    QDateTime discharged;  // invalid while still admitted
    int disposition = 0;   // HIS_DISPOSITION.ID, 0 while admitted
    QString lastName, firstName, middleName;
    QString sex;
    int age = 0;
    QDate birth;
    QString occupation;
    QStringList address;         // street, barangay, city, province, zip code
    QString attendingPhysician;  // as the admission holds it: "DR. SANTOS, ..."
    QString dutyPhysician;       // the CF4's; empty when it names none
    // The CF4's vital signs, measurements and findings.
    int systolic = 0, diastolic = 0, heartRate = 0, respiratoryRate = 0;
    QString temperature;
    double height = 0, weight = 0;
    bool hypertensive = false;
    bool abnormalChest = false;  // rales
    bool wheezing = false;
    bool painful = false;  // and then the abdomen is not essentially normal
    bool tender = false;   // abdominal tenderness
    bool dehydrated = false;
    QString painSite;
    QList<Order> orders;        // the live orders, in the order they were written
    QList<Medicine> medicines;  // the medicine record; empty when none was generated
};

struct ObstetricHistory;

// The companion documents (discharge summary, medical abstract, patient's clinical record, OB
// history, CF3) and the referral form and letter of a share of the admissions. They draw from a
// random engine of their own, so the rest of the demo hospital is the same with or without them.
class CompanionDocuments {
public:
    CompanionDocuments(const Database &database, quint32 seed, const QDateTime &now);
    ~CompanionDocuments();
    CompanionDocuments(const CompanionDocuments &) = delete;
    CompanionDocuments &operator=(const CompanionDocuments &) = delete;

    void write(const AdmissionFacts &admission);

private:
    struct Tables;

    // `history` is a mother's, null for every other patient.
    void dischargeSummary(const AdmissionFacts &admission, const ObstetricHistory *history);
    void medicalAbstract(const AdmissionFacts &admission, const ObstetricHistory *history);
    void clinicalRecord(const AdmissionFacts &admission, const ObstetricHistory *history);
    void obHistory(const AdmissionFacts &admission, const ObstetricHistory &history);
    void cf3(const AdmissionFacts &admission, const ObstetricHistory &history);
    void referral(const AdmissionFacts &admission);

    ObstetricHistory obstetricHistory(const AdmissionFacts &admission);
    QString courseInTheWard(const AdmissionFacts &admission);
    QDateTime between(const QDateTime &from, const QDateTime &to);
    QDateTime later(const QDateTime &from, qint64 seconds) const;

    Random m_random;
    QDateTime m_now;
    std::unique_ptr<Tables> m_tables;
};

}  // namespace demo
}  // namespace tav
