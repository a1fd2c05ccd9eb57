/*
 * Attaches calculated columns to an admission's data sets: address and one-letter gender, the
 * abstract's date, and the name behind a creator's account number. Installing computes nothing;
 * the functions run when a value is asked for. Some keep references to the account query and to
 * `dm`, which must therefore outlive them.
 */
#include "editor/companionfields.h"

#include "admission/admissiondata.h"
#include "data/dm1.h"
#include "data/query.h"
#include "printing/printfields.h"

#include <memory>
#include <optional>

namespace tav {

namespace {

// The name of the account that wrote a row, while the editor's account list is read.
DataSet::Calculation creatorName(const Query &accounts, const QString &creatorColumn)
{
    // The column name is captured by copy, since the caller's temporary is gone when this runs. A
    // closed account list, a null creator or an unknown account gives a null value.
    return [&accounts, creatorColumn](const DataSet &data, int row) -> QVariant {
        const QVariant creator = data.value(row, creatorColumn);
        const int account = accounts.isOpen() && !creator.isNull() ? accounts.find(QStringLiteral("ID"), creator) : -1;
        return account < 0 ? QVariant() : accounts.value(account, QStringLiteral("NAME"));
    };
}

}  // namespace

void installCompanionCalculations(AdmissionData &admissionData)
{
    Query &admission = admissionData.qry_HospRec;
    admission.setCalculation(QStringLiteral("ADDRESS"), [](const DataSet &data, int row) {
        return hospitalAddress(data.text(row, QStringLiteral("NOSTREET")), data.text(row, QStringLiteral("BARANGAY")),
                               data.text(row, QStringLiteral("CITY")), data.text(row, QStringLiteral("PROVINCE")));
    });
    admission.setCalculation(QStringLiteral("GENDER"), [](const DataSet &data, int row) {
        const QString sex = data.text(row, QStringLiteral("SEX"));
        // The match is exact; any other text, empty included, gives an empty gender.
        return sex == QLatin1String("MALE") ? QStringLiteral("M") : sex == QLatin1String("FEMALE") ? QStringLiteral("F") : QString();
    });

    // An abstract not stored yet is dated with the server's day, read once each time the
    // abstract is read rather than at every look at the field.
    Query &abstract = admissionData.qry_MedAbs;
    Tdm_1 &dm = admissionData.dm;
    // Both lambdas below outlive this function and share this one cache; an empty optional means
    // the server has not been asked since the last opening.
    auto serverDay = std::make_shared<std::optional<QDate>>();
    QObject::connect(&abstract, &DataSet::opened, &abstract, [serverDay] { serverDay->reset(); });
    abstract.setCalculation(QStringLiteral("DATE"), [&dm, serverDay](const DataSet &data, int row) -> QVariant {
        const QVariant created = data.value(row, QStringLiteral("CREATEDDATETIME"));
        // A stored abstract keeps its creation day and never causes a call to the server.
        if (!created.isNull())
            return created.toDateTime().date();
        if (!serverDay->has_value())
            *serverDay = dm.serverTime().date();
        return **serverDay;
    });

    const Query &accounts = admissionData.qry_User;
    // The two sets name their creator column differently, CREATEDBYID here and CREATEDBY below,
    // but give the result the same name.
    admissionData.qry_DisSum.setCalculation(QStringLiteral("CREATEDBYNAME"), creatorName(accounts, QStringLiteral("CREATEDBYID")));
    admissionData.qry_PCR.setCalculation(QStringLiteral("CREATEDBYNAME"), creatorName(accounts, QStringLiteral("CREATEDBY")));
}

}  // namespace tav
