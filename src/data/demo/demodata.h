#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tav::demo {

// What a ward sees of a patient group: who is admitted for it, what they complain of, what the
// doctor writes down and orders, and what the pharmacy dispenses.
struct Scenario {
    enum class Group { Adult, Child, Mother, Newborn, Elderly };
    Group group;
    int weight;  // how often it is seen, relative to the others
    QString chiefComplaint;
    QString admittingDiagnosis;
    QString principalDiagnosis;
    QStringList icdCodes;   // first one is the case rate
    QStringList medicines;  // generic names from the medicine library
    QStringList orders;     // doctor's orders after the admitting order
    QString historyOfPresentIllness;
};

const QList<Scenario> &scenarios();

// What the ward writes of a patient group on the companion documents.
struct CaseNotes {
    QString labFindings;  // the results that mattered
    QString procedure;    // what was done besides medicines; "NONE" when nothing
    QStringList course;   // the ward's own short summary of the stay, a few short lines
    QString neuroExam;    // empty: nothing abnormal
    QString recommendation;
    QString transferNeed;  // what a patient sent to another hospital goes there for
};
// The notes of a scenario, found by its case rate (its first ICD code).
const CaseNotes &caseNotes(const Scenario &scenario);

// The demo hospital's profile (SYS_COMPANYLIST, ID 1).
struct Hospital {
    QString name, street, barangay, city, province, zipCode, accreditation, representative;
};
const Hospital &demoHospital();

// A hospital that receives the patients this one transfers.
struct ReceivingHospital {
    QString name;
    QString accreditation;
    QString address;
};
const QList<ReceivingHospital> &receivingHospitals();

const QStringList &surnames();
const QStringList &maleFirstNames();
const QStringList &femaleFirstNames();
const QStringList &occupations();

struct Place {
    QString city;
    QString province;
    QString zipCode;
    QStringList barangays;
};
const QList<Place> &places();

struct Physician {
    QString name;  // as the physician list holds it
    QString specialty;
};
const QList<Physician> &physicians();

const QStringList &rooms();
const QStringList &nurses();
const QStringList &frequencies();
const QStringList &routes();
const QStringList &dispositions();  // in the order of their IDs, 1 to 9

// The case number of an admission: its year and its serial, the admission's ordinal in the demo
// hospital, so no two admissions share one ("2026-00042").
QString caseNumber(int year, qint64 admission);

// Lines of a resource list ("a|b|c"), comments and blank lines left out.
QList<QStringList> resourceRows(const QString &resourcePath);

}  // namespace tav::demo
