// Owns the top-level screens: shows one by id with a transition, remembers the screens it left on
// a back stack (each with the data it was shown with), goes back and home, and turns the device
// back key into: close the newest popup, else quit on the home screen, else go back.
#pragma once

#include "platform/scene/Signal.h"
#include "ui/Screen.h"
#include "ui/SingletonComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace Tovan {

class ScreenManager : public Cloneable<ScreenManager, SingletonComponent<ScreenManager>> {
public:
    // A screen left forward: its id and the data it was last shown with.
    struct BackStackItem {
        std::string screenId;
        ScreenData data;
    };

    // Id of the home screen: shown at start, target of Home, and where the back key quits.
    std::string mainScreenId;
    // Every top-level screen. They are moved into one "screen_container" at start.
    std::vector<Screen*> screens;
    // When set, the back key on the home screen calls this instead of quitting, so that the game
    // can ask first (on the desktop a window closed by one key press is a surprise). A phone's
    // back key leaves it unset and quits as before.
    std::function<void()> askToQuit;

    // Raised with (from id, to id) when a current screen is left for another.
    Signal<const std::string&, const std::string&> OnSwitchingScreens;
    // Raised with the id after a screen has been shown.
    Signal<const std::string&> OnShowingScreen;

    const std::string& MainScreenId() const { return mainScreenId; }
    // The screen shown last, or null before the first show.
    Screen* CurrentScreen() const { return currentScreen; }
    // The current screen's id, or empty text when there is none.
    std::string CurrentScreenId() const;
    // Screens to go back to; the last item is the top.
    const std::vector<BackStackItem>& BackStack() const { return backStack; }

    // Shows a screen forward with a transition; does nothing when it is already current, so its
    // data is not replaced.
    void Show(const std::string& screenId);
    void Show(const std::string& screenId, const ScreenData& data);
    // The navigation step: hides the current screen (pushing it on the back stack when going
    // forward and it asks for that), raises OnSwitchingScreens, shows the new one and raises
    // OnShowingScreen. Even the current screen is hidden and shown again. An unknown id logs two
    // errors and changes nothing.
    void Show(const std::string& screenId, const ScreenData& data, bool back, bool immediate);
    // Asks the group `screenId` to show one of its tabs with the data. The group is not brought
    // forward and the back stack is untouched.
    void ShowSubScreen(const std::string& screenId, const std::string& subScreenId, const ScreenData& data);
    // Shows the top of the back stack again, backward, with its stored data; a warning when the
    // stack is empty.
    void Back();
    // Drops back-stack items down to the first one with `screenId` and goes back to it; when
    // there is none, the stack ends up empty and Home is called.
    void BackTo(const std::string& screenId);
    // Shows the home screen backward and empties the back stack; nothing on the home screen.
    void Home();
    void ClearBackStack() { backStack.clear(); }
    // The first screen with this id, or null with an error.
    Screen* GetScreenById(const std::string& id) const;

    // Makes a "screen_container" under `parent` that fills it, moves the screens into it keeping
    // their local layout, and places it at `siblingIndex` when that is 0 or more.
    static SceneObject& CreateScreenContainer(SceneObject& parent,
                                              const std::vector<Screen*>& screensInContainer,
                                              int siblingIndex);

    void RemapReferences(const CloneMap& map) override;

protected:
    // Puts every screen in one container, hides them all at once and shows the home screen.
    void OnStart() override;
    // The back key of this frame.
    void OnUpdate() override;

private:
    void HandleBackKey();

    std::vector<BackStackItem> backStack;
    Screen* currentScreen = nullptr;
};

} // namespace Tovan
