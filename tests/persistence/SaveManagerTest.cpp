// The save manager with real files: round trips, scrambling, the moments of saving (timer, pause,
// shutdown in either order), failures that must leave the old file whole, and unreadable files.
#include "persistence/SaveManager.h"

#include "persistence/SaveableManager.h"
#include "persistence/SaveableObject.h"
#include "persistence/Utilities.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "tests/support/FullDiskAfter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace Tovan {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

// A saveable manager whose record is whatever the test puts in `record`; the tag makes each one a
// singleton type of its own.
template <typename Tag> class RecordManager : public SaveableManager<RecordManager<Tag>> {
public:
    explicit RecordManager(std::string id) : id(std::move(id)) {}

    std::string SaveId() const override { return id; }
    // Counts the calls so a test can tell how often the save manager asked for the record, and
    // returns a copy, so `record` stays as the test left it for the next save.
    SaveRecord Save() override {
        ++saves;
        return record;
    }
    // Runs for a missing file too, with `exists` false and an absent node, so `loads` counts load
    // attempts while `loaded` tells whether there was anything to read.
    void LoadSaveData(bool exists, const JSONNode& saveData) override {
        ++loads;
        loaded = exists;
        loadedData = saveData;
    }
    // Carries over the id alone; the copy starts with an empty record and zeroed counters.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RecordManager>(id); }

    std::string id;
    SaveRecord record = SaveRecord::object();
    int saves = 0;
    int loads = 0;
    bool loaded = false;
    JSONNode loadedData;

protected:
    // The singleton step has to come first and InitSave second. InitSave registers with the save
    // manager and loads the file, so by the time AddComponent returns on an active object, `loads`
    // is already 1. On an inactive object this waits until SetActive(true).
    void OnCreate() override {
        SingletonComponent<RecordManager>::OnCreate();
        // The base class depends on Tag, so the call needs `this->` for the compiler to look the
        // name up there.
        this->InitSave();
    }
};
// Empty types used as template arguments: RecordManager<GameTag> and RecordManager<SoundTag> are
// unrelated classes, so both can be live singletons in one scene.
struct GameTag {};
struct SoundTag {};
using GameRecordManager = RecordManager<GameTag>;
using SoundRecordManager = RecordManager<SoundTag>;

// A saveable manager that knows the shape of its record, an object with a number "coins", and
// repairs negative coins while loading.
class CoinsManager : public SaveableManager<CoinsManager> {
public:
    std::string SaveId() const override { return "coins"; }
    SaveRecord Save() override { return SaveRecord{{"coins", coins}}; }
    // An empty text accepts the record; any other text is the reason to refuse it. A refused file
    // is set aside and the backup tried before LoadSaveData sees any data, which is why
    // LoadSaveData can read the number without checking it again.
    std::string CheckSaveShape(const JSONNode& saveData) const override {
        return saveData["coins"].IsNumber() ? "" : "coins is not a number";
    }
    // Without a save the count starts at 0. With one, a value of -5 becomes 0 and the backup is
    // held, so the next save does not replace a good backup with the file that needed the repair.
    void LoadSaveData(bool exists, const JSONNode& saveData) override {
        coins = exists ? saveData["coins"].AsInt() : 0;
        if (coins < 0) {
            coins = 0;
            HoldBackupAfterRepairs();
        }
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CoinsManager>(); }
    int coins = 0;

protected:
    void OnCreate() override {
        SingletonComponent<CoinsManager>::OnCreate();
        InitSave();
    }
};

// A saveable that is no scene component, registered by hand.
struct PlainSaveable : ISaveable {
    // The registry keeps plain pointers, so a test that registers one of these must take it out
    // again, with Remove, Unregister or DeleteSave, before the object goes out of scope or the
    // scene shuts down.
    explicit PlainSaveable(std::string id) : id(std::move(id)) {}
    std::string SaveId() const override { return id; }
    bool ShouldSave() const override { return shouldSave; }
    void SetShouldSave(bool value) override { shouldSave = value; }
    SaveRecord Save() override {
        // Counted before the failure check, so an attempt that throws counts as well.
        ++saves;
        if (failure) {
            throw std::runtime_error("the record builder failed");
        }
        return record;
    }
    std::string id;
    SaveRecord record = SaveRecord{{"value", 1}};
    bool shouldSave = true;
    bool failure = false;
    int saves = 0;
};

// A saveable that writes its record straight to text, as the game does; Save() is never asked.
struct StreamingSaveable : PlainSaveable {
    // Where the streamed record goes wrong: Throws stops after the key "coins" with no value
    // behind it, LeavesItOpen writes the value but never closes the object.
    enum class Fault { None, Throws, LeavesItOpen };
    using PlainSaveable::PlainSaveable;
    // Returning true tells the save manager that the record has been written here, so it does not
    // fall back on Save(). With the default coins the text is an object with an escaped "id" and
    // "coins":1.
    bool WriteSave(SaveRecordWriter& writer) override {
        writer.BeginObject();
        writer.Key("id");
        writer.String(R"(a "quoted" \ name)");
        writer.Key("coins");
        if (fault == Fault::Throws) {
            throw std::runtime_error("the record writer failed");
        }
        writer.Int(coins);
        // The method still returns true in this case, so the unclosed object has to be noticed by
        // the code that called it.
        if (fault != Fault::LeavesItOpen) {
            writer.EndObject();
        }
        return true;
    }
    int coins = 1;
    Fault fault = Fault::None;
};

// Gets its registration from SaveableObject and keeps the default ShouldSave, which is false until
// a test sets it.
struct Note : SaveableObject {
    std::string SaveId() const override { return "note"; }
    std::string SaveVersion() const override { return "1"; }
    SaveRecord Save() override { return SaveRecord{{"text", "kept"}}; }
};

// Holds one running game on a temporary folder with a clock the tests move by hand. Members are
// destroyed in reverse order, so the scene shuts down and writes its files while the clock, the
// paths and the folder still exist; a new member the scene depends on belongs above `scene`.
class SaveManagerTest : public ::testing::Test {
protected:
    // Declared before the scene: the scene's shutdown still writes into the folder.
    TempFolder folder;
    // The scene is given the address of this object, not a copy, so it must outlive every scene
    // the fixture makes.
    DataPaths paths{folder.path, {}};
    // 2025-03-01 10:15:00 UTC
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>(
        std::chrono::system_clock::time_point(std::chrono::seconds(1740824100)));
    // NewScene reads `paths` and `clock`, which are ready here because they are declared earlier.
    std::unique_ptr<Scene> scene = NewScene();

    std::unique_ptr<Scene> NewScene() {
        auto made = std::make_unique<Scene>();
        made->SetService<DataPaths>(&paths);
        made->SetWallClock(clock);
        return made;
    }
    // Shuts the running game down and starts a new one on the same folder.
    void Restart() {
        // The old scene must be gone before the new one is made. Assigning NewScene() directly
        // would build the second scene while the first was still alive. References to components
        // of the old scene are invalid from here on.
        scene.reset();
        scene = NewScene();
    }
    // The settings are assigned after AddComponent, which is early enough for the timer because
    // that starts with the first frame. Managers that load their file must be added after this
    // returns, or they would load with the default encryption setting. An interval of 0 turns
    // timed saving off.
    SaveManager& AddSaveManager(float saveInterval = 0, bool enableEncryption = false) {
        auto* manager = scene->CreateObject("save_manager").AddComponent<SaveManager>();
        manager->saveInterval = saveInterval;
        manager->enableEncryption = enableEncryption;
        return *manager;
    }
    // The id serves both as the name of the scene object and as the save id. If a save manager is
    // already there, the file has been loaded by the time this returns.
    template <typename T> T& AddManager(const char* id) {
        return *scene->CreateObject(id).AddComponent<T>(id);
    }
    // Moves the wall clock first and then runs the frame, so the frame sees the new time. Timed
    // saves go by this clock, not by the frame length passed to the scene.
    void Frame(float seconds = 0.25f) {
        clock->Advance(std::chrono::duration<double>(seconds));
        scene->RunFrame(seconds);
    }
    fs::path SaveFolder() const { return folder.path / "SaveFiles"; }
    fs::path File(const std::string& id) const { return SaveFolder() / (id + ".json"); }
    std::string Stored(const std::string& id) const { return TempFolder::Read(File(id)); }
};

TEST_F(SaveManagerTest, FirstRunLoadsNothingAndTheFolderIsMadeAtTheFirstSave) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    // The load step runs once even though there is no file; the flag and the absent node below
    // tell the manager that it starts fresh.
    EXPECT_EQ(game.loads, 1);
    EXPECT_FALSE(game.loaded);
    EXPECT_TRUE(game.loadedData.IsAbsent());
    // Loading must not create the folder; the first write does.
    EXPECT_FALSE(fs::exists(SaveFolder()));
    EXPECT_EQ(saves.Saveables(), std::vector<ISaveable*>{&game});

    game.record["coins"] = 5;
    saves.Save();
    EXPECT_EQ(Stored("game"), R"({"coins":5})");
    EXPECT_EQ(SaveManager::SaveFolderPath(), folder.path.string() + "/SaveFiles");
    EXPECT_EQ(SaveManager::GetSaveFilePath("game"), folder.path.string() + "/SaveFiles/game.json");
    EXPECT_TRUE(saves.HasSaveData("game"));
    EXPECT_FALSE(saves.HasSaveData("sound_manager"));
}

TEST_F(SaveManagerTest, RecordReadsBackWithTheSameKeysIntegersBooleansAndTexts) {
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        AddSaveManager(0, scrambled);
        GameRecordManager& game = AddManager<GameRecordManager>("game");
        game.record = SaveRecord::object();
        game.record["coins"] = -12;
        game.record["sound"] = true;
        game.record["id"] = R"(a "quoted" \ name)";
        game.record["played"] = {"p_1", "custom_2"};
        game.record["pictures"]["p_1"]["progress"] = {{1, -1}, {-1, 0}};
        game.record["empty"] = SaveRecord::array();
        // Both the record and the manager belong to the old scene, so `game` must not be used
        // after this line.
        Restart(); // the shutdown writes the file
        AddSaveManager(0, scrambled);
        GameRecordManager& again = AddManager<GameRecordManager>("game");
        ASSERT_TRUE(again.loaded);
        const JSONNode& data = again.loadedData;
        std::vector<std::string> keys;
        for (const auto& [key, value] : data.Entries()) {
            keys.push_back(key);
        }
        // The keys come back in the order they were added, not sorted: "coins" stands before
        // "sound" and "id" after both.
        EXPECT_EQ(keys, (std::vector<std::string>{"coins", "sound", "id", "played", "pictures", "empty"}));
        EXPECT_EQ(data["coins"].AsInt(), -12);
        EXPECT_TRUE(data["sound"].AsBool());
        EXPECT_EQ(data["id"].AsString(), R"(a "quoted" \ name)");
        EXPECT_EQ(data["played"][1].AsString(), "custom_2");
        EXPECT_EQ(data["pictures"]["p_1"]["progress"][0][1].AsInt(), -1);
        EXPECT_EQ(data["empty"].Count(), 0);
        Restart();
        // Must follow the Restart: the shutdown writes the manager's record once more, and
        // deleting the folder earlier would leave that file for the next round to load.
        fs::remove_all(SaveFolder());
    }
}

TEST_F(SaveManagerTest, ScrambledFileHasTheSameLengthAndUnscramblesToThePlainText) {
    SaveManager& saves = AddSaveManager(0, true);
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    game.record["is_music_on"] = true;
    game.record["is_sound_effects_on"] = false;
    saves.Save();
    const std::string plain = R"({"is_music_on":true,"is_sound_effects_on":false})";
    std::string stored = Stored("game");
    // The key names must not be readable in the stored file.
    EXPECT_EQ(stored.find("music"), std::string::npos);
    // Every ASCII character scrambles into a two-byte one: 48 characters, 96 bytes.
    EXPECT_EQ(stored.size(), 2 * plain.size());
    // The same function with the same key turns the text back, so scrambling and unscrambling need
    // no separate routines.
    EXPECT_EQ(Utilities::EncryptDecrypt(stored, SaveManager::DefaultKey), plain);
}

TEST_F(SaveManagerTest, StreamedRecordIsWrittenPlainOrScrambledAndReadsBack) {
    const std::string plain = R"({"id":"a \"quoted\" \\ name","coins":-3})";
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        SaveManager& saves = AddSaveManager(0, scrambled);
        StreamingSaveable saveable("streamed");
        saveable.coins = -3;
        saves.Register(saveable);
        EXPECT_TRUE(saves.Save(saveable));
        // WriteSave returned true, so the record builder was not asked.
        EXPECT_EQ(saveable.saves, 0);
        std::string stored = Stored("streamed");
        EXPECT_EQ(scrambled ? Utilities::EncryptDecrypt(stored, SaveManager::DefaultKey) : stored, plain);
        std::optional<JSONNode> loaded = saves.LoadSave("streamed");
        ASSERT_TRUE(loaded);
        EXPECT_EQ((*loaded)["id"].AsString(), R"(a "quoted" \ name)");
        EXPECT_EQ((*loaded)["coins"].AsInt(), -3);
        // The saveable lives on the stack of this round; without this the registry would still
        // point to it while the scene shuts down, and after it is gone.
        saves.Remove(saveable);
        Restart();
        fs::remove_all(SaveFolder());
    }
}

// The record is broken off after part of it has been produced, which shows that the finished file
// is replaced only once the whole record is there.
TEST_F(SaveManagerTest, StreamedRecordThatFailsMidwayLeavesTheOldFileWhole) {
    struct Case {
        const char* name;
        StreamingSaveable::Fault fault;
        const char* logged;
    };
    const Case cases[] = {
        {"the writer throws", StreamingSaveable::Fault::Throws, "the record writer failed"},
        {"the record is left open", StreamingSaveable::Fault::LeavesItOpen, "left open"},
    };
    SaveManager& saves = AddSaveManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case an empty folder, so the first save has no earlier file to turn into a
        // backup and the folder listing at the end can be exactly one name.
        fs::remove_all(SaveFolder());
        StreamingSaveable saveable("streamed");
        // The first save still has Fault::None and coins 1, and gives the good file that the
        // failing save must leave alone. Saving directly like this needs no registration.
        ASSERT_TRUE(saves.Save(saveable));
        const std::string before = Stored("streamed");
        saveable.coins = 2;
        saveable.fault = c.fault;
        LogCapture log;
        EXPECT_FALSE(saves.Save(saveable));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving streamed"));
        EXPECT_TRUE(log.ContainsText(c.logged));
        EXPECT_EQ(Stored("streamed"), before);
        // Neither a temporary file nor a backup appears: the failed save stopped before it touched
        // the existing file.
        EXPECT_EQ(TempFolder::Names(SaveFolder()), std::vector<std::string>{"streamed.json"});
    }
}

TEST_F(SaveManagerTest, FileWrittenScrambledElsewhereIsUnscrambledOnLoad) {
    const std::string plain = R"({"coins":300,"played":["p_7"]})";
    for (std::uint16_t key : {SaveManager::DefaultKey, std::uint16_t{0x0101}}) {
        TempFolder::Write(File("game"), Utilities::EncryptDecrypt(plain, key));
        SaveManager& saves = AddSaveManager(0, true);
        // Set before the game manager is added, because that manager loads its file while it is
        // being created and would otherwise use the default key.
        saves.key = key;
        GameRecordManager& game = AddManager<GameRecordManager>("game");
        ASSERT_TRUE(game.loaded) << key;
        EXPECT_EQ(game.loadedData["coins"].AsInt(), 300) << key;
        EXPECT_EQ(game.loadedData["played"][0].AsString(), "p_7") << key;
        Restart();
    }
}

TEST_F(SaveManagerTest, TimedSaveRunsOnTheWallClockAtItsInterval) {
    struct Case {
        float interval;
        // The frames, counted from 1, in which a save is expected. With an interval of 1 s the
        // timer starts in frame 1 at 0.25 s, so saves fall due at 1.25 s (frame 5) and 2.25 s
        // (frame 9); the next, at 3.25 s, would be frame 13, past the end of the loop. Intervals
        // of 0 and below never save.
        std::vector<int> savedOnFrames;
    };
    // Each frame lasts 0.25 s; the timer starts before the first frame's updates.
    const Case cases[] = {{1.0f, {5, 9}}, {0.5f, {3, 5, 7, 9, 11}}, {0.0f, {}}, {-1.0f, {}}};
    for (const Case& c : cases) {
        SaveManager& saves = AddSaveManager(c.interval);
        PlainSaveable saveable("timed");
        saves.Register(saveable);
        std::vector<int> savedOnFrames;
        for (int frame = 1; frame <= 12; ++frame) {
            // Comparing the count before and after the frame shows in which frame the save ran,
            // not merely that one ran.
            int before = saveable.saves;
            Frame(0.25f);
            if (saveable.saves != before) {
                savedOnFrames.push_back(frame);
            }
        }
        EXPECT_EQ(savedOnFrames, c.savedOnFrames) << "interval " << c.interval;
        // The saveable ends with this round, so it must leave the registry before the shutdown
        // walks through it.
        saves.Remove(saveable);
        Restart();
    }
}

TEST_F(SaveManagerTest, PauseSavesEverythingAndRestartsTheTimerWhileResumingSavesNothing) {
    SaveManager& saves = AddSaveManager(10);
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    SoundRecordManager& sound = AddManager<SoundRecordManager>("sound_manager");
    // Starts the timer at 0.25 s, which puts the first timed save at 10.25 s.
    Frame();
    game.record["coins"] = 3;
    // Moves the clock without running a frame, so no timed save can come in between and the counts
    // below are due to the pause alone.
    clock->Advance(std::chrono::seconds(4));
    scene->Pause(true);
    EXPECT_EQ(game.saves, 1);
    EXPECT_EQ(sound.saves, 1);
    EXPECT_EQ(Stored("game"), R"({"coins":3})");
    // The pause comes at 4.25 s, so the next save is due at 14.25 s; a timer that was not
    // restarted would still say 10.25 s.
    EXPECT_EQ(saves.NextSaveTime(), clock->UtcNow() + std::chrono::seconds(10));
    scene->Pause(false);
    EXPECT_EQ(game.saves, 1);

    // With the timer off, pausing still saves.
    saves.saveInterval = 0;
    scene->Pause(true);
    EXPECT_EQ(game.saves, 2);
}

// The orders in which the save manager and the saveables can be torn down: on separate objects or
// on one object, with either side going first. The data must reach the files in all of them.
enum class Layout {
    SaveManagerObjectFirst,
    SaveableObjectFirst,
    OneObjectSaveManagerFirst,
    OneObjectSaveableFirst
};

TEST_F(SaveManagerTest, ShutdownWritesEverySaveableWhicheverIsDestroyedFirst) {
    // The scene destroys its last root first; on one object, components go in the order added.
    const std::pair<Layout, const char*> layouts[] = {
        {Layout::SaveManagerObjectFirst, "the save manager's object is destroyed first"},
        {Layout::SaveableObjectFirst, "the saveables' objects are destroyed first"},
        {Layout::OneObjectSaveManagerFirst, "one object, the save manager's destruction step first"},
        {Layout::OneObjectSaveableFirst, "one object, the saveables' destruction steps first"},
    };
    for (const auto& [layout, name] : layouts) {
        SCOPED_TRACE(name);
        // Files from the previous layout would hold the same contents and hide a shutdown that
        // wrote nothing.
        fs::remove_all(SaveFolder());
        GameRecordManager* game = nullptr;
        SoundRecordManager* sound = nullptr;
        // Passes the two managers out through the pointers above, since each layout needs them
        // added at a different moment.
        auto addSaveables = [&](SceneObject& object) {
            game = object.AddComponent<GameRecordManager>("game");
            sound = object.AddComponent<SoundRecordManager>("sound_manager");
        };
        switch (layout) {
        case Layout::SaveManagerObjectFirst: {
            // Created inactive, so the save manager exists when the saveables' creation steps run.
            SceneObject& managers = scene->CreateObject("managers");
            managers.SetActive(false);
            addSaveables(managers);
            AddSaveManager();
            managers.SetActive(true);
            break;
        }
        // The save manager's object is created first and is therefore destroyed last, so the
        // saveables leave while it is still alive.
        case Layout::SaveableObjectFirst:
            AddSaveManager();
            addSaveables(scene->CreateObject("managers"));
            break;
        case Layout::OneObjectSaveManagerFirst: {
            SceneObject& managers = scene->CreateObject("managers");
            managers.AddComponent<SaveManager>()->saveInterval = 0;
            addSaveables(managers);
            break;
        }
        case Layout::OneObjectSaveableFirst: {
            SceneObject& managers = scene->CreateObject("managers");
            // Adding the saveables first fixes the destruction order. Keeping the object inactive
            // delays their creation steps until the save manager has been added too.
            managers.SetActive(false);
            addSaveables(managers);
            managers.AddComponent<SaveManager>()->saveInterval = 0;
            managers.SetActive(true);
            break;
        }
        }
        Frame();
        game->record["coins"] = 42;
        sound->record["is_music_on"] = false;
        LogCapture log;
        // Destroys the scene that `game` and `sound` point into, so from here on the checks read
        // the files only. The new scene has no save manager, hence the empty Live() below.
        Restart();
        EXPECT_EQ(Stored("game"), R"({"coins":42})");
        EXPECT_EQ(Stored("sound_manager"), R"({"is_music_on":false})");
        EXPECT_FALSE(log.ContainsText("An exception occured"));
        EXPECT_FALSE(SaveManager::Exists());
        EXPECT_EQ(SaveManager::Live(), nullptr);
    }
}

TEST_F(SaveManagerTest, SaveableDestroyedInTheFrameTheSaveManagerIsMarkedWritesItselfAndLeaves) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    SoundRecordManager& sound = AddManager<SoundRecordManager>("sound_manager");
    Frame();
    game.record["coins"] = 8;
    sound.record["is_music_on"] = true;
    // The save manager is marked first but its object goes after the lone component.
    scene->Destroy(saves.Object());
    // The cast picks the overload that destroys a single component; the object around it stays in
    // the scene.
    scene->Destroy(static_cast<Component&>(game));
    // The two Destroy calls only mark their targets; this frame carries out the destruction, and
    // the saving with it.
    Frame();
    EXPECT_EQ(Stored("game"), R"({"coins":8})");
    EXPECT_EQ(Stored("sound_manager"), R"({"is_music_on":true})");
    EXPECT_EQ(SaveManager::Live(), nullptr);
}

TEST_F(SaveManagerTest, SaveableManagerDestroyedMidGameWritesItselfAndLeavesTheRegistry) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    SoundRecordManager& sound = AddManager<SoundRecordManager>("sound_manager");
    Frame();
    game.record["coins"] = 1;
    // The whole object is marked here and torn down during the next frame, when the manager writes
    // its last record and leaves the registry.
    scene->Destroy(game.Object());
    Frame();
    EXPECT_EQ(Stored("game"), R"({"coins":1})");
    EXPECT_EQ(saves.Saveables(), std::vector<ISaveable*>{&sound});
}

TEST_F(SaveManagerTest, CreationOrderOfTheManagersDoesNotMatter) {
    SceneObject& managers = scene->CreateObject("managers");
    managers.SetActive(false);
    GameRecordManager* game = managers.AddComponent<GameRecordManager>("game");
    SaveManager* saves = managers.AddComponent<SaveManager>();
    managers.SetActive(true); // the game's creation step runs first and finds the save manager
    EXPECT_EQ(saves->Saveables(), std::vector<ISaveable*>{game});
    EXPECT_EQ(SaveManager::Instance(), saves);
}

TEST_F(SaveManagerTest, NullValueFailsThatFileAloneAndLeavesItsOldContent) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    SoundRecordManager& sound = AddManager<SoundRecordManager>("sound_manager");
    game.record["coins"] = 2;
    // Writes the good file with coins 2 that the failing save below must not change.
    saves.Save();
    game.record["coins"] = 3;
    // One null inside the record is enough to fail the whole file, so the new coins value of 3 is
    // not stored either.
    game.record["picture"] = nullptr;
    sound.record["is_music_on"] = true;
    LogCapture log;
    saves.Save();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving game"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "null"));
    EXPECT_EQ(Stored("game"), R"({"coins":2})");
    EXPECT_EQ(Stored("sound_manager"), R"({"is_music_on":true})");
}

TEST_F(SaveManagerTest, FailingRecordBuilderIsLoggedAndTheOthersAreStillSaved) {
    SaveManager& saves = AddSaveManager();
    PlainSaveable broken("broken");
    broken.failure = true;
    PlainSaveable skipped("skipped");
    skipped.shouldSave = false;
    PlainSaveable fine("fine");
    // The order matters: the failing saveable is registered first, so "fine" is written only if
    // the save manager carries on after the exception.
    for (PlainSaveable* saveable : {&broken, &skipped, &fine}) {
        saves.Register(*saveable);
    }
    LogCapture log;
    saves.Save();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "the record builder failed"));
    // ShouldSave is checked before the record is built, so a skipped saveable is not asked for one
    // at all.
    EXPECT_EQ(skipped.saves, 0);
    EXPECT_EQ(TempFolder::Names(SaveFolder()), std::vector<std::string>{"fine.json"});
    for (PlainSaveable* saveable : {&broken, &skipped, &fine}) {
        saves.Remove(*saveable);
    }
}

TEST_F(SaveManagerTest, DiskFillingUpMidWriteKeepsThePreviousFileWholeAndLeavesNoTemporaryFile) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    SoundRecordManager& sound = AddManager<SoundRecordManager>("sound_manager");
    game.record["coins"] = 1;
    saves.Save();
    game.record["coins"] = 2;
    // The second save moves the first file to the backup, leaving coins 2 in the file and coins 1
    // in the backup.
    saves.Save();
    game.record["coins"] = 3;
    // The list alone takes about 10,000 characters, 5000 digits with commas between them, far past
    // the 1000 bytes set below, so the write breaks off partway.
    game.record["progress"] = std::vector<int>(5000, 7);
    sound.record["is_music_on"] = true;
    saves.writeFunction = Testing::FullDiskAfter(1000);
    LogCapture log;
    saves.Save();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving game"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
    EXPECT_EQ(Stored("game"), R"({"coins":2})");
    // The backup still holds the first save, so a failed write does not shift the files along;
    // otherwise it would hold coins 2.
    EXPECT_EQ(TempFolder::Read(SaveFolder() / "game.json.bak"), R"({"coins":1})");
    // The small sound record fits in what is left of the disk and is still saved.
    EXPECT_EQ(Stored("sound_manager"), R"({"is_music_on":true})");
    EXPECT_EQ(TempFolder::Names(SaveFolder()),
              (std::vector<std::string>{"game.json", "game.json.bak", "sound_manager.json",
                                        "sound_manager.json.bak"}));

    // An empty function brings back the ordinary write, and the record that failed before is saved
    // without any other repair.
    saves.writeFunction = nullptr;
    saves.Save();
    EXPECT_EQ(JSONNode::Parse(Stored("game"))["coins"].AsInt(), 3);
}

TEST_F(SaveManagerTest, UnreadableSaveIsSetAsideAndTheBackupLoaded) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    game.record["coins"] = 1;
    saves.Save();
    game.record["coins"] = 2;
    // The shutdown saves coins 2 and leaves coins 1 as the backup, which is the value expected
    // after the file is damaged.
    Restart();
    // A file cut off in the middle of a write by something else than the save manager.
    TempFolder::Write(File("game"), R"({"coins":3,"pic)");
    AddSaveManager();
    // Capturing starts before the manager is added because the warnings come out while it loads
    // during its creation.
    LogCapture log;
    GameRecordManager& restored = AddManager<GameRecordManager>("game");
    ASSERT_TRUE(restored.loaded);
    EXPECT_EQ(restored.loadedData["coins"].AsInt(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SaveManager] The save file"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SaveManager] Loaded the backup"));
    // The suffix is the clock's time in UTC. It still shows 10:15:00 because no frame has run, and
    // the damaged text is kept byte for byte.
    EXPECT_EQ(TempFolder::Read(SaveFolder() / "game.json.corrupt-20250301T101500Z"), R"({"coins":3,"pic)");

    // The next save writes a whole file and keeps both the backup and the set-aside copy.
    restored.record["coins"] = 4;
    SaveManager::Instance()->Save();
    EXPECT_EQ(Stored("game"), R"({"coins":4})");
    EXPECT_EQ(TempFolder::Names(SaveFolder()),
              (std::vector<std::string>{"game.json", "game.json.bak", "game.json.corrupt-20250301T101500Z"}));
    EXPECT_EQ(TempFolder::Read(SaveFolder() / "game.json.bak"), R"({"coins":1})");
}

TEST_F(SaveManagerTest, ARecordOfTheWrongShapeIsSetAsideAndTheBackupOnlyEverHoldsACleanFile) {
    struct Case {
        const char* name;
        std::string content;
        // Whether the file is read (with repairs) rather than set aside.
        bool read;
    };
    // The contents here all parse as JSON, so it is the manager's own CheckSaveShape that refuses
    // the first four. The last passes that check and is repaired while loading instead.
    const Case cases[] = {
        {"a list", "[]", false},
        {"a text", R"("hello")", false},
        {"a JSON null", "null", false},
        {"coins of the wrong type", R"({"coins":"many"})", false},
        {"coins that need repair", R"({"coins":-5})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SaveFolder());
        TempFolder::Write(File("coins"), c.content);
        TempFolder::Write(SaveFolder() / "coins.json.bak", R"({"coins":11})");
        AddSaveManager();
        LogCapture log;
        CoinsManager& coins = *scene->CreateObject("coins").AddComponent<CoinsManager>();
        // The repaired file gives 0, from -5; the refused ones fall back to the 11 in the backup.
        EXPECT_EQ(coins.coins, c.read ? 0 : 11);
        EXPECT_EQ(FileSystem::Exists(SaveFolder() / "coins.json.corrupt-20250301T101500Z"), !c.read);
        EXPECT_EQ(log.ContainsText("does not have the shape of a save"), !c.read);
        // The backup is held in both situations, whether the file was set aside or loaded with
        // repairs.
        EXPECT_TRUE(SaveManager::Instance()->IsBackupHeld("coins"));

        // The first save replaces the file and leaves the good backup; from then on the file is
        // one this game wrote, and the next save keeps it as the backup.
        coins.coins = 20;
        SaveManager::Instance()->Save();
        EXPECT_EQ(Stored("coins"), R"({"coins":20})");
        EXPECT_EQ(TempFolder::Read(SaveFolder() / "coins.json.bak"), R"({"coins":11})");
        coins.coins = 21;
        SaveManager::Instance()->Save();
        // The hold ended with the successful save of 20, so this save turns that file into the
        // backup as usual and the 11 is gone.
        EXPECT_EQ(TempFolder::Read(SaveFolder() / "coins.json.bak"), R"({"coins":20})");
        Restart();
    }
}

// A hold may end only when a good file has been written. If the failed attempt released it, the
// next save would put the file with coins -1 over the backup with coins 11.
TEST_F(SaveManagerTest, AFailedSaveKeepsTheBackupHeld) {
    TempFolder::Write(File("coins"), R"({"coins":-1})");
    TempFolder::Write(SaveFolder() / "coins.json.bak", R"({"coins":11})");
    SaveManager& saves = AddSaveManager();
    scene->CreateObject("coins").AddComponent<CoinsManager>();
    // A budget of 0 makes the very first write fail.
    saves.writeFunction = Testing::FullDiskAfter(0);
    {
        LogCapture log;
        saves.Save();
    }
    EXPECT_TRUE(saves.IsBackupHeld("coins"));
    // Restores the ordinary write, so this save succeeds, releases the hold and still leaves the
    // old backup in place.
    saves.writeFunction = {};
    saves.Save();
    EXPECT_FALSE(saves.IsBackupHeld("coins"));
    EXPECT_EQ(TempFolder::Read(SaveFolder() / "coins.json.bak"), R"({"coins":11})");
}

TEST_F(SaveManagerTest, TemporaryFilesOfAnInterruptedSaveAreRemovedWhenTheFileIsLoaded) {
    TempFolder::Write(File("game"), R"({"coins":3})");
    TempFolder::Write(SaveFolder() / ".game.json.tmp-Ab12Cd", R"({"coins":4,"pi)");
    TempFolder::Write(SaveFolder() / ".game.json.tmp-Zz99Yy", "");
    TempFolder::Write(SaveFolder() / ".sound_manager.json.tmp-Ab12Cd", "{");
    AddSaveManager();
    LogCapture log;
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    EXPECT_EQ(game.loadedData["coins"].AsInt(), 3);
    // Another file's temporaries wait for that file's own load.
    EXPECT_EQ(TempFolder::Names(SaveFolder()),
              (std::vector<std::string>{".sound_manager.json.tmp-Ab12Cd", "game.json"}));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "left by a save that was interrupted"));
    // The file itself loaded without trouble; leftover temporary files are no reason to hold the
    // backup.
    EXPECT_FALSE(SaveManager::Instance()->IsBackupHeld("game"));
}

TEST_F(SaveManagerTest, UnreadableSaveWithoutAGoodBackupCountsAsAbsent) {
    struct Case {
        const char* name;
        std::string content;
        std::uintmax_t maxFileBytes;
    };
    // Each content fails for its own reason: the nested list is only 200 characters long, so the
    // size limit is not what stops it, and the padded object is valid JSON apart from being over
    // 1024 bytes.
    const Case cases[] = {
        {"does not parse", "{\"coins\":1}}", 1024},
        {"too deeply nested", std::string(100, '[') + std::string(100, ']'), 1024},
        {"larger than the limit", "{\"coins\":1,\"pad\":\"" + std::string(2000, 'x') + "\"}", 1024},
        {"JSON null", "null", 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SaveFolder());
        TempFolder::Write(File("game"), c.content);
        // Set before the manager is added, since the limit applies while its file is loaded.
        AddSaveManager().maxFileBytes = c.maxFileBytes;
        LogCapture log;
        GameRecordManager& game = AddManager<GameRecordManager>("game");
        EXPECT_FALSE(game.loaded);
        EXPECT_TRUE(game.loadedData.IsAbsent());
        // A bare null parses and GameRecordManager does not check the shape, so the file stays
        // where it is and no backup is looked for; it still counts as no save. The other contents
        // are set aside, which is why the file is gone for them.
        bool parsed = c.content == "null";
        EXPECT_EQ(FileSystem::Exists(File("game")), parsed);
        EXPECT_EQ(log.ContainsText("There is no backup"), !parsed);
        Restart();
    }
}

TEST_F(SaveManagerTest, RegisteringTwiceWarnsOnceAndKeepsOneEntry) {
    SaveManager& saves = AddSaveManager();
    GameRecordManager& game = AddManager<GameRecordManager>("game");
    LogCapture log;
    // The manager registered itself during its creation, so this is already the second time. The
    // log capture starts after the first, which is why exactly one message is expected.
    saves.Register(game);
    EXPECT_EQ(saves.Saveables().size(), 1u);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Messages()[0].text, "[SaveManager] The ISaveable game has already been registed");
}

TEST_F(SaveManagerTest, UnregisterWritesAtOnceAndDeleteSaveDoesNotWrite) {
    SaveManager& saves = AddSaveManager(60);
    PlainSaveable first("first");
    PlainSaveable second("second");
    saves.Register(first);
    saves.Register(second);
    // Writes the record before letting the saveable go, although the timer is still far from due.
    saves.Unregister(first);
    EXPECT_EQ(first.saves, 1);
    EXPECT_EQ(TempFolder::Read(File("first")), R"({"value":1})");

    saves.Save();
    saves.Save(); // leaves a backup of the second too
    ASSERT_TRUE(fs::exists(SaveFolder() / "second.json.bak"));
    // Taken after the two full saves, so any further call to the record builder would show as a
    // higher count.
    int savesBefore = second.saves;
    saves.DeleteSave(second);
    EXPECT_EQ(second.saves, savesBefore);
    EXPECT_TRUE(saves.Saveables().empty());
    // The backup of the second has gone along with its file. The first has no backup because it
    // was written only once and had left the registry before the two full saves.
    EXPECT_EQ(TempFolder::Names(SaveFolder()), std::vector<std::string>{"first.json"});

    LogCapture log;
    // Deleting a file that is already gone gives a warning and nothing worse.
    saves.DeleteSaveFile("second");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[SaveManager] Could not delete save file because it does not "
                                        "exist: " +
                                            File("second").string()));
}

TEST_F(SaveManagerTest, StartLogsTheFolderAndStartsTheTimer) {
    LogCapture log;
    SaveManager& saves = AddSaveManager(30);
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Save folder path: " + SaveFolder().string()));
    // The timer counts from the time of the first frame, 0.25 s after the scene was made, not from
    // the moment the component was added.
    EXPECT_EQ(saves.NextSaveTime(), clock->UtcNow() + std::chrono::seconds(30));
}

TEST_F(SaveManagerTest, DeletingAllSaveDataEmptiesTheRegistrySoNothingIsWrittenAfterwards) {
    SaveManager& saves = AddSaveManager();
    AddManager<GameRecordManager>("game");
    saves.Save();
    ASSERT_TRUE(fs::exists(File("game")));
    LogCapture log;
    SaveManager::DeleteSaveData({"ignored"});
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Save data deleted"));
    EXPECT_TRUE(saves.Saveables().empty());
    // The game manager is still alive at this point, so its shutdown would write the file and
    // bring the folder back if it had stayed in the registry.
    Restart();
    EXPECT_FALSE(fs::exists(SaveFolder()));
}

TEST_F(SaveManagerTest, WithoutADataFolderNothingIsWritten) {
    // A scene of its own without the DataPaths service, so the save manager has no folder to work
    // in. Saving fails with a logged error, loading finds nothing and the folder path is empty.
    Scene bare;
    auto* saves = bare.CreateObject("save_manager").AddComponent<SaveManager>();
    PlainSaveable saveable("game");
    LogCapture log;
    EXPECT_FALSE(saves->Save(saveable));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving game"));
    EXPECT_FALSE(saves->LoadSave("game"));
    EXPECT_TRUE(SaveManager::SaveFolderPath().empty());
}

TEST_F(SaveManagerTest, SaveIdsThatCouldLeaveTheFolderAreRefused) {
    SaveManager& saves = AddSaveManager();
    // The id becomes part of the file name, so an empty one, a step up to the parent folder and
    // one with a slash are refused, for loading as well as for saving.
    for (const char* id : {"", "..", "../outside", "a/b"}) {
        PlainSaveable saveable(id);
        LogCapture log;
        EXPECT_FALSE(saves.Save(saveable)) << id;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving")) << id;
        EXPECT_FALSE(saves.LoadSave(id)) << id;
    }
    // Not even the save folder has been made: the id is refused before anything touches the disk.
    EXPECT_TRUE(TempFolder::Names(folder.path).empty());
}

TEST_F(SaveManagerTest, PlainObjectSaveablesSaveOnlyWhenAskedAndNeverDangle) {
    SaveManager& saves = AddSaveManager();
    {
        // The inner scope ends the note's life while the save manager goes on living, which is
        // what the last check depends on.
        Note note;
        EXPECT_FALSE(note.ShouldSave());
        note.Register();
        note.Destroy(); // ShouldSave is false: leaves without writing
        EXPECT_FALSE(fs::exists(File("note")));
        note.Register();
        // From here the same Destroy call writes the record before leaving, unlike the one above.
        note.SetShouldSave(true);
        note.Destroy();
        EXPECT_EQ(TempFolder::Read(File("note")), R"({"text":"kept"})");
        note.Register();
    }
    // The note went away while registered; the registry no longer holds it.
    EXPECT_TRUE(saves.Saveables().empty());
}

} // namespace
} // namespace Tovan
