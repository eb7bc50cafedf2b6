// Opening and closing one popup: its state, the fade and zoom animations, and the callback.
#include "ui/Popup.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "ui/PopupManager.h"
#include "ui/TypeName.h"
#include "ui/UIAnimation.h"

namespace Tovan {

// Runs a popup through Hidden, Showing, Shown, Hidding and back to Hidden. Show starts the opening
// animations and Hide the fade out, and the finish handlers of those animations make the last
// state change of each. The closing callback is stored by Show and called by Hide before the fade
// starts, while OnHiding tells the manager once the fade has been started.
void Popup::Initialize() {
    Object().SetActive(false);
    CG().alpha = 0;
    state = State::Hidden;
}

void Popup::OnShowing(const PopupData& /*inData*/) {}

void Popup::OnHiding(bool /*cancelled*/) {
    if (PopupManager::Exists()) {
        PopupManager::Instance()->OnPopupHiding(this);
    }
}

bool Popup::Show() {
    return Show(PopupData(), nullptr);
}

bool Popup::Show(const PopupData& inData, PopupClosed popupClosed) {
    // A popup still fading out is refused too, and the data and callback passed in are dropped.
    if (state != State::Hidden) {
        return false;
    }
    callback = std::move(popupClosed);
    state = State::Showing;
    Object().SetActive(true);

    auto opened = [this](SceneObject&) { state = State::Shown; };
    UIAnimation& alpha = UIAnimation::Alpha(CG(), 0, 1, animDuration);
    alpha.startOnFirstFrame = true;
    if (animType == AnimType::Fade) {
        alpha.style = UIAnimation::Style::Linear;
        alpha.OnAnimationFinished = opened;
        alpha.Play();
    } else {
        alpha.style = UIAnimation::Style::EaseOut;
        alpha.OnAnimationFinished = nullptr;
        alpha.Play();
        // Without a container of its own for the zoom, the whole popup is scaled.
        UIRect& content = animContainer != nullptr ? *animContainer : RectT();
        UIAnimation& scaleX = UIAnimation::ScaleX(content, 0, 1, animDuration);
        UIAnimation& scaleY = UIAnimation::ScaleY(content, 0, 1, animDuration);
        for (UIAnimation* scale : {&scaleX, &scaleY}) {
            scale->style = UIAnimation::Style::Custom;
            scale->animationCurve = animCurve;
            scale->startOnFirstFrame = true;
            scale->OnAnimationFinished = nullptr;
        }
        // Only one of the three animations carries the handler, so the state turns to Shown once,
        // when the vertical zoom ends.
        scaleY.OnAnimationFinished = opened;
        scaleX.Play();
        scaleY.Play();
    }
    OnShowing(inData);
    return true;
}

void Popup::Hide(bool cancelled) {
    Hide(cancelled, PopupData());
}

void Popup::Hide(bool cancelled, const PopupData& outData) {
    if (state == State::Hidden || state == State::Hidding) {
        return;
    }
    if (state == State::Showing) {
        // Otherwise the opening's finish handler could still set Shown after the state has become
        // Hidding.
        StopOpening();
    }
    // Set before the callback runs, so a Hide called from inside it returns at once and a Show
    // returns false.
    state = State::Hidding;
    if (callback) {
        // A copy, so that the handler may replace or clear the stored callback while it runs.
        PopupClosed closed = callback;
        closed(cancelled, outData);
    }
    // From the alpha reached: a popup closed while still fading in must not flash to full first.
    UIAnimation& fade = UIAnimation::Alpha(CG(), 0, animDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.OnAnimationFinished = [this](SceneObject&) {
        state = State::Hidden;
        // Deactivated only when the fade ends, so the popup stays active while it fades.
        Object().SetActive(false);
    };
    fade.Play();
    OnHiding(cancelled);
}

void Popup::HideWithAction(const std::string& action) {
    Hide(false, action);
}

void Popup::LogWrongData(std::string_view reader, const std::type_info& expected,
                         const std::type_info& held) {
    Log::Error("[{}] Was handed a {} where a {} belongs; it is not read", reader, TypeName(held),
               TypeName(expected));
}

void Popup::StopOpening() {
    UIAnimation::DestroyAllAnimations(Object());
    // The zoom may run on a separate container, which is cleared as well unless it is the popup's
    // own object.
    if (animContainer != nullptr && &animContainer->Object() != &Object()) {
        UIAnimation::DestroyAllAnimations(animContainer->Object());
    }
}

void Popup::RemapReferences(const CloneMap& map) {
    UIComponentBase::RemapReferences(map);
    // The container is remapped through its object, which a null pointer could not give.
    if (animContainer != nullptr) {
        animContainer = &map.Remap(&animContainer->Object())->Rect();
    }
}

} // namespace Tovan
