// The level popups' scene objects, one builder per popup, on a few shared pieces: the dim layer,
// the panel, the heading, the picture frame, buttons, the coin chip and the notification strip.
// Places are centres in design units from the panel's top-left corner.
#include "app/LevelPopupBuilder.h"

#include "app/CoinSpinSheet.h"
#include "app/GameLook.h"
#include "app/PopupPanelParts.h"
#include "game/ImageSpriteSheet.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/CoinFlight.h"
#include "screens/CompletedLevelPopup.h"
#include "screens/ContinueLevelPopup.h"
#include "screens/LevelCompletePopup.h"
#include "screens/LevelLockedPopup.h"
#include "screens/NotEnoughCoinsPopup.h"
#include "screens/PermissionsPopup.h"
#include "ui/UIBuilder.h"

#include <string>

namespace Tovan::Hueset {

namespace {

using B = LevelPopupBuilder;

using namespace GameLook;
using namespace PopupPanelParts;

// Centre of the picture frame, below the heading.
constexpr float kPictureY = 560;
// The top of the row of a finished picture's actions: close under the frame, or under the chip
// with the award; the button below the row keeps clear of its captions.
constexpr float kActionsTopUnderFrame = kPictureY + B::kPictureSide / 2 + 20 + 22;
constexpr float kActionsTopUnderAward = 988;
constexpr float kUnderActions = 16;
constexpr float ActionsY(float top) {
    return top + kRowButtonHeight / 2;
}
constexpr float ButtonUnderActionsY(float top) {
    return top + kRowButtonHeight + kUnderActions + kButtonHeight / 2;
}
// From the centre of a popup's last button to the panel's foot.
constexpr float kQuietFoot = 70;

void AddHeading(SceneObject& panelObject, const std::string& title, const std::string& subtitle) {
    AddLabel(panelObject, "title", title, 50, kInk, kBoldFont, {kMiddle, 120}, {720, 72});
    AddLabel(panelObject, "subtitle", subtitle, kMessageFontSize, kMutedInk, kFont, {kMiddle, 208},
             {760, 84});
}

// The picture's frame; the image inside is a square that ScaleForTexture narrows around its centre.
UIImage& AddPicture(SceneObject& panelObject, const TexturePtr& panel) {
    SceneObject& frame = panelObject.CreateChild("picture_frame");
    UIBuilder::PlaceFromTopLeft(frame, {kMiddle, kPictureY}, {B::kPictureSide + 40, B::kPictureSide + 40});
    UIBuilder::AddPanel(frame, panel, kInset, kPictureFrameRadius);
    SceneObject& picture = frame.CreateChild("picture");
    UIBuilder::Centre(picture, {B::kPictureSide, B::kPictureSide});
    auto* image = picture.AddComponent<UIImage>();
    image->raycastTarget = false;
    return *image;
}

// A coin that turns, for coins just won.
void AddSpinningCoin(SceneObject& parent, Vector2 centre, float diameter) {
    SceneObject& coin = parent.CreateChild("coin");
    UIBuilder::PlaceFromTopLeft(coin, centre, {diameter, diameter});
    coin.AddComponent<UIImage>()->raycastTarget = false;
    // The sheet is cut when the animation is first enabled, so it is given before that.
    coin.SetActive(false);
    auto* spin = coin.AddComponent<ImageSpriteSheet>();
    constexpr int kFrames = 24;
    spin->spriteSheet = CoinSpinSheet::Make(kFrames, 64, kCoinRim, kCoin);
    spin->numberOfFrames = kFrames;
    // A turn in a second and a half.
    spin->framesASecond = 16;
    coin.SetActive(true);
}

// Coins over the whole popup, hidden until they fly from `from` to the counter (the scene gives
// the flight its target); they never take a press.
CoinFlight& AddCoinFlight(SceneObject& root, const TexturePtr& panel, UIRect& from) {
    SceneObject& flock = root.CreateChild("flying_coins");
    UIBuilder::Stretch(flock);
    auto* group = flock.AddComponent<GroupAlpha>();
    group->interactive = false;
    group->blocksInput = false;
    auto* flight = flock.AddComponent<CoinFlight>();
    constexpr int kCoins = 5;
    constexpr float kDiameter = 56;
    for (int i = 0; i < kCoins; ++i) {
        SceneObject& coin = flock.CreateChild("coin");
        UIBuilder::Centre(coin, {kDiameter, kDiameter});
        AddCoin(coin, panel, {kDiameter / 2, kDiameter / 2}, kDiameter);
        coin.SetActive(false);
        flight->coins.push_back(&coin);
    }
    flight->from = &from;
    return *flight;
}

// A pale gold chip with a coin and an amount; returns the amount's text.
UIText& AddCoinChip(SceneObject& chip, const TexturePtr& panel, float y, bool spinningCoin = false) {
    constexpr Vector2 size{300, 92};
    UIBuilder::PlaceFromTopLeft(chip, {kMiddle, y}, size);
    UIBuilder::AddPanel(chip, panel, kChip, size.y / 2);
    if (spinningCoin) {
        AddSpinningCoin(chip, {56, 46}, 64);
    } else {
        AddCoin(chip, panel, {56, 46}, 60);
    }
    return AddLabel(chip, "amount", "", 46, kInk, kBoldFont, {185, 46}, {200, 80});
}

struct Notification {
    GroupAlpha* container = nullptr;
    UIText* text = nullptr;
};

// A dark strip over the bottom of the picture, tall enough for two lines (a saved picture's folder);
// hidden, and never in the way of a press.
Notification AddNotification(SceneObject& panelObject, const TexturePtr& panel) {
    SceneObject& strip = panelObject.CreateChild("notification");
    constexpr Vector2 size{720, 112};
    UIBuilder::PlaceFromTopLeft(strip, {kMiddle, kPictureY + B::kPictureSide / 2 - 70}, size);
    UIBuilder::AddPanel(strip, panel, kNotification, size.y / 2).raycastTarget = false;
    auto* group = strip.AddComponent<GroupAlpha>();
    group->alpha = 0;
    group->interactive = false;
    group->blocksInput = false;
    UIText& text = AddLabel(strip, "text", "", kMessageFontSize, Color::White(), kFont, size / 2, {680, 100});
    return {group, &text};
}

// The row of a finished picture's sharing buttons, bound to `popup`'s handlers; further actions on
// the picture go into the same row.
template <typename SharingPopup>
SceneObject& AddSharingRow(SceneObject& panelObject, const TexturePtr& panel, float y, SharingPopup* popup) {
    SceneObject& row = AddButtonRow(panelObject, "picture_actions", y);
    AddRowButton(row, panel, "share_button", kShareGlyph, "Share").onClick.Connect([popup] {
        popup->OnShareOtherButtonClicked();
    });
    AddRowButton(row, panel, "save_to_device_button", kDownloadGlyph, "Save").onClick.Connect([popup] {
        popup->OnSaveToDevice();
    });
    UIButton& replay = AddRowButton(row, panel, "save_replay_button", kReplayGlyph, "Save replay");
    replay.onClick.Connect([popup] { popup->OnSaveReplay(); });
    popup->saveReplayButton = &replay.Object();
    AddRowButton(row, panel, "print_sheet_button", kPrintGlyph, "Print sheet").onClick.Connect([popup] {
        popup->OnPrintSheet();
    });
    return row;
}

} // namespace

LevelPopupBuilder::LevelPopupBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

CompletedLevelPopup& LevelPopupBuilder::BuildCompletedLevelPopup(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, CompletedLevelPopupId);
    auto* popup = root.AddComponent<CompletedLevelPopup>();
    constexpr float playAgainY = ButtonUnderActionsY(kActionsTopUnderFrame);
    constexpr float deleteY = playAgainY + kQuietButtonStep;
    SceneObject& content = AddPanel(root, panel, deleteY + kQuietFoot);
    Configure(*popup, content, true);
    AddHeading(content, "You finished this one",
               "Colour it again from a blank page, or remove it from your works.");
    popup->completedImage = &AddPicture(content, panel);
    Notification notification = AddNotification(content, panel);
    popup->notificationContainer = notification.container;
    popup->notificationText = notification.text;
    AddSharingRow(content, panel, ActionsY(kActionsTopUnderFrame), popup);
    AddButton(content, panel, "play_again", "Play again", playAgainY, ButtonStyle::Primary)
        .onClick.Connect([popup] { popup->OnPlayAgain(); });
    AddButton(content, panel, "delete", "Delete", deleteY, ButtonStyle::QuietDanger).onClick.Connect([popup] {
        popup->OnDeleteClicked();
    });
    AddCloseButton(content, panel).onClick.Connect([popup] { popup->Hide(true); });
    return *popup;
}

ContinueLevelPopup& LevelPopupBuilder::BuildContinueLevelPopup(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, ContinueLevelPopupId);
    auto* popup = root.AddComponent<ContinueLevelPopup>();
    constexpr float continueY = 945;
    constexpr float restartY = continueY + kButtonStep;
    constexpr float deleteY = restartY + kQuietButtonStep;
    SceneObject& content = AddPanel(root, panel, deleteY + kQuietFoot);
    Configure(*popup, content, true);
    AddHeading(content, "Welcome back", "Pick up where you left off, or start over.");
    popup->grayscaleImage = &AddPicture(content, panel);
    AddButton(content, panel, "continue", "Continue", continueY, ButtonStyle::Primary)
        .onClick.Connect([popup] { popup->OnContinueClicked(); });
    AddButton(content, panel, "restart", "Restart", restartY, ButtonStyle::Secondary)
        .onClick.Connect([popup] { popup->OnRestartClicked(); });
    AddButton(content, panel, "delete", "Delete", deleteY, ButtonStyle::QuietDanger).onClick.Connect([popup] {
        popup->OnDeleteClicked();
    });
    AddCloseButton(content, panel).onClick.Connect([popup] { popup->Hide(true); });
    return *popup;
}

LevelLockedPopup& LevelPopupBuilder::BuildLevelLockedPopup(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, LevelLockedPopupId);
    auto* popup = root.AddComponent<LevelLockedPopup>();
    constexpr float unlockY = 1055;
    constexpr float notNowY = unlockY + kQuietButtonStep;
    SceneObject& content = AddPanel(root, panel, notNowY + kQuietFoot);
    Configure(*popup, content, true);
    AddHeading(content, "Locked picture", "Unlock it with your coins to start colouring.");
    popup->grayscaleImage = &AddPicture(content, panel);
    // The lock sits on the frame's top-right corner.
    float frameHalf = kPictureSide / 2 + 20;
    SceneObject& lock =
        AddDisc(content, panel, "lock", {kMiddle + frameHalf - 24, kPictureY - frameHalf + 24}, 112, kInk);
    AddLabel(lock, "glyph", kLockGlyph, 50, Color::White(), kIconFont, {56, 56}, {112, 112});
    popup->unlockAmountText = &AddCoinChip(content.CreateChild("price"), panel, 932);
    UIButton& unlock = AddButton(content, panel, "unlock", "Unlock", unlockY, ButtonStyle::Primary);
    unlock.onClick.Connect([popup] { popup->Hide(false); });
    popup->unlockButtonGroup = unlock.Object().AddComponent<GroupAlpha>();
    AddButton(content, panel, "not_now", "Not now", notNowY, ButtonStyle::Quiet).onClick.Connect([popup] {
        popup->Hide(true);
    });
    AddCloseButton(content, panel).onClick.Connect([popup] { popup->Hide(true); });
    return *popup;
}

LevelCompletePopup& LevelPopupBuilder::BuildLevelCompletePopup(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, LevelCompletePopupId);
    auto* popup = root.AddComponent<LevelCompletePopup>();
    constexpr float continueY = ButtonUnderActionsY(kActionsTopUnderAward);
    SceneObject& content = AddPanel(root, panel, continueY + 96);
    Configure(*popup, content, false);
    AddHeading(content, "Well done!", "Your picture is finished.");
    popup->completedImage = &AddPicture(content, panel);
    Notification notification = AddNotification(content, panel);
    popup->notificationContainer = notification.container;
    popup->notificationText = notification.text;
    SceneObject& award = content.CreateChild("award");
    popup->awardAmountText = &AddCoinChip(award, panel, 922, true);
    popup->awardAmountContainer = &award;
    popup->coinFlight = &AddCoinFlight(root, panel, award.Find("coin")->Rect());
    AddSharingRow(content, panel, ActionsY(kActionsTopUnderAward), popup);
    AddButton(content, panel, "continue", "Continue", continueY, ButtonStyle::Primary)
        .onClick.Connect([popup] { popup->OnContinueClicked(); });
    return *popup;
}

PermissionsPopup& LevelPopupBuilder::BuildPermissionsPopup(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, PermissionsPopupId);
    auto* popup = root.AddComponent<PermissionsPopup>();
    SceneObject& content = AddPanel(root, panel, 830);
    Configure(*popup, content, true);
    SceneObject& icon = AddDisc(content, panel, "icon", {kMiddle, 130}, 132, kWarning);
    AddLabel(icon, "glyph", kExclamationGlyph, 64, Color::White(), kIconFont, {66, 66}, {132, 132});
    AddLabel(content, "title", "Permission needed", 50, kInk, kBoldFont, {kMiddle, 262}, {720, 72});
    popup->messageText =
        &AddLabel(content, "message", "", kMessageFontSize, kMutedInk, kFont, {kMiddle, 478}, {760, 340});
    popup->messageText->SetLineSpacing(1.1f);
    AddButton(content, panel, "ok", "OK", 740, ButtonStyle::Primary).onClick.Connect([popup] {
        popup->Hide(false);
    });
    return *popup;
}

NotEnoughCoinsPopup& LevelPopupBuilder::BuildNotEnoughCoinsPopup(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, NotEnoughCoinsPopupId);
    auto* popup = root.AddComponent<NotEnoughCoinsPopup>();
    SceneObject& content = AddPanel(root, panel, 660);
    Configure(*popup, content, true);
    AddCoin(content, panel, {kMiddle, 140}, 132);
    AddLabel(content, "title", "Not enough coins", 50, kInk, kBoldFont, {kMiddle, 275}, {720, 72});
    popup->messageText = &AddLabel(content, "message", NotEnoughCoinsPopup::kEarnMore, kMessageFontSize,
                                   kMutedInk, kFont, {kMiddle, 380}, {760, 110});
    AddButton(content, panel, "ok", "OK", 560, ButtonStyle::Primary).onClick.Connect([popup] {
        popup->Hide(false);
    });
    return *popup;
}

std::vector<PopupManager::PopupInfo> LevelPopupBuilder::BuildAll(SceneObject& parent) const {
    return {
        {CompletedLevelPopupId, &BuildCompletedLevelPopup(parent)},
        {ContinueLevelPopupId, &BuildContinueLevelPopup(parent)},
        {LevelLockedPopupId, &BuildLevelLockedPopup(parent)},
        {LevelCompletePopupId, &BuildLevelCompletePopup(parent)},
        {NotEnoughCoinsPopupId, &BuildNotEnoughCoinsPopup(parent)},
        // Last, so that it is drawn over a level popup that asked for it.
        {PermissionsPopupId, &BuildPermissionsPopup(parent)},
    };
}

} // namespace Tovan::Hueset
