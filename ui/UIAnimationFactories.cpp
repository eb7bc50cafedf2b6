// The operations on all the animations of an element, the per-type factories and the ready-made
// fades and text swap.
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "ui/UIAnimation.h"

namespace Tovan {

// Works on the list GetAnimationsById has already collected, so whatever Play does to the
// element's components cannot disturb this loop. The factories never assign an id, so an animation
// made by them joins a group only after its caller sets one.
void UIAnimation::PlayAllById(SceneObject& element, std::string_view id) {
    for (UIAnimation* animation : GetAnimationsById(element, id)) {
        animation->Play();
    }
}

void UIAnimation::StopAllById(SceneObject& element, std::string_view id) {
    for (UIAnimation* animation : GetAnimationsById(element, id)) {
        animation->Stop();
    }
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(SceneObject& element, std::string_view id) {
    std::vector<UIAnimation*> result;
    for (UIAnimation* animation : element.GetComponents<UIAnimation>()) {
        if (animation->id == id) {
            result.push_back(animation);
        }
    }
    return result;
}

// Goes by type alone and does not look at isDestroyed, unlike GetUIAnimation, which passes over
// animations already marked for removal.
UIAnimation* UIAnimation::GetAnimation(SceneObject& element, Type type) {
    for (UIAnimation* animation : element.GetComponents<UIAnimation>()) {
        if (animation->type == type) {
            return animation;
        }
    }
    return nullptr;
}

// The finished callbacks do not run here, because only FinishRun calls them. Each animation is
// marked at once, so a factory called later in the same frame adds a new component instead of
// reusing a dying one.
void UIAnimation::DestroyAllAnimations(SceneObject& element) {
    for (UIAnimation* animation : element.GetComponents<UIAnimation>()) {
        animation->DestroyAnimation();
    }
}

UIAnimation& UIAnimation::GetUIAnimation(SceneObject& element, Type type) {
    for (const auto& component : element.Components()) {
        auto* animation = dynamic_cast<UIAnimation*>(component.get());
        // Both flags matter: isDestroyed is set by DestroyAnimation before the component is
        // removed at the end of the frame, while IsDestroyed() is the component's own state.
        if (animation != nullptr && !animation->IsDestroyed() && !animation->isDestroyed &&
            animation->type == type) {
            return *animation;
        }
    }
    auto* added = element.AddComponent<UIAnimation>();
    // A new component starts out as PositionX, so the type must be set before Play, whose Init and
    // Check use it to choose the part to look up.
    added->type = type;
    return *added;
}

// A reused animation keeps its style, delay, loop type and finished callback, since only three
// settings are overwritten here. If it is still running, it goes on with the new values until Play
// resets its elapsed time.
UIAnimation& UIAnimation::CreateUIAnimation(SceneObject& element, Type type, float duration,
                                            bool useCurrentFrom) {
    UIAnimation& animation = GetUIAnimation(element, type);
    animation.duration = duration;
    animation.useCurrentFrom = useCurrentFrom;
    // Takes effect only with LoopType::None. The returned reference is then good for one run; call
    // the factory again for the next.
    animation.destroyOnFinish = true;
    return animation;
}

UIAnimation& UIAnimation::CreateAnimation(Type type, SceneObject& element, bool useCurrentFrom, float from,
                                          float to, float duration) {
    UIAnimation& animation = CreateUIAnimation(element, type, duration, useCurrentFrom);
    // With useCurrentFrom the `from` argument is ignored, and Play fills fromValue through
    // SetFromValue. That is why the factories without a start value can pass 0.
    if (!useCurrentFrom) {
        animation.fromValue = from;
    }
    animation.toValue = to;
    return animation;
}

UIAnimation& UIAnimation::CreateColorAnimation(SceneObject& element, bool useCurrentFrom,
                                               const Tovan::Color& from, const Tovan::Color& to,
                                               float duration) {
    UIAnimation& animation = CreateUIAnimation(element, Type::Color, duration, useCurrentFrom);
    if (!useCurrentFrom) {
        animation.fromColor = from;
    }
    animation.toColor = to;
    return animation;
}

UIAnimation& UIAnimation::PositionX(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::PositionX, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::PositionX(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::PositionX, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::PositionY(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::PositionY, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::PositionY(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::PositionY, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::ScaleX(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::ScaleX, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::ScaleX(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::ScaleX, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::ScaleY(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::ScaleY, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::ScaleY(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::ScaleY, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::RotationZ(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::RotationZ, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::RotationZ(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::RotationZ, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::Width(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::Width, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::Width(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::Width, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::Height(UIRect& rect, float from, float to, float duration) {
    return CreateAnimation(Type::Height, rect.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::Height(UIRect& rect, float to, float duration) {
    return CreateAnimation(Type::Height, rect.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::Alpha(GroupAlpha& group, float from, float to, float duration) {
    return CreateAnimation(Type::Alpha, group.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::Alpha(GroupAlpha& group, float to, float duration) {
    return CreateAnimation(Type::Alpha, group.Object(), true, 0, to, duration);
}

UIAnimation& UIAnimation::Color(Graphic& graphic, const Tovan::Color& from, const Tovan::Color& to,
                                float duration) {
    return CreateColorAnimation(graphic.Object(), false, from, to, duration);
}

UIAnimation& UIAnimation::Color(Graphic& graphic, const Tovan::Color& to, float duration) {
    // The empty start colour is a placeholder that CreateColorAnimation drops; the real one is
    // read from the graphic at Play.
    return CreateColorAnimation(graphic.Object(), true, {}, to, duration);
}

// Play runs before the delay is waited out, so both colours are fixed at this call and a colour
// set on the graphic during the delay is overwritten when the run starts. With EaseOut most of the
// change comes early: halfway through, progress is 1 - 0.5^3 = 0.875, so a fade from alpha 1 has
// reached 0.125.
UIAnimation& UIAnimation::FadeOut(Graphic& graphic, float duration, float delay) {
    UIAnimation& animation = Color(graphic, graphic.GetColor().WithAlpha(0), duration);
    animation.style = Style::EaseOut;
    animation.startDelay = delay;
    animation.Play();
    return animation;
}

// Starts from the alpha the graphic has now, so an already opaque graphic shows no change.
UIAnimation& UIAnimation::FadeIn(Graphic& graphic, float duration, float delay) {
    UIAnimation& animation = Color(graphic, graphic.GetColor().WithAlpha(1), duration);
    animation.style = Style::EaseOut;
    animation.startDelay = delay;
    animation.Play();
    return animation;
}

// A duration of 1 gives two fades of 0.5 seconds. A second call during the first fade reuses the
// same animation and replaces its callback, so the earlier text never appears. Stopping the
// fade-out also leaves the old text in place.
void UIAnimation::SwapText(UIText& text, std::string newText, float duration) {
    float half = duration / 2;
    UIAnimation& fadeOut = Color(text, text.GetColor().WithAlpha(0), half);
    fadeOut.style = Style::EaseOut;
    // The text is found again when the fade ends rather than held: it may have gone meanwhile.
    fadeOut.OnAnimationFinished = [newText = std::move(newText), half](SceneObject& element) {
        auto* shown = element.GetComponent<UIText>();
        if (shown == nullptr) {
            return;
        }
        // The last step of the fade-out has already written alpha 0, so the change of text is not
        // seen.
        shown->SetText(newText);
        // FinishRun marks the fade-out destroyed before calling this handler, so Color adds a
        // fresh animation here rather than reusing the one that is ending. The text ends at alpha
        // 1, whatever alpha it had before the swap.
        UIAnimation& fadeIn = Color(*shown, shown->GetColor().WithAlpha(1), half);
        fadeIn.style = Style::EaseOut;
        fadeIn.Play();
    };
    fadeOut.Play();
}

} // namespace Tovan
