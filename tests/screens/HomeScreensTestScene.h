// The home screens as the game builds them, over a game controller with recording level popups, a
// screen manager and a "game" screen that holds the picture area: tests tap categories, tabs and
// rows with real pointer events, colour a level and come back with the back key.
#pragma once

#include "app/GameLook.h"
#include "app/HomeScreensBuilder.h"
#include "game/GameController.h"
#include "game/TextureControllerComponent.h"
#include "picture/CategoryInfo.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIImage.h"
#include "screens/CategoryListItem.h"
#include "screens/CategoryScreen.h"
#include "screens/GameScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/MainScreen.h"
#include "screens/MyWorksScreen.h"
#include "screens/PictureListItem.h"
#include "tests/game/GameTestScene.h"
#include "ui/ScreenManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Tovan::Hueset::Testing {

// A 4 x 3 picture in two colours (the left half colour 0), locked for `price` coins when above 0.
inline std::string HomePicture(const std::string& id, int price = 0) {
    std::string text = PictureText(id, {"0011", "0011", "0011"}, 2);
    if (price > 0) {
        text.replace(text.find("\nFalse,0\n"), 9, "\nTrue," + std::to_string(price) + "\n");
    }
    return text;
}

// A category of pictures with these ids; ids starting with "broken" get a file with a cut-off grid.
inline CategoryInfo HomeCategory(const std::string& id, const std::string& displayName,
                                 const std::vector<std::string>& pictureIds) {
    CategoryInfo category{id, displayName, {}, {}};
    for (const std::string& pictureId : pictureIds) {
        std::string text = pictureId.rfind("broken", 0) == 0
                               ? "1\n" + pictureId + "\nFalse,0\nTrue,5\n4,3\n0,0\n"
                               : HomePicture(pictureId);
        category.pictureFiles.push_back({pictureId + ".csv", text});
    }
    return category;
}

// `count` picture ids "<prefix>0", "<prefix>1", ...
inline std::vector<std::string> PictureIds(const std::string& prefix, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(prefix + std::to_string(i));
    }
    return ids;
}

class HomeScreensTestScene {
public:
    // With `paths`, the game loads and saves the player's data folder there (see GameTestOptions).
    explicit HomeScreensTestScene(std::vector<CategoryInfo> categories, int coins = 100,
                                  DataPaths* paths = nullptr)
        : game(Options(std::move(categories), coins, paths)) {
        // As wide as the design a portrait phone shows: the grids' columns and cards are the game's.
        game.ui.canvas->referenceResolution = {GameLook::kDesignWidth, 1700};
        game.ui.canvas->SetScreenSize(static_cast<int>(GameLook::kDesignWidth), 1700);
        SceneObject& root = game.ui.Root();
        home = HomeScreensBuilder().BuildMainScreen(root);
        BuildGameScreen(root);
        screens = game.ui.scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
        screens->mainScreenId = MainScreen::MainScreenId;
        screens->screens = {home.mainScreen, gameScreen};
        Settle();
    }

    // Enough frames for any screen or tab transition to end.
    void Settle() { game.Frames(6); }
    // A real tap on the centre of an element, then the transitions it starts.
    void Press(SceneObject& object) {
        game.Press(object);
        Settle();
    }
    // Presses the tab button with this label ("Categories", "Library", "My works").
    void PressTab(const char* label) { Press(*home.tabBar->FindInHierarchy(label)); }
    // Presses the category row at `index` of the category list.
    void ChooseCategory(size_t index) { Press(home.categoryScreen->CategoryListItems().at(index)->Object()); }
    // The device back key, pressed once.
    void BackKey() {
        game.ui.Send({{InputEventType::BackKey}});
        game.Frame();
        game.ui.Send({});
        Settle();
    }

    // The id of the tab the home group shows.
    std::string CurrentTab() const {
        const ScreenGroup::SubScreen* tab = home.mainScreen->CurrentSubScreen();
        return tab != nullptr ? tab->screen->Id() : std::string();
    }
    PictureInformation& Find(const std::string& id) { return *game.game->Catalogue().FindPicture(id); }
    const CategoryInfo& Category(size_t index) const { return game.game->CategoryInfos().at(index); }
    // A category's pictures as the lists hold them, read-only.
    std::vector<const PictureInformation*> ListedPictures(size_t index) const {
        const std::vector<PictureInformation*>& pictures = Category(index).PictureInfos;
        return {pictures.begin(), pictures.end()};
    }
    // The row the library shows at `index`, or null when it holds none.
    PictureListItem* LibraryRow(int index) const {
        LibraryScreen::PictureList* list = home.libraryScreen->ListHandler();
        return list != nullptr ? list->GetListItem<PictureListItem>(index) : nullptr;
    }
    PictureListItem* MyWorksRow(int index) const {
        MyWorksScreen::PictureList* list = home.myWorksScreen->ListHandler();
        return list != nullptr ? list->GetListItem<PictureListItem>(index) : nullptr;
    }
    float LibraryOffset() const { return home.libraryScreen->libraryListScrollRect->ContentOffset().y; }
    float MyWorksOffset() const { return home.myWorksScreen->myWorksListScrollRect->ContentOffset().y; }
    // Scrolls a list as far down as a drag would, and lets the rows follow.
    void ScrollTo(ScrollView& scroll, float offset) {
        scroll.SetContentOffset({0, offset});
        game.Frame();
    }
    TextureController& Textures() { return TextureControllerComponent::Instance()->Controller(); }

    GameTestScene game;
    HomeScreensBuilder::HomeScreens home;
    GameScreen* gameScreen = nullptr;
    ScreenManager* screens = nullptr;

private:
    static GameTestOptions Options(std::vector<CategoryInfo> categories, int coins, DataPaths* paths) {
        GameTestOptions options;
        options.paths = paths;
        options.configure = [categories = std::move(categories), coins](GameController& controller) {
            controller.categoryInfos = categories;
            controller.startingCurrency = coins;
        };
        return options;
    }

    // The colouring view of the game test scene moves into the screen "game", as in the game.
    void BuildGameScreen(SceneObject& root) {
        SceneObject& object = root.CreateChild(GameScreen::GameScreenId);
        object.Rect().SetAnchors({0, 0}, {1, 1});
        object.Rect().SetSizeDelta({0, 0});
        object.AddComponent<UIImage>()->SetColor(GameLook::kPaper);
        gameScreen = object.AddComponent<GameScreen>();
        for (SceneObject* part : {&game.area->Object(), &game.palette->Object(), &game.bomb->Object(),
                                  &game.wand->Object(), game.glass}) {
            part->SetParent(&object, false);
        }
    }
};

} // namespace Tovan::Hueset::Testing
