// The content hash of a texture: the MD5 digest of its PNG encoding.
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

#include <fmt/format.h>
#include <openssl/evp.h>

std::optional<std::string> TextureUtilities::TextureHash(const Tovan::Texture& texture) {
    const std::optional<std::vector<std::uint8_t>> png = Tovan::ImageCodec::EncodePng(texture);
    if (!png) {
        Tovan::Log::Error("[TextureUtilities] TextureHash: the texture could not be encoded as PNG.");
        return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(png->data(), png->size(), digest, &digestLength, EVP_md5(), nullptr) != 1) {
        Tovan::Log::Error("[TextureUtilities] TextureHash: the MD5 digest failed.");
        return std::nullopt;
    }
    std::string hex;
    for (unsigned int i = 0; i < digestLength; ++i) {
        fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
    }
    // The digest is always 16 bytes; the padding only guards the promised length.
    if (hex.size() < 32) {
        hex.insert(0, 32 - hex.size(), '0');
    }
    return hex;
}
