// What the level flow hands the popups around a level, and what they answer. One type per popup
// id, so that a popup opened with another popup's data logs it and shows nothing wrong.
#pragma once

#include "platform/render/Texture.h"

#include <string>

namespace Tovan::Hueset {

class PictureInformation;

// "completed_level_popup" and "continue_level_popup": the picture to show, the finished picture
// or the grey thumbnail of the progress so far.
struct LevelPicturePopupData {
    TexturePtr picture;
    // The picture itself, for the files a finished one can be saved as; null when there is none.
    const PictureInformation* info = nullptr;
};

// "level_locked_popup": the grey thumbnail and the coins that unlock the picture.
struct LevelLockedPopupData {
    TexturePtr thumbnail;
    int unlockAmount = 0;
};

// "level_complete_popup": the coloured picture and the coins its completion paid (0 when none).
struct LevelCompletePopupData {
    TexturePtr coloredPicture;
    int award = 0;
    // The picture itself, for its replay and print sheet; null when there is none.
    const PictureInformation* info = nullptr;
};

// "not_enough_coins": how many more coins the player needs for what they tried to buy.
struct NotEnoughCoinsPopupData {
    int missing = 0;
};

// The answer of "completed_level_popup" and "continue_level_popup": what to do with the picture.
struct LevelPopupAnswer {
    // Go on painting where the player left off (the continue popup only).
    static constexpr const char* Continue = "continue";
    // Start the picture again on a fresh grid.
    static constexpr const char* Restart = "restart";
    // Forget the picture's progress and start nothing.
    static constexpr const char* Delete = "delete";

    // One of the three texts above.
    std::string action;
};

} // namespace Tovan::Hueset
