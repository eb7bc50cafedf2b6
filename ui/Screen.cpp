// Showing and hiding one screen: the state notifications, the fade and swipe animations and their
// completion step.
#include "ui/Screen.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"

namespace Tovan {

void Screen::OnShowing(bool /*back*/, const ScreenData& /*data*/) {
    state = State::Showing;
}

void Screen::OnHiding() {
    state = State::Hiding;
}

void Screen::OnShown(bool /*back*/) {
    state = State::Shown;
}

void Screen::OnHidden(bool /*back*/) {
    state = State::Hidden;
}

void Screen::Show(bool back, bool immediate, const ScreenData& data) {
    currentData = data;
    OnShowing(back, data);
    if (!showTransition.animate || immediate) {
        // A transition still running from an earlier show or hide would undo this one when it ends.
        StopTransitions(true, true);
        SetVisibility(true);
        OnShown(back);
        return;
    }
    if (back) {
        showTransition.SwipeOffset = 1 - showTransition.swipeOffset;
    } else {
        Object().SetAsLastSibling();
        showTransition.SwipeOffset = 1;
    }
    Transition(showTransition, back, true);
}

void Screen::Hide(bool back, bool immediate) {
    OnHiding();
    if (!hideTransition.animate || immediate) {
        StopTransitions(true, true);
        SetVisibility(false);
        OnHidden(back);
        return;
    }
    if (back) {
        Object().SetAsLastSibling();
        hideTransition.SwipeOffset = 1;
    } else {
        hideTransition.SwipeOffset = 1 - hideTransition.swipeOffset;
    }
    Transition(hideTransition, back, false);
}

void Screen::Transition(TransitionInfo& info, bool back, bool show) {
    SetVisibility(true);
    bool fade = info.animationType != TransitionInfo::Type::Swipe;
    bool swipe = info.animationType != TransitionInfo::Type::Fade;
    StopTransitions(!fade, !swipe);

    UIAnimation::FinishedCallback complete = [this, back, show](SceneObject&) {
        if (show) {
            OnShown(back);
        } else {
            SetVisibility(false);
            OnHidden(back);
        }
    };
    auto configure = [&info](UIAnimation& animation) {
        animation.style = info.animationStyle;
        animation.animationCurve = info.animationCurve;
        animation.startOnFirstFrame = true;
        animation.startDelay = 0;
        animation.loopType = UIAnimation::LoopType::None;
    };

    if (fade) {
        UIAnimation& alpha =
            UIAnimation::Alpha(CG(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, info.animationDuration);
        configure(alpha);
        alpha.OnAnimationFinished = complete;
        alpha.Play();
    }
    if (swipe) {
        // Forward, the new screen enters from the right and the old one slides partly aside to the
        // left; backward, the reverse. SwipeOffset is how much of the width the move covers.
        float distance = RectT().Width() * info.SwipeOffset;
        float from = show ? (back ? -distance : distance) : 0.0f;
        float to = show ? 0.0f : (back ? distance : -distance);
        UIAnimation& position = UIAnimation::PositionX(RectT(), from, to, info.animationDuration);
        configure(position);
        // With Both the fade alone completes the transition, so the completion runs once.
        position.OnAnimationFinished = fade ? UIAnimation::FinishedCallback{} : complete;
        position.Play();
    }
    info.onTransition.Emit();
}

void Screen::SetVisibility(bool visible) {
    GroupAlpha& group = CG();
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactive = visible;
    group.blocksInput = visible;
    if (visible) {
        UIRect& rect = RectT();
        rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
    }
}

void Screen::StopTransitions(bool fade, bool swipe) {
    for (UIAnimation* animation : Object().GetComponents<UIAnimation>()) {
        bool used = (fade && animation->type == UIAnimation::Type::Alpha) ||
                    (swipe && animation->type == UIAnimation::Type::PositionX);
        if (used && !animation->isDestroyed) {
            animation->DestroyAnimation();
        }
    }
}

} // namespace Tovan
