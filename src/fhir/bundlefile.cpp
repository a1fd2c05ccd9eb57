/*
 * Serialises a bundle to indented JSON and saves it through QSaveFile.
 */
#include "fhir/bundlefile.h"

#include <QJsonDocument>
#include <QSaveFile>
#include <stdexcept>

namespace tav::fhir {

void writeBundleFile(const QJsonObject &bundle, const QString &file)
{
    QSaveFile output(file);
    const QByteArray json = QJsonDocument(bundle).toJson(QJsonDocument::Indented);
    // The target is replaced only at commit(); a short write throws before that, and the
    // destructor then discards the temporary file.
    if (!output.open(QIODevice::WriteOnly) || output.write(json) != json.size() || !output.commit()) {
        throw std::runtime_error(
            QStringLiteral("The file %1 cannot be written: %2").arg(file, output.errorString()).toLocal8Bit().toStdString());
    }
}

}  // namespace tav::fhir
