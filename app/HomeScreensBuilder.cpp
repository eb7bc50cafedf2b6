// The home screens' scene objects, from shared pieces: scrolling grids, cards with a soft shadow,
// round badges, the coin chip and the tab bar. Places are centres in design units measured from a
// parent's top-left corner (or top-right, for what hangs from the right edge).
//
// Sections: shared pieces (cards, coins, titles, scrolling grids, transitions); places the tests
// find; the main screen and its tab bar; the category, library and my-works screens; the picture
// and category list items; the coin chip.
#include "app/HomeScreensBuilder.h"

#include "app/GameLook.h"
#include "game/CurrencyAmountText.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "screens/CategoryListItem.h"
#include "screens/CategoryScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/MainScreen.h"
#include "screens/MyWorksScreen.h"
#include "screens/PictureListItem.h"
#include "ui/ScreenGroupNavButton.h"
#include "ui/TextField.h"
#include "ui/UIBuilder.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {

using B = HomeScreensBuilder;
using namespace GameLook;

// The centre line of the header band.
constexpr float kHeaderMiddle = B::kHeaderHeight / 2;
// The header's round buttons: their discs, and the squares round them that take the taps, which
// just meet between two buttons side by side.
constexpr float kRoundButton = 88;
constexpr float kRoundButtonTarget = std::max(kRoundButton, kTouchTarget);
// Every home grid's cards meet the screen's margins, so that their edges line up with the titles
// and the header's buttons at any width.
constexpr LayoutPadding kGridPadding{kScreenMargin, kScreenMargin, kGridTopInset, kGridBottomInset};
constexpr float kPreviewTile = 156;
// The empty state of my works, which fits between the header and the tab bar of a landscape canvas.
constexpr float kEmptyColumnHeight = 620;

void AddButtonSound(SceneObject& object, const char* soundId) {
    object.AddComponent<ButtonSound>()->soundId = soundId;
}

// Centres the object horizontally in its parent, its centre `fromTop` below the parent's top.
void PlaceFromTop(SceneObject& object, float fromTop, Vector2 size) {
    object.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    object.Rect().SetSizeDelta(size);
    object.Rect().SetAnchoredPosition({0, -fromTop});
}

// Covers the parent less a band at the top and one at the bottom.
void FillBetween(SceneObject& object, float top, float bottom) {
    object.Rect().SetAnchors({0, 0}, {1, 1});
    object.Rect().SetOffsetMin({0, bottom});
    object.Rect().SetOffsetMax({0, -top});
}

UIText& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 Color color, const char* font, TextAnchor alignment, Vector2 centre, Vector2 size) {
    UIText& label = UIBuilder::AddText(parent, name, text, fontSize, color, alignment, font);
    UIBuilder::PlaceFromTopLeft(label.Object(), centre, size);
    return label;
}

UIImage& AddDecoration(SceneObject& parent, const TexturePtr& panel, const std::string& name, Vector2 centre,
                       Vector2 size, Color color, float radius) {
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, centre, size);
    UIImage& image = UIBuilder::AddPanel(object, panel, color, radius);
    image.raycastTarget = false;
    return image;
}

// Covers the parent less `inset` on every side, whatever size the parent is given.
void Inset(SceneObject& object, float inset) {
    object.Rect().SetAnchors({0, 0}, {1, 1});
    object.Rect().SetOffsetMin({inset, inset});
    object.Rect().SetOffsetMax({-inset, -inset});
}

// Spans the parent's foot less `sideInset` at either end, `height` high, its centre `fromBottom`
// above the parent's bottom edge.
void PlaceAlongFoot(SceneObject& object, float sideInset, float fromBottom, float height) {
    object.Rect().SetAnchors({0, 0}, {1, 0});
    object.Rect().SetOffsetMin({sideInset, fromBottom - height / 2});
    object.Rect().SetOffsetMax({-sideInset, fromBottom + height / 2});
}

// Centres the object across its parent, its centre `fromBottom` above the parent's bottom edge.
void PlaceAboveFoot(SceneObject& object, float fromBottom, Vector2 size) {
    object.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    object.Rect().SetSizeDelta(size);
    object.Rect().SetAnchoredPosition({0, fromBottom});
}

// A white card with a soft shadow below it, both covering the parent at whatever size a grid
// gives it; returns the card's image, which a press tints.
UIImage& AddCard(SceneObject& parent, const TexturePtr& panel, Vector2 size, float radius) {
    constexpr float drop = 8;
    UIImage& shadow = AddDecoration(parent, panel, "shadow", size / 2, size, kCardShadow, radius);
    Inset(shadow.Object(), 0);
    shadow.Object().Rect().SetOffsetMin({0, -drop});
    shadow.Object().Rect().SetOffsetMax({0, -drop});
    UIImage& card = AddDecoration(parent, panel, "card", size / 2, size, kCard, radius);
    Inset(card.Object(), 0);
    return card;
}

// A coloured disc with a white ring and a white glyph in the parent's top-right corner; switched
// on and off as a whole.
SceneObject& AddBadge(SceneObject& parent, const TexturePtr& panel, const std::string& name, Color color,
                      const char* glyph) {
    constexpr float ring = 76;
    constexpr float disc = 64;
    SceneObject& badge = parent.CreateChild(name);
    UIBuilder::PlaceFromTopRight(badge, {36, 36}, {ring, ring});
    UIBuilder::AddPanel(badge, panel, kCard, ring / 2).raycastTarget = false;
    AddDecoration(badge, panel, "disc", {ring / 2, ring / 2}, {disc, disc}, color, disc / 2);
    AddLabel(badge, "glyph", glyph, kLeastFontSize, Color::White(), kIconFont, TextAnchor::MiddleCenter,
             {ring / 2, ring / 2}, {disc, disc});
    return badge;
}

void AddCoin(SceneObject& parent, const TexturePtr& panel, Vector2 centre, float diameter) {
    AddDecoration(parent, panel, "coin", centre, {diameter, diameter}, kCoinRim, diameter / 2);
    float face = diameter * 0.74f;
    AddDecoration(parent, panel, "coin_face", centre, {face, face}, kCoin, face / 2);
}

// A round white button with a glyph, on a clear square of kRoundButtonTarget that takes the taps
// round its disc.
UIButton& AddRoundButton(SceneObject& parent, const TexturePtr& panel, const std::string& name,
                         const char* glyph) {
    constexpr float diameter = kRoundButton;
    constexpr float middle = kRoundButtonTarget / 2;
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, {0, 0}, {kRoundButtonTarget, kRoundButtonTarget});
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    AddDecoration(object, panel, "shadow", {middle, middle + 5}, {diameter, diameter}, kCardShadow,
                  diameter / 2);
    UIImage& face =
        AddDecoration(object, panel, "face", {middle, middle}, {diameter, diameter}, kCard, diameter / 2);
    AddLabel(object, "glyph", glyph, diameter * 0.42f, kInk, kIconFont, TextAnchor::MiddleCenter,
             {middle, middle}, {diameter, diameter});
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    AddButtonSound(object, "button_click");
    return *button;
}

// The coin chip, which the main screen hangs in the header right of every tab's title: its right
// edge from the screen's right edge, and its width.
constexpr float kCoinChipRight = kScreenMargin + 2 * kRoundButton + kHeaderGap + 22;
constexpr Vector2 kCoinChipSize{236, 88};

// A tab's title, from `left` to a card gap short of the coin chip at any width.
UIText& AddTitle(SceneObject& screen, const std::string& text, float left) {
    constexpr float height = 96;
    UIText& title = AddLabel(screen, "title", text, 64, kInk, kBoldFont, TextAnchor::MiddleLeft,
                             {left, kHeaderMiddle}, {0, height});
    UIRect& rect = title.Object().Rect();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetOffsetMin({left, -kHeaderMiddle - height / 2});
    rect.SetOffsetMax({-(kCoinChipRight + kCoinChipSize.x + kCardGap), -kHeaderMiddle + height / 2});
    return title;
}

struct ScrollingGrid {
    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
};

// A vertical scroll view between the header band and the tab bar over a grid that fills its rows
// from the top-left and grows downwards with its rows. The cells are at least `cellSize` and widen
// to fill the row between the margins; `keepShape` makes them grow in height with it.
ScrollingGrid AddScrollingGrid(SceneObject& screen, Vector2 cellSize, float top, bool keepShape) {
    SceneObject& viewport = screen.CreateChild("list_viewport");
    FillBetween(viewport, top, B::kTabBarHeight);
    // Clear, but catches drags that start between the cards.
    viewport.AddComponent<UIImage>()->SetColor(Color::Clear());
    viewport.AddComponent<RectMask>();
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;
    SceneObject& content = viewport.CreateChild("list_content");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0, 1});
    content.Rect().SetSizeDelta({0, 0});
    content.Rect().SetAnchoredPosition({0, 0});
    auto* grid = content.AddComponent<GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = {kCardGap, kCardGap};
    grid->padding = kGridPadding;
    grid->childAlignment = ChildAlignment::UpperCenter;
    grid->widenCellsToFill = true;
    grid->keepCellShape = keepShape;
    // A short list (my works, a small category) starts at the left like a long one.
    grid->alignAsFullRows = true;
    grid->fitHeightToContent = true;
    scroll->content = &content;
    return {scroll, &content};
}

void ConfigureTransitions(Screen& screen, float duration) {
    for (TransitionInfo* info : {&screen.showTransition, &screen.hideTransition}) {
        info->animationType = TransitionInfo::Type::Both;
        info->animationDuration = duration;
        info->swipeOffset = 0.3f;
    }
}

// The centre of cell `index` of a scrolling grid at its top, as the grid lays it out: the columns
// that fit between the margins, the cells widened to fill them (and grown in height with them when
// `keepShape`), from `top` down; a short list starts at the left of those columns.
Vector2 GridCellCentre(int index, float canvasWidth, Vector2 cell, float top, bool keepShape) {
    float room = canvasWidth - kGridPadding.left - kGridPadding.right;
    int columns = std::max(1, static_cast<int>((room + kCardGap + 0.001f) / (cell.x + kCardGap)));
    float width =
        std::max(cell.x, (room - static_cast<float>(columns - 1) * kCardGap) / static_cast<float>(columns));
    if (keepShape) {
        cell.y *= width / cell.x;
    }
    cell.x = width;
    float block = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * kCardGap;
    float left = kGridPadding.left + (room - block) / 2;
    int column = index % columns;
    int row = index / columns;
    return {left + static_cast<float>(column) * (cell.x + kCardGap) + cell.x / 2,
            top + kGridPadding.top + static_cast<float>(row) * (cell.y + kCardGap) + cell.y / 2};
}

// The search bar under the header: a white pill across the screen with a magnifier, the typed
// text and, while it is empty, what it searches.
TextField& AddSearchBar(SceneObject& screen, const TexturePtr& panel) {
    SceneObject& bar = screen.CreateChild("search_field");
    constexpr float height = kTouchTarget;
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetOffsetMin({kScreenMargin, -(B::kHeaderHeight + height)});
    bar.Rect().SetOffsetMax({-kScreenMargin, -B::kHeaderHeight});
    UIBuilder::AddPanel(bar, panel, kCard, height / 2);
    SceneObject& glyph = bar.CreateChild("glyph");
    glyph.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    glyph.Rect().SetSizeDelta({60, 60});
    glyph.Rect().SetAnchoredPosition({58, 0});
    UIBuilder::AddText(glyph, "icon", kSearchGlyph, 34, kMutedInk, TextAnchor::MiddleCenter, kIconFont);
    auto place = [](UIText& text) {
        UIRect& rect = text.Object().Rect();
        rect.SetOffsetMin({100, 0});
        rect.SetOffsetMax({-40, 0});
        text.SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Truncate);
    };
    UIText& typed = UIBuilder::AddText(bar, "text", "", 36, kInk, TextAnchor::MiddleLeft, kFont);
    place(typed);
    UIText& hint = UIBuilder::AddText(bar, "placeholder", "Search by name or category", 36, kInactive,
                                      TextAnchor::MiddleLeft, kFont);
    place(hint);
    auto* field = bar.AddComponent<TextField>();
    field->textElement = &typed;
    field->placeholderElement = &hint;
    field->maxLength = 30;
    return *field;
}

SceneObject& AddScreenObject(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::Stretch(object);
    return object;
}

} // namespace

HomeScreensBuilder::HomeScreensBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

Vector2 HomeScreensBuilder::PictureCellCentre(int index, float canvasWidth) {
    return GridCellCentre(index, canvasWidth, {kPictureCell, kPictureCell}, kPictureListTop, true);
}

Vector2 HomeScreensBuilder::CategoryRowCentre(int index, float canvasWidth) {
    return GridCellCentre(index, canvasWidth, {kCategoryWidth, kCategoryHeight}, kHeaderHeight, false);
}

Vector2 HomeScreensBuilder::TabCentre(int index, Vector2 canvasSize, int tabCount) {
    float width = canvasSize.x / static_cast<float>(std::max(tabCount, 1));
    return {width * (static_cast<float>(index) + 0.5f), canvasSize.y - kTabBarHeight / 2};
}

Vector2 HomeScreensBuilder::SettingsButtonCentre(float canvasWidth) {
    return {canvasWidth - kScreenMargin - kRoundButton / 2, kHeaderMiddle};
}

Vector2 HomeScreensBuilder::PromotionButtonCentre(float canvasWidth) {
    return {canvasWidth - kScreenMargin - kRoundButton - kHeaderGap - kRoundButton / 2, kHeaderMiddle};
}

HomeScreensBuilder::HomeScreens HomeScreensBuilder::BuildMainScreen(SceneObject& parent) const {
    HomeScreens result;
    SceneObject& root = AddScreenObject(parent, MainScreen::MainScreenId);
    // The group's own image is its background: the tabs are moved in front of its own children.
    root.AddComponent<UIImage>()->SetColor(kPaper);
    MainScreen& mainScreen = *root.AddComponent<MainScreen>();
    ConfigureTransitions(mainScreen, 0.3f);
    result.mainScreen = &mainScreen;

    result.categoryScreen = &BuildCategoryScreen(root);
    result.libraryScreen = &BuildLibraryScreen(root, mainScreen);
    result.myWorksScreen = &BuildMyWorksScreen(root, mainScreen);

    result.coinAmountText = &AddCoinChip(root, {kCoinChipRight, kHeaderMiddle});
    // SettingsButtonCentre says where this is.
    UIButton& settings = AddRoundButton(root, panel, "settings", kGearGlyph);
    UIBuilder::PlaceFromTopRight(settings.Object(), {kScreenMargin + kRoundButton / 2, kHeaderMiddle},
                                 {kRoundButtonTarget, kRoundButtonTarget});
    settings.Object().GetComponentInChildren<UIText>()->SetColor(kMutedInk);
    result.settingsButton = &settings;
    // More from us: the store links and the publisher's other games. PromotionButtonCentre says
    // where this is.
    UIButton& promotion = AddRoundButton(root, panel, "promotion_button", kHeartGlyph);
    UIBuilder::PlaceFromTopRight(promotion.Object(),
                                 {kScreenMargin + kRoundButton * 1.5f + kHeaderGap, kHeaderMiddle},
                                 {kRoundButtonTarget, kRoundButtonTarget});
    promotion.Object().GetComponentInChildren<UIText>()->SetColor(kMutedInk);
    result.promotionButton = &promotion;

    SceneObject& bar = root.CreateChild("tab_bar");
    bar.Rect().SetAnchors({0, 0}, {1, 0});
    bar.Rect().SetPivot({0.5f, 0});
    bar.Rect().SetSizeDelta({0, kTabBarHeight});
    bar.Rect().SetAnchoredPosition({0, 0});
    bar.AddComponent<UIImage>()->SetColor(kCard);
    SceneObject& hairline = bar.CreateChild("hairline");
    hairline.Rect().SetAnchors({0, 1}, {1, 1});
    hairline.Rect().SetPivot({0.5f, 1});
    hairline.Rect().SetSizeDelta({0, 2});
    hairline.AddComponent<UIImage>()->SetColor(kHairline);
    SceneObject& row = bar.CreateChild("tabs");
    UIBuilder::Stretch(row);
    row.Rect().SetOffsetMax({0, -2});
    auto* layout = row.AddComponent<HorizontalLayoutGroup>();
    layout->controlChildWidth = true;
    layout->controlChildHeight = true;
    layout->childForceExpandWidth = true;
    layout->childForceExpandHeight = true;
    result.tabBar = &row;

    TabButton categories = AddTabButton(row, kCategoriesGlyph, "Categories");
    TabButton library = AddTabButton(row, kPictureGlyph, "Library");
    TabButton myWorks = AddTabButton(row, kBrushGlyph, "My works");
    MainScreen* group = &mainScreen;
    categories.button->onClick.Connect([group] { group->ShowSubScreen(CategoryScreenId); });
    library.button->onClick.Connect([group] { group->ShowLibraryTab(); });
    myWorks.button->onClick.Connect([group] { group->ShowSubScreen(MyWorksScreenId); });
    mainScreen.subScreens = {{result.categoryScreen, categories.navButton},
                             {result.libraryScreen, library.navButton},
                             {result.myWorksScreen, myWorks.navButton}};
    return result;
}

HomeScreensBuilder::TabButton HomeScreensBuilder::AddTabButton(SceneObject& tabBar, const std::string& glyph,
                                                               const std::string& label) const {
    SceneObject& object = tabBar.CreateChild(label);
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    auto* button = object.AddComponent<UIButton>();
    button->tintTarget = false;
    AddButtonSound(object, "button_click");
    UIText& icon =
        UIBuilder::AddText(object, "icon", glyph, 54, kInactive, TextAnchor::MiddleCenter, kIconFont);
    PlaceFromTop(icon.Object(), 66, {200, 76});
    UIText& text = UIBuilder::AddText(object, "label", label, kLeastFontSize, kInactive,
                                      TextAnchor::MiddleCenter, kBoldFont);
    PlaceFromTop(text.Object(), 126, {300, 44});
    auto* navButton = object.AddComponent<ScreenGroupNavButton>();
    navButton->graphics = {&icon, &text};
    navButton->normalColor = kInactive;
    navButton->selectedColor = kAccent;
    return {button, navButton};
}

CategoryScreen& HomeScreensBuilder::BuildCategoryScreen(SceneObject& parent) const {
    SceneObject& object = AddScreenObject(parent, CategoryScreenId);
    auto* screen = object.AddComponent<CategoryScreen>();
    screen->id = CategoryScreenId;
    ConfigureTransitions(*screen, 0.25f);
    AddTitle(object, "Categories", kScreenMargin);
    // The cards widen, but keep their height: the previews stay at the right end.
    ScrollingGrid grid = AddScrollingGrid(object, {kCategoryWidth, kCategoryHeight}, kHeaderHeight, false);
    screen->categoryListItemTemplate = &BuildCategoryListItem(object);
    screen->categoryListItemContainer = grid.content;
    return *screen;
}

LibraryScreen& HomeScreensBuilder::BuildLibraryScreen(SceneObject& parent, MainScreen& mainScreen) const {
    SceneObject& object = AddScreenObject(parent, LibraryScreen::LibraryScreenId);
    auto* screen = object.AddComponent<LibraryScreen>();
    ConfigureTransitions(*screen, 0.25f);
    UIButton& back = AddRoundButton(object, panel, "categories_button", kBackGlyph);
    back.Object().GetComponent<ButtonSound>()->soundId = "button_back";
    UIBuilder::PlaceFromTopLeft(back.Object(), {kScreenMargin + kRoundButton / 2, kHeaderMiddle},
                                {kRoundButtonTarget, kRoundButtonTarget});
    MainScreen* group = &mainScreen;
    back.onClick.Connect([group] { group->ShowSubScreen(CategoryScreenId); });
    screen->titleText = &AddTitle(object, "Library", kScreenMargin + kRoundButton + kCardGap);
    // The picture cards stay square as they widen.
    ScrollingGrid grid = AddScrollingGrid(object, {kPictureCell, kPictureCell}, kPictureListTop, true);
    screen->pictureListItemTemplate = &BuildPictureListItem(object);
    screen->libraryListContainer = grid.content;
    screen->libraryListScrollRect = grid.scroll;
    screen->searchField = &AddSearchBar(object, panel);
    return *screen;
}

MyWorksScreen& HomeScreensBuilder::BuildMyWorksScreen(SceneObject& parent, MainScreen& mainScreen) const {
    SceneObject& object = AddScreenObject(parent, MyWorksScreenId);
    auto* screen = object.AddComponent<MyWorksScreen>();
    screen->id = MyWorksScreenId;
    ConfigureTransitions(*screen, 0.25f);
    AddTitle(object, "My works", kScreenMargin);
    // The picture cards stay square as they widen.
    ScrollingGrid grid = AddScrollingGrid(object, {kPictureCell, kPictureCell}, kPictureListTop, true);
    screen->pictureListItemTemplate = &BuildPictureListItem(object);
    screen->myWorksListContainer = grid.content;
    screen->myWorksListScrollRect = grid.scroll;
    screen->searchField = &AddSearchBar(object, panel);

    SceneObject& empty = object.CreateChild("no_works");
    FillBetween(empty, kHeaderHeight, kTabBarHeight);
    SceneObject& column = empty.CreateChild("column");
    column.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    column.Rect().SetSizeDelta({900, kEmptyColumnHeight});
    constexpr float halo = 240;
    AddDecoration(column, panel, "halo", {450, 120}, {halo, halo}, kAccentPale, halo / 2);
    AddLabel(column, "glyph", kBrushGlyph, 100, kAccent, kIconFont, TextAnchor::MiddleCenter, {450, 120},
             {240, 240});
    AddLabel(column, "heading", "Nothing coloured yet", 52, kInk, kBoldFont, TextAnchor::MiddleCenter,
             {450, 306}, {880, 76});
    AddLabel(column, "hint", "Every picture you start is kept here, ready to pick up again.", 34, kMutedInk,
             kFont, TextAnchor::MiddleCenter, {450, 392}, {760, 100});
    SceneObject& browse = column.CreateChild("browse_button");
    constexpr Vector2 browseSize{520, kTouchTarget};
    UIBuilder::PlaceFromTopLeft(browse, {450, 546}, browseSize);
    UIBuilder::AddPanel(browse, panel, kAccent, browseSize.y / 2);
    AddLabel(browse, "label", "Browse pictures", 38, Color::White(), kBoldFont, TextAnchor::MiddleCenter,
             browseSize / 2, browseSize);
    MainScreen* group = &mainScreen;
    browse.AddComponent<UIButton>()->onClick.Connect([group] { group->ShowSubScreen(CategoryScreenId); });
    AddButtonSound(browse, "button_click");
    screen->myWorksNoLevelsContainer = &empty;
    return *screen;
}

PictureListItem& HomeScreensBuilder::BuildPictureListItem(SceneObject& parent) const {
    // The card is laid out at its least size; the grid may widen it, square, and every part keeps
    // its distance from the edge or corner it hangs from, at its own size.
    constexpr float side = kPictureCell;
    SceneObject& object = parent.CreateChild("picture_list_item");
    object.Rect().SetSizeDelta({side, side});
    // Clear, but what a press lands on; the card below shows the pressed tint.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    UIImage& card = AddCard(object, panel, {side, side}, kPictureCardRadius);
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &card;
    AddButtonSound(object, "button_click");
    auto* item = object.AddComponent<PictureListItem>();

    constexpr float frame = 22;
    SceneObject& picture = object.CreateChild("picture");
    Inset(picture, frame);
    item->textureImage = picture.AddComponent<UIImage>();
    item->textureImage->raycastTarget = false;

    SceneObject& locked = object.CreateChild("locked");
    UIBuilder::Stretch(locked);
    Inset(AddDecoration(locked, panel, "veil", {side / 2, side / 2}, {side, side}, kLockVeil,
                        kPictureCardRadius)
              .Object(),
          0);
    SceneObject& pill = locked.CreateChild("price");
    constexpr Vector2 pillSize{184, 64};
    PlaceAboveFoot(pill, 48, pillSize);
    UIBuilder::AddPanel(pill, panel, kLockPill, pillSize.y / 2).raycastTarget = false;
    AddLabel(pill, "lock", kLockGlyph, kLeastFontSize, Color::White(), kIconFont, TextAnchor::MiddleCenter,
             {34, 32}, {40, 56});
    AddCoin(pill, panel, {74, 32}, 32);
    item->unlockAmountText = &AddLabel(pill, "amount", "", kLeastFontSize, Color::White(), kBoldFont,
                                       TextAnchor::MiddleLeft, {138, 32}, {84, 56});
    item->lockedIndicator = &locked;

    // The cell count and time left, on a pill along the thumbnail's bottom edge: two lines, the
    // least font size being too wide for both on one.
    SceneObject& estimate = object.CreateChild("estimate");
    constexpr Vector2 estimateSize{side - 56, 2 * kLeastFontSize + 20};
    PlaceAlongFoot(estimate, 28, 28 + estimateSize.y / 2, estimateSize.y);
    UIBuilder::AddPanel(estimate, panel, kEstimatePill, estimateSize.y / 2).raycastTarget = false;
    item->estimateText = &AddLabel(estimate, "text", "", kLeastFontSize, Color::White(), kBoldFont,
                                   TextAnchor::MiddleCenter, estimateSize / 2, estimateSize);
    UIBuilder::Stretch(item->estimateText->Object());
    item->estimateIndicator = &estimate;

    item->continueIcon = &AddBadge(object, panel, "continue", kAccent, kPencilGlyph);
    // A started picture's progress: a thin bar along the card's foot, under the thumbnail.
    UIImage& track = AddDecoration(object, panel, "progress", {side / 2, side - 11},
                                   {side - 88, kProgressBarHeight}, kProgressTrack, kProgressBarHeight / 2);
    PlaceAlongFoot(track.Object(), 44, 11, kProgressBarHeight);
    track.raycastTarget = false;
    SceneObject& fill = track.Object().CreateChild("fill");
    UIBuilder::Stretch(fill);
    UIBuilder::AddPanel(fill, panel, kAccent, kProgressBarHeight / 2).raycastTarget = false;
    item->progressTrack = &track.Object();
    item->progressFill = &fill.Rect();
    item->completedIcon = &AddBadge(object, panel, "completed", kCompleted, kCheckGlyph);

    // A picture whose file is refused: where the thumbnail would be, a quiet sign and a short line,
    // held together about the card's middle.
    SceneObject& refused = object.CreateChild("refused");
    UIBuilder::Stretch(refused);
    Inset(AddDecoration(refused, panel, "tile", {side / 2, side / 2}, {side - 2 * frame, side - 2 * frame},
                        kInset, kRefusedTileRadius)
              .Object(),
          frame);
    UIText& sign = AddLabel(refused, "glyph", kWarningGlyph, 60, kInactive, kIconFont,
                            TextAnchor::MiddleCenter, {side / 2, 112}, {120, 80});
    UIBuilder::Centre(sign.Object(), {120, 80}, {0, side / 2 - 112});
    UIText& line = AddLabel(refused, "text", "Can't open this picture", kLeastFontSize, kMutedInk, kBoldFont,
                            TextAnchor::MiddleCenter, {side / 2, 196}, {side - 56, 84});
    UIBuilder::Centre(line.Object(), {side - 56, 84}, {0, side / 2 - 196});
    refused.SetActive(false);
    item->refusedIndicator = &refused;
    object.SetActive(false);
    return *item;
}

CategoryListItem& HomeScreensBuilder::BuildCategoryListItem(SceneObject& parent) const {
    constexpr Vector2 size{kCategoryWidth, kCategoryHeight};
    SceneObject& object = parent.CreateChild("category_list_item");
    object.Rect().SetSizeDelta(size);
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    // The card stretches to the width the grid gives the cell; the names keep to the left end and
    // the previews to the right, clear of each other at the least width.
    UIImage& card = AddCard(object, panel, size, kCategoryCardRadius);
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &card;
    AddButtonSound(object, "button_click");
    auto* item = object.AddComponent<CategoryListItem>();
    constexpr float nameWidth = 290;
    constexpr float previewsWidth = 32 + 3 * kPreviewTile + 2 * 16;
    static_assert(48 + nameWidth <= kCategoryWidth - previewsWidth,
                  "a long name would run under the previews");
    item->nameText = &AddLabel(object, "name", "", 50, kInk, kBoldFont, TextAnchor::MiddleLeft,
                               {48 + nameWidth / 2, 96}, {nameWidth, 70});
    // A long name shrinks no further than the least size that still reads in a small window.
    item->nameSmallestFontSize = kLeastFontSize;
    item->countText = &AddLabel(object, "count", "", kLeastFontSize, kMutedInk, kFont, TextAnchor::MiddleLeft,
                                {48 + nameWidth / 2, 154}, {nameWidth, 48});
    for (int i = 0; i < 3; ++i) {
        float fromRight = 32 + kPreviewTile / 2 + static_cast<float>(2 - i) * (kPreviewTile + 16);
        SceneObject& tile = object.CreateChild("preview_" + std::to_string(i));
        UIBuilder::PlaceFromTopRight(tile, {fromRight, size.y / 2}, {kPreviewTile, kPreviewTile});
        UIBuilder::AddPanel(tile, panel, kInset, kPreviewTileRadius).raycastTarget = false;
        SceneObject& image = tile.CreateChild("picture");
        UIBuilder::PlaceFromTopLeft(image, {kPreviewTile / 2, kPreviewTile / 2}, {124, 124});
        auto* preview = image.AddComponent<UIImage>();
        preview->raycastTarget = false;
        item->previewImages.push_back(preview);
    }
    object.SetActive(false);
    return *item;
}

UIText& HomeScreensBuilder::AddCoinChip(SceneObject& parent, Vector2 rightEdge) const {
    SceneObject& chip = parent.CreateChild("coins");
    constexpr Vector2 size = kCoinChipSize;
    UIBuilder::PlaceFromTopRight(chip, {rightEdge.x + size.x / 2, rightEdge.y}, size);
    UIBuilder::AddPanel(chip, panel, kChip, size.y / 2).raycastTarget = false;
    AddCoin(chip, panel, {48, 44}, 56);
    UIText& amount =
        AddLabel(chip, "amount", "", 40, kInk, kBoldFont, TextAnchor::MiddleLeft, {154, 44}, {136, 72});
    amount.Object().AddComponent<CurrencyAmountText>();
    return amount;
}

} // namespace Tovan::Hueset
