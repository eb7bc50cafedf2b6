// Builds the create tab "create" in code, readable top to bottom like a scene: the preview of the
// picture to come, the size slider, the controls of each state (the shot, the gallery and the
// camera switch; retake and create; the spinner; the warning about close colours), the panel shown
// without a camera and the strip that says why a picture could not be made. Laid out for a
// 1080-unit short side: in portrait the controls sit under the preview, in landscape beside it.
#pragma once

#include "app/HomeScreensBuilder.h"
#include "platform/render/Texture.h"

#include <string>

namespace Tovan {
class SceneObject;
class UIButton;
class UISlider;
} // namespace Tovan

namespace Tovan::Hueset {

class CreatePictureController;
class CreateScreen;

class CreateScreenBuilder {
public:
    // The controls, by the names scripts and tests find them by.
    struct CreateScreenParts {
        CreateScreen* screen = nullptr;
        CreatePictureController* controller = nullptr;
        UIButton* previewButton = nullptr;
        UIButton* processButton = nullptr;
        UIButton* switchCameraButton = nullptr;
        // The gallery button of the capturing controls, and the one of the no-camera panel.
        UIButton* galleryButton = nullptr;
        UIButton* noCameraGalleryButton = nullptr;
        UIButton* retakeButton = nullptr;
        UIButton* fewerColorsButton = nullptr;
        UIButton* keepColorsButton = nullptr;
        UISlider* difficultySlider = nullptr;
    };

    CreateScreenBuilder();

    // The tab under `parent` (the home group's object), covering it, with the controller on the
    // tab's own object and every control bound. The screen is left for the group to set up.
    CreateScreenParts Build(SceneObject& parent) const;
    // Builds the tab into the home group as its fourth, with its button `create_tab` (a camera) at
    // the end of the tab bar, bound to MainScreen::TryShowCreateScreen. Before the group is set up.
    CreateScreenParts AddToHome(const HomeScreensBuilder::HomeScreens& home,
                                const HomeScreensBuilder& homeBuilder) const;

    // The controller's way into the game: adds the written picture to the game controller's
    // catalogue and starts a level on it. False when there is no game controller or the level did
    // not open.
    static bool StartLevelInGame(const std::string& pictureText);

    // The create tab's button in the home screens' tab bar.
    static constexpr const char* kCreateTabName = "create_tab";

private:
    TexturePtr panel;
};

} // namespace Tovan::Hueset
