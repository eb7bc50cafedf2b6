/*
 * Connects a recycling list to the game controller's pictures and sends a tapped picture back to
 * that controller. Initialize checks its settings, creates the list, binds the tap handler and
 * only then calls the list's Setup. If a check fails, the list stays null and OnShowing skips its
 * refresh. The three scene pointers must be set before Initialize, because the list is built from
 * the objects they point to.
 */
#include "app/PictureListScreen.h"

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/ui/ScrollView.h"
#include "screens/PictureListItem.h"

namespace Tovan::Hueset {

PictureListScreen::PictureListScreen(const PictureListScreen& other)
    : Cloneable(other), rowTemplate(other.rowTemplate), listContainer(other.listContainer),
      listScrollRect(other.listScrollRect) {}

PictureListScreen::~PictureListScreen() = default;

void PictureListScreen::Initialize() {
    Screen::Initialize();
    // A repeated call keeps the list already built, with its tap handler.
    if (list) {
        return;
    }
    if (rowTemplate == nullptr || listContainer == nullptr || listScrollRect == nullptr) {
        Log::Error("[PictureListScreen] The card template, the grid or its scroll view is missing");
        return;
    }
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        Log::Error("[PictureListScreen] There is no game controller; the list stays empty");
        return;
    }
    list = std::make_unique<RecyclableListHandler<PictureInformation*>>(game->PictureInfos(), *rowTemplate,
                                                                        *listContainer, *listScrollRect);
    // Capturing this is enough here: the screen owns the list, and so the handler stored in it.
    list->OnListItemClicked = [this](PictureInformation* const& picture) {
        if (picture != nullptr) {
            OnListItemClicked(*picture);
        }
    };
    list->Setup({});
}

void PictureListScreen::OnShowing(bool back, const ScreenData& data) {
    Screen::OnShowing(back, data);
    if (list) {
        list->Refresh();
    }
}

void PictureListScreen::OnListItemClicked(PictureInformation& pictureInfo) {
    if (GameController* game = GameController::Instance()) {
        game->PictureSelected(pictureInfo);
    }
}

void PictureListScreen::OnDestroy() {
    list.reset();
    Screen::OnDestroy();
}

void PictureListScreen::RemapReferences(const CloneMap& map) {
    Screen::RemapReferences(map);
    rowTemplate = map.Remap(rowTemplate);
    listContainer = map.Remap(listContainer);
    listScrollRect = map.Remap(listScrollRect);
}

} // namespace Tovan::Hueset
