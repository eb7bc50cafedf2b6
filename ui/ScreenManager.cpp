// Navigation between top-level screens: the start-up, the navigation step, the back stack and
// the device back key.
#include "ui/ScreenManager.h"

#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/runtime/Application.h"
#include "ui/BackKeyClaim.h"
#include "ui/PopupManager.h"
#include "ui/ScreenGroup.h"

namespace Tovan {

// Moves between top-level screens, with every such move ending in the four-argument Show, which
// hides the current screen, may record it, and shows the next. Back and Home enter it as backward
// moves, so the screen they leave is not pushed. OnStart gathers and hides the screens before it
// shows the home screen. After that OnUpdate watches for the back key and offers it to popups,
// then to a claim, then to quitting or Back.
std::string ScreenManager::CurrentScreenId() const {
    return currentScreen != nullptr ? currentScreen->Id() : std::string();
}

void ScreenManager::Show(const std::string& screenId) {
    Show(screenId, std::nullopt);
}

void ScreenManager::Show(const std::string& screenId, const ScreenData& data) {
    // This check is not in the four-argument Show, so Back can still show a stored screen again
    // when its id is the current one.
    if (screenId == CurrentScreenId()) {
        return;
    }
    Show(screenId, data, false, false);
}

void ScreenManager::Show(const std::string& screenId, const ScreenData& data, bool back, bool immediate) {
    Screen* screen = GetScreenById(screenId);
    if (screen == nullptr) {
        Log::Error("[ScreenController] Could not find screen with the given screenId: {}", screenId);
        return;
    }
    if (currentScreen != nullptr) {
        Screen* leaving = currentScreen;
        leaving->Hide(back, immediate);
        // Going from home to A to B, when both ask to be kept, leaves [home, A]; Back then shows A
        // and leaves [home], and B is not recorded.
        if (!back && leaving->AddToBackStack()) {
            backStack.push_back({leaving->Id(), leaving->CurrentData()});
        }
        // Listeners run while CurrentScreen() still returns the screen being left; it changes
        // before OnShowingScreen is raised.
        OnSwitchingScreens.Emit(leaving->Id(), screenId);
    }
    screen->Show(back, immediate, data);
    currentScreen = screen;
    OnShowingScreen.Emit(screenId);
}

void ScreenManager::ShowSubScreen(const std::string& screenId, const std::string& subScreenId,
                                  const ScreenData& data) {
    Screen* screen = GetScreenById(screenId);
    if (screen == nullptr) {
        return;
    }
    auto* group = dynamic_cast<ScreenGroup*>(screen);
    if (group == nullptr) {
        Log::Warning("[ScreenController] ShowSubScreen: the screen {} has no sub-screens", screenId);
        return;
    }
    group->ShowSubScreen(subScreenId, false, data);
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Taken out before the pop because Show receives its id and data by reference, and references
    // into the stack would dangle once the item is gone.
    BackStackItem item = std::move(backStack.back());
    backStack.pop_back();
    Show(item.screenId, item.data, true, false);
}

void ScreenManager::BackTo(const std::string& screenId) {
    while (!backStack.empty()) {
        // The match is left on the stack for Back to pop: with [home, A, B], BackTo(A) drops B,
        // shows A and leaves [home].
        if (backStack.back().screenId == screenId) {
            Back();
            return;
        }
        backStack.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == mainScreenId) {
        return;
    }
    Show(mainScreenId, std::nullopt, true, false);
    ClearBackStack();
}

Screen* ScreenManager::GetScreenById(const std::string& id) const {
    for (Screen* screen : screens) {
        if (screen != nullptr && screen->Id() == id) {
            return screen;
        }
    }
    Log::Error("[ScreenManager] No Screen exists with the id {}", id);
    return nullptr;
}

SceneObject& ScreenManager::CreateScreenContainer(SceneObject& parent,
                                                  const std::vector<Screen*>& screensInContainer,
                                                  int siblingIndex) {
    SceneObject& container = parent.CreateChild("screen_container");
    UIRect& rect = container.Rect();
    // Anchors at opposite corners with zero offsets make the container cover its parent at any
    // size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    for (Screen* screen : screensInContainer) {
        if (screen != nullptr) {
            screen->Object().SetParent(&container, false);
        }
    }
    if (siblingIndex >= 0) {
        container.SetSiblingIndex(siblingIndex);
    }
    return container;
}

void ScreenManager::RemapReferences(const CloneMap& map) {
    for (Screen*& screen : screens) {
        screen = map.Remap(screen);
    }
    currentScreen = map.Remap(currentScreen);
}

void ScreenManager::OnStart() {
    backStack.clear();
    // The first screen supplies the container's parent and sibling index, so a null first entry
    // ends the start-up, while later null entries are just skipped.
    if (screens.empty() || screens.front() == nullptr) {
        return;
    }
    // A screen without a parent lies outside every canvas; it is left where it is.
    if (SceneObject* parent = screens.front()->Object().Parent()) {
        // The sibling index is read before the call moves the screens, so the container takes the
        // first screen's old place among its siblings.
        CreateScreenContainer(*parent, screens, screens.front()->Object().SiblingIndex());
    }
    for (Screen* screen : screens) {
        if (screen == nullptr) {
            continue;
        }
        screen->CG();
        screen->Initialize();
        screen->Object().SetActive(true);
        screen->Hide(false, true);
    }
    // Immediate, so the first screen appears without a transition.
    Show(mainScreenId, std::nullopt, false, true);
}

void ScreenManager::OnUpdate() {
    EventSystem* events = EventSystem::Find(GetScene());
    if (events != nullptr && events->BackKeyPressed()) {
        HandleBackKey();
    }
}

void ScreenManager::HandleBackKey() {
    // Asked only when the scene has one, so a scene without popups logs no missing-singleton warning.
    bool hasPopups = PopupManager::Exists() || GetScene().FindObjectOfType<PopupManager>() != nullptr;
    if (hasPopups && PopupManager::Instance()->CloseActivePopup()) {
        return;
    }
    // A claim comes after popups but before quitting and Back, so its listeners replace both of
    // those for this key press.
    if (BackKeyClaim* claim = BackKeyClaim::Newest(GetScene())) {
        claim->onBack.Emit();
        return;
    }
    if (CurrentScreenId() == mainScreenId) {
        if (askToQuit) {
            askToQuit();
        } else if (auto* application = GetScene().Service<Application>()) {
            application->RequestQuit();
        }
        return;
    }
    Back();
}

} // namespace Tovan
