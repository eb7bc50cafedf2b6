// Builds the level popups and the not-enough-coins notice in code, readable top to bottom like a
// scene: a dimmed layer over the screens, a rounded white panel that zooms in, the picture in a
// paper-coloured frame, and large rounded buttons, laid out for the 1080 x 1920 design.
#pragma once

#include "platform/render/Texture.h"
#include "ui/PopupManager.h"

#include <vector>

namespace Tovan {
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class CompletedLevelPopup;
class ContinueLevelPopup;
class LevelCompletePopup;
class LevelLockedPopup;
class NotEnoughCoinsPopup;
class PermissionsPopup;

class LevelPopupBuilder {
public:
    // The ids the game opens the popups by.
    static constexpr const char* CompletedLevelPopupId = "completed_level_popup";
    static constexpr const char* ContinueLevelPopupId = "continue_level_popup";
    static constexpr const char* LevelLockedPopupId = "level_locked_popup";
    static constexpr const char* LevelCompletePopupId = "level_complete_popup";
    static constexpr const char* PermissionsPopupId = "permissions_popup";
    static constexpr const char* NotEnoughCoinsPopupId = "not_enough_coins";

    // Width of every panel, and the side of the square a picture is shown in.
    static constexpr float kPanelWidth = 880;
    static constexpr float kPictureSide = 560;

    // Makes the rounded texture that every panel, button and chip is sliced from.
    LevelPopupBuilder();

    // Each builder makes its popup under `parent`, covering it (the dim layer catches every touch
    // meant for the screens below), and binds its buttons. Popups start switched on; the popup
    // manager switches them off when it sets them up.
    // A finished picture: play again, delete, and a close control that cancels.
    CompletedLevelPopup& BuildCompletedLevelPopup(SceneObject& parent) const;
    // A started picture: continue, restart, delete, and a close control that cancels.
    ContinueLevelPopup& BuildContinueLevelPopup(SceneObject& parent) const;
    // A locked picture with its price: unlock (not cancelled), not now and close (cancelled).
    LevelLockedPopup& BuildLevelLockedPopup(SceneObject& parent) const;
    // A finished level with its award and a continue button. The back key does not close it, so
    // the player always leaves the finished picture through continue.
    LevelCompletePopup& BuildLevelCompletePopup(SceneObject& parent) const;
    // A missing permission explained, with an OK button.
    PermissionsPopup& BuildPermissionsPopup(SceneObject& parent) const;
    // The plain notice that the coins do not cover a purchase, with an OK button.
    NotEnoughCoinsPopup& BuildNotEnoughCoinsPopup(SceneObject& parent) const;

    // Builds all six under `parent` and returns them with their ids, ready to be appended to
    // PopupManager::popupInfos.
    std::vector<PopupManager::PopupInfo> BuildAll(SceneObject& parent) const;

private:
    TexturePtr panel;
};

} // namespace Tovan::Hueset
