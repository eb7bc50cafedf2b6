// CPU cost of the colouring game's frames on a 128 x 128 picture of 60 colours: a painting drag
// step with 40 x 60 numbered cells in view, and a bomb and a wand of over 10,000 cells each, every
// frame including its input, end-of-frame upload and the draw list (no GPU involved).
#include "game/GameController.h"
#include "game/TextureControllerComponent.h"
#include "platform/input/EventSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRenderer.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

constexpr int kSize = 128;
constexpr int kColours = 60;
// Cells are 40 pixels once zoomed, the smallest size that shows numbers, so a 1600 x 2400 area
// shows 40 x 60 of them.
constexpr int kWidth = 1600;
constexpr int kHeight = 2400;
constexpr float kFrame = 1.0f / 60.0f;

std::string PictureFile(const std::function<int(int, int)>& number) {
    std::string text = fmt::format("1\nbench\nFalse,0\nTrue,10\n{},{}\n", kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            text += fmt::format("{}{}", x > 0 ? "," : "", number(x, y));
        }
        text += '\n';
    }
    for (int c = 0; c < kColours; ++c) {
        text += fmt::format("{},{},{}\n", (c % 7) / 6.0f, (c % 5) / 4.0f, (c % 3) / 2.0f);
    }
    return text;
}

// Every colour, mostly two-digit numbers.
int Scattered(int x, int y) {
    return (x * 7 + y * 13) % kColours;
}
// One side-connected region of colour 0 over three quarters of the picture (12,288 cells), with
// the other colours on the cells of odd row and odd column.
int Lattice(int x, int y) {
    return x % 2 == 1 && y % 2 == 1 ? 1 + (x * 7 + y * 13) % (kColours - 1) : 0;
}

// The game screen's picture area filling the screen, with the magnifying glass, laid out and
// zoomed so that cells are 40 pixels.
class GameBenchScene {
public:
    explicit GameBenchScene(const std::string& file) : picture(file) {
        scene.SetService<FontLibrary>(&fonts);
        list.width = kWidth;
        list.height = kHeight;
        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->referenceResolution = {kWidth, kHeight};
        canvas->SetScreenSize(kWidth, kHeight);
        events = scene.CreateObject("event_system").AddComponent<EventSystem>();
        scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();

        SceneObject& areaObject = root.CreateChild("picture_area");
        Stretch(areaObject);
        areaObject.AddComponent<UIImage>()->SetColor(Color(0.95f, 0.95f, 0.95f, 1));
        SceneObject& content = areaObject.CreateChild("content");
        Stretch(content);
        area = areaObject.AddComponent<PictureScrollArea>();
        area->content = &content;
        area->delayTillDrag = 0.05f;

        SceneObject& glass = root.CreateChild("magnifying_glass");
        glass.Rect().SetSizeDelta({360, 360});
        glass.AddComponent<UIImage>()->raycastTarget = false;
        SceneObject& magnified = glass.CreateChild("magnified");
        Stretch(magnified);

        SceneObject& controllerObject = scene.CreateObject("game_controller");
        controllerObject.SetActive(false);
        game = controllerObject.AddComponent<GameController>();
        game->pictureScrollArea = area;
        game->pictureContainer = &content;
        game->magnifyingGlass = &glass;
        game->magnifyingGlassContainer = &magnified;
        game->numbersTextFontSize = 40;
        controllerObject.SetActive(true);
        scene.RunFrame(kFrame);

        game->SetActivePictureInfo(&picture);
        game->LoadLevelTextures(picture);
        game->SelectColor(0);
        game->StartPictureAreaSetup(picture);
        scene.RunFrame(kFrame);
        float openingCell = game->PictureContentArea()->Rect().LocalScale().x * game->maxCellSize;
        area->UpdateMouseWheel({kWidth * 0.5f, kHeight * 0.5f},
                               (40.5f / openingCell - 1) / area->mouseWheelZoomScale);
        game->AddCurrency(1'000'000);
        Frame();
    }

    // One frame with `input` as its input step, then the draw list.
    void Frame(const std::vector<InputEvent>& input = {}) {
        scene.RunFrame(kFrame, [&] { events->ProcessEvents(input); });
        list.Clear();
        renderer.Build(scene, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // The screen position of a cell's centre.
    Vector2 Cell(int x, int y) const {
        std::array<Vector2, 4> c = game->PictureContentArea()->Rect().WorldCorners();
        return {c[0].x + (c[2].x - c[0].x) * (x + 0.5f) / kSize,
                c[0].y + (c[2].y - c[0].y) * (y + 0.5f) / kSize};
    }

    FontLibrary fonts;
    Scene scene;
    PictureInformation picture;
    EventSystem* events = nullptr;
    PictureScrollArea* area = nullptr;
    GameController* game = nullptr;
    UIRenderer renderer;
    DrawList list;

private:
    static void Stretch(SceneObject& object) {
        object.Rect().SetAnchors({0, 0}, {1, 1});
        object.Rect().SetSizeDelta({0, 0});
    }
};

void BM_GameFrameDragPaintsOneCellWith40x60NumbersInView(benchmark::State& state) {
    GameBenchScene s(PictureFile(Scattered));
    ColorNumbersText& numbers = *s.game->NumbersText();
    // Hold until painting starts.
    Vector2 start = s.Cell(numbers.StartX, numbers.StartY);
    s.Frame({{InputEventType::PointerDown, 0, start}});
    while (s.area->CurrentState() != PictureScrollArea::State::Drag) {
        s.Frame();
    }
    const int firstX = numbers.StartX, firstY = numbers.StartY;
    const int columns = numbers.EndX - numbers.StartX + 1, rows = numbers.EndY - numbers.StartY + 1;
    int next = 0;
    for (auto _ : state) {
        if (next == columns * rows) {
            // Every cell in view is painted: start the picture afresh (untimed).
            state.PauseTiming();
            s.picture.ClearProgress();
            next = 0;
            state.ResumeTiming();
        }
        int x = firstX + next % columns, y = firstY + next / columns;
        ++next;
        // Painted with its own colour, so its number disappears and the numbers are rebuilt.
        s.game->SelectColor(s.picture.ColorNumbers()[y][x]);
        s.Frame({{InputEventType::PointerMove, 0, s.Cell(x, y)}});
    }
    state.counters["cells_in_view"] = columns * rows;
    state.counters["vertices"] = static_cast<double>(s.list.vertices.size());
}
BENCHMARK(BM_GameFrameDragPaintsOneCellWith40x60NumbersInView)->Unit(benchmark::kMillisecond);

// A power-up tap on the centre cell, in the frame that shows it.
void PowerUpFrames(benchmark::State& state, const std::string& file, PowerUp powerUp, int radius) {
    GameBenchScene s(file);
    s.game->bombRadius = radius;
    Vector2 centre = s.Cell(kSize / 2, kSize / 2);
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.picture.ClearProgress();
        s.game->SetSelectedPowerUp(powerUp);
        state.ResumeTiming();
        s.Frame({{InputEventType::PointerDown, 0, centre}, {InputEventType::PointerUp, 0, centre}});
        state.PauseTiming();
        painted = 0;
        for (const auto& row : s.picture.Progress()) {
            for (int cell : row) {
                painted += cell == -1 ? 1 : 0;
            }
        }
        state.ResumeTiming();
    }
    state.counters["cells_painted"] = painted;
}

void BM_GameFrameBombOver10000Cells(benchmark::State& state) {
    // Radius 57 paints the cells within 56.5 of the tap: 10,025 of them.
    PowerUpFrames(state, PictureFile(Scattered), PowerUp::Bomb, 57);
}
BENCHMARK(BM_GameFrameBombOver10000Cells)->Unit(benchmark::kMillisecond);

void BM_GameFrameWandOver10000Cells(benchmark::State& state) {
    PowerUpFrames(state, PictureFile(Lattice), PowerUp::Wand, 0);
}
BENCHMARK(BM_GameFrameWandOver10000Cells)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Tovan::Hueset
