// A game screen for the game controller's tests: the picture area (1000 x 1400, over the top of a
// 1000 x 1700 screen), the palette bar and power-up buttons below it, the magnifying glass, a
// texture controller, popups that record what they were opened with, and (when asked for) the
// screens "main" and "game". Taps and drags go through the event system; levels are set up by the
// controller's own SetupLevel.
#pragma once

#include "game/ColorListItem.h"
#include "game/ColorPaletteList.h"
#include "game/GameController.h"
#include "game/PowerUpButton.h"
#include "game/TextureControllerComponent.h"
#include "persistence/SaveManager.h"
#include "platform/files/DataPaths.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"
#include "tests/platform/UITestScene.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Tovan::Hueset::Testing {

using Tovan::Testing::UITestScene;

// A popup that remembers the data of every opening.
class RecordingPopup : public Cloneable<RecordingPopup, Popup> {
public:
    std::vector<PopupData> shown;
    void OnShowing(const PopupData& inData) override {
        Popup::OnShowing(inData);
        shown.push_back(inData);
    }
};

// The text of a picture file. Rows are given bottom row first, one character per cell: a digit is
// a colour number, '.' a blank cell. Colour i of the palette is (i / n, 0.5, 1 - i / n).
inline std::string PictureText(const std::string& id, const std::vector<std::string>& rows, int colours,
                               int award = 5, bool awardOnComplete = true) {
    std::string text = "1\n" + id + "\nFalse,0\n" + (awardOnComplete ? "True," : "False,") +
                       std::to_string(award) + "\n" + std::to_string(rows.front().size()) + "," +
                       std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows) {
        for (size_t x = 0; x < row.size(); ++x) {
            text += (x > 0 ? "," : "") + (row[x] == '.' ? std::string("-1") : std::string(1, row[x]));
        }
        text += "\n";
    }
    for (int i = 0; i < colours; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(colours);
        text += std::to_string(f) + ",0.5," + std::to_string(1 - f) + "\n";
    }
    return text;
}

// A picture of `columns` x `rows` cells whose colour numbers come from `number(x, y)` (-1 blank).
inline std::string GridPicture(const std::string& id, int columns, int rows, int colours,
                               const std::function<int(int, int)>& number, int award = 5) {
    std::string text = "1\n" + id + "\nFalse,0\nTrue," + std::to_string(award) + "\n" +
                       std::to_string(columns) + "," + std::to_string(rows) + "\n";
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            text += (x > 0 ? "," : "") + std::to_string(number(x, y));
        }
        text += "\n";
    }
    for (int i = 0; i < colours; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(colours);
        text += std::to_string(f) + ",0.5," + std::to_string(1 - f) + "\n";
    }
    return text;
}

struct GameTestOptions {
    bool enableMagnifyingGlass = true;
    // Hold time before a still finger paints; with 0.1 s frames the hold runs out on the third.
    float delayTillDrag = 0.25f;
    // Applied to the controller before it is created.
    std::function<void(GameController&)> configure;
    // When set: the player's data folder, and a save manager that keeps "game" there.
    DataPaths* paths = nullptr;
    // A screen manager with the empty screens "main" (home) and "game".
    bool withScreens = false;
};

class GameTestScene {
public:
    static constexpr float kFrame = 0.1f;
    // Centre of the picture area on screen.
    static constexpr Vector2 kAreaCentre{500, 1000};

    explicit GameTestScene(GameTestOptions options = {}) {
        ui.scene.SetService<FontLibrary>(&fonts);
        if (options.paths != nullptr) {
            ui.scene.SetService<DataPaths>(options.paths);
            ui.scene.CreateObject("save_manager").AddComponent<SaveManager>()->saveInterval = 0;
        }
        ui.scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();
        BuildPopups();
        if (options.withScreens) {
            BuildScreens();
        }
        BuildPictureArea(options.delayTillDrag);
        BuildPaletteBar();
        bomb = &MakePowerUpButton("bomb_button", 100);
        wand = &MakePowerUpButton("wand_button", 250);
        BuildMagnifyingGlass();

        SceneObject& controllerObject = ui.scene.CreateObject("game_controller");
        controllerObject.SetActive(false);
        game = controllerObject.AddComponent<GameController>();
        game->pictureScrollArea = area;
        game->pictureContainer = content;
        game->colorPaletteList = palette;
        game->bombPowerUpButton = bomb;
        game->wandPowerUpButton = wand;
        game->magnifyingGlass = glass;
        game->magnifyingGlassContainer = glassContainer;
        game->enableMagnifyingGlass = options.enableMagnifyingGlass;
        if (options.configure) {
            options.configure(*game);
        }
        controllerObject.SetActive(true);
        bomb->Object().GetComponent<UIButton>()->onClick.Connect([this] { game->OnBombSelected(); });
        wand->Object().GetComponent<UIButton>()->onClick.Connect([this] { game->OnMagicWandSelected(); });
        Frame();
    }

    // Makes `picture` the active level and sets it up, without the played list or the screens,
    // then runs the frame after which the picture area is laid out.
    void Open(PictureInformation& picture) {
        game->SetActivePictureInfo(&picture);
        game->SetupLevel(picture);
        Frame();
    }

    void Frame() { ui.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    // The screen position of a cell's centre, from where the picture content is now.
    Vector2 Cell(int x, int y) const {
        std::array<Vector2, 4> c = game->PictureContentArea()->Rect().WorldCorners();
        PictureInformation& picture = *game->ActivePictureInfo();
        return {c[0].x +
                    (c[2].x - c[0].x) * (static_cast<float>(x) + 0.5f) / static_cast<float>(picture.XCells()),
                c[0].y + (c[2].y - c[0].y) * (static_cast<float>(y) + 0.5f) /
                             static_cast<float>(picture.YCells())};
    }
    // A quick tap: press and release at one point, then the frame that shows it.
    void Tap(Vector2 p) {
        ui.Down(0, p);
        ui.Up(0, p);
        Frame();
    }
    void TapCell(int x, int y) { Tap(Cell(x, y)); }
    // Press, hold until painting starts (three frames), then move through `path` and lift.
    void HoldAndDrag(Vector2 start, const std::vector<Vector2>& path) {
        ui.Down(0, start);
        Frames(3);
        for (Vector2 p : path) {
            ui.Move(0, p);
        }
        Frame();
        ui.Up(0, path.empty() ? start : path.back());
        Frame();
    }
    // Presses a UI button with a real tap.
    void Press(SceneObject& button) {
        std::array<Vector2, 4> c = button.Rect().WorldCorners();
        Vector2 centre = (c[0] + c[2]) * 0.5f;
        ui.Down(0, centre);
        ui.Up(0, centre);
        Frame();
    }
    // Closes the completion popup so the next completion can open it again.
    void CloseCompletionPopup() {
        levelComplete->Hide(false);
        Frames(5);
    }

    // Members are destroyed in reverse: the scene goes before the font library it uses.
    FontLibrary fonts;
    UITestScene ui{1000, 1700};
    RecordingPopup* notEnoughCoins = nullptr;
    RecordingPopup* levelComplete = nullptr;
    RecordingPopup* completedLevel = nullptr;
    RecordingPopup* continueLevel = nullptr;
    RecordingPopup* levelLocked = nullptr;
    ScreenManager* screens = nullptr;
    PictureScrollArea* area = nullptr;
    SceneObject* content = nullptr;
    ColorPaletteList* palette = nullptr;
    PowerUpButton* bomb = nullptr;
    PowerUpButton* wand = nullptr;
    SceneObject* glass = nullptr;
    SceneObject* glassContainer = nullptr;
    GameController* game = nullptr;

private:
    RecordingPopup& MakePopup(const char* name) {
        SceneObject& object = ui.Box(name, 500, 850, 1000, 1700);
        auto* popup = object.AddComponent<RecordingPopup>();
        popup->animDuration = 0.1f;
        return *popup;
    }
    void BuildPopups() {
        notEnoughCoins = &MakePopup("not_enough_coins");
        levelComplete = &MakePopup("level_complete_popup");
        completedLevel = &MakePopup("completed_level_popup");
        continueLevel = &MakePopup("continue_level_popup");
        levelLocked = &MakePopup("level_locked_popup");
        SceneObject& managerObject = ui.Root().CreateChild("popup_manager");
        managerObject.SetActive(false);
        auto* popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = {{"not_enough_coins", notEnoughCoins},
                              {"level_complete_popup", levelComplete},
                              {"completed_level_popup", completedLevel},
                              {"continue_level_popup", continueLevel},
                              {"level_locked_popup", levelLocked}};
        managerObject.SetActive(true);
    }
    void BuildScreens() {
        auto makeScreen = [this](const char* id) {
            SceneObject& object = ui.Root().CreateChild(id);
            object.Rect().SetAnchors({0, 0}, {1, 1});
            auto* screen = object.AddComponent<Screen>();
            screen->id = id;
            screen->showTransition.animate = false;
            screen->hideTransition.animate = false;
            return screen;
        };
        Screen* main = makeScreen("main");
        Screen* gameScreen = makeScreen("game");
        screens = ui.scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
        screens->mainScreenId = "main";
        screens->screens = {main, gameScreen};
    }
    void BuildPictureArea(float delayTillDrag) {
        SceneObject& areaObject = ui.Box("picture_area", kAreaCentre.x, kAreaCentre.y, 1000, 1400);
        // Popups were made first, so the area goes below them in drawing and input order.
        areaObject.SetAsFirstSibling();
        SceneObject& contentObject = areaObject.CreateChild("content");
        contentObject.Rect().SetAnchors({0, 0}, {1, 1});
        contentObject.Rect().SetSizeDelta({0, 0});
        content = &contentObject;
        area = areaObject.AddComponent<PictureScrollArea>();
        area->content = content;
        area->delayTillDrag = delayTillDrag;
    }
    void BuildPaletteBar() {
        SceneObject& swatch = ui.Root().CreateChild("swatch");
        swatch.SetActive(false);
        swatch.Rect().SetSizeDelta({60, 60});
        auto* fill = swatch.AddComponent<UIImage>();
        swatch.AddComponent<UIButton>();
        auto* item = swatch.AddComponent<ColorListItem>();
        item->colorImage = fill;
        item->colorNumberText = swatch.CreateChild("number").AddComponent<UIText>();
        item->completedCheckmark = swatch.CreateChild("check").AddComponent<UIImage>();
        item->selectedIndicator = &swatch.CreateChild("selected");

        SceneObject& barObject = ui.Box("palette_bar", 500, 100, 1000, 100);
        barObject.SetActive(false);
        SceneObject& row = barObject.CreateChild("row");
        row.Rect().SetAnchors({0, 0}, {0, 1});
        row.Rect().SetPivot({0, 0.5f});
        row.Rect().SetSizeDelta({0, 0});
        row.AddComponent<HorizontalLayoutGroup>()->fitWidthToContent = true;
        palette = barObject.AddComponent<ColorPaletteList>();
        palette->colorListItemTemplate = item;
        palette->colorListItemContainer = &row;
        barObject.SetActive(true);
    }
    PowerUpButton& MakePowerUpButton(const char* name, float x) {
        SceneObject& object = ui.Box(name, x, 230, 120, 80);
        object.AddComponent<UIButton>();
        auto* button = object.AddComponent<PowerUpButton>();
        button->selectedImage = object.GetComponent<UIImage>();
        button->costText = object.CreateChild("cost").AddComponent<UIText>();
        button->selectedColor = Color(1, 0.8f, 0, 1);
        button->SetSelected(false);
        return *button;
    }
    void BuildMagnifyingGlass() {
        SceneObject& glassObject = ui.Box("magnifying_glass", 500, 1000, 300, 300);
        glassObject.GetComponent<UIImage>()->raycastTarget = false;
        SceneObject& inner = glassObject.CreateChild("magnified");
        inner.Rect().SetAnchors({0, 0}, {1, 1});
        inner.Rect().SetSizeDelta({0, 0});
        glass = &glassObject;
        glassContainer = &inner;
    }
};

// A picture record painted directly: the number of cells painted correctly.
inline int CorrectCells(PictureInformation& picture) {
    if (!picture.HasProgress()) {
        return 0;
    }
    int count = 0;
    for (int y = 0; y < picture.YCells(); ++y) {
        for (int x = 0; x < picture.XCells(); ++x) {
            if (picture.ColorNumbers()[y][x] != -1 && picture.Progress()[y][x] == -1) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace Tovan::Hueset::Testing
