// Reading the promotion settings file: the other games with their banners, and the store links.
#include "promo/GamePromotionSettings.h"

#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Scene.h"

#include <string_view>

namespace Tovan::Hueset {

namespace {

void ReadText(const JSONNode& settings, std::string_view key, std::string& value) {
    if (JSONNode node = settings[key]; node.IsString()) {
        value = node.AsString();
    }
}

// A banner is a small picture: anything much larger is a mistake in the settings, not a banner.
constexpr DecodeLimits kBannerLimits{.maxWidth = 2048, .maxHeight = 2048};

// The banner named by `file` under the current scene's assets; none, logged, when it cannot be read.
TexturePtr LoadBanner(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    Scene* scene = Scene::Current();
    const DataPaths* paths = scene != nullptr ? scene->Service<DataPaths>() : nullptr;
    std::optional<std::filesystem::path> path = paths != nullptr ? paths->InAssets(file) : std::nullopt;
    if (!path) {
        Log::Warning("[GamePromotionSettings] No assets folder to read the image {} from", file);
        return nullptr;
    }
    DecodeResult decoded = ImageCodec::DecodeFile(*path, kBannerLimits);
    if (!decoded.texture) {
        Log::Warning("[GamePromotionSettings] The image {} cannot be read: {}", file, decoded.error);
        return nullptr;
    }
    return decoded.texture;
}

} // namespace

void GamePromotionSettings::Load(const JSONNode& settings) {
    ReadText(settings, "publisherUrl", publisherUrl);
    ReadText(settings, "feedbackAddress", feedbackAddress);
    ReadText(settings, "feedbackSubject", feedbackSubject);
    ReadText(settings, "feedbackBody", feedbackBody);
    JSONNode games = settings["otherGames"];
    if (!games.IsArray()) {
        return;
    }
    otherGames.clear();
    for (int i = 0; i < games.Count(); ++i) {
        JSONNode entry = games[i];
        OtherGame game;
        if (!entry.IsObject()) {
            Log::Warning("[GamePromotionSettings] Entry {} of otherGames is not an object", i);
        } else {
            ReadText(entry, "androidStoreUrl", game.androidStoreUrl);
            ReadText(entry, "iosStoreUrl", game.iosStoreUrl);
            std::string image;
            ReadText(entry, "image", image);
            game.image = LoadBanner(image);
        }
        otherGames.push_back(std::move(game));
    }
}

} // namespace Tovan::Hueset
