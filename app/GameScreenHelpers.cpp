// The game screen's helper controls: the find-next and clear-wrong-cells buttons over the picture
// area's bottom-right corner, and the ring that pulses over a found cell.
#include "app/GameLook.h"
#include "app/GameSceneWidgets.h"
#include "app/GameScreenBuilder.h"
#include "app/GameScreenObjects.h"
#include "game/CellHighlightPulse.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "ui/UIBuilder.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {

namespace Look = GameLook;
using B = GameScreenBuilder;

// A white round button with a soft shadow and an icon, as the back button is, its centre
// `fromCorner` from the area's bottom-right corner.
UIButton& BuildRoundButton(SceneObject& area, const GameSceneWidgets& widgets, const char* name,
                           const char* glyph, Vector2 fromCorner) {
    SceneObject& object = area.CreateChild(name);
    UIRect& rect = object.Rect();
    rect.SetAnchors({1, 0}, {1, 0});
    // The disc on a clear square that takes the presses round it.
    constexpr float hit = std::max(B::kHelperButtonSize, Look::kTouchTarget);
    rect.SetSizeDelta({hit, hit});
    rect.SetAnchoredPosition({-fromCorner.x, fromCorner.y});
    widgets.Disc(object, "shadow", B::kHelperButtonSize, Look::kPanelShadow, {0, -5});
    UIImage& face = widgets.Disc(object, "face", B::kHelperButtonSize, Look::kCard);
    GameSceneWidgets::Icon(face.Object(), "glyph", glyph, 48, Look::kInk);
    // The button needs a graphic of its own to be hit; the face shows its tint.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

} // namespace

void GameScreenObjects::BuildHelperControls(SceneObject& pictureArea, const GameSceneWidgets& widgets,
                                            GameScreenParts& parts) {
    parts.findNextCellButton = &BuildRoundButton(pictureArea, widgets, "find_next_button",
                                                 Look::kFindNextGlyph, B::kFindNextFromCorner);
    UIButton& clear = BuildRoundButton(pictureArea, widgets, "clear_wrong_button", Look::kEraserGlyph,
                                       B::kClearWrongFromCorner);
    clear.Object().SetActive(false);
    parts.clearWrongCellsButton = &clear;

    SceneObject& highlight = pictureArea.CreateChild("cell_highlight");
    SceneObject& ring = highlight.CreateChild("ring");
    UIBuilder::Stretch(ring);
    auto* image = ring.AddComponent<UIImage>();
    image->SetTexture(GameSceneWidgets::RingTexture(128, 0.14f));
    image->SetColor(Look::kCellHighlight);
    image->raycastTarget = false;
    parts.cellHighlight = highlight.AddComponent<CellHighlightPulse>();
    highlight.SetActive(false);
}

} // namespace Tovan::Hueset
