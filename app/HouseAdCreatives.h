// The house ads' creatives, made from the game's own content: a category to try, making a picture
// from a photo, and a picture just unlocked.
#pragma once

#include "ads/sdk/HouseAdCreative.h"

#include <string>

namespace Tovan::Fieldkit {

class HouseAdCreatives {
public:
    // A category the player has not opened, with how many pictures it holds and its cover.
    static HouseAdCreative CategoryToTry(const std::string& categoryName, int pictureCount,
                                         std::shared_ptr<Texture> cover = nullptr);
    // The create tab.
    static HouseAdCreative MakeFromPhoto();
    // A picture the player has just unlocked, with its thumbnail.
    static HouseAdCreative PictureUnlocked(const std::string& pictureName,
                                           std::shared_ptr<Texture> thumbnail = nullptr);
};

} // namespace Tovan::Fieldkit
