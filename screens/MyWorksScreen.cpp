// Listing the played pictures, newest first, and handing a tapped one to the game.
#include "screens/MyWorksScreen.h"

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "screens/PictureListItem.h"
#include "screens/PictureSearch.h"
#include "ui/TextField.h"

#include <any>
#include <utility>
#include <vector>

namespace Tovan::Hueset {

// Each showing rebuilds the list from the game controller's played pictures, filtered by the
// search text, and then switches between the list's search field and the empty state. The
// recycling list is made the first time there is a controller and every link is set, and is given
// new data after that. A tap travels from the list's callback through this screen to the game
// controller. A copy takes over only the links, so it builds its own list and connects its own
// search handler.
MyWorksScreen::MyWorksScreen(const MyWorksScreen& other)
    : Cloneable(other), pictureListItemTemplate(other.pictureListItemTemplate),
      myWorksListContainer(other.myWorksListContainer), myWorksListScrollRect(other.myWorksListScrollRect),
      myWorksNoLevelsContainer(other.myWorksNoLevelsContainer), searchField(other.searchField) {}

void MyWorksScreen::OnShowing(bool back, const ScreenData& data) {
    Screen::OnShowing(back, data);
    // Connected at the first showing only; connecting again would update the list several times
    // for one change of the text.
    if (searchField != nullptr && !searchConnected) {
        searchConnected = true;
        searchField->OnValueChanged.Connect([this](const std::string& query) { OnSearchChanged(query); });
    }
    UpdateList();
    GameController* game = GameController::Instance();
    // Looks at the unfiltered pictures, so a search that finds nothing keeps its field on screen
    // and does not bring up the empty state. A missing game controller counts as nothing played.
    bool nothingPlayed = game == nullptr || game->PlayedPictureInfos().empty();
    if (myWorksNoLevelsContainer != nullptr) {
        myWorksNoLevelsContainer->SetActive(nothingPlayed);
    }
    // Nothing to search while nothing is played; the empty state takes the room.
    if (searchField != nullptr) {
        searchField->Object().SetActive(!nothingPlayed);
    }
}

void MyWorksScreen::UpdateList() {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        Log::Error("[MyWorksScreen] There is no game controller; my works stays as it was");
        return;
    }
    std::vector<const PictureInformation*> played =
        PictureSearch::InList(searchQuery, game->PlayedPictureInfos(), game->CategoryInfos());
    // An existing list gets the new pictures, not just a refresh, since the played pictures or the
    // query may have changed since the last call.
    if (listHandler) {
        listHandler->UpdateDataObjects(std::move(played));
        return;
    }
    // Returning here leaves `listHandler` null, so the next showing or search tries again.
    if (pictureListItemTemplate == nullptr || myWorksListContainer == nullptr ||
        myWorksListScrollRect == nullptr) {
        Log::Error("[MyWorksScreen] No row template, list container or scroll view on {}; nothing is listed",
                   Name());
        return;
    }
    listHandler = std::make_unique<PictureList>(std::move(played), *pictureListItemTemplate,
                                                *myWorksListContainer, *myWorksListScrollRect);
    listHandler->OnListItemClicked = [this](const PictureInformation* const& pictureInfo) {
        // The list holds plain pointers, and the handler below takes a reference, so null has to
        // be stopped here.
        if (pictureInfo != nullptr) {
            OnListItemClicked(*pictureInfo);
        }
    };
    listHandler->Setup(std::any{}, {0, 0});
}

void MyWorksScreen::OnListItemClicked(const PictureInformation& pictureInfo) {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        Log::Error("[MyWorksScreen] There is no game controller to open {} with", pictureInfo.Id());
        return;
    }
    game->PictureSelected(pictureInfo);
}

void MyWorksScreen::OnDestroy() {
    // The list goes first, while the row template, container and scroll view it was built on are
    // still there.
    listHandler.reset();
    Screen::OnDestroy();
}

void MyWorksScreen::RemapReferences(const CloneMap& map) {
    // The copied links point at the original's objects until they are mapped to the clone's own.
    Screen::RemapReferences(map);
    pictureListItemTemplate = map.Remap(pictureListItemTemplate);
    myWorksListContainer = map.Remap(myWorksListContainer);
    myWorksListScrollRect = map.Remap(myWorksListScrollRect);
    myWorksNoLevelsContainer = map.Remap(myWorksNoLevelsContainer);
    searchField = map.Remap(searchField);
}

void MyWorksScreen::OnSearchChanged(const std::string& query) {
    // UpdateList filters by the stored query, so it must be set before the call.
    searchQuery = query;
    UpdateList();
}

} // namespace Tovan::Hueset
