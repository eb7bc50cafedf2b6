// A back button that fades in when the player leaves the home screen and fades out on return;
// pressing it goes back one screen.
#pragma once

#include "platform/scene/Signal.h"
#include "ui/UIComponentBase.h"

#include <string>

namespace Tovan {

class UIButton;

class ScreenBackButton : public Cloneable<ScreenBackButton, UIComponentBase> {
public:
    // Seconds of each fade.
    float fadeDuration = 0.5f;

    ScreenBackButton() = default;
    // A copy listens to nothing until it starts.
    ScreenBackButton(const ScreenBackButton& other) : Cloneable(other), fadeDuration(other.fadeDuration) {}

    // Goes back one screen.
    void OnButtonClicked();

protected:
    // Binds the button on the same element, starts invisible and follows the screen switches.
    // Whether it takes input is left as it is.
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSwitchingScreens(const std::string& fromId, const std::string& toId);
    void Fade(float from, float to);

    UIButton* button = nullptr;
    int clickConnection = 0;
    int switchConnection = 0;
};

} // namespace Tovan
