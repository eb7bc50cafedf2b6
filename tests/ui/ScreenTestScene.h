// A UI test scene with a screen manager over recording screens, and frames that always carry
// their own input, so that a back key press lasts exactly one frame.
#pragma once

#include "tests/platform/UITestScene.h"
#include "ui/ScreenGroup.h"
#include "ui/ScreenManager.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Tovan::Testing {

// A screen that writes each notification into a shared journal as "id:what".
class RecordingScreen : public Cloneable<RecordingScreen, Screen> {
public:
    std::shared_ptr<std::vector<std::string>> journal;

    void OnShowing(bool back, const ScreenData& data) override {
        Screen::OnShowing(back, data);
        Note(back ? "showing back" : "showing");
        lastShowingData = data;
    }
    void OnHiding() override {
        Screen::OnHiding();
        Note("hiding");
    }
    void OnShown(bool back) override {
        Screen::OnShown(back);
        Note(back ? "shown back" : "shown");
    }
    void OnHidden(bool back) override {
        Screen::OnHidden(back);
        Note(back ? "hidden back" : "hidden");
    }
    void Note(const std::string& what) {
        if (journal) {
            journal->push_back(id + ":" + what);
        }
    }

    // The data of the last OnShowing, which a group also forwards without a Show.
    ScreenData lastShowingData;
};

class ScreenTestScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ScreenTestScene(int width = 400, int height = 400) : ui(width, height) {
        screenParent = &ui.Root().CreateChild("screens");
        Stretch(*screenParent);
        managerObject = &ui.Root().CreateChild("screen_manager");
        manager = managerObject->AddComponent<ScreenManager>();
    }

    static void Stretch(SceneObject& object) {
        object.Rect().SetAnchors({0, 0}, {1, 1});
        object.Rect().SetOffsetMin({0, 0});
        object.Rect().SetOffsetMax({0, 0});
    }

    // A full-size screen under `parent` (the screens' parent by default) with one image to hit.
    template <typename T = RecordingScreen>
    T& AddScreen(const std::string& id, SceneObject* parent = nullptr) {
        SceneObject& object = (parent != nullptr ? *parent : *screenParent).CreateChild(id);
        Stretch(object);
        object.AddComponent<UIImage>();
        T* screen = object.AddComponent<T>();
        screen->id = id;
        if constexpr (std::is_base_of_v<RecordingScreen, T>) {
            screen->journal = journal;
        }
        screen->showTransition.animationDuration = 0.5f;
        screen->hideTransition.animationDuration = 0.5f;
        return *screen;
    }
    RecordingScreen& AddTopLevel(const std::string& id) {
        RecordingScreen& screen = AddScreen(id);
        manager->screens.push_back(&screen);
        return screen;
    }

    // One frame with exactly this input.
    void Frame(std::vector<InputEvent> input = {}) {
        ui.scene.RunFrame(kFrame, [&] { ui.events->ProcessEvents(input); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Enough frames for every 0.5 s transition to end.
    void Settle() { Frames(40); }
    void BackKey() { Frame({{InputEventType::BackKey}}); }
    // A press and release at a screen point within one frame.
    void Tap(Vector2 point) {
        Frame({{InputEventType::PointerDown, kPrimaryPointerId, point},
               {InputEventType::PointerUp, kPrimaryPointerId, point}});
    }

    UITestScene ui;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    SceneObject* screenParent = nullptr;
    SceneObject* managerObject = nullptr;
    ScreenManager* manager = nullptr;
};

// The single text item of a data list, or "" when there is none.
inline std::string TextAt(const ScreenData& data, size_t index) {
    if (!data || index >= data->size()) {
        return {};
    }
    const auto* text = std::any_cast<std::string>(&(*data)[index]);
    return text != nullptr ? *text : std::string();
}

inline ScreenData Texts(std::initializer_list<std::string> items) {
    std::vector<std::any> list;
    for (const std::string& item : items) {
        list.emplace_back(item);
    }
    return list;
}

} // namespace Tovan::Testing
