// Animates one property of a UI element (position, scale, rotation, size, colour or group alpha)
// from a start value to an end value over game time, with easing, a start delay and loops.
// Contents: the animated property, loop and easing kinds; settings; playing; the per-frame step;
// operations on all the animations of an element; factories and ready-made effects.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "ui/AnimationCurve.h"
#include "ui/Callback.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

class Graphic;
class GroupAlpha;
class UIText;

class UIAnimation : public Cloneable<UIAnimation> {
public:
    // The animated property; the comment names the component the element needs for it.
    enum class Type : int {
        PositionX = 0, // x of the anchored position (UI rectangle)
        PositionY = 1, // y of the anchored position (UI rectangle)
        ScaleX = 2,    // x of the local scale
        ScaleY = 3,    // y of the local scale
        RotationZ = 4, // z of the local rotation, degrees
        Width = 5,     // width of the rectangle (UI rectangle)
        Height = 6,    // height of the rectangle (UI rectangle)
        Color = 7,     // colour of the element's graphic (image or text)
        Alpha = 8,     // alpha of the element's group alpha
    };
    // What happens when a run reaches its duration.
    enum class LoopType : int { None = 0, Repeat = 1, Reverse = 2 };
    // How elapsed time maps to progress.
    enum class Style : int { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };
    // Called with the element when a non-looping run ends.
    using FinishedCallback = Callback<void(SceneObject&)>;

    // Settings
    std::string id;                               // free label for playing or stopping groups
    Type type = Type::PositionX;                  // the animated property
    LoopType loopType = LoopType::None;           // what happens at the end of a run
    Style style = Style::Linear;                  // easing
    float duration = 0;                           // seconds of one run
    float startDelay = 0;                         // game seconds between Play and the start
    bool startOnFirstFrame = false;               // apply the start value as soon as Play is called
    bool useCurrentFrom = false;                  // take the start value from the element at Play
    bool playOnStart = false;                     // Play before the component's first frame
    std::optional<AnimationCurve> animationCurve; // easing of the Custom style, 0..1 to a factor

    // State
    float elapsedTime = 0;                          // seconds since the run started
    float fromValue = 0;                            // start, every type but Color
    float toValue = 0;                              // end, every type but Color
    Tovan::Color fromColor = Tovan::Color::White(); // start of a Color run
    Tovan::Color toColor = Tovan::Color::White();   // end of a Color run
    bool isPlaying = false;                         // advanced every frame while set
    bool destroyOnFinish = false;                   // remove the component when a non-looping run ends
    bool isDestroyed = false;                       // set as soon as the component is being removed

    // The element's parts this animation writes; looked up by Init.
    UIRect* rectT = nullptr;
    Graphic* graphic = nullptr;
    GroupAlpha* groupAlpha = nullptr;

    // Called with the element when a non-looping run ends, after a self-removal.
    FinishedCallback OnAnimationFinished;

    // Playing
    // Looks the element's parts up, checks them (logging an error and doing nothing when the one
    // this type needs is missing), reads the start value when `useCurrentFrom`, and starts the run
    // at once or after `startDelay`. A run in progress stops while a new one waits out its delay.
    void Play();
    // Freezes the element where it is, and cancels a start still waiting for its delay. The
    // component stays.
    void Stop();
    bool IsPlaying() const { return isPlaying; }
    // Looks up the parts this type writes; the others stay as they are.
    void Init();
    // Whether the part this type needs is there; logs an error naming the type and the element if not.
    bool Check() const;
    // Reads the element's current value of the property into `fromValue` or `fromColor`.
    void SetFromValue();
    // Applies the value for `time` seconds into the run.
    void UpdateAnimation(float time);
    // Progress for `time` seconds into the run, eased: 1 for a zero duration, otherwise in 0..1
    // except where a Custom curve leaves that range.
    float GetLerpT(float time) const;
    // The value at progress `t`, not clamped, so that a curve may overshoot.
    float GetValue(float t) const;
    // The colour at progress `t`, clamped to 0..1.
    Tovan::Color GetColorValue(float t) const;
    // Writes the animated component of the property and keeps the others (a number type).
    void SetValue(float value);
    // Writes the graphic's colour (the Color type).
    void SetValue(const Tovan::Color& value);
    // Marks the animation destroyed and removes the component at the end of the frame. The mark
    // takes effect at once, so a new animation of the same type can be made in the same frame.
    void DestroyAnimation();

    // Operations on every animation of an element
    // Play on each of the element's animations with this id.
    static void PlayAllById(SceneObject& element, std::string_view id);
    // Stop on each of the element's animations with this id.
    static void StopAllById(SceneObject& element, std::string_view id);
    // The element's animations with this id, in component order.
    static std::vector<UIAnimation*> GetAnimationsById(SceneObject& element, std::string_view id);
    // The first animation of this type, or null.
    static UIAnimation* GetAnimation(SceneObject& element, Type type);
    // DestroyAnimation on every animation of the element.
    static void DestroyAllAnimations(SceneObject& element);
    // The element's live animation of this type, or a new one added with `type` set. Factories go
    // through here, so an element has at most one live factory-made animation per type.
    static UIAnimation& GetUIAnimation(SceneObject& element, Type type);
    // GetUIAnimation with `duration` and `useCurrentFrom` set, removing itself when it ends.
    static UIAnimation& CreateUIAnimation(SceneObject& element, Type type, float duration,
                                          bool useCurrentFrom);
    // CreateUIAnimation with the end value, and the start value unless `useCurrentFrom`.
    static UIAnimation& CreateAnimation(Type type, SceneObject& element, bool useCurrentFrom, float from,
                                        float to, float duration);
    // CreateAnimation for the Color type, with colours.
    static UIAnimation& CreateColorAnimation(SceneObject& element, bool useCurrentFrom,
                                             const Tovan::Color& from, const Tovan::Color& to,
                                             float duration);

    // Factories: the element's animation of the type, removing itself when it ends, not started.
    // The form with a start value sets it; the form without reads it from the element at Play.
    // x or y of the anchored position.
    static UIAnimation& PositionX(UIRect& rect, float from, float to, float duration);
    static UIAnimation& PositionX(UIRect& rect, float to, float duration);
    static UIAnimation& PositionY(UIRect& rect, float from, float to, float duration);
    static UIAnimation& PositionY(UIRect& rect, float to, float duration);
    // x or y of the local scale.
    static UIAnimation& ScaleX(UIRect& rect, float from, float to, float duration);
    static UIAnimation& ScaleX(UIRect& rect, float to, float duration);
    static UIAnimation& ScaleY(UIRect& rect, float from, float to, float duration);
    static UIAnimation& ScaleY(UIRect& rect, float to, float duration);
    // z of the local rotation, degrees.
    static UIAnimation& RotationZ(UIRect& rect, float from, float to, float duration);
    static UIAnimation& RotationZ(UIRect& rect, float to, float duration);
    // Width or height of the rectangle.
    static UIAnimation& Width(UIRect& rect, float from, float to, float duration);
    static UIAnimation& Width(UIRect& rect, float to, float duration);
    static UIAnimation& Height(UIRect& rect, float from, float to, float duration);
    static UIAnimation& Height(UIRect& rect, float to, float duration);
    // Alpha of a group alpha.
    static UIAnimation& Alpha(GroupAlpha& group, float from, float to, float duration);
    static UIAnimation& Alpha(GroupAlpha& group, float to, float duration);
    // Colour of a graphic.
    static UIAnimation& Color(Graphic& graphic, const Tovan::Color& from, const Tovan::Color& to,
                              float duration);
    static UIAnimation& Color(Graphic& graphic, const Tovan::Color& to, float duration);

    // Ready-made effects, already playing
    // Fades the graphic's colour to alpha 0 (EaseOut) after `delay` seconds.
    static UIAnimation& FadeOut(Graphic& graphic, float duration, float delay = 0);
    // Fades the graphic's colour to alpha 1 (EaseOut) after `delay` seconds.
    static UIAnimation& FadeIn(Graphic& graphic, float duration, float delay = 0);
    // Fades the text out over half of `duration`, replaces it, and fades it back in over the other half.
    static void SwapText(UIText& text, std::string newText, float duration);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Routine DelayedStart(float delay);
    void StartDelay();
    void BeginRun();
    void FinishRun();

    // The start waiting out its delay. A copy (a cloned element) never shares the original's wait.
    struct DelayedStartState {
        RoutineHandle routine;
        // Interrupted by a deactivation: the whole delay is waited again when re-enabled.
        bool pending = false;
        DelayedStartState() = default;
        DelayedStartState(const DelayedStartState&) {}
        DelayedStartState& operator=(const DelayedStartState&) { return *this; }
    };
    DelayedStartState delayedStart;
};

// The ads and debug-console popups use the same animation component, so that their animations and
// the framework's share the one-per-type rule on an element; they simply never call the fades.
namespace Fieldkit {
using UIAnimation = Tovan::UIAnimation;
} // namespace Fieldkit

} // namespace Tovan
