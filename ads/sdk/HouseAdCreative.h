// What one house ad shows: the game's own content, a title, a line and an optional picture.
#pragma once

#include <memory>
#include <string>

namespace Tovan {
class Texture;
}

namespace Tovan::Fieldkit {

struct HouseAdCreative {
    std::string title;
    std::string line;
    // Shown beside the text when set; shared with the cache that made it.
    std::shared_ptr<Texture> texture;
};

} // namespace Tovan::Fieldkit
