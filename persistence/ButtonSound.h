// Plays a sound of the sound manager whenever the button on the same element is clicked.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

#include <string>

namespace Tovan {

class UIButton;

class ButtonSound : public Cloneable<ButtonSound> {
public:
    // The catalogue id of the sound; an id the catalogue lacks plays nothing.
    std::string soundId;

    ButtonSound() = default;
    // Copies the sound id; the copy listens to the button of its own element once created.
    ButtonSound(const ButtonSound& other);

    // Asks the sound manager to play soundId; nothing when the scene has no sound manager.
    void PlaySound();

protected:
    // Connects PlaySound to the click of the button on this element.
    void OnCreate() override;
    // A button added after this component is connected here; a warning when there is still none.
    void OnStart() override;
    void OnDestroy() override;

private:
    bool Connect();

    UIButton* button = nullptr;
    Signal<>::ConnectionId connection = 0;
};

} // namespace Tovan
