// Shows a full-screen house ad while it is on screen: counts its time on screen so that its close
// control appears after the network's delay, and lets the player close it with that control. The
// ad only comes on screen when the game asks for it, so it never cuts into a stroke.
#pragma once

#include "platform/scene/Component.h"

namespace Tovan {
class UIButton;
}

namespace Tovan::Fieldkit {

class LocalFullScreenAd;

class HouseAdView : public Cloneable<HouseAdView> {
public:
    // Hidden until the close control has appeared.
    SceneObject* closeControl = nullptr;
    UIButton* closeButton = nullptr;

    // The ad drawn now; null hides the view. The ad must outlive its time in the view.
    void SetAd(LocalFullScreenAd* value);
    LocalFullScreenAd* Ad() const { return ad; }

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    LocalFullScreenAd* ad = nullptr;
};

} // namespace Tovan::Fieldkit
