/*
 * Turns a failed opening into a WriteError before anything is written, then writes the JSON and
 * calls finishOutput last to complete the file.
 */
#include "fhir/bundlefile.h"

#include "data/outputfile.h"

#include <QFileDevice>
#include <QJsonDocument>

namespace tav::fhir {

void writeBundleFile(const QJsonObject &bundle, const QString &file)
{
    const std::unique_ptr<QFileDevice> output = openOutput(file);
    if (!output->isOpen())
        throw WriteError(file, output->errorString());
    output->write(QJsonDocument(bundle).toJson(QJsonDocument::Indented));
    finishOutput(*output);
}

}  // namespace tav::fhir
