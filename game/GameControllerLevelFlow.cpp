// The level flow: from a picture chosen in a list, through the level popup its state calls for,
// to a running level on the screen "game"; unlocking for coins, clearing progress, and the count of
// level starts that paces interstitial ads.
#include "ads/MobileAdsManager.h"
#include "game/ColorPaletteList.h"
#include "game/GameController.h"
#include "game/LevelPopupData.h"
#include "game/TextureControllerComponent.h"
#include "platform/core/Log.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

#include <algorithm>
#include <string>

namespace Tovan::Hueset {

namespace {

// The thumbnail a level popup shows: the finished picture once completed, else its grey state.
TexturePtr PopupThumbnail(const PictureInformation& pictureInfo) {
    TextureControllerComponent* textures = TextureControllerComponent::Instance();
    if (textures == nullptr) {
        return nullptr;
    }
    return pictureInfo.Completed() ? textures->Controller().LoadCompletedTexture(pictureInfo)
                                   : textures->Controller().LoadGrayscale(pictureInfo);
}

} // namespace

void GameController::PictureSelected(PictureInformation& pictureInfo) {
    if (!pictureInfo.LoadPictureFile()) {
        Log::Error("[GameController] PictureSelected: {} cannot be read and is not opened", pictureInfo.Id());
        return;
    }
    bool completed = pictureInfo.Completed();
    bool locked = !completed && pictureInfo.IsLocked();
    bool started = !completed && !locked && pictureInfo.HasProgress();
    if (!completed && !locked && !started) {
        OnPictureItemClicked(pictureInfo);
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        Log::Error("[GameController] PictureSelected: there are no popups to ask about {}", pictureInfo.Id());
        return;
    }
    TexturePtr thumbnail = PopupThumbnail(pictureInfo);
    PictureInformation* picture = &pictureInfo;
    if (locked) {
        popups->Show(
            "level_locked_popup", LevelLockedPopupData{thumbnail, pictureInfo.UnlockAmount()},
            [this, picture](bool cancelled, const PopupData&) { OnLockedPopupClosed(*picture, cancelled); });
        return;
    }
    popups->Show(completed ? "completed_level_popup" : "continue_level_popup",
                 LevelPicturePopupData{thumbnail, picture},
                 [this, picture](bool cancelled, const PopupData& outData) {
                     OnItemPopupClosed(*picture, cancelled, outData);
                 });
}

void GameController::PictureSelected(const PictureInformation& pictureInfo) {
    // The lists read the records this controller owns; finding its own pointer again is what lets
    // it change the picture, and catches a record from elsewhere.
    for (const std::vector<PictureInformation*>* list : {&PictureInfos(), &PlayedPictureInfos()}) {
        auto own = std::find(list->begin(), list->end(), &pictureInfo);
        if (own != list->end()) {
            PictureSelected(**own);
            return;
        }
    }
    Log::Error("[GameController] PictureSelected: {} is not one of this game's pictures and is not opened",
               pictureInfo.Id());
}

void GameController::OnItemPopupClosed(PictureInformation& pictureInfo, bool cancelled,
                                       const PopupData& outData) {
    if (cancelled) {
        return;
    }
    const auto* answer = Popup::DataAs<LevelPopupAnswer>(outData, "GameController");
    if (answer == nullptr) {
        return;
    }
    if (answer->action == LevelPopupAnswer::Continue) {
        OnPictureItemClicked(pictureInfo);
    } else if (answer->action == LevelPopupAnswer::Restart) {
        pictureInfo.ClearProgress();
        OnPictureItemClicked(pictureInfo);
    } else if (answer->action == LevelPopupAnswer::Delete) {
        OnPictureItemDeleted(pictureInfo);
    } else {
        Log::Warning("[GameController] The level popup answered \"{}\", which asks for nothing",
                     answer->action);
    }
}

void GameController::ShowNotEnoughCoins(int price) const {
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("not_enough_coins", NotEnoughCoinsPopupData{std::max(price - currencyAmount, 0)});
    }
}

void GameController::OnLockedPopupClosed(PictureInformation& pictureInfo, bool cancelled) {
    if (cancelled) {
        return;
    }
    if (currencyAmount < pictureInfo.UnlockAmount()) {
        ShowNotEnoughCoins(pictureInfo.UnlockAmount());
        return;
    }
    UnlockLevel(pictureInfo);
    OnPictureItemClicked(pictureInfo);
}

void GameController::OnPictureItemClicked(PictureInformation& pictureInfo) {
    numLevelsPlayed += 1;
    if (numLevelsPlayed < numLevelsTillAd) {
        StartLevel(pictureInfo);
        return;
    }
    numLevelsPlayed = 0;
    // The ad comes between the choice and the level, so it never cuts into painting. Without a
    // manager, or when it has no ad to show, the level starts at once.
    Fieldkit::MobileAdsManager* ads =
        Fieldkit::MobileAdsManager::Exists() ? Fieldkit::MobileAdsManager::Instance() : nullptr;
    PictureInformation* picture = &pictureInfo;
    if (ads != nullptr && ads->ShowInterstitialAd([this, picture] { StartLevel(*picture); })) {
        return;
    }
    StartLevel(pictureInfo);
}

void GameController::StartLevel(PictureInformation& pictureInfo) {
    if (!pictureInfo.LoadPictureFile() || pictureInfo.XCells() <= 0 || pictureInfo.YCells() <= 0) {
        Log::Error("[GameController] StartLevel: {} cannot be read and is not started", pictureInfo.Id());
        return;
    }
    catalogue.AddPlayedPicture(pictureInfo);
    activePictureInfo = &pictureInfo;
    SetupLevel(pictureInfo);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show("game");
    }
}

void GameController::SetupLevel(PictureInformation& pictureInfo) {
    Clear();
    LoadLevelTextures(pictureInfo);
    if (colorPaletteList != nullptr) {
        colorPaletteList->SetupPaletteList(pictureInfo);
    }
    SelectColor(0);
    CountWrongCells();
    StartPictureAreaSetup(pictureInfo);
}

void GameController::Clear() {
    ClearPictureArea();
    ClearHelpers();
    if (colorPaletteList != nullptr) {
        colorPaletteList->Clear();
    }
    SetSelectedPowerUp(PowerUp::None);
    ReleaseGameTextures();
}

void GameController::UnlockLevel(PictureInformation& pictureInfo) {
    // A negative price in a damaged file must not pay the player for unlocking.
    int price = std::max(pictureInfo.UnlockAmount(), 0);
    if (currencyAmount < price) {
        return;
    }
    currencyAmount -= price;
    pictureInfo.SetUnlocked();
}

void GameController::OnPictureItemDeleted(PictureInformation& pictureInfo) {
    pictureInfo.ClearProgress();
}

void GameController::DeleteLevelProgress(PictureInformation& pictureInfo) {
    pictureInfo.ClearProgress();
}

} // namespace Tovan::Hueset
