// The texts of the house ads' creatives.
#include "app/HouseAdCreatives.h"

#include <fmt/format.h>

namespace Tovan::Fieldkit {

HouseAdCreative HouseAdCreatives::CategoryToTry(const std::string& categoryName, int pictureCount,
                                                std::shared_ptr<Texture> cover) {
    // Only a count of exactly 1 takes the singular text; 0 would read "0 pictures waiting for your
    // colours".
    std::string line = pictureCount == 1 ? "A picture waiting for your colours"
                                         : fmt::format("{} pictures waiting for your colours", pictureCount);
    return {"Try " + categoryName, std::move(line), std::move(cover)};
}

HouseAdCreative HouseAdCreatives::MakeFromPhoto() {
    // With no texture, HouseAdBuilder draws its picture glyph instead.
    return {"Make a picture from your photo", "Turn a snapshot into your own colour-by-number", nullptr};
}

// The thumbnail is taken by value and moved into the creative, which then shares ownership of it;
// null is allowed and gives the glyph.
HouseAdCreative HouseAdCreatives::PictureUnlocked(const std::string& pictureName,
                                                  std::shared_ptr<Texture> thumbnail) {
    return {pictureName + " is unlocked", "Colour it now", std::move(thumbnail)};
}

} // namespace Tovan::Fieldkit
