// What the promotion list and the store links offer: the publisher's other games, the publisher's
// page and the feedback address. Shipped as assets/settings/GamePromotionSettings.json and read
// through SingletonAsset; absent keys keep these defaults.
#pragma once

#include "promo/OtherGame.h"

#include <string>
#include <vector>

namespace Tovan {
class JSONNode;
}

namespace Tovan::Hueset {

struct GamePromotionSettings {
    // The games the list shows, in the reverse of this order. Empty after construction.
    std::vector<OtherGame> otherGames;
    // The publisher's page in the store, opened by "More games".
    std::string publisherUrl;
    // Where "Send feedback" writes to, and the subject and opening it suggests.
    std::string feedbackAddress;
    std::string feedbackSubject;
    std::string feedbackBody;

    // Takes every value the file holds. Each entry of "otherGames" is an object with
    // "androidStoreUrl", "iosStoreUrl" and "image" (a PNG or JPEG under the assets folder); an
    // entry that is no object, or whose image cannot be read, is kept without its image (logged),
    // so that the list leaves it out as it leaves out any game without a picture.
    void Load(const JSONNode& settings);
};

} // namespace Tovan::Hueset
