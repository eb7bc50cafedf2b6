// The pieces the framework showcase's screens are made from, so the home screen, the two list
// screens and the popup share one look: fonts, ink and swatch colours, rounded panels, labels,
// full-screen screens with a coloured header, their transitions, and the clipped list window.
// Places are centres in design units from the parent's top-left corner.
#pragma once

#include "app/ShowcaseScene.h"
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

inline constexpr const char* kFont = "DejaVu Sans";
inline constexpr const char* kBoldFont = "DejaVu Sans:bold";
inline constexpr Color kInk = Color::FromBytes(45, 55, 72);
inline constexpr Color kMutedInk = Color::FromBytes(113, 128, 150);
inline constexpr Color kAccent = Color::FromBytes(72, 187, 120);
inline constexpr float kHeaderHeight = 160;
inline constexpr Color kListWindow = Color::FromBytes(226, 232, 240);
// The colours of the list rows' swatches and of the sections' palettes, in turn.
inline constexpr Color kSwatches[] = {ShowcaseScene::kFirstSwatch,    Color::FromBytes(255, 202, 58),
                                      Color::FromBytes(138, 201, 38), Color::FromBytes(25, 130, 196),
                                      Color::FromBytes(106, 76, 147), Color::FromBytes(237, 137, 54)};

// "10,000": thousands grouped the way the player reads them.
std::string Grouped(int value);

void Place(SceneObject& object, Vector2 centreFromTopLeft, Vector2 size);
void Stretch(SceneObject& object);
UIImage& AddPanel(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius);
UIText& AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                Color color, TextAnchor alignment, const char* font = kFont);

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
    object.AddComponent<UIImage>()->SetColor(ShowcaseScene::kBackground);
    SceneObject& bar = object.CreateChild("header");
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, kHeaderHeight});
    bar.AddComponent<UIImage>()->SetColor(header);
    AddText(bar, "title", title, 42, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    T* screen = object.AddComponent<T>();
    screen->id = id;
    return *screen;
}

} // namespace Tovan::ShowcaseParts
