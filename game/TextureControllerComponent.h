// The scene's one texture controller: holds the picture texture builder and its thumbnail cache
// for the whole app run, reached through Instance() by the game controller and the picture lists.
#pragma once

#include "render/TextureController.h"
#include "ui/SingletonComponent.h"

namespace Tovan::Hueset {

class TextureControllerComponent
    : public Cloneable<TextureControllerComponent, SingletonComponent<TextureControllerComponent>> {
public:
    // Scene setting: thumbnails kept at most; applied when the component is initialised.
    int maxCachedTextures = TextureController::DefaultMaxCachedTextures;

    TextureControllerComponent() = default;
    // A copy keeps the setting and starts with an empty cache of its own.
    TextureControllerComponent(const TextureControllerComponent& other);

    // The builder and cache; valid for as long as the component lives.
    TextureController& Controller() { return controller; }

protected:
    void OnInitialize() override;

private:
    TextureController controller;
};

} // namespace Tovan::Hueset
