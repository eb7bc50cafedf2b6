// The showcase's popup: a panel that zooms in along an overshooting curve over a dim layer,
// showing the message it was opened with, or its own; its button and the back key close it.
#pragma once

#include "platform/render/Texture.h"
#include "ui/Popup.h"

#include <string>

namespace Tovan {

class SceneObject;
class UIText;

class ShowcasePopup : public Cloneable<ShowcasePopup, Popup> {
public:
    UIText* message = nullptr;
    std::string defaultMessage;

    // Shows the opening's data when it is a std::string, else the default message.
    void OnShowing(const PopupData& inData) override;
    void RemapReferences(const CloneMap& map) override;

    // Builds the popup under `root`, covering it, with panels cut from `panel`.
    static ShowcasePopup& Build(SceneObject& root, const TexturePtr& panel);
};

} // namespace Tovan
