// The game's two moments that a player waits for outside play: the save of a long-played game
// (200 pictures of 100 x 100 cells, each half painted, with the order they were painted in)
// through the save manager, and the start of the real game scene with the full built-in catalogue
// up to its first frame and draw list.
#include "app/GameScene.h"
#include "game/GameController.h"
#include "persistence/SaveManager.h"
#include "platform/files/DataPaths.h"
#include "platform/input/EventSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>

namespace Tovan::Hueset {
namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 200;
constexpr int kSide = 100;
constexpr int kColours = 12;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "hueset-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern)
                                                : fs::temp_directory_path() / "hueset-bench";
}

std::string PictureFile(int index) {
    std::string text = fmt::format("1\npicture_{}\nFalse,0\nTrue,10\n{},{}\n", index, kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            text += fmt::format("{}{}", x > 0 ? "," : "", (x / 9 + y / 7 + index) % kColours);
        }
        text += '\n';
    }
    for (int c = 0; c < kColours; ++c) {
        text += fmt::format("{},{},{}\n", (c % 4) / 3.0f, (c % 3) / 2.0f, (c % 5) / 4.0f);
    }
    return text;
}

// A game controller without a screen, whose 200 pictures have all been played and half painted:
// every other cell right, one in ten of the rest wrong.
struct LongPlayedGame {
    LongPlayedGame() {
        paths = DataPaths(folder, {});
        scene.SetService<DataPaths>(&paths);
        auto* saves = scene.CreateObject("save_manager").AddComponent<SaveManager>();
        saves->saveInterval = 0;
        SceneObject& object = scene.CreateObject("game_controller");
        object.SetActive(false);
        game = object.AddComponent<GameController>();
        CategoryInfo category{"bench", "Bench", {}, {}};
        for (int i = 0; i < kPictures; ++i) {
            category.pictureFiles.push_back({fmt::format("picture_{}.csv", i), PictureFile(i)});
        }
        game->categoryInfos = {category};
        object.SetActive(true);
        for (PictureInformation* picture : game->PictureInfos()) {
            game->Catalogue().AddPlayedPicture(*picture);
            CellGrid& progress = picture->Progress();
            std::vector<int>& left = picture->ColorsLeft();
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    int number = picture->ColorNumbers()[y][x];
                    if ((x + y) % 2 == 0) {
                        progress[y][x] = -1;
                        left[static_cast<size_t>(number)] -= 1;
                        // Painted cells are noted as painting notes them, so the save carries their order.
                        picture->RecordPaintedCell(x, y);
                    } else if ((x + y) % 10 == 1) {
                        progress[y][x] = (number + 1) % kColours;
                    }
                }
            }
        }
        manager = saves;
    }
    ~LongPlayedGame() {
        // Shutting down saves once more; the folder goes after that.
        scene.DestroyAll();
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder = MakeTempFolder();
    DataPaths paths;
    Scene scene;
    GameController* game = nullptr;
    SaveManager* manager = nullptr;
};

// The record "game" built from the 200 pictures and written the crash-safe way, as at every timed
// save and on pause.
void BM_GameSaveOf200PlayedPictures(benchmark::State& state) {
    LongPlayedGame world;
    for (auto _ : state) {
        bool saved = world.manager->Save(*world.game);
        benchmark::DoNotOptimize(saved);
    }
    std::error_code error;
    auto bytes = fs::file_size(fs::path(SaveManager::GetSaveFilePath("game")), error);
    state.counters["file_bytes"] = static_cast<double>(error ? 0 : bytes);
}
BENCHMARK(BM_GameSaveOf200PlayedPictures)->Unit(benchmark::kMillisecond);

// The game's own share of that save: the record's text streamed from the 200 pictures, without
// scrambling or writing it.
void BM_GameSaveTextOf200PlayedPictures(benchmark::State& state) {
    LongPlayedGame world;
    std::size_t bytes = 0;
    for (auto _ : state) {
        SaveRecordWriter writer;
        world.game->WriteSave(writer);
        std::string text = writer.Take();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GameSaveTextOf200PlayedPictures)->Unit(benchmark::kMillisecond);

// From an empty scene to the first frame's draw list of a 720 x 1280 window: the scene built in
// code, the catalogue manifest and all 195 built-in picture files read, the first frame (the home
// screen's grid with its visible thumbnails) and the draw list. No GPU is involved.
void BM_GameStartUpToFirstDrawnFrame(benchmark::State& state) {
    fs::path folder = MakeTempFolder();
    DataPaths paths(folder, HUESET_SOURCE_ASSETS);
    UIRenderer renderer;
    DrawList list;
    list.width = 720;
    list.height = 1280;
    size_t pictures = 0;
    for (auto _ : state) {
        auto fonts = std::make_unique<FontLibrary>();
        auto scene = std::make_unique<Scene>();
        scene->SetService<FontLibrary>(fonts.get());
        scene->SetService<DataPaths>(&paths);
        scene->CreateObject("event_system").AddComponent<EventSystem>();
        GameScene::Build(*scene);
        for (Canvas* canvas : UIRenderer::SortedCanvases(*scene)) {
            canvas->SetScreenSize(list.width, list.height);
        }
        scene->RunFrame(1.0f / 60.0f);
        scene->RunLayout();
        list.Clear();
        renderer.Build(*scene, list);
        benchmark::DoNotOptimize(list.vertices.data());

        state.PauseTiming();
        pictures = GameController::Instance()->PictureInfos().size();
        // The shutdown save of a first run; the next start is a first run again.
        scene->DestroyAll();
        scene.reset();
        fonts.reset();
        std::error_code error;
        fs::remove_all(folder / "SaveFiles", error);
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    std::error_code error;
    fs::remove_all(folder, error);
}
BENCHMARK(BM_GameStartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Tovan::Hueset
