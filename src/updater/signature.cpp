/*
 * Verifies a detached Ed25519 signature with OpenSSL. The key is parsed first, then the
 * signature's length is checked, then the signature itself, so a bad key gives KeyUnusable even
 * when the signature is bad too. OpenSSL's objects sit in unique_ptrs whose deleters free them on
 * each way out.
 */
#include "updater/signature.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace tav {

namespace {

constexpr qsizetype kEd25519SignatureBytes = 64;

struct KeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> readPublicKey(const QByteArray &pem)
{
    // The BIO reads the bytes of pem in place, without a copy, so pem must outlive it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return nullptr;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A PEM key of another kind, such as RSA, parses but is turned away here.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

}  // namespace

SignatureCheck checkSignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem)
{
    const auto key = readPublicKey(publicKeyPem);
    if (!key)
        return SignatureCheck::KeyUnusable;
    if (signature.size() != kEd25519SignatureBytes)
        return SignatureCheck::Invalid;
    // If this allocation fails, the condition below stops at the null context and the result is
    // Invalid.
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 signs the message itself, in one pass: no digest is named.
    const bool valid =
        context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()), size_t(signature.size()),
                         reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size())) == 1;
    return valid ? SignatureCheck::Valid : SignatureCheck::Invalid;
}

}  // namespace tav
