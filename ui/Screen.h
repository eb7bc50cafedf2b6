// The base of every full-screen panel: its id, its show and hide transitions and the four
// notifications that subclasses refresh their content in. The screen manager (or a screen group,
// for tabs) decides when a screen shows or hides.
#pragma once

#include "ui/SafeAreaAdjuster.h"
#include "ui/TransitionInfo.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace Tovan {

// The data a screen is shown with: a list whose layout each screen id fixes, or none.
using ScreenData = std::optional<std::vector<std::any>>;

class Screen : public Cloneable<Screen, SafeAreaAdjuster> {
public:
    enum class State : int { None = 0, Showing = 1, Shown = 2, Hiding = 3, Hidden = 4 };

    // Unique among the screens of one manager or group.
    std::string id;
    // Whether leaving this screen forward pushes it on the back stack.
    bool addToBackStack = true;
    // How the screen comes into view, and how it disappears.
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    Screen() = default;
    // A copy keeps the settings; it is hidden and shown by whoever lists it.
    Screen(const Screen& other) = default;

    const std::string& Id() const { return id; }
    bool AddToBackStack() const { return addToBackStack; }
    State ScreenState() const { return state; }
    // The data of the last Show.
    const ScreenData& CurrentData() const { return currentData; }

    // Notifications, in this order. The base versions only set the state (Showing, Hiding,
    // Shown, Hidden); an override calls the base or sets the state itself.
    // Called once, by the manager or group, before the screen is first hidden.
    virtual void Initialize() {}
    virtual void OnShowing(bool back, const ScreenData& data);
    virtual void OnHiding();
    virtual void OnShown(bool back);
    virtual void OnHidden(bool back);

    // Shows the screen with `data`. With `immediate` (or a show transition that does not animate)
    // it is visible and OnShown has run when this returns; otherwise OnShown runs when the
    // transition ends. A forward show brings the screen in front of its siblings.
    void Show(bool back, bool immediate, const ScreenData& data);
    // Hides the screen, at once or through its hide transition (OnHidden at its end). A backward
    // hide brings the screen in front, so that it slides out over the one coming back.
    void Hide(bool back, bool immediate);
    // Runs the animations of `info`, calling OnShown (show) or hiding and calling OnHidden (hide)
    // when the one carrying the completion ends: the fade for Fade and Both, the swipe for Swipe.
    // Animations of the kind this transition does not use are stopped, so that a transition
    // interrupted by another one never completes late.
    void Transition(TransitionInfo& info, bool back, bool show);
    // Visible: alpha 1, takes input, and back at x = 0 (y kept). Hidden: alpha 0, no input.
    void SetVisibility(bool visible);

protected:
    void SetScreenState(State value) { state = value; }

private:
    void StopTransitions(bool fade, bool swipe);

    State state = State::None;
    ScreenData currentData;
};

} // namespace Tovan
