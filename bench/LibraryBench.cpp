// CPU cost of the library tab over built-in pictures on a portrait phone canvas: scrolling the
// largest category one screen a frame with its thumbnails cached, and the first showing of a
// 150-picture library, thumbnails built. A frame is the scene's step plus its draw list.
#include "app/HomeScreensBuilder.h"
#include "game/GameController.h"
#include "game/TextureControllerComponent.h"
#include "picture/CatalogueManifest.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRenderer.h"
#include "screens/GameScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/MainScreen.h"
#include "ui/ScreenManager.h"

#include <algorithm>
#include <any>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

// Scene time per frame, fixed whatever the real duration, so runs of 30 frames below advance the
// scene by half a second.
constexpr float kFrame = 1.0f / 60.0f;

// An unreadable manifest gives an empty list instead of an error; each benchmark checks for too
// few pictures and skips itself.
std::vector<CategoryInfo> BuiltInCategories() {
    std::filesystem::path folder = CatalogueManifest::PicturesFolderIn(HUESET_SOURCE_ASSETS);
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Load(folder);
    return manifest ? manifest->LoadCategoryInfos(folder) : std::vector<CategoryInfo>{};
}

// One category of `count` different built-in pictures, taken across the categories in order.
CategoryInfo MixedCategory(const std::vector<CategoryInfo>& categories, size_t count) {
    CategoryInfo mixed{"mixed", "Mixed", {}, {}};
    std::set<std::string> taken;
    for (const CategoryInfo& category : categories) {
        for (const TextAsset& file : category.pictureFiles) {
            // The size test comes first, so no name is noted once `count` is reached.
            // `insert(...).second` is false for a name already taken, which keeps a file listed in
            // two categories from counting twice. The result is shorter than `count` when the
            // names run out.
            if (mixed.pictureFiles.size() < count && taken.insert(file.name).second) {
                mixed.pictureFiles.push_back(file);
            }
        }
    }
    return mixed;
}

// The game's managers and home screens on a 1080 x 1920 canvas, showing the category list.
class HomeScene {
public:
    explicit HomeScene(std::vector<CategoryInfo> categories) {
        scene.SetService<FontLibrary>(&fonts);
        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->SetScreenSize(1080, 1920);
        scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();
        SceneObject& controllerObject = scene.CreateObject("game_controller");
        // Kept inactive while its fields are filled, so that the controller becomes active with
        // its categories and glass setting already in place.
        controllerObject.SetActive(false);
        game = controllerObject.AddComponent<GameController>();
        game->categoryInfos = std::move(categories);
        game->enableMagnifyingGlass = false;
        controllerObject.SetActive(true);
        home = HomeScreensBuilder().BuildMainScreen(root);
        SceneObject& gameObject = root.CreateChild(GameScreen::GameScreenId);
        gameObject.Rect().SetAnchors({0, 0}, {1, 1});
        auto* gameScreen = gameObject.AddComponent<GameScreen>();
        screens = scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
        screens->mainScreenId = MainScreen::MainScreenId;
        screens->screens = {home.mainScreen, gameScreen};
        // Start-up and the first layouts run here, outside any timed loop, and without building
        // draw lists.
        Frames(30);
        list.width = 1080;
        list.height = 1920;
    }

    // Switches the home group to the library of `category`.
    void ShowLibrary(const CategoryInfo& category) {
        // Only the category's address travels in the `std::any`, typed `const CategoryInfo*`, so
        // the category must outlive the screen's use of it. Both callers pass an element of the
        // controller's own list.
        screens->ShowSubScreen(MainScreen::MainScreenId, LibraryScreen::LibraryScreenId,
                               std::vector<std::any>{&category});
    }
    // The list is reused from frame to frame, so it is emptied before each build; after a loop it
    // still holds the last frame, which the vertex counter reads.
    void Frame() {
        scene.RunFrame(kFrame);
        list.Clear();
        renderer.Build(scene, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(kFrame);
        }
    }

    // Declared first, destroyed last: the scene uses the fonts to the end.
    FontLibrary fonts;
    Scene scene;
    // The scene's objects hold these components; the pointers are good only while the scene lives.
    GameController* game = nullptr;
    HomeScreensBuilder::HomeScreens home;
    ScreenManager* screens = nullptr;
    UIRenderer renderer;
    DrawList list;
};

void BM_LibraryOfTheLargestCategoryScrolledOneScreenPerFrameWithThumbnailsCached(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Exception);
    HomeScene home(BuiltInCategories());
    const std::vector<CategoryInfo>& categories = home.game->CategoryInfos();
    if (categories.empty()) {
        state.SkipWithError("the built-in catalogue could not be read");
        return;
    }
    // Sizes are compared by the controller's `PictureInfos`, and the first category wins a tie.
    const CategoryInfo& largest = *std::max_element(categories.begin(), categories.end(),
                                                    [](const CategoryInfo& a, const CategoryInfo& b) {
                                                        return a.PictureInfos.size() < b.PictureInfos.size();
                                                    });
    home.ShowLibrary(largest);
    // The viewport and content sizes read next come from layout, so the switch to the library gets
    // half a second of scene time first.
    home.Frames(30);
    ScrollView& scroll = *home.home.libraryScreen->libraryListScrollRect;
    float screen = scroll.ViewportSize().y;
    float end = scroll.ContentSize().y - screen;
    // One pass down the whole list builds and caches every thumbnail.
    for (float offset = 0; offset <= end + screen; offset += screen / 4) {
        scroll.SetContentOffset({0, std::min(offset, end)});
        home.Frame();
    }
    // Taken after the warming pass, as the baseline for the check after the timed loop.
    size_t cached = TextureControllerComponent::Instance()->Controller().CachedIds().size();
    float offset = 0;
    for (auto _ : state) {
        // With a screen of 1600 and an end of 4000 the timed offsets run 1600, 3200, 4000, 0 and
        // round again, so the last step may be shorter and the jump back to the top is timed too.
        offset = offset >= end ? 0 : std::min(offset + screen, end);
        scroll.SetContentOffset({0, offset});
        home.Frame();
    }
    // A changed count means the timed frames did not run purely from the cache, so the result is
    // reported as an error.
    if (TextureControllerComponent::Instance()->Controller().CachedIds().size() != cached) {
        state.SkipWithError("scrolling built thumbnails");
    }
    state.counters["pictures"] = static_cast<double>(largest.PictureInfos.size());
    state.counters["pooled_rows"] =
        static_cast<double>(home.home.libraryScreen->ListHandler()->Pool().Size());
    state.counters["vertices"] = static_cast<double>(home.list.vertices.size());
    Log::SetConsoleLevel(LogLevel::Information);
}
BENCHMARK(BM_LibraryOfTheLargestCategoryScrolledOneScreenPerFrameWithThumbnailsCached)
    ->Unit(benchmark::kMicrosecond);

void BM_FirstShowingOfA150PictureLibraryWithItsThumbnailsBuilt(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Exception);
    std::vector<CategoryInfo> builtIn = BuiltInCategories();
    CategoryInfo mixed = MixedCategory(builtIn, 150);
    if (mixed.pictureFiles.size() < 150) {
        state.SkipWithError("the built-in catalogue has fewer than 150 pictures");
        return;
    }
    // Both are overwritten in each iteration; the counters report the last one.
    size_t rows = 0;
    size_t built = 0;
    for (auto _ : state) {
        // Building the scene and its 30 settling frames stays out of the measurement; only the
        // switch to the library and one frame with its draw list are timed.
        state.PauseTiming();
        // A new app run each time: nothing parsed, nothing cached.
        auto home = std::make_unique<HomeScene>(std::vector<CategoryInfo>{mixed});
        size_t before = TextureControllerComponent::Instance()->Controller().CachedIds().size();
        state.ResumeTiming();
        home->ShowLibrary(home->game->CategoryInfos().front());
        home->Frame();
        state.PauseTiming();
        rows = home->home.libraryScreen->ListHandler()->DataObjects().size();
        // The category list has already built the previews of the first pictures.
        built = TextureControllerComponent::Instance()->Controller().CachedIds().size() - before;
        // Destroyed while the clock is stopped; left to the end of the loop body, the teardown
        // would be timed. It also ends this scene before the next iteration builds another, which
        // matters because the texture controller is reached through a static `Instance()`.
        home.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["thumbnails_built"] = static_cast<double>(built);
    Log::SetConsoleLevel(LogLevel::Information);
}
BENCHMARK(BM_FirstShowingOfA150PictureLibraryWithItsThumbnailsBuilt)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Tovan::Hueset
