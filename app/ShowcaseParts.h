// The pieces the framework showcase's screens are made from, so the home screen, the two list
// screens and the popup share one look (GameLook's fonts and colours): rounded panels, labels,
// full-screen screens with a coloured header, their transitions, and the clipped list window.
// Places are centres in design units from the parent's top-left corner.
#pragma once

#include "app/GameLook.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/UIImage.h"
#include "ui/TransitionInfo.h"

#include <string>

namespace Tovan {
class Screen;
class ScrollView;
class UIText;
} // namespace Tovan

namespace Tovan::ShowcaseParts {

inline constexpr float kHeaderHeight = 160;

// "10,000": thousands grouped the way the player reads them.
std::string Grouped(int value);

void Place(SceneObject& object, Vector2 centreFromTopLeft, Vector2 size);
void Stretch(SceneObject& object);
UIImage& AddPanel(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius);
UIText& AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                Color color, TextAnchor alignment, const char* font = Hueset::GameLook::kFont);

// A list viewport: a rounded panel that clips what scrolls inside it to its own shape, with a
// column of rows that grows downwards.
struct ListWindow {
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
};

ListWindow AddListWindow(SceneObject& screen, const TexturePtr& panel, float spacing);

// Gives both of the screen's transitions this type, over the showcase's duration and easing.
void SetTransitions(Screen& screen, TransitionInfo::Type show, TransitionInfo::Type hide);

// A full-screen screen with its own background and a coloured header holding the title.
template <typename T>
T& AddScreen(SceneObject& parent, const std::string& id, Color header, const std::string& title) {
    SceneObject& object = parent.CreateChild(id);
    Stretch(object);
    object.AddComponent<UIImage>()->SetColor(Hueset::GameLook::kPaper);
    SceneObject& bar = object.CreateChild("header");
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, kHeaderHeight});
    bar.AddComponent<UIImage>()->SetColor(header);
    AddText(bar, "title", title, 42, Color::White(), TextAnchor::MiddleCenter, Hueset::GameLook::kBoldFont);
    T* screen = object.AddComponent<T>();
    screen->id = id;
    return *screen;
}

} // namespace Tovan::ShowcaseParts
