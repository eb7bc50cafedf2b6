// Writing a game save of about 2 MB the way the save manager does at every save: the record turned
// into text, written to a temporary file, flushed to disk, renamed over the old file with a backup
// kept, and the folder flushed.
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "persistence/Utilities.h"
#include "platform/files/DataPaths.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Tovan {
namespace {

namespace fs = std::filesystem;

// Played pictures with their progress grids: the bulk of a long-played game's record.
SaveRecord LargeGameRecord() {
    SaveRecord played = SaveRecord::array();
    SaveRecord pictures = SaveRecord::object();
    for (int p = 0; p < 110; ++p) {
        std::string id = "picture_" + std::to_string(p);
        played.push_back(id);
        SaveRecord progress = SaveRecord::array();
        for (int y = 0; y < 80; ++y) {
            SaveRecord row = SaveRecord::array();
            for (int x = 0; x < 80; ++x) {
                row.push_back((x * 7 + y * 3 + p) % 5 == 0 ? -1 : (x + y) % 24);
            }
            progress.push_back(std::move(row));
        }
        pictures[id] = SaveRecord{{"completed", p % 3 == 0}, {"progress", std::move(progress)}};
    }
    SaveRecord record = SaveRecord::object();
    record["coins"] = 12345;
    record["played"] = std::move(played);
    record["picture_infos"] = std::move(pictures);
    return record;
}

// Hands out a record built before the timed part: building it is the saveable's work, not the
// writer's.
struct BenchSaveable : ISaveable {
    SaveRecord prototype = LargeGameRecord();
    SaveRecord next;
    std::string SaveId() const override { return "game"; }
    bool ShouldSave() const override { return true; }
    void SetShouldSave(bool) override {}
    SaveRecord Save() override { return std::move(next); }
};

// A scene with a save manager over a fresh data folder on the real disk.
struct SaveWorld {
    SaveWorld() {
        std::string pattern = (fs::temp_directory_path() / "hueset-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern)
                                                      : fs::temp_directory_path() / "hueset-bench";
        paths = DataPaths(folder, {});
        scene.SetService<DataPaths>(&paths);
        manager = scene.CreateObject("save_manager").AddComponent<SaveManager>();
        manager->saveInterval = 0;
    }
    ~SaveWorld() {
        scene.DestroyAll();
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
    DataPaths paths;
    Scene scene;
    SaveManager* manager = nullptr;
};

// The writer alone: the text, the scramble when asked, and the crash-safe replacement with its
// flushes, which is what the save manager does with a record once it has it.
void WriteRecord(benchmark::State& state, bool scrambled) {
    SaveWorld world;
    const SaveRecord record = LargeGameRecord();
    const fs::path folder = SaveManager::SaveFolderPath();
    fs::create_directories(folder);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Utilities::ConvertToJsonString(record, false);
        if (scrambled) {
            text = Utilities::EncryptDecrypt(text, SaveManager::DefaultKey);
        }
        SaveFile::Write(folder / "game.json", text);
        bytes = text.size();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_WriteSaveRecord2MB(benchmark::State& state) {
    WriteRecord(state, false);
}
BENCHMARK(BM_WriteSaveRecord2MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteSaveRecord2MBScrambled(benchmark::State& state) {
    WriteRecord(state, true);
}
BENCHMARK(BM_WriteSaveRecord2MBScrambled)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole SaveManager::Save of one saveable, which also disposes of the record it was handed
// (freeing a JSON tree of 700,000 values is not free).
void BM_SaveManagerSave2MB(benchmark::State& state) {
    SaveWorld world;
    BenchSaveable saveable;
    for (auto _ : state) {
        state.PauseTiming();
        saveable.next = saveable.prototype;
        state.ResumeTiming();
        if (!world.manager->Save(saveable)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveManagerSave2MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace Tovan
