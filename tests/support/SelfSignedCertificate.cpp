// Makes a P-256 key and a self-signed certificate for the loopback addresses with OpenSSL's API.
#include "tests/support/SelfSignedCertificate.h"

#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace Tovan::Testing {

namespace {

// Builds a key and a certificate signed by that same key in memory, turns both into PEM text and
// only then writes to disk. Make runs the steps in a fixed order: fields, extensions, signature,
// PEM, files. The signature covers the fields and extensions, so they must all be set before
// X509_sign. The key, certificate and BIOs sit in unique_ptrs whose deleter takes the free
// function as a template argument, so an early return releases them.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePointer = std::unique_ptr<X509, Deleter<X509, X509_free>>;
// BIO_free returns an int and so does not fit Deleter's void function parameter; this wrapper
// drops the result.
void FreeBio(BIO* bio) {
    BIO_free(bio);
}
using BioPointer = std::unique_ptr<BIO, Deleter<BIO, FreeBio>>;

bool AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject because it signs itself. The "hash" key
    // identifier is computed from the subject's public key, so X509_set_pubkey must come before
    // AddExtension.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        return false;
    }
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

// What was written into a memory BIO, or empty when writing failed.
std::string Pem(BIO* bio, bool written) {
    if (!written) {
        return {};
    }
    // The BIO still owns these bytes and does not end them with a null, so they are copied by
    // length.
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

bool WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

} // namespace

std::optional<SelfSignedCertificate> SelfSignedCertificate::Make(const std::filesystem::path& folder,
                                                                 std::string& error) {
    KeyPointer key(EVP_EC_gen("P-256"));
    CertificatePointer certificate(X509_new());
    if (!key || !certificate) {
        error = "OpenSSL could not make a key";
        return std::nullopt;
    }
    X509* cert = certificate.get();
    // X.509 counts versions from zero: 2 means v3, the version that has extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    bool extended = AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
                    AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost") &&
                    AddExtension(cert, NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, so 0 is its failure value.
    if (!extended || X509_sign(cert, key.get(), EVP_sha256()) == 0) {
        error = "OpenSSL could not sign the certificate";
        return std::nullopt;
    }

    BioPointer certificateBio(BIO_new(BIO_s_mem()));
    BioPointer keyBio(BIO_new(BIO_s_mem()));
    if (!certificateBio || !keyBio) {
        error = "OpenSSL could not make a buffer";
        return std::nullopt;
    }
    std::string certificatePem =
        Pem(certificateBio.get(), PEM_write_bio_X509(certificateBio.get(), cert) == 1);
    std::string keyPem = Pem(keyBio.get(), PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr,
                                                                    0, nullptr, nullptr) == 1);
    SelfSignedCertificate made{folder / "certificate.pem", folder / "key.pem"};
    // Both texts are checked before either file is opened, so a PEM failure writes nothing.
    if (certificatePem.empty() || keyPem.empty() || !WriteFile(made.certificateFile, certificatePem) ||
        !WriteFile(made.keyFile, keyPem)) {
        error = "could not write the certificate and key into " + folder.string();
        return std::nullopt;
    }
    return made;
}

} // namespace Tovan::Testing
