// Start-up and per-frame costs around the catalogue: building it from 1,000 picture files (ids
// only, with a player's saved records and created pictures), the same from files on disk, and
// rebuilding the cell numbers of a 40 x 60 visible range.
#include "picture/CatalogueManifest.h"
#include "picture/PictureCatalogue.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "render/ColorNumbersText.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Tovan;
using namespace Tovan::Hueset;

constexpr int CategoryCount = 10;
constexpr int PicturesPerCategory = 100;

// A picture file of `side` x `side` cells over `colorCount` colours with a blank left column, as
// the built-in pictures are (blank outlines around a shape). Deterministic, so runs compare.
std::string MakePictureFile(const std::string& id, int side, int colorCount) {
    std::string text = fmt::format("1\n{}\nFalse,0\nTrue,10\n{},{}\n", id, side, side);
    unsigned state = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            state = state * 1103515245u + 12345u;
            int number = x == 0 ? -1 : static_cast<int>((state >> 16) % static_cast<unsigned>(colorCount));
            text += x > 0 ? "," : "";
            text += std::to_string(number);
        }
        text += '\n';
    }
    for (int c = 0; c < colorCount; ++c) {
        text += fmt::format("{},{},{}\n", (c % 7) / 6.0f, (c % 5) / 4.0f, (c % 3) / 2.0f);
    }
    return text;
}

// Ten categories of 100 pictures of 24 to 96 cells a side and 6 to 40 colours.
std::vector<CategoryInfo> MakeCategories() {
    std::vector<CategoryInfo> categories;
    for (int c = 0; c < CategoryCount; ++c) {
        CategoryInfo& category = categories.emplace_back();
        category.id = fmt::format("category_{}", c);
        category.displayName = fmt::format("Category {}", c);
        for (int p = 0; p < PicturesPerCategory; ++p) {
            int i = c * PicturesPerCategory + p;
            std::string id = fmt::format("picture_{}", i);
            category.pictureFiles.push_back(
                {id + ".csv", MakePictureFile(id, 24 + (i % 4) * 24, 6 + i % 35)});
        }
    }
    return categories;
}

// A player with 50 finished or bought pictures (records without progress, so no grid is parsed),
// four of them created, and two created pictures never saved.
struct Player {
    PictureCatalogue::SavedRecords saved;
    std::vector<TextAsset> created;

    Player() {
        SaveRecord infos = SaveRecord::array();
        for (int i = 0; i < 50; ++i) {
            std::string id = i < 4 ? fmt::format("custom_{}", i + 1) : fmt::format("picture_{}", i * 19);
            infos.push_back(
                {{"has_progress", false}, {"id", id}, {"completed", i % 2 == 0}, {"unlocked", true}});
        }
        saved = PictureCatalogue::SavedRecords::FromPictureInfos(JSONNode(infos));
        for (int i = 1; i <= 6; ++i) {
            created.push_back({fmt::format("CustomPictures/custom_{}.csv", i),
                               MakePictureFile(fmt::format("custom_{}", i), 75, 20),
                               {}});
        }
    }
};

// The build logs one summary line; printing it a thousand times would measure the terminal.
struct QuietConsole {
    QuietConsole() { Log::SetConsoleLevel(LogLevel::Warning); }
    ~QuietConsole() { Log::SetConsoleLevel(LogLevel::Information); }
};

void BM_CatalogueBuildOf1000PictureFiles(benchmark::State& state) {
    QuietConsole quiet;
    const std::vector<CategoryInfo> categories = MakeCategories();
    const Player player;
    PictureCatalogue catalogue;
    for (auto _ : state) {
        // The game hands its configured categories over once; copying them is not the build's cost.
        state.PauseTiming();
        std::vector<CategoryInfo> configured = categories;
        state.ResumeTiming();
        catalogue.Build(std::move(configured), player.saved, player.created);
        benchmark::DoNotOptimize(catalogue.PlayedPictureInfos().data());
    }
    state.counters["pictures"] = static_cast<double>(catalogue.PictureInfos().size());
    state.counters["played"] = static_cast<double>(catalogue.PlayedPictureInfos().size());
}
BENCHMARK(BM_CatalogueBuildOf1000PictureFiles)->Unit(benchmark::kMillisecond);

// The whole start-up path from the assets folder: manifest, 1,000 file reads, build.
void BM_CatalogueLoadOf1000PictureFilesFromDisk(benchmark::State& state) {
    QuietConsole quiet;
    std::string pattern = (std::filesystem::temp_directory_path() / "hueset-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    std::string manifest = "{\"categories\": [";
    for (const CategoryInfo& category : MakeCategories()) {
        std::vector<std::string> paths;
        for (const TextAsset& file : category.pictureFiles) {
            std::filesystem::create_directories(folder / category.id);
            std::ofstream(folder / category.id / file.name, std::ios::binary) << file.text;
            paths.push_back(fmt::format("\"{}/{}\"", category.id, file.name));
        }
        manifest += fmt::format("{}{{\"id\": \"{}\", \"displayName\": \"{}\", \"pictureFiles\": [{}]}}",
                                category.id == "category_0" ? "" : ",", category.id, category.displayName,
                                fmt::join(paths, ","));
    }
    manifest += "]}";
    std::ofstream(folder / CatalogueManifest::FileName, std::ios::binary) << manifest;

    const Player player;
    PictureCatalogue catalogue;
    for (auto _ : state) {
        std::optional<CatalogueManifest> loaded = CatalogueManifest::Load(folder);
        catalogue.Build(loaded->LoadCategoryInfos(folder), player.saved, player.created);
        benchmark::DoNotOptimize(catalogue.PictureInfos().data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CatalogueLoadOf1000PictureFilesFromDisk)->Unit(benchmark::kMillisecond);

// A zoomed-in 128 x 128 picture of 60 colours (one- and two-digit numbers) with a third of its cells
// painted, and the numbers of a 40 x 60 cell window rebuilt as after a pan or a painted cell.
void BM_NumberMeshOf40x60VisibleCells(benchmark::State& state) {
    FontLibrary fonts;
    Scene scene;
    scene.SetService<FontLibrary>(&fonts);
    Canvas* canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};
    canvas->SetScreenSize(720, 1280);
    SceneObject& object = canvas->Object().CreateChild("numbers");
    object.Rect().SetSizeDelta({0, 0});
    object.Rect().SetPivot({0, 1});
    ColorNumbersText* numbers = object.AddComponent<ColorNumbersText>();
    numbers->SetFontSize(65);
    numbers->SetColor(Color::Black());

    PictureInformation picture(MakePictureFile("bench_numbers", 128, 60));
    CellGrid& progress = picture.Progress();
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if ((x + 2 * y) % 3 == 0 && progress[y][x] >= 0) {
                --picture.ColorsLeft()[static_cast<size_t>(progress[y][x])];
                progress[y][x] = -1;
            }
        }
    }
    numbers->PictureInfo = &picture;
    numbers->CellSize = 120;
    numbers->StartX = 30;
    numbers->StartY = 20;
    numbers->EndX = 69;
    numbers->EndY = 79;

    std::size_t vertices = 0;
    for (auto _ : state) {
        numbers->Rebuild();
        const std::vector<MeshPart>& mesh = numbers->Mesh();
        vertices = 0;
        for (const MeshPart& part : mesh) {
            vertices += part.vertices.size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["digits"] = static_cast<double>(vertices / 6);
}
BENCHMARK(BM_NumberMeshOf40x60VisibleCells)->Unit(benchmark::kMicrosecond);

} // namespace
