// The click connection and the sound manager lookup of a button's sound.
#include "persistence/ButtonSound.h"

#include "persistence/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIButton.h"

namespace Tovan {

ButtonSound::ButtonSound(const ButtonSound& other) : Cloneable(other), soundId(other.soundId) {}

void ButtonSound::OnCreate() {
    Connect();
}

void ButtonSound::OnStart() {
    if (button == nullptr && !Connect()) {
        Log::Warning("[ButtonSound] {} has no button, so its sound \"{}\" never plays", Object().Name(),
                     soundId);
    }
}

bool ButtonSound::Connect() {
    button = Object().GetComponent<UIButton>();
    if (button == nullptr) {
        return false;
    }
    connection = button->onClick.Connect([this] { PlaySound(); });
    return true;
}

void ButtonSound::OnDestroy() {
    // The button may outlive this component; it must not call into it afterwards. A button that
    // went first has taken the connection with it.
    if (button != nullptr && Object().GetComponent<UIButton>() == button) {
        button->onClick.Disconnect(connection);
    }
    button = nullptr;
}

void ButtonSound::PlaySound() {
    // Exists() alone would miss a manager that has not reached its creation step yet.
    if (!SoundManager::Exists() && GetScene().FindObjectOfType<SoundManager>() == nullptr) {
        return;
    }
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->Play(soundId);
    }
}

} // namespace Tovan
