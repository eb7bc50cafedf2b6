// Builds the game screen under a canvas scaled by its shorter side and drives it with real pointer
// events: where the picture area, the power-ups and the swatches lie on portrait and landscape
// screens, taps on the landscape grid, the palette's scroll direction, the selected swatch kept in
// view as the window turns, and turning the window with and without a level on screen.
#include "app/GameScreenBuilder.h"

#include "app/GameScene.h"
#include "app/GameSceneWidgets.h"
#include "game/ColorListItem.h"
#include "game/ColorPaletteList.h"
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "game/PowerUpButton.h"
#include "game/TextureControllerComponent.h"
#include "picture/PictureInformation.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"
#include "screens/GameScreen.h"
#include "tests/app/GameScreenTestController.h"
#include "tests/platform/UITestScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using B = GameScreenBuilder;

// A 20 x 1 picture with one cell of each of 20 colours: more swatches than either palette shows.
std::string TwentyColours() {
    std::string text = "1\npalette\nFalse,0\nTrue,5\n20,1\n";
    for (int i = 0; i < 20; ++i) {
        text += (i > 0 ? "," : "") + std::to_string(i);
    }
    text += "\n";
    for (int i = 0; i < 20; ++i) {
        text += std::to_string(static_cast<float>(i) / 20) + ",0.5,0.5\n";
    }
    return text;
}

// A picture of three colours in upright bands, large enough to zoom into.
constexpr int kBandColumns = 36;
constexpr int kBandRows = 24;
std::string Bands() {
    std::string text =
        "1\nbands\nFalse,0\nTrue,5\n" + std::to_string(kBandColumns) + "," + std::to_string(kBandRows) + "\n";
    for (int y = 0; y < kBandRows; ++y) {
        for (int x = 0; x < kBandColumns; ++x) {
            text += (x > 0 ? "," : "") + std::to_string(x * 3 / kBandColumns);
        }
        text += "\n";
    }
    return text + "0.9,0.3,0.3\n0.2,0.4,0.9\n0.95,0.8,0.2\n";
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

void ExpectNear(const Rectangle& actual, const Rectangle& expected, const char* what) {
    ExpectNear(actual.Min(), expected.Min(), what);
    ExpectNear(actual.Size(), expected.Size(), what);
}

class GameScreenBuilderTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse: the scene goes before the font library it uses.
    FontLibrary fonts;
    Tovan::Testing::UITestScene ui{720, 1280};
    GameSceneWidgets widgets;
    PictureInformation palette{TwentyColours()};
    GameScreenParts parts;
    std::vector<int> selected;

    void SetUp() override {
        ui.scene.SetService<FontLibrary>(&fonts);
        ui.canvas->referenceResolution = {1080, 1920};
        ui.canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
        ui.canvas->SetScreenSize(720, 1280);
        parts = B::Build(ui.Root(), widgets);
        parts.colorPaletteList->OnColorSelected.Connect([this](int index) { selected.push_back(index); });
        parts.colorPaletteList->SetupPaletteList(palette);
        ui.Frame();
    }

    // The window turns or is resized, as the frame loop tells the canvas.
    void Resize(int width, int height) {
        ui.canvas->SetScreenSize(width, height);
        ui.Frame();
    }
    float Scale() const { return ui.canvas->ScaleFactor(); }
    // The screen in design units.
    Vector2 Design() const { return ui.canvas->ScreenSize() / Scale(); }
    // A point in design units from the screen's top-left corner, as the event system's pixels.
    Vector2 Pixels(Vector2 fromTopLeft) const {
        return {fromTopLeft.x * Scale(), ui.canvas->ScreenSize().y - fromTopLeft.y * Scale()};
    }
    // Where an object lies, in design units from the screen's top-left corner.
    Rectangle OnScreen(const SceneObject& object) const {
        std::array<Vector2, 4> c = object.Rect().WorldCorners();
        float height = ui.canvas->ScreenSize().y;
        return Rectangle::FromMinMax(Vector2{c[0].x, height - c[2].y} / Scale(),
                                     Vector2{c[2].x, height - c[0].y} / Scale());
    }
    Vector2 SwatchOnScreen(int index) const {
        return OnScreen(parts.colorPaletteList->Items()[static_cast<size_t>(index)]->Object()).Center();
    }
    ScrollView& PaletteScroll() const { return *parts.colorPaletteList->Object().GetComponent<ScrollView>(); }
    SceneObject& PictureArea() const { return parts.pictureScrollArea->Object(); }

    void Tap(Vector2 fromTopLeft) {
        ui.Down(0, Pixels(fromTopLeft));
        ui.Up(0, Pixels(fromTopLeft));
        ui.Frame();
    }
    // A finger dragged `by` design units (x right, y down) in steps, then lifted; a finger that
    // rests `restFrames` frames before it lifts does not fling, so a scroll stops where it was put.
    void Drag(Vector2 from, Vector2 by, int restFrames = 0) {
        ui.Down(0, Pixels(from));
        for (int step = 1; step <= 5; ++step) {
            ui.Move(0, Pixels(from + by * (static_cast<float>(step) / 5)));
            ui.Frame();
        }
        for (int frame = 0; frame < restFrames; ++frame) {
            ui.Frame();
        }
        ui.Up(0, Pixels(from + by));
    }
    Rectangle PaletteOnScreen() const { return OnScreen(parts.colorPaletteList->Object()); }
    bool InPalette(int index) const {
        Rectangle view = PaletteOnScreen();
        Rectangle swatch = OnScreen(parts.colorPaletteList->Items()[static_cast<size_t>(index)]->Object());
        return swatch.x >= view.x - 0.5f && swatch.XMax() <= view.XMax() + 0.5f &&
               swatch.y >= view.y - 0.5f && swatch.YMax() <= view.YMax() + 0.5f;
    }
    // Drags the palette along its axis, a part of its length at a time, until swatch `index` lies
    // wholly in view.
    void DragIntoView(int index) {
        for (int tries = 0; tries < 20 && !InPalette(index); ++tries) {
            Rectangle view = PaletteOnScreen();
            Vector2 toSwatch = SwatchOnScreen(index) - view.Center();
            bool row = PaletteScroll().horizontal;
            float reach = 0.4f * (row ? view.width : view.height);
            float along = std::clamp(row ? toSwatch.x : toSwatch.y, -reach, reach);
            Drag(view.Center(), row ? Vector2{-along, 0} : Vector2{0, -along}, 60);
            ui.Frame();
        }
        ASSERT_TRUE(InPalette(index)) << "swatch " << index << " could not be scrolled into view";
    }
};

TEST_F(GameScreenBuilderTest, PlacesFollowTheScreensShapeAndTheHelpersFindThem) {
    struct Case {
        const char* name;
        int width;
        int height;
        Rectangle pictureArea;
        Vector2 back;
        Vector2 bomb;
        Vector2 swatch4;
    };
    // Design sizes: 1080 x 1920, 1080 x 2400, 1920 x 1080 (twice, at two scales) and 2400 x 1080.
    // Landscape swatch 4 is the middle of the second row of three.
    const Case cases[] = {
        {"portrait phone", 720, 1280, {0, 170, 1080, 1310}, {96, 88}, {370, 1572}, {858, 1770}},
        {"tall portrait phone", 1080, 2400, {0, 170, 1080, 1790}, {96, 88}, {370, 2052}, {858, 2250}},
        {"landscape window", 1280, 720, {0, 0, 1320, 1080}, {1426, 88}, {1494, 222}, {1620, 586}},
        {"landscape full HD", 1920, 1080, {0, 0, 1320, 1080}, {1426, 88}, {1494, 222}, {1620, 586}},
        {"wide landscape phone", 2400, 1080, {0, 0, 1800, 1080}, {1906, 88}, {1974, 222}, {2100, 586}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resize(c.width, c.height);
        Vector2 design = Design();
        EXPECT_EQ(B::IsLandscape(design), c.width > c.height);
        EXPECT_EQ(parts.orientationLayout->Current() == OrientationLayout::Orientation::Landscape,
                  c.width > c.height);
        // Where the helpers say things are...
        ExpectNear(B::PictureAreaOnScreen(design), c.pictureArea, "the picture area by the helper");
        ExpectNear(B::BackButtonCentreOnScreen(design), c.back, "the back button by the helper");
        ExpectNear(B::BombCentreOnScreen(design), c.bomb, "the bomb by the helper");
        ExpectNear(B::SwatchCentreOnScreen(4, design), c.swatch4, "swatch 4 by the helper");
        // ...is where the screen put them.
        ExpectNear(OnScreen(PictureArea()), c.pictureArea, "the picture area");
        ExpectNear(OnScreen(parts.bombPowerUpButton->Object()).Center(), c.bomb, "the bomb");
        ExpectNear(OnScreen(parts.wandPowerUpButton->Object()).Center(), B::WandCentreOnScreen(design),
                   "the wand");
        for (int index : {0, 1, 4, 7}) {
            SCOPED_TRACE(index);
            ExpectNear(SwatchOnScreen(index), B::SwatchCentreOnScreen(index, design), "a swatch");
        }
        // The coins keep the top-right corner, clear of the power-ups below; in landscape the back
        // button heads the panel with them, leaving the picture area free.
        Rectangle coins = OnScreen(*parts.screen->Object().Find("top_bar/coins"));
        EXPECT_NEAR(coins.XMax(), design.x - 56, 0.5f);
        EXPECT_LT(coins.YMax(), B::BombCentreOnScreen(design).y - B::kPowerUpSize.y / 2);
        if (B::IsLandscape(design)) {
            EXPECT_NEAR(OnScreen(parts.wandPowerUpButton->Object()).XMax(), coins.XMax(), 0.5f)
                << "the power-ups line up with the coins";
        }
        Rectangle back = OnScreen(parts.backButton->Object());
        ExpectNear(back.Center(), c.back, "the back button");
        if (B::IsLandscape(design)) {
            EXPECT_GE(back.x, c.pictureArea.XMax() + 40);
            EXPECT_NEAR(back.Center().y, coins.Center().y, 0.5f) << "level with the coins";
        }
    }
}

TEST_F(GameScreenBuilderTest, ATapOnALandscapeSwatchSelectsItsColour) {
    Resize(1280, 720);
    // The first swatch, the last of the first row, and one in the third row's middle.
    for (int index : {0, 2, 7}) {
        Tap(B::SwatchCentreOnScreen(index, Design()));
    }
    EXPECT_EQ(selected, (std::vector<int>{0, 2, 7}));
    EXPECT_TRUE(parts.colorPaletteList->Items()[7]->IsSelected());
    EXPECT_FALSE(parts.colorPaletteList->Items()[2]->IsSelected());
}

TEST_F(GameScreenBuilderTest, ThePaletteScrollsAlongItsOwnAxis) {
    struct Case {
        const char* name;
        int width;
        int height;
        // A drag across the palette, in design units.
        Vector2 drag;
        // The axis the content moves along: 0 x, 1 y.
        int axis;
        // A swatch off the screen at the start that the scroll brings into view.
        int revealed;
    };
    const Case cases[] = {
        {"portrait: a row that scrolls left", 720, 1280, {-400, -120}, 0, 6},
        {"landscape: a grid that scrolls up", 1280, 720, {-120, -400}, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resize(c.width, c.height);
        ScrollView& scroll = PaletteScroll();
        EXPECT_EQ(scroll.ContentOffset(), (Vector2{0, 0}))
            << "a new arrangement shows the start, where the selected swatch is";
        Drag(B::SwatchCentreOnScreen(4, Design()), c.drag);
        Vector2 offset = scroll.ContentOffset();
        // Dragged left the row's offset shrinks; dragged up the grid's grows.
        float along = c.axis == 0 ? -offset.x : offset.y;
        float across = c.axis == 0 ? offset.y : offset.x;
        EXPECT_GT(along, 300);
        EXPECT_EQ(across, 0);
        // A tap after the scroll finds the swatch where it went.
        ui.Frame();
        scroll.StopMovement();
        Vector2 moved = SwatchOnScreen(c.revealed);
        selected.clear();
        Tap(moved);
        EXPECT_EQ(selected, (std::vector<int>{c.revealed}));
    }
}

TEST_F(GameScreenBuilderTest, TurningToLandscapeAndBackRearrangesEverything) {
    auto snapshot = [this] {
        return std::vector<Rectangle>{OnScreen(PictureArea()),
                                      OnScreen(parts.backButton->Object()),
                                      OnScreen(parts.bombPowerUpButton->Object()),
                                      OnScreen(parts.wandPowerUpButton->Object()),
                                      OnScreen(parts.colorPaletteList->Object()),
                                      OnScreen(parts.colorPaletteList->Items()[5]->Object())};
    };
    std::vector<Rectangle> portrait = snapshot();
    // Scrolled away from its start, which turning gives up: the selected first swatch is there.
    Drag(B::SwatchCentreOnScreen(2, Design()), {-300, 0});
    Resize(1280, 720);
    ASSERT_TRUE(B::IsLandscape(Design()));
    SceneObject& rule = *parts.screen->Object().Find("panel/palette_rule");
    EXPECT_TRUE(rule.ActiveSelf()) << "a hairline where the grid scrolls out of sight";
    EXPECT_FALSE(PaletteScroll().horizontal);
    EXPECT_TRUE(PaletteScroll().vertical);
    ExpectNear(OnScreen(PictureArea()), B::PictureAreaOnScreen(Design()), "the landscape picture area");
    ExpectNear(SwatchOnScreen(5), B::SwatchCentreOnScreen(5, Design()), "a landscape swatch");
    Rectangle panel = OnScreen(parts.colorPaletteList->Object());
    EXPECT_NEAR(panel.x, 1920 - B::kSidePanelWidth, 0.5f) << "the palette fills the side panel";
    EXPECT_NEAR(panel.YMax(), 1080, 0.5f);

    Resize(720, 1280);
    EXPECT_FALSE(rule.ActiveSelf());
    EXPECT_TRUE(PaletteScroll().horizontal);
    EXPECT_FALSE(PaletteScroll().vertical);
    std::vector<Rectangle> back = snapshot();
    const char* names[] = {"picture area", "back button", "bomb", "wand", "palette", "swatch 5"};
    for (size_t i = 0; i < portrait.size(); ++i) {
        ExpectNear(back[i], portrait[i], names[i]);
    }
}

TEST_F(GameScreenBuilderTest, TurningKeepsTheSelectedSwatchInView) {
    struct Case {
        const char* name;
        // The window the swatch is chosen in, and the one it turns to.
        Vector2 chosenIn;
        Vector2 turnedTo;
        int swatch;
        // Whether the turned palette still shows its start.
        bool startShown;
    };
    const Case cases[] = {
        {"far along the portrait row, to landscape", {720, 1280}, {1280, 720}, 15, false},
        {"the last swatch low in the landscape grid, to portrait", {1280, 720}, {720, 1280}, 19, false},
        {"near the start of the row, to landscape", {720, 1280}, {1280, 720}, 2, true},
        {"in the grid's first rows, to portrait", {1280, 720}, {720, 1280}, 4, true},
    };
    auto resize = [this](Vector2 size) { Resize(static_cast<int>(size.x), static_cast<int>(size.y)); };
    auto expectInView = [this](int index, bool startShown) {
        EXPECT_TRUE(InPalette(index));
        ScrollView& scroll = PaletteScroll();
        if (startShown) {
            EXPECT_EQ(scroll.ContentOffset(), (Vector2{0, 0}));
            return;
        }
        // Scrolled from the start no further than it takes: the swatch at the palette's far edge.
        Rectangle view = PaletteOnScreen();
        Rectangle swatch = OnScreen(parts.colorPaletteList->Items()[static_cast<size_t>(index)]->Object());
        if (scroll.horizontal) {
            EXPECT_NEAR(swatch.XMax(), view.XMax(), 0.5f);
        } else {
            EXPECT_NEAR(swatch.YMax(), view.YMax(), 0.5f);
        }
        // Never past either end of the row or grid.
        Vector2 position = scroll.NormalizedPosition();
        EXPECT_GE(position.x, 0);
        EXPECT_LE(position.x, 1);
        EXPECT_GE(position.y, 0);
        EXPECT_LE(position.y, 1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new level in the window the swatch is chosen in.
        parts.colorPaletteList->SetupPaletteList(palette);
        resize(c.chosenIn);
        DragIntoView(c.swatch);
        selected.clear();
        Tap(SwatchOnScreen(c.swatch));
        ASSERT_EQ(selected, (std::vector<int>{c.swatch}));

        resize(c.turnedTo);
        expectInView(c.swatch, c.startShown);
        // A tap where it is drawn still finds it.
        Tap(SwatchOnScreen(c.swatch));
        EXPECT_EQ(selected, (std::vector<int>{c.swatch, c.swatch}));

        // And back: in view again the same way.
        resize(c.chosenIn);
        expectInView(c.swatch, c.startShown);

        // A new level starts at its first swatch, selected, and keeps the start when turned.
        parts.colorPaletteList->SetupPaletteList(palette);
        ui.Frame();
        EXPECT_EQ(PaletteScroll().ContentOffset(), (Vector2{0, 0}));
        EXPECT_TRUE(parts.colorPaletteList->Items()[0]->IsSelected());
        resize(c.turnedTo);
        EXPECT_EQ(PaletteScroll().ContentOffset(), (Vector2{0, 0}));
    }
}

// The same screen with the game controller and a level on it.
class GameScreenLevelTest : public GameScreenBuilderTest {
protected:
    PictureInformation bands{Bands()};
    GameController* game = nullptr;

    void SetUp() override {
        ui.scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();
        GameScreenBuilderTest::SetUp();
        game = &Testing::AddGameController(ui.scene, parts);
        Testing::OpenLevel(*game, bands);
        ui.Frame();
    }

    Rectangle PictureOnScreen() const { return OnScreen(*game->PictureContentArea()); }
    // The start layout the level would get in the picture area of a screen of this design size.
    float StartCell(Vector2 design) const {
        Rectangle area = B::PictureAreaOnScreen(design);
        return PictureAreaLayout::StartLayout(area.width, area.height, kBandColumns, kBandRows,
                                              GameScene::kPictureArea)
                   .scale *
               GameScene::kPictureArea.maxCellSize;
    }
};

TEST_F(GameScreenLevelTest, TurningTheWindowRefitsThePictureToTheNewArea) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"landscape", 1280, 720},
        {"wider landscape", 2400, 1080},
        {"portrait again", 720, 1280},
        {"tall portrait", 1080, 2400},
    };
    int column = kBandColumns * 2 / 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resize(c.width, c.height);
        Rectangle area = B::PictureAreaOnScreen(Design());
        Rectangle picture = PictureOnScreen();
        // Whole, centred in the area, at the cell size the level opens at there.
        ExpectNear(picture.Center(), area.Center(), "the picture's centre");
        EXPECT_NEAR(picture.width / kBandColumns, StartCell(Design()), 0.01f);
        EXPECT_GE(picture.x, area.x);
        EXPECT_LE(picture.XMax(), area.XMax());
        // A tap on a cell still paints that cell: a cell of the top row in the band of colour 2,
        // another one each time.
        game->SelectColor(2);
        float cell = picture.width / kBandColumns;
        Tap({picture.x + (static_cast<float>(column) + 0.5f) * cell, picture.y + cell / 2});
        EXPECT_EQ(bands.Progress()[kBandRows - 1][column], -1) << "column " << column;
        EXPECT_EQ(bands.Progress()[kBandRows - 1][column - 1], column == kBandColumns * 2 / 3 ? 1 : -1)
            << "its left neighbour";
        ++column;
    }
}

TEST_F(GameScreenLevelTest, AZoomedInViewKeepsItsPartOfThePictureWhenTheWindowTurns) {
    // Zoomed in about a point right of and above the centre by a two-finger spread.
    Rectangle area = B::PictureAreaOnScreen(Design());
    Vector2 pivot = area.Center() + Vector2{200, -150};
    ui.Down(0, Pixels(pivot - Vector2{100, 0}));
    ui.Down(1, Pixels(pivot));
    ui.Move(1, Pixels(pivot + Vector2{150, 0}));
    ui.Frame();
    ui.Up(1, Pixels(pivot + Vector2{150, 0}));
    ui.Up(0, Pixels(pivot - Vector2{100, 0}));
    ui.Frame();
    float zoom = parts.pictureScrollArea->CurrentZoom();
    ASSERT_GT(zoom, 1.5f);
    // The part of the picture, as fractions of its width and height, at the area's centre.
    auto atCentre = [this] {
        Rectangle picture = PictureOnScreen();
        Vector2 centre = B::PictureAreaOnScreen(Design()).Center();
        return Vector2{(centre.x - picture.x) / picture.width, (centre.y - picture.y) / picture.height};
    };
    Vector2 before = atCentre();
    ASSERT_GT(before.x, 0.55f) << "the spread moved the view off the picture's centre";

    Resize(1280, 720);
    EXPECT_FLOAT_EQ(parts.pictureScrollArea->CurrentZoom(), zoom);
    ExpectNear(atCentre() * 1000, before * 1000, "the picture point at the centre, in thousandths");
    // The numbers follow: the range covers the columns now in view and no more.
    Rectangle picture = PictureOnScreen();
    Rectangle now = B::PictureAreaOnScreen(Design());
    int firstColumn = static_cast<int>((now.x - picture.x) / picture.width * kBandColumns);
    EXPECT_EQ(game->NumbersText()->StartX, std::max(firstColumn, 0));

    Resize(720, 1280);
    EXPECT_FLOAT_EQ(parts.pictureScrollArea->CurrentZoom(), zoom);
    ExpectNear(atCentre() * 1000, before * 1000, "back in portrait");
}

} // namespace
} // namespace Tovan::Hueset
