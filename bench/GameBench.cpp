// CPU cost of the colouring game's frames on a 128 x 128 picture of 60 colours: a painting drag
// step with 40 x 60 numbered cells in view, and a bomb and a wand of over 10,000 cells each, every
// frame including its input, end-of-frame upload and the draw list (no GPU involved).
#include "GameBenchScene.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Bench::GameBenchScene;

constexpr int kSize = 128;
constexpr int kColours = 60;

std::string PictureFile(const std::function<int(int, int)>& number) {
    return Bench::SquarePictureFile(kSize, kColours, number);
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

// The picture opened, zoomed so that 40 x 60 numbered cells are in view, with coins for power-ups.
struct OpenedScene {
    explicit OpenedScene(const std::string& file) : picture(file) {
        s.Open(picture);
        s.ZoomToNumbers();
        s.game->AddCurrency(1'000'000);
    }
    PictureInformation picture;
    GameBenchScene s;
};

void BM_GameFrameDragPaintsOneCellWith40x60NumbersInView(benchmark::State& state) {
    OpenedScene opened(PictureFile(Scattered));
    GameBenchScene& s = opened.s;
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
            opened.picture.ClearProgress();
            next = 0;
            state.ResumeTiming();
        }
        int x = firstX + next % columns, y = firstY + next / columns;
        ++next;
        // Painted with its own colour, so its number disappears and the numbers are rebuilt.
        s.game->SelectColor(opened.picture.ColorNumbers()[y][x]);
        s.Frame({{InputEventType::PointerMove, 0, s.Cell(x, y)}});
    }
    state.counters["cells_in_view"] = columns * rows;
    state.counters["vertices"] = static_cast<double>(s.list.vertices.size());
}
BENCHMARK(BM_GameFrameDragPaintsOneCellWith40x60NumbersInView)->Unit(benchmark::kMillisecond);

// A power-up tap on the centre cell, in the frame that shows it.
void PowerUpFrames(benchmark::State& state, const std::string& file, PowerUp powerUp, int radius) {
    OpenedScene opened(file);
    GameBenchScene& s = opened.s;
    s.game->bombRadius = radius;
    Vector2 centre = s.Cell(kSize / 2, kSize / 2);
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        opened.picture.ClearProgress();
        s.game->SetSelectedPowerUp(powerUp);
        state.ResumeTiming();
        s.Frame({{InputEventType::PointerDown, 0, centre}, {InputEventType::PointerUp, 0, centre}});
        state.PauseTiming();
        painted = 0;
        for (const auto& row : opened.picture.Progress()) {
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
