// One of the publisher's other games as the promotion list shows it: its picture and its store
// pages.
#pragma once

#include "platform/render/Texture.h"

#include <string>

namespace Tovan::Hueset {

struct OtherGame {
    // The store page the download button opens.
    std::string androidStoreUrl;
    // Kept with the entry for a build that runs where that store is; never opened on this one.
    std::string iosStoreUrl;
    // The game's banner, decoded from the settings' image file; a game without one is not listed.
    TexturePtr image;
};

} // namespace Tovan::Hueset
