// A throwaway TLS identity for loopback test servers: a self-signed certificate for 127.0.0.1, ::1
// and localhost with its private key, made fresh with OpenSSL and written as PEM files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tovan::Testing {

struct SelfSignedCertificate {
    // The certificate, which is also the one authority a client must trust to accept it.
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;

    // Writes "certificate.pem" and "key.pem" into `folder`, valid from an hour ago for a day.
    // Nothing, with `error` saying why, when OpenSSL or the folder refuses.
    static std::optional<SelfSignedCertificate> Make(const std::filesystem::path& folder, std::string& error);
};

} // namespace Tovan::Testing
