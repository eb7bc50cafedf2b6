// The game texture list and the least-recently-used cache of list thumbnails.
#include "render/TextureController.h"

#include "platform/core/Log.h"

namespace Tovan::Hueset {

std::vector<TexturePtr> TextureController::LoadGameTextures(const PictureInformation& picture,
                                                            float grayscaleAlpha, float selectionAlpha,
                                                            float incorrectColorAlpha) {
    std::vector<TexturePtr> textures = LoadBaseGameTextures(picture, grayscaleAlpha, incorrectColorAlpha);
    if (textures.empty()) {
        return textures;
    }
    std::vector<TexturePtr> overlays = GenerateSelectionOverlayTextures(picture, selectionAlpha);
    textures.insert(textures.end(), overlays.begin(), overlays.end());
    return textures;
}

std::vector<TexturePtr> TextureController::LoadBaseGameTextures(const PictureInformation& picture,
                                                                float grayscaleAlpha,
                                                                float incorrectColorAlpha) {
    std::vector<TexturePtr> textures;
    // Checked once here so that a malformed file is reported once, not by every builder.
    if (!picture.LoadPictureFile()) {
        Log::Error(
            "[TextureController] LoadGameTextures: The picture {} could not be read; no texture is built.",
            picture.Id());
        return textures;
    }
    textures.reserve(FirstSelectionTextureIndex + picture.Colors().size());
    textures.push_back(GenerateMask(picture));
    textures.push_back(GenerateGrayscaleTexture(picture, grayscaleAlpha, false));
    textures.push_back(GenerateColoredTexture(picture, incorrectColorAlpha));
    // Painting writes only the coloured texture; the others need no CPU copy once they are drawn.
    for (std::size_t i : {std::size_t{MaskTextureIndex}, std::size_t{GrayscaleTextureIndex}}) {
        if (textures[i] != nullptr) {
            textures[i]->SetDropPixelsAfterUpload(true);
        }
    }
    return textures;
}

TexturePtr TextureController::LoadGrayscale(const PictureInformation& picture) {
    const std::string& key = picture.Id();
    auto found = textureCache.find(key);
    if (found != textureCache.end() && !picture.ReloadGrayscale()) {
        Touch(found->second);
        return found->second.texture;
    }
    TexturePtr texture = GenerateGrayscaleTexture(picture, ThumbnailGrayscaleAlpha, true);
    if (texture == nullptr) {
        return nullptr;
    }
    // A rebuilt thumbnail keeps its place in the order of use: only a hit moves a key. An image
    // showing it keeps its share even if it is the next one evicted.
    CacheTexture(key, texture);
    picture.MarkGrayscaleRebuilt();
    return texture;
}

TexturePtr TextureController::LoadCompletedTexture(const PictureInformation& picture) {
    std::string key = picture.Id() + "_completed";
    auto found = textureCache.find(key);
    if (found != textureCache.end()) {
        Touch(found->second);
        return found->second.texture;
    }
    TexturePtr texture = GenerateCompleteTexture(picture);
    if (texture == nullptr) {
        return nullptr;
    }
    CacheTexture(key, texture);
    return texture;
}

void TextureController::CacheTexture(const std::string& key, TexturePtr texture) {
    auto found = textureCache.find(key);
    if (found != textureCache.end()) {
        // The displaced texture is freed by its last holder; an image may still be showing it.
        found->second.texture = std::move(texture);
        return;
    }
    cachedIds.push_back(key);
    textureCache.emplace(key, CacheEntry{std::move(texture), std::prev(cachedIds.end())});
    if (static_cast<int>(cachedIds.size()) > maxCachedTextures) {
        textureCache.erase(cachedIds.front());
        cachedIds.pop_front();
    }
}

TexturePtr TextureController::CachedTexture(const std::string& key) const {
    auto found = textureCache.find(key);
    return found == textureCache.end() ? nullptr : found->second.texture;
}

void TextureController::Touch(CacheEntry& entry) {
    cachedIds.splice(cachedIds.end(), cachedIds, entry.place);
}

} // namespace Tovan::Hueset
