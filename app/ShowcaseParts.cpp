// The showcase's shared pieces, on top of the scene builders' helpers.
#include "app/ShowcaseParts.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/Screen.h"
#include "ui/UIBuilder.h"

namespace Tovan::ShowcaseParts {

using namespace Hueset::GameLook;

// Expects zero or more, since a minus sign would be counted as a digit.
std::string Grouped(int value) {
    std::string digits = std::to_string(value);
    // Works from the right, so an inserted comma never shifts the places still to come: 1234567
    // becomes "1234,567" at 4, then "1,234,567" at 1. Stopping above 0 keeps "100" from getting a
    // comma in front.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<size_t>(i), ",");
    }
    return digits;
}

void Place(SceneObject& object, Vector2 centreFromTopLeft, Vector2 size) {
    UIBuilder::PlaceFromTopLeft(object, centreFromTopLeft, size);
}

void Stretch(SceneObject& object) {
    UIBuilder::Stretch(object);
}

UIImage& AddPanel(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius) {
    return UIBuilder::AddPanel(object, panel, color, cornerRadius);
}

UIText& AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                Color color, TextAnchor alignment, const char* font) {
    return UIBuilder::AddText(parent, name, text, size, color, alignment, font);
}

ListWindow AddListWindow(SceneObject& screen, const TexturePtr& panel, float spacing) {
    SceneObject& viewport = screen.CreateChild("list_viewport");
    // On the 720 by 1280 canvas this spans 30 to 690 across and 180 to 1260 down, which leaves 20
    // below the header and 20 above the bottom edge.
    Place(viewport, {360, 720}, {660, 1080});
    AddPanel(viewport, panel, kShowcaseListWindow, kShowcaseCardRadius);
    viewport.AddComponent<UIMask>();
    SceneObject& content = viewport.CreateChild("content");
    // Anchors and pivot both sit on the top edge, so the column keeps its top in place and grows
    // downwards. Its height starts at 0 because the layout group below fits it to the rows.
    content.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({620, 0});
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->padding = {0, 0, 20, 20};
    column->fitHeightToContent = true;
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &content;
    scroll->horizontal = false;
    return {&content, scroll};
}

void SetTransitions(Screen& screen, TransitionInfo::Type show, TransitionInfo::Type hide) {
    screen.showTransition.animationType = show;
    screen.hideTransition.animationType = hide;
    // Goes through pointers so that the screen's own transitions change, not copies of them.
    for (TransitionInfo* info : {&screen.showTransition, &screen.hideTransition}) {
        info->animationDuration = 0.35f;
        info->swipeOffset = 0.3f;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
}

} // namespace Tovan::ShowcaseParts
