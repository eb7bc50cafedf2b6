// Big pictures at the sizes the game meets, 128², 256², 500² and 1000² cells of 54 colours:
// opening one (parse, textures, first frame drawn on a headless GL context), the memory the level
// holds above the scene without a level, and frames with a constant 40 x 60 numbered cells in view
// (idle, panning, painting), whose cost must not grow with the picture.
#include "GameBenchScene.h"
#include "HeadlessGL.h"
#include "platform/render/HiddenTriangles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <epoxy/gl.h>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <unistd.h>

namespace Tovan::Hueset {
namespace {

using Bench::GameBenchScene;

constexpr int kColours = 54;

// Every colour in every neighbourhood, mostly two-digit numbers.
std::string PictureOfSize(int size) {
    return Bench::SquarePictureFile(size, kColours, [](int x, int y) { return (x * 7 + y * 13) % kColours; });
}

// What the process holds in memory now, after handing freed heap back to the system.
double ResidentMiB() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void DrawWithGL(HeadlessGL& gl, GameBenchScene& s) {
    gl.renderer->Draw(s.list);
    glFinish();
}

void AddSizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(128)->Arg(256)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
}

// Target: under 50 ms at 1000² (parse, textures, the first frame drawn); counter `level_MiB`, the
// memory the opened and zoomed level holds above the scene without one: under 64 MiB at 1000².
// Counter `redraw_ms`: the same first frame drawn once more, the software rasteriser's own share
// of the wall time, which a phone's GPU does not spend on the main thread.
void BM_OpenBigPicture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::string file = PictureOfSize(size);
    HeadlessGL gl;
    if (!gl.Open(Bench::kSceneWidth, Bench::kSceneHeight)) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    GameBenchScene s;
    s.Frame();
    DrawWithGL(gl, s);
    const double before = ResidentMiB();
    double levelMiB = -1;
    double redrawMs = 0;
    // The level shown keeps its picture; the one before it goes once the next one is open.
    std::optional<PictureInformation> shown;
    std::optional<PictureInformation> previous;
    for (auto _ : state) {
        shown.emplace(file);
        s.Open(*shown);
        DrawWithGL(gl, s);
        state.PauseTiming();
        auto redrawStart = std::chrono::steady_clock::now();
        DrawWithGL(gl, s);
        redrawMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - redrawStart).count();
        if (levelMiB < 0) {
            s.ZoomToNumbers();
            DrawWithGL(gl, s);
            levelMiB = ResidentMiB() - before;
        }
        s.game->Clear();
        s.Frame();
        DrawWithGL(gl, s);
        previous.swap(shown);
        state.ResumeTiming();
    }
    state.counters["level_MiB"] = levelMiB;
    state.counters["redraw_ms"] = redrawMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenBigPicture)->Apply(AddSizes);

// The picture opened and zoomed so that 40 x 60 numbered cells are in view.
struct ZoomedIn {
    explicit ZoomedIn(int size) : picture(PictureOfSize(size)) {
        s.Open(picture);
        s.ZoomToNumbers();
    }
    PictureInformation picture;
    GameBenchScene s;
};

// Target: under 0.5 ms, and within 20 % of the 128² figure at every size.
void BM_FrameIdleWith40x60NumbersInView(benchmark::State& state) {
    ZoomedIn z(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        z.s.Frame();
    }
    state.counters["vertices"] = static_cast<double>(z.s.list.vertices.size());
}
BENCHMARK(BM_FrameIdleWith40x60NumbersInView)->Apply(AddSizes);

// Target: under 20 µs (the list's copy included) for the frame above, whose triangles are mostly
// numbers: a small share of a frame, for the fill it spares the GPU.
void BM_HiddenTrianglesOfAFrameWith40x60NumbersInView(benchmark::State& state) {
    ZoomedIn z(128);
    z.s.renderer.dropHiddenTriangles = false;
    z.s.Frame();
    const DrawList built = z.s.list;
    DrawList list;
    std::size_t dropped = 0;
    for (auto _ : state) {
        list = built;
        dropped = HiddenTriangles::Drop(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(built.vertices.size());
    state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_HiddenTrianglesOfAFrameWith40x60NumbersInView)->Unit(benchmark::kMicrosecond);

// One pan step a frame, back and forth by 60 pixels, so the visible range changes every frame.
// Target: under 0.5 ms, and within 20 % of the 128² figure at every size.
void BM_FramePanWith40x60NumbersInView(benchmark::State& state) {
    ZoomedIn z(static_cast<int>(state.range(0)));
    GameBenchScene& s = z.s;
    Vector2 centre{Bench::kSceneWidth * 0.5f, Bench::kSceneHeight * 0.5f};
    s.Frame({{InputEventType::PointerDown, 0, centre}});
    s.Frame({{InputEventType::PointerMove, 0, centre + Vector2{30, 0}}});
    if (s.area->CurrentState() != PictureScrollArea::State::Move) {
        state.SkipWithError("the finger did not start a pan");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        s.Frame({{InputEventType::PointerMove, 0, centre + Vector2{frame % 2 == 0 ? 30.0f : 90.0f, 0}}});
    }
    state.counters["vertices"] = static_cast<double>(s.list.vertices.size());
}
BENCHMARK(BM_FramePanWith40x60NumbersInView)->Apply(AddSizes);

// A painting drag over the cells in view that carry colour 0, one cell a frame, so its number
// disappears and the numbers are rebuilt every frame; each cell is given back its number
// (untimed) after its frame, so every frame starts from the same view.
// Target: under 0.5 ms, and within 20 % of the 128² figure at every size.
void BM_FramePaintWith40x60NumbersInView(benchmark::State& state) {
    ZoomedIn z(static_cast<int>(state.range(0)));
    GameBenchScene& s = z.s;
    ColorNumbersText& numbers = *s.game->NumbersText();
    const int firstX = numbers.StartX, firstY = numbers.StartY, lastX = numbers.EndX, lastY = numbers.EndY;
    std::vector<Pos> cells;
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            if (z.picture.ColorNumbers()[y][x] == 0) {
                cells.push_back({x, y});
            }
        }
    }
    s.game->SelectColor(0);
    s.Frame({{InputEventType::PointerDown, 0, s.Cell(cells[0].x, cells[0].y)}});
    while (s.area->CurrentState() != PictureScrollArea::State::Drag) {
        s.Frame();
    }
    size_t next = 1;
    for (auto _ : state) {
        Pos cell = cells[next];
        next = (next + 1) % cells.size();
        s.Frame({{InputEventType::PointerMove, 0, s.Cell(cell.x, cell.y)}});
        state.PauseTiming();
        z.picture.Progress()[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] = 0;
        z.picture.ColorsLeft()[0] += 1;
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(s.list.vertices.size());
}
BENCHMARK(BM_FramePaintWith40x60NumbersInView)->Apply(AddSizes);

// A tap on another palette colour: the frame that shows its selection overlay, drawn on GL.
// Target: under one 60 Hz frame (16 ms) at 1000².
void BM_SelectAnotherColour(benchmark::State& state) {
    HeadlessGL gl;
    if (!gl.Open(Bench::kSceneWidth, Bench::kSceneHeight)) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    ZoomedIn z(static_cast<int>(state.range(0)));
    DrawWithGL(gl, z.s);
    int colour = 0;
    for (auto _ : state) {
        colour = (colour + 1) % kColours;
        z.s.game->SelectColor(colour);
        z.s.Frame();
        DrawWithGL(gl, z.s);
    }
}
BENCHMARK(BM_SelectAnotherColour)->Apply(AddSizes);

} // namespace
} // namespace Tovan::Hueset
