// A scene with a canvas whose design units equal screen pixels, and an event system, for tests
// that drive UI elements with real pointer events.
#pragma once

#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

#include <vector>

namespace Tovan::Testing {

class UITestScene {
public:
    explicit UITestScene(int width = 400, int height = 400) {
        SceneObject& canvasObject = scene.CreateObject("canvas");
        canvas = canvasObject.AddComponent<Canvas>();
        canvas->referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
        canvas->SetScreenSize(width, height);
        events = scene.CreateObject("event_system").AddComponent<EventSystem>();
    }

    SceneObject& Root() { return canvas->Object(); }

    // A coloured image element centred at (x, y) in screen pixels under `parent` (the canvas root by
    // default).
    SceneObject& Box(const char* name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
        SceneObject& object = (parent != nullptr ? *parent : Root()).CreateChild(name);
        object.Rect().SetAnchors({0, 0}, {0, 0});
        object.Rect().SetSizeDelta({w, h});
        Vector2 parentOrigin = parent != nullptr ? parent->Rect().WorldCorners()[0] : Vector2{0, 0};
        object.Rect().SetAnchoredPosition(Vector2{x, y} - parentOrigin);
        object.AddComponent<UIImage>();
        return object;
    }

    void Send(std::vector<InputEvent> input) { events->ProcessEvents(input); }
    void Down(int id, Vector2 p) { Send({{InputEventType::PointerDown, id, p}}); }
    void Move(int id, Vector2 p) { Send({{InputEventType::PointerMove, id, p}}); }
    void Up(int id, Vector2 p) { Send({{InputEventType::PointerUp, id, p}}); }
    void Frame(float dt = 1.0f / 60.0f) { scene.RunFrame(dt); }

    Scene scene;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace Tovan::Testing
