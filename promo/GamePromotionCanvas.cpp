// Filling the promotion overlay from its settings and binding its buttons.
#include "promo/GamePromotionCanvas.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIButton.h"
#include "promo/GamePromotionListItem.h"
#include "promo/RateMore.h"
#include "ui/BackKeyClaim.h"

#include <algorithm>

namespace Tovan::Hueset {

std::vector<const OtherGame*> GamePromotionCanvas::ShownGames(const GamePromotionSettings& from) const {
    std::vector<const OtherGame*> shown;
    const std::string* ownListing = rateMore != nullptr ? &rateMore->storeUrl : nullptr;
    for (auto it = from.otherGames.rbegin(); it != from.otherGames.rend(); ++it) {
        if (it->image == nullptr || it->androidStoreUrl.empty()) {
            continue;
        }
        if (ownListing != nullptr && it->androidStoreUrl == *ownListing) {
            continue;
        }
        shown.push_back(&*it);
    }
    return shown;
}

bool GamePromotionCanvas::HasLinks() const {
    return rateMore != nullptr && (!rateMore->storeUrl.empty() || !rateMore->publisherUrl.empty() ||
                                   !rateMore->feedbackAddress.empty());
}

void GamePromotionCanvas::OnEnable() {
    if (built) {
        return;
    }
    built = true;
    if (container == nullptr || listItemTemplate == nullptr) {
        Log::Error("[GamePromotionCanvas] {} has no container or no row template; it lists no games",
                   Object().Name());
    } else {
        for (const OtherGame* game : ShownGames(settings)) {
            SceneObject& row = listItemTemplate->Object().Clone(container);
            auto* item = row.GetComponent<GamePromotionListItem>();
            item->SetOtherGame(*game);
            row.SetActive(true);
            items.push_back(item);
        }
    }
    // Either the rows or the note, so that an empty list leaves no gap.
    if (SceneObject* rows = listView != nullptr ? listView : container) {
        rows->SetActive(!items.empty());
    }
    if (emptyMessage != nullptr) {
        emptyMessage->SetActive(items.empty());
    }
    BindButtons();
    LayOutNow();
}

void GamePromotionCanvas::LayOutNow() {
    if (container == nullptr) {
        return;
    }
    // The rows first, then every group around them that fits its content, so the overlay can be
    // read and tapped as soon as it is shown.
    for (SceneObject* object = container; object != nullptr && object != Object().Parent();
         object = object->Parent()) {
        if (auto* layout = object->GetComponent<LayoutGroup>()) {
            layout->RebuildImmediate();
        }
        if (object == listView) {
            Vector2 size = listView->Rect().SizeDelta();
            size.y = std::min(container->Rect().SizeDelta().y, listViewMaxHeight);
            listView->Rect().SetSizeDelta(size);
        }
    }
}

void GamePromotionCanvas::BindButtons() {
    if (closeButton != nullptr) {
        closeButton->onClick.Connect([this] { GetScene().Destroy(Object()); });
    } else {
        Log::Error("[GamePromotionCanvas] {} has no close button", Object().Name());
    }
    // The back key closes the overlay too, as it closes a popup, rather than quitting the game.
    if (auto* back = Object().GetComponent<BackKeyClaim>()) {
        back->onBack.Connect([this] { GetScene().Destroy(Object()); });
    }
    if (rateMore == nullptr) {
        return;
    }
    // A link the build does not have is not offered: its button would only fail.
    auto bind = [links = rateMore](UIButton* button, const std::string& link, void (RateMore::*open)()) {
        if (button == nullptr) {
            return;
        }
        button->Object().SetActive(!link.empty());
        button->onClick.Connect([links, open] { (links->*open)(); });
    };
    bind(rateButton, rateMore->storeUrl, &RateMore::Rate);
    bind(moreButton, rateMore->publisherUrl, &RateMore::More);
    bind(feedbackButton, rateMore->feedbackAddress, &RateMore::Feedback);
}

void GamePromotionCanvas::RemapReferences(const CloneMap& map) {
    closeButton = map.Remap(closeButton);
    container = map.Remap(container);
    listView = map.Remap(listView);
    listItemTemplate = map.Remap(listItemTemplate);
    emptyMessage = map.Remap(emptyMessage);
    rateMore = map.Remap(rateMore);
    rateButton = map.Remap(rateButton);
    moreButton = map.Remap(moreButton);
    feedbackButton = map.Remap(feedbackButton);
}

} // namespace Tovan::Hueset
