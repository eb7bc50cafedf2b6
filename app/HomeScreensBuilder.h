// Builds the home screen group "main" in code, readable top to bottom like a scene: the category
// list, the library and my works behind a tab bar, with the coins and a settings button over them.
// Laid out for a 1080-unit short side (portrait 1080 x 1920, landscape as wide as its window); the
// grids gain columns as the width grows.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

#include <string>

namespace Tovan {
class SceneObject;
class ScreenGroupNavButton;
class UIButton;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class CategoryListItem;
class CategoryScreen;
class LibraryScreen;
class MainScreen;
class MyWorksScreen;
class PictureListItem;

class HomeScreensBuilder {
public:
    // The tab ids of the category list and my works (the library's is LibraryScreen's).
    static constexpr const char* CategoryScreenId = "categories";
    static constexpr const char* MyWorksScreenId = "my_works";

    // Heights of the band the titles and coins sit in, and of the tab bar: each at most a sixth
    // of a landscape window's 1080 units, so that the lists keep two thirds of it.
    static constexpr float kHeaderHeight = 176;
    static constexpr float kTabBarHeight = 176;
    // The search bar under the header of the library and my works, and where their grids start.
    static constexpr float kSearchBarHeight = 144;
    static constexpr float kPictureListTop = kHeaderHeight + kSearchBarHeight;
    // The cells of the picture grids and of the category list.
    static constexpr float kPictureCell = 296;
    // A category card's least width: the cards widen to fill their columns between the screen's
    // margins (one column in portrait, two in a 16:9 landscape window).
    static constexpr float kCategoryWidth = 872;
    static constexpr float kCategoryHeight = 240;

    // Where a player finds things, in design units from the canvas's top-left corner, while the
    // list shows its top; scripts and tests tap there. The grids fill as many columns as fit,
    // centred across the width, and a grid of fewer items than that starts in their first column.
    static Vector2 PictureCellCentre(int index, float canvasWidth);
    static Vector2 CategoryRowCentre(int index, float canvasWidth);
    // The centre of tab `index` (0 categories, 1 library, 2 my works, 3 the create tab when the
    // game adds it) of a canvas of that size, with `tabCount` tabs in the bar.
    static Vector2 TabCentre(int index, Vector2 canvasSize, int tabCount = 3);
    // The settings button's centre.
    static Vector2 SettingsButtonCentre(float canvasWidth);
    // The promotion button's centre, left of the settings button.
    static Vector2 PromotionButtonCentre(float canvasWidth);

    // What the home group is made of, for the wiring to finish: the settings button is to open
    // the settings popup. The coin text shows the game controller's coins by itself.
    struct HomeScreens {
        MainScreen* mainScreen = nullptr;
        CategoryScreen* categoryScreen = nullptr;
        LibraryScreen* libraryScreen = nullptr;
        MyWorksScreen* myWorksScreen = nullptr;
        UIText* coinAmountText = nullptr;
        UIButton* settingsButton = nullptr;
        // Opens the promotion overlay ("promotion_button"); left unbound.
        UIButton* promotionButton = nullptr;
        // The row of tab buttons; AddTabButton puts another one at its end.
        SceneObject* tabBar = nullptr;
    };

    // A tab button: what it is pressed with, and what lights up while its tab shows.
    struct TabButton {
        UIButton* button = nullptr;
        ScreenGroupNavButton* navButton = nullptr;
    };

    // Makes the rounded and round textures every panel, card and badge is cut from.
    HomeScreensBuilder();

    // The home group under `parent`, covering it, with its tabs in this order: categories,
    // library, my works. The tab buttons and the in-tab controls (the library's way back to the
    // categories, my works' "Browse pictures") are bound; the group is left for the screen manager
    // to set up and show.
    HomeScreens BuildMainScreen(SceneObject& parent) const;

    // The row templates, switched off under `parent`.
    PictureListItem& BuildPictureListItem(SceneObject& parent) const;
    CategoryListItem& BuildCategoryListItem(SceneObject& parent) const;
    // A tab button with a Font Awesome glyph over a label, at the end of the tab bar; unbound.
    TabButton AddTabButton(SceneObject& tabBar, const std::string& glyph, const std::string& label) const;

private:
    CategoryScreen& BuildCategoryScreen(SceneObject& parent) const;
    LibraryScreen& BuildLibraryScreen(SceneObject& parent, MainScreen& mainScreen) const;
    MyWorksScreen& BuildMyWorksScreen(SceneObject& parent, MainScreen& mainScreen) const;
    // A coin chip whose right end is `rightEdge` left of and below the parent's top-right corner,
    // with the coin count on its amount text, which it returns.
    UIText& AddCoinChip(SceneObject& parent, Vector2 rightEdge) const;

    TexturePtr panel;
};

} // namespace Tovan::Hueset
