// The reward button's scene objects.
#include "app/RewardButtonBuilder.h"

#include "app/GameLook.h"
#include "app/GameSceneWidgets.h"
#include "app/GameScreenBuilder.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/UIBuilder.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tovan::Hueset {

namespace {
namespace Look = GameLook;
using Game = GameScreenBuilder;

// In landscape the button heads the side panel beside the back button: their squares may meet but
// never overlap, or a press meant for one would land on the other.
static_assert(Game::kSidePanelWidth - RewardButtonBuilder::kFromTopRight.x -
                  RewardButtonBuilder::kHitSize / 2 >=
              Game::kSideBackButton.x + std::max(Game::kBackButtonSize, Look::kTouchTarget) / 2);
} // namespace

UIButton& RewardButtonBuilder::Build(SceneObject& bar, const GameSceneWidgets& widgets, int coins) {
    SceneObject& object = bar.CreateChild(kName);
    // The disc on a clear square that takes the presses round it.
    UIBuilder::PlaceFromTopRight(object, kFromTopRight, {kHitSize, kHitSize});
    widgets.Disc(object, "shadow", kDiameter, Look::kPanelShadow, {0, -5});
    // Pale violet reads on the paper of the portrait bar and on the white side panel alike.
    UIImage& face = widgets.Disc(object, "face", kDiameter, Look::kAccentPale);
    GameSceneWidgets::Icon(face.Object(), "glyph", Look::kGiftGlyph, 40, Look::kAccent);
    // The chip with the pay overlaps the disc's lower edge, so it reads as the button's own label;
    // it hangs a little below the edge, keeping clear of the gift.
    SceneObject& chip = object.CreateChild("pay");
    constexpr Vector2 chipSize{100, Look::kLeastFontSize + 16};
    UIBuilder::Centre(chip, chipSize, {0, -kDiameter / 2 - 6});
    widgets.Panel(chip, Look::kChip, chipSize.y / 2).raycastTarget = false;
    UIText& pay = UIBuilder::AddText(chip, "amount", fmt::format("+{}", coins), Look::kLeastFontSize,
                                     Look::kInk, TextAnchor::MiddleCenter, Look::kBoldFont);
    UIBuilder::Stretch(pay.Object());
    pay.raycastTarget = false;
    // The button needs a graphic of its own to be hit; the face shows its tint.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

} // namespace Tovan::Hueset
