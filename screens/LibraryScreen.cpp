// Showing one category's pictures: choosing what changed (category, return, repeat) and handing a
// tapped picture to the game.
#include "screens/LibraryScreen.h"

#include "game/GameController.h"
#include "picture/CategoryInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIText.h"
#include "promo/RatePrompt.h"
#include "screens/PictureListItem.h"
#include "screens/PictureSearch.h"
#include "screens/ShortenedText.h"
#include "ui/TextField.h"

#include <any>

namespace Tovan::Hueset {

namespace {

// The category in the data's second item, whichever constness the sender gave its pointer; null
// when there is none of either kind there.
const CategoryInfo* CategoryAt(const ScreenData& data) {
    // Data of just [false] has one item and therefore names no category.
    if (!data || data->size() < 2) {
        return nullptr;
    }
    const std::any& item = (*data)[1];
    // any_cast matches the stored type exactly and does not add const, so a `CategoryInfo*` is
    // missed here and needs the second try below. Given a pointer to the any, it answers null on a
    // mismatch instead of throwing.
    if (const auto* category = std::any_cast<const CategoryInfo*>(&item)) {
        return *category;
    }
    if (const auto* category = std::any_cast<CategoryInfo*>(&item)) {
        return *category;
    }
    return nullptr;
}

std::vector<const PictureInformation*> ReadOnly(const std::vector<PictureInformation*>& pictures) {
    // A vector of mutable pointers does not convert to one of const pointers, so the range
    // constructor converts them one by one. The pictures themselves are not copied.
    return {pictures.begin(), pictures.end()};
}

// The rate prompt when the scene has one, without the singleton's warning when it has none: a
// build may leave the prompt out.
RatePrompt* FindRatePrompt(const Scene& scene) {
    if (RatePrompt::Exists() || scene.FindObjectOfType<RatePrompt>() != nullptr) {
        return RatePrompt::Instance();
    }
    return nullptr;
}

} // namespace

// The search connection, the query and the title's measurements are left at their defaults too.
// With `searchConnected` false, the copy connects a handler of its own, bound to itself, when it
// is first shown.
LibraryScreen::LibraryScreen(const LibraryScreen& other)
    : Cloneable(other), pictureListItemTemplate(other.pictureListItemTemplate),
      libraryListContainer(other.libraryListContainer), libraryListScrollRect(other.libraryListScrollRect),
      titleText(other.titleText), titleSmallestFontSize(other.titleSmallestFontSize),
      searchField(other.searchField) {}

void LibraryScreen::OnShowing(bool back, const ScreenData& data) {
    Screen::OnShowing(back, data);
    // OnShowing runs at every showing, but the handler must be connected once: a second connection
    // would rebuild the list twice for each change of the text.
    if (searchField != nullptr && !searchConnected) {
        searchConnected = true;
        searchField->OnValueChanged.Connect([this](const std::string& query) { OnSearchChanged(query); });
    }
    if (RatePrompt* prompt = FindRatePrompt(GetScene())) {
        prompt->ShowIfConditionsMet();
    }
    // Stays null when there is no data or its first item is not a bool; such a showing is treated
    // like a return and only refreshes the rows.
    const bool* returning = data && !data->empty() ? std::any_cast<bool>(&data->front()) : nullptr;
    if (returning != nullptr && !*returning) {
        const CategoryInfo* category = CategoryAt(data);
        if (category == nullptr) {
            Log::Error("[LibraryScreen] Selected CategoryInfo is null");
            return;
        }
        // Categories are compared by address. With A shown, [false, A] falls through to the
        // refresh below, while [false, B] stores B, fits its name and resets the list.
        if (category != selectedCategoryInfo) {
            selectedCategoryInfo = category;
            FitTitle();
            UpdateList(true);
            return;
        }
    }
    UpdateList(false);
}

void LibraryScreen::UpdateList(bool reset) {
    // ListedPictures dereferences the selected category without a check of its own and relies on
    // this one.
    if (selectedCategoryInfo == nullptr) {
        return;
    }
    if (listHandler) {
        if (reset) {
            listHandler->UpdateDataObjects(ListedPictures());
        } else {
            listHandler->Refresh();
        }
        return;
    }
    // With a link missing, `listHandler` stays null, so the next call comes through here and tries
    // again.
    if (pictureListItemTemplate == nullptr || libraryListContainer == nullptr ||
        libraryListScrollRect == nullptr) {
        Log::Error("[LibraryScreen] No row template, list container or scroll view on {}; nothing is listed",
                   Name());
        return;
    }
    listHandler = std::make_unique<PictureList>(ListedPictures(), *pictureListItemTemplate,
                                                *libraryListContainer, *libraryListScrollRect);
    // The callback holds a bare `this`, which is sound because the screen owns the list and drops
    // it in OnDestroy.
    listHandler->OnListItemClicked = [this](const PictureInformation* const& pictureInfo) {
        if (pictureInfo != nullptr) {
            OnListItemClicked(*pictureInfo);
        }
    };
    listHandler->Setup(std::any{}, {0, 0});
}

void LibraryScreen::OnListItemClicked(const PictureInformation& pictureInfo) {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        Log::Error("[LibraryScreen] There is no game controller to open {} with", pictureInfo.Id());
        return;
    }
    game->PictureSelected(pictureInfo);
}

void LibraryScreen::OnDestroy() {
    listHandler.reset();
    Screen::OnDestroy();
}

void LibraryScreen::OnRectChanged() {
    Screen::OnRectChanged();
    // Moves come here too (the screen slides in and out): the title is fitted again only when its
    // width changed.
    if (titleText != nullptr && titleText->Rect().Size().x != fittedTitleWidth) {
        FitTitle();
    }
}

void LibraryScreen::FitTitle() {
    if (titleText == nullptr || selectedCategoryInfo == nullptr) {
        return;
    }
    // Read once, before the first fit. Read again later, a label built at 60 and shrunk to 50 for
    // a long name would hold the next short name at 50 as well.
    if (titleFullFontSize <= 0) {
        titleFullFontSize = titleText->FontSize();
    }
    ShortenedText::ShrinkToFit(*titleText, selectedCategoryInfo->displayName, titleFullFontSize,
                               titleSmallestFontSize);
    // Remembered only after a real fit. Until then it is -1, which no laid-out width equals, so
    // the next change of the rect tries again.
    fittedTitleWidth = titleText->Rect().Size().x;
}

void LibraryScreen::RemapReferences(const CloneMap& map) {
    // After cloning, the copied links still point at the original's objects; the map swaps them
    // for their counterparts in the clone. A new link member needs its line here and in the copy
    // constructor.
    Screen::RemapReferences(map);
    pictureListItemTemplate = map.Remap(pictureListItemTemplate);
    libraryListContainer = map.Remap(libraryListContainer);
    libraryListScrollRect = map.Remap(libraryListScrollRect);
    titleText = map.Remap(titleText);
    searchField = map.Remap(searchField);
}

void LibraryScreen::OnSearchChanged(const std::string& query) {
    // Stored first, because ListedPictures reads the query from the member while the list is
    // updated.
    searchQuery = query;
    UpdateList(true);
}

std::vector<const PictureInformation*> LibraryScreen::ListedPictures() const {
    GameController* game = GameController::Exists() ? GameController::Instance() : nullptr;
    // Clearing the field brings the selected category back. While it holds text, the search covers
    // all categories, so choosing another one changes the title but not the pictures found.
    // Without a game controller there are no categories to search, and the selected one is listed.
    if (searchQuery.empty() || game == nullptr) {
        return ReadOnly(selectedCategoryInfo->PictureInfos);
    }
    return PictureSearch::InCategories(searchQuery, game->CategoryInfos());
}

} // namespace Tovan::Hueset
