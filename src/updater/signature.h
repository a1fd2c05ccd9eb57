#pragma once

#include <QByteArray>

namespace tav {

enum class SignatureCheck { Valid, Invalid, KeyUnusable };

// Whether `signature` is the Ed25519 signature of `data` made with the private half of
// `publicKeyPem` (a PEM public key).
SignatureCheck checkSignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem);

}  // namespace tav
