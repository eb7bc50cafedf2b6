// The content hash of a texture: the MD5 digest of its PNG encoding.
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/core/MD5.h"
#include "platform/render/ImageCodec.h"

std::optional<std::string> TextureUtilities::TextureHash(const Tovan::Texture& texture) {
    const std::optional<std::vector<std::uint8_t>> png = Tovan::ImageCodec::EncodePng(texture);
    if (!png) {
        Tovan::Log::Error("[TextureUtilities] TextureHash: the texture could not be encoded as PNG.");
        return std::nullopt;
    }
    return Tovan::MD5::ToHex(Tovan::MD5::Of(*png));
}
