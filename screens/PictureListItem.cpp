// Filling a picture row from its record: marks first, then the thumbnail from the texture cache.
#include "screens/PictureListItem.h"

#include "create/TextureUtilities.h"
#include "game/PlayerHelpers.h"
#include "game/TextureControllerComponent.h"
#include "picture/PictureInformation.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/PictureCardEstimate.h"
#include "ui/UIAnimation.h"

#include <string>

namespace Tovan::Hueset {

namespace {

// A short, small shake: enough to say "not this one" without looking like an error screen.
constexpr int RefusedShakeMoves = 4;
constexpr float RefusedShakeForce = 14;
constexpr float RefusedShakeMoveSeconds = 0.05f;

void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

// Where the picture's text came from, for log lines; a record made from a text alone (a picture
// the player has just created) is named by its id.
std::string FileNameOf(const PictureInformation& picture) {
    if (!picture.SourceFile().empty()) {
        return "\"" + picture.SourceFile() + "\"";
    }
    return "the created picture file of \"" + picture.Id() + "\"";
}

} // namespace

void PictureListItem::Initialize(const PictureInformation* const&, const std::any&) {
    // The row is the grid's cell, which may be wider than the card was built; the card's parts
    // hang from its edges and corners and follow it.
    UIRect& rect = RectT();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

void PictureListItem::Removed() {}

void PictureListItem::Setup(int, const PictureInformation* const& pictureInfo, const std::any&) {
    SettleAtRest();
    if (pictureInfo == nullptr) {
        Log::Error("[PictureListItem] Setup without a picture");
        refused = false;
        ShowRefused(false);
        ShowMarks(false, false, false);
        ShowEstimate(nullptr, false);
        return;
    }
    std::string refusal = pictureInfo->RefusalReason();
    refused = !refusal.empty();
    ShowRefused(refused);
    if (refused) {
        Log::Error("[PictureListItem] The picture {} cannot be read from {}: {} Its card says it cannot be "
                   "opened.",
                   pictureInfo->Id(), FileNameOf(*pictureInfo), refusal);
        ShowMarks(false, false, false);
        ShowEstimate(nullptr, false);
        if (textureImage != nullptr) {
            textureImage->SetTexture(nullptr);
            textureImage->SetEnabled(false);
        }
        return;
    }
    bool completed = pictureInfo->Completed();
    // A finished picture opens without payment even when its file locks it (a file that became
    // locked after the player finished it), so it shows no price.
    bool started = !completed && pictureInfo->HasProgress();
    ShowMarks(!completed && pictureInfo->IsLocked(), started, completed);
    SetShown(progressTrack, started);
    if (started && progressFill != nullptr) {
        progressFill->SetAnchors({0, 0}, {PaintedFraction(*pictureInfo), 1});
    }
    if (unlockAmountText != nullptr) {
        unlockAmountText->SetText(std::to_string(pictureInfo->UnlockAmount()));
    }
    ShowEstimate(pictureInfo, completed || !pictureInfo->IsLocked());
    ShowThumbnail(*pictureInfo);
}

void PictureListItem::ShowEstimate(const PictureInformation* pictureInfo, bool shown) {
    if (estimateIndicator != nullptr) {
        estimateIndicator->SetActive(shown && pictureInfo != nullptr);
    }
    if (!shown || pictureInfo == nullptr || estimateText == nullptr) {
        return;
    }
    int minutes = pictureInfo->Completed() ? 0 : PlayerHelpers::EstimateMinutes(pictureInfo->CellsLeft());
    estimateText->SetText(PictureCardEstimate::Text(pictureInfo->NumberedCellCount(), minutes));
}

void PictureListItem::OnButtonClicked() {
    if (!refused) {
        RecyclableListItem::OnButtonClicked();
        return;
    }
    // The picture cannot be coloured: the card answers the tap itself, so the player sees the tap
    // was taken and why nothing opens.
    Shake(kRestX, RefusedShakeMoves, RefusedShakeForce, RefusedShakeMoveSeconds);
}

void PictureListItem::SettleAtRest() {
    // A row scrolled away mid-shake stops its shake where it was; given out again, it must not
    // keep the offset. A shake still running ends at the rest place anyway.
    if (UIAnimation* move = UIAnimation::GetAnimation(Object(), UIAnimation::Type::PositionX)) {
        move->DestroyAnimation();
    }
    UIRect& rect = RectT();
    rect.SetAnchoredPosition({kRestX, rect.AnchoredPosition().y});
}

void PictureListItem::ShowRefused(bool shown) {
    SetShown(refusedIndicator, shown);
    if (shown) {
        SetShown(progressTrack, false);
    }
}

float PictureListItem::PaintedFraction(const PictureInformation& pictureInfo) {
    if (!pictureInfo.HasProgress()) {
        return 0;
    }
    const CellGrid& numbers = pictureInfo.ColorNumbers();
    const CellGrid& progress = pictureInfo.Progress();
    int numbered = 0;
    int painted = 0;
    for (size_t y = 0; y < numbers.size() && y < progress.size(); ++y) {
        for (size_t x = 0; x < numbers[y].size() && x < progress[y].size(); ++x) {
            if (numbers[y][x] != -1) {
                ++numbered;
                painted += progress[y][x] == -1 ? 1 : 0;
            }
        }
    }
    return numbered == 0 ? 0 : static_cast<float>(painted) / static_cast<float>(numbered);
}

void PictureListItem::ShowMarks(bool locked, bool started, bool completed) {
    SetShown(lockedIndicator, locked);
    SetShown(continueIcon, started);
    SetShown(completedIcon, completed);
}

void PictureListItem::ShowThumbnail(const PictureInformation& pictureInfo) {
    if (textureImage == nullptr) {
        return;
    }
    TextureControllerComponent* textures = TextureControllerComponent::Instance();
    if (textures == nullptr) {
        Log::Error("[PictureListItem] There is no texture controller; {} is shown without its thumbnail",
                   pictureInfo.Id());
        textureImage->SetTexture(nullptr);
        textureImage->SetEnabled(false);
        return;
    }
    TextureController& controller = textures->Controller();
    TexturePtr texture = pictureInfo.Completed() ? controller.LoadCompletedTexture(pictureInfo)
                                                 : controller.LoadGrayscale(pictureInfo);
    // Without a texture the image would draw a plain white square over the card.
    textureImage->SetEnabled(texture != nullptr);
    if (texture == nullptr) {
        textureImage->SetTexture(nullptr);
        return;
    }
    if (textureImage->GetTexture() != texture) {
        textureImage->SetTexture(texture);
    }
    TextureUtilities::ScaleForTexture(*texture, textureImage->Rect());
}

void PictureListItem::RemapReferences(const CloneMap& map) {
    RecyclableListItem::RemapReferences(map);
    textureImage = map.Remap(textureImage);
    lockedIndicator = map.Remap(lockedIndicator);
    unlockAmountText = map.Remap(unlockAmountText);
    continueIcon = map.Remap(continueIcon);
    completedIcon = map.Remap(completedIcon);
    progressTrack = map.Remap(progressTrack);
    progressFill = map.Remap(progressFill);
    refusedIndicator = map.Remap(refusedIndicator);
    estimateIndicator = map.Remap(estimateIndicator);
    estimateText = map.Remap(estimateText);
}

} // namespace Tovan::Hueset
