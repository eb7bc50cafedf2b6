// The game's scene: managers first, then the canvas with the screens, the canvas with the popups
// over it, then the game controller with the values a designer would set, then the bindings.
#include "app/GameScene.h"

#include "ads/MobileAdsSettings.h"
#include "app/AdsSceneBuilder.h"
#include "app/CreateScreenBuilder.h"
#include "app/DebugConsoleBuilder.h"
#include "app/GameLook.h"
#include "app/GamePromotionBuilder.h"
#include "app/GameSceneWidgets.h"
#include "app/GameScreenBuilder.h"
#include "app/HomeScreensBuilder.h"
#include "app/ImagePickerBuilder.h"
#include "app/LevelPopupBuilder.h"
#include "app/QuitPopupBuilder.h"
#include "app/RatePromptBuilder.h"
#include "app/SettingsPopupBuilder.h"
#include "device/DesktopNativePlugin.h"
#include "device/FileExchangeNativePlugin.h"
#include "device/NativePluginHost.h"
#include "device/SharingController.h"
#include "game/GameController.h"
#include "game/PlayerHelpers.h"
#include "game/TextureControllerComponent.h"
#include "game/ZoomHint.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundCatalogue.h"
#include "persistence/SoundManager.h"
#include "picture/CatalogueManifest.h"
#include "platform/audio/IAudio.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/files/IFileExchange.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "promo/GamePromotionButton.h"
#include "promo/GamePromotionSettings.h"
#include "promo/RatePrompt.h"
#include "render/PictureScrollArea.h"
#include "screens/CoinFlight.h"
#include "screens/DesktopImagePicker.h"
#include "screens/ImagePickerPopup.h"
#include "screens/LevelCompletePopup.h"
#include "screens/MainScreen.h"
#include "screens/SettingsPopup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "ui/SingletonAsset.h"
#include "ui/UIBuilder.h"

#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace Tovan::Hueset {

namespace {

namespace Look = GameLook;

// The built-in categories from the catalogue manifest among the assets; none, logged, without it.
std::vector<CategoryInfo> LoadCategoryInfos(const Scene& scene) {
    const auto* paths = scene.Service<DataPaths>();
    if (paths == nullptr || !paths->HasAssets()) {
        Log::Error("[GameScene] There is no assets folder; the game has no pictures");
        return {};
    }
    std::filesystem::path folder = CatalogueManifest::PicturesFolderIn(paths->AssetsFolder());
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Load(folder);
    if (!manifest) {
        return {};
    }
    return manifest->LoadCategoryInfos(folder);
}

void BuildSoundManager(Scene& scene) {
    SceneObject& object = scene.CreateObject("sound_manager");
    // The catalogue is a setting, so it comes before the manager is created and starts its music.
    object.SetActive(false);
    auto* sounds = object.AddComponent<SoundManager>();
    const auto* paths = scene.Service<DataPaths>();
    if (auto* audio = scene.Service<IAudio>(); audio != nullptr && paths != nullptr && paths->HasAssets()) {
        sounds->soundInfos = SoundCatalogue::Load(*paths, *audio);
    }
    object.SetActive(true);
}

void ConfigureGameController(GameController& game, const GameScreenParts& parts, const Scene& scene) {
    game.categoryInfos = LoadCategoryInfos(scene);
    game.pictureScrollArea = parts.pictureScrollArea;
    game.pictureContainer = parts.pictureContainer;
    game.colorPaletteList = parts.colorPaletteList;
    game.bombPowerUpButton = parts.bombPowerUpButton;
    game.wandPowerUpButton = parts.wandPowerUpButton;
    game.magnifyingGlass = parts.magnifyingGlass;
    game.magnifyingGlassContainer = parts.magnifyingGlassContainer;
    game.magnifyingGlassYOffset = GameScreenBuilder::kGlassOffset;
    GameScene::ConfigurePicture(game);
    game.paintSoundId = "paint";
    game.colorCompleteSoundId = "color_complete";
    game.levelCompleteSoundId = "picture_complete";
    game.helpers = GameScene::HelperSettingsFor(parts);
}

// The rate prompt with its settings file's values (it reads its counters when switched on), and
// its popup under its id.
PopupManager::PopupInfo BuildRatePrompt(Scene& scene, SceneObject& popupCanvas) {
    SceneObject& object = scene.CreateObject("rate_prompt");
    object.SetActive(false);
    auto* prompt = object.AddComponent<RatePrompt>();
    prompt->settings = SingletonAsset<RatePromptSettings>::Instance();
    object.SetActive(true);
    return {prompt->settings.popupId, &RatePromptBuilder::Build(popupCanvas)};
}

// The device bridge. Where the host offers its own file chooser and downloads (a web page), photos
// come from that chooser, which the picker popup's folders would only hide, and pictures leave as
// downloads or through the host's sharing sheet. Otherwise the desktop's way: permissions from the
// machine, the game's own image picker, and sharing into the player's pictures folder (as the
// environment names it), opened in the default viewer, with the path on the clipboard.
void BuildDevice(Scene& scene) {
    std::unique_ptr<INativePlugin> bridge;
    if (auto* files = scene.Service<IFileExchange>()) {
        // Scratch space: a chosen photo is read once, as the picker answers, and need not be kept.
        std::error_code error;
        std::filesystem::path scratch = std::filesystem::temp_directory_path(error);
        auto device = std::make_unique<FileExchangeNativePlugin>(
            scene, *files, (error ? std::filesystem::path("/tmp") : scratch) / "hueset-picked");
        device->sharedImageTitle = GameScene::kSavedPictureTitle;
        bridge = std::move(device);
    } else {
        auto device =
            std::make_unique<DesktopNativePlugin>(scene, std::make_unique<DesktopImagePicker>(scene));
        device->Share().sharedImageTitle = GameScene::kSavedPictureTitle;
        bridge = std::move(device);
    }
    scene.CreateObject("native_plugin").AddComponent<NativePluginHost>()->Host(std::move(bridge));
}

// Sharing and saving finished pictures through the device bridge.
void BuildSharing(Scene& scene) {
    auto* sharing = scene.CreateObject("sharing_controller").AddComponent<SharingController>();
    sharing->androidGallaryImageName = GameScene::kSavedPictureTitle;
    sharing->androidGallaryImageDescription = "A picture coloured in Hueset";
}

// The popups over every screen, on a canvas of their own that fits their tallest panel (1290
// units) with a margin in any window: a landscape screen canvas, 1080 units high, would cut it off.
// In portrait this is the screens' own scale. The manager sets them up when it is created.
PopupManager& BuildPopups(Scene& scene) {
    SceneObject& canvasObject = scene.CreateObject("popup_canvas");
    auto* canvas = canvasObject.AddComponent<Canvas>();
    canvas->referenceResolution = {Look::kDesignWidth, Look::kPopupDesignHeight};
    canvas->sortingOrder = 1;
    std::vector<PopupManager::PopupInfo> popupInfos = LevelPopupBuilder().BuildAll(canvasObject);
    popupInfos.push_back(
        {SettingsPopupBuilder::SettingsPopupId, &SettingsPopupBuilder().Build(canvasObject)});
    popupInfos.push_back(BuildRatePrompt(scene, canvasObject));
    popupInfos.push_back({ImagePickerPopup::ImagePickerPopupId, &ImagePickerBuilder().Build(canvasObject)});
    popupInfos.push_back({QuitPopupBuilder::QuitPopupId, &QuitPopupBuilder().Build(canvasObject)});
    // The promotion overlays go over the popups' canvas too; the rate link is the rate prompt's.
    GamePromotionBuilder::BuildManager(
        scene.CreateObject("game_promotion_manager"),
        GamePromotionBuilder::BuildTemplate(canvasObject, SingletonAsset<GamePromotionSettings>::Instance(),
                                            SingletonAsset<RatePromptSettings>::Instance().storeUrl));

    SceneObject& popupObject = scene.CreateObject("popup_manager");
    popupObject.SetActive(false);
    auto* popups = popupObject.AddComponent<PopupManager>();
    popups->popupInfos = popupInfos;
    popupObject.SetActive(true);
    return *popups;
}

// Without pictures there is nothing to play and nothing is saved (the controller has logged why);
// the player is told so over the empty home screen rather than left with empty lists.
void ShowNoPicturesMessage(SceneObject& canvas) {
    SceneObject& message = canvas.CreateChild("no_pictures_message");
    UIBuilder::Centre(message, {900, 420});
    UIBuilder::AddText(message, "text", GameScene::kNoPicturesMessage, 52, Look::kInk,
                       TextAnchor::MiddleCenter, Look::kFont);
}

// Opens a picture as its card would, once the home screen is up (the screen manager shows it in
// the first frame, and a level started before then would be shown under it).
Routine OpenPictureWhenHomeIsUp(GameController* game, PictureInformation* picture) {
    co_await NextFrame{};
    game->PictureSelected(*picture);
}

} // namespace

GameController::HelperSettings GameScene::HelperSettingsFor(const GameScreenParts& parts) {
    GameController::HelperSettings helpers;
    helpers.findNextCellButton =
        parts.findNextCellButton != nullptr ? &parts.findNextCellButton->Object() : nullptr;
    helpers.clearWrongCellsButton =
        parts.clearWrongCellsButton != nullptr ? &parts.clearWrongCellsButton->Object() : nullptr;
    helpers.cellHighlight = parts.cellHighlight;
    helpers.glyphFont = Look::kIconFont;
    helpers.wrongCellGlyph = Look::kCloseGlyph;
    helpers.wrongCellMarkColor = Look::kWrongCellMark;
    helpers.patternMarkColor = Look::kPatternMark;
    helpers.colorPatternGlyphs.assign(std::begin(Look::kPatternGlyphs), std::end(Look::kPatternGlyphs));
    return helpers;
}

void GameScene::ConfigurePicture(GameController& game) {
    game.maxCellSize = kPictureArea.maxCellSize;
    game.maxStartingCellSize = kPictureArea.maxStartingCellSize;
    game.minCellSizeForNumbers = kPictureArea.minCellSizeForNumbers;
    game.edgePadding = kPictureArea.edgePadding;
    game.grayscaleColorAlpha = kGrayscaleColorAlpha;
    game.selectionColorAlpha = kSelectionColorAlpha;
    game.numbersTextFont = Look::kFont;
    game.numbersTextFontSize = kNumbersFontSize;
    game.numbersTextColor = Look::kNumberInk;
    game.gridLineWidth = 4;
    game.gridLineColor = Look::kGridLine;
    game.completionRevealDuration = kCompletionRevealSeconds;
}

bool GameScene::HasPictures() {
    return GameController::Exists() && GameController::Instance()->HasCatalogue();
}

BuiltGame GameScene::Build(Scene& scene, const GameSceneOptions& options) {
    // Managers that the others find through their singletons, and the device bridge.
    BuildDevice(scene);
    auto* saves = scene.CreateObject("save_manager").AddComponent<SaveManager>();
    saves->saveInterval = options.saveInterval;
    scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();
    BuildSoundManager(scene);
    scene.CreateObject("player_helpers").AddComponent<PlayerHelpers>();
    BuildSharing(scene);
    // Present in every game, so that the ads layer's lines are dropped unless --debug switched it on.
    Fieldkit::GameDebugManager& console = DebugConsoleBuilder::Build(scene, options.debug);

    // The screens' canvas keeps the design's 1080-unit short side: a portrait window shows the
    // design (taller on a taller phone), a landscape one a canvas as wide as the window, which the
    // screens lay themselves out across.
    SceneObject& root = scene.CreateObject("game_canvas");
    auto* canvas = root.AddComponent<Canvas>();
    canvas->referenceResolution = {Look::kDesignWidth, Look::kDesignHeight};
    canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
    SceneObject& background = root.CreateChild("background");
    UIBuilder::Stretch(background);
    background.AddComponent<UIImage>()->SetColor(Look::kPaper);

    GameSceneWidgets widgets;
    SceneObject& screensObject = root.CreateChild("screens");
    UIBuilder::Stretch(screensObject);
    HomeScreensBuilder homeBuilder;
    HomeScreensBuilder::HomeScreens home = homeBuilder.BuildMainScreen(screensObject);
    CreateScreenBuilder().AddToHome(home, homeBuilder);
    GameScreenParts game = GameScreenBuilder::Build(screensObject, widgets);
    // A shown banner takes its height from the screens; the home screen's tabs sit inside it.
    home.mainScreen->adjustForBannerAd = true;
    game.screen->adjustForBannerAd = true;

    PopupManager& popups = BuildPopups(scene);
    if (auto* complete =
            dynamic_cast<LevelCompletePopup*>(popups.GetPopupById(LevelPopupBuilder::LevelCompletePopupId));
        complete != nullptr && complete->coinFlight != nullptr) {
        complete->coinFlight->to = game.coinChip;
    }
    home.settingsButton->onClick.Connect(
        [popupManager = &popups] { popupManager->Show(SettingsPopupBuilder::SettingsPopupId); });
    home.promotionButton->Object().AddComponent<GamePromotionButton>();

    auto* screens = scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
    screens->mainScreenId = MainScreen::MainScreenId;
    screens->screens = {home.mainScreen, game.screen};
#ifndef __ANDROID__
    // A desktop window closed by one key press is a surprise: the game asks first. A phone's back
    // key leaves the game as the phone's other apps do.
    screens->askToQuit = [popupManager = &popups] { popupManager->Show(QuitPopupBuilder::QuitPopupId); };
#endif

    // The controller loads the save, and with it the catalogue, when it is created.
    SceneObject& controllerObject = scene.CreateObject("game_controller");
    controllerObject.SetActive(false);
    auto* controller = controllerObject.AddComponent<GameController>();
    ConfigureGameController(*controller, game, scene);
    controllerObject.SetActive(true);
    if (!controller->HasCatalogue()) {
        ShowNoPicturesMessage(root);
    }
    if (!options.adsServer.empty()) {
        Fieldkit::MobileAdsSettings::Instance().SetServerOverride(options.adsServer);
    }
    AdsSceneBuilder::Build(
        scene,
        {*controller, root, *scene.Find("popup_canvas"), *game.screen->Object().Find("top_bar"),
         dynamic_cast<SettingsPopup*>(popups.GetPopupById(SettingsPopupBuilder::SettingsPopupId)), &console,
         options.headless},
        widgets);

    game.bombButton->onClick.Connect([controller] { controller->OnBombSelected(); });
    game.wandButton->onClick.Connect([controller] { controller->OnMagicWandSelected(); });
    game.findNextCellButton->onClick.Connect([controller] { controller->FindNextCell(); });
    game.clearWrongCellsButton->onClick.Connect([controller] { controller->ClearWrongCells(); });
    game.backButton->onClick.Connect([screens] { screens->Back(); });
    game.zoomHint->Watch(*controller, *game.pictureScrollArea);
    // The wheel zooms the picture only while it is on screen, not while it waits behind the list.
    game.pictureScrollArea->wheelZoomAllowed = [screens] { return screens->CurrentScreenId() == "game"; };

    if (!options.pictureId.empty()) {
        if (PictureInformation* picture = controller->Catalogue().FindPicture(options.pictureId)) {
            controller->StartRoutine(OpenPictureWhenHomeIsUp(controller, picture));
        } else if (options.headless) {
            Log::Error("[GameScene] No built-in picture has the id {}; the headless run stops before its "
                       "script, which was meant for that picture",
                       options.pictureId);
            return {root, false};
        } else {
            Log::Error("[GameScene] No built-in picture has the id {}; the game starts on the home screen",
                       options.pictureId);
        }
    }
    return {root, true};
}

} // namespace Tovan::Hueset
