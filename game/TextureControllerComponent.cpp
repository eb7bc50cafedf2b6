// The singleton wrapper of the texture controller.
#include "game/TextureControllerComponent.h"

namespace Tovan::Hueset {

TextureControllerComponent::TextureControllerComponent(const TextureControllerComponent& other)
    : Cloneable(other), maxCachedTextures(other.maxCachedTextures) {}

void TextureControllerComponent::OnInitialize() {
    controller.SetMaxCachedTextures(maxCachedTextures);
}

} // namespace Tovan::Hueset
