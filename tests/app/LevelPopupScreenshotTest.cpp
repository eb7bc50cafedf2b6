// Draws every level popup and the rate prompt headless in a portrait and a landscape window and
// checks the shots: the dimmed screen around a whole panel that fits the window, the main button
// where it is laid out, and the sharing buttons of the popups that show a finished picture.
#include "app/GameLook.h"
#include "app/LevelPopupBuilder.h"
#include "app/RatePromptBuilder.h"
#include "game/LevelPopupData.h"
#include "picture/PictureInformation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/CompletedLevelPopup.h"
#include "tests/game/GameTestScene.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using B = LevelPopupBuilder;

constexpr Color kBackground = Color::FromBytes(244, 241, 234);

// A small landscape picture: a sky fading to orange over two rows of hills, and a sun.
TexturePtr MakePicture(bool grey) {
    constexpr int width = 32;
    constexpr int height = 20;
    auto texture = std::make_shared<Texture>(width, height, FilterMode::Point);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float hill = 5 + 3 * std::sin(x * 0.35f);
            float farHill = 9 + 2 * std::sin(x * 0.2f + 2);
            bool sun = std::hypot(x - 22.5f, y - 13.5f) < 3.2f;
            Color color = y < hill      ? Color::FromBytes(72, 150, 90)
                          : y < farHill ? Color::FromBytes(120, 190, 110)
                          : sun         ? Color::FromBytes(255, 210, 80)
                                        : Color::Lerp(Color::FromBytes(250, 170, 110),
                                                      Color::FromBytes(110, 170, 235), (y - 9) / 11.0f);
            if (grey) {
                float l = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
                color = Color(0.55f + 0.4f * l, 0.55f + 0.4f * l, 0.55f + 0.4f * l, 1);
            }
            texture->SetPixel(x, y, color);
        }
    }
    texture->Apply();
    return texture;
}

struct Shot {
    const char* id;
    float panelHeight;
    float primaryButtonY;
    // The middle of the sharing buttons' discs, from the panel's top; 0 where there are none.
    float sharingDiscY = 0;
};

const Shot kShots[] = {
    {B::CompletedLevelPopupId, 1324, 1134, 926},
    {B::ContinueLevelPopupId, 1283, 945},
    {B::LevelLockedPopupId, 1245, 1055},
    {B::LevelCompletePopupId, 1336, 1240, 1032},
    {B::PermissionsPopupId, 830, 740},
    {B::NotEnoughCoinsPopupId, 660, 560},
    {"rate_prompt_popup", 918, 540},
};

// A finished picture that kept its paint order, so that its popups offer the replay too.
const PictureInformation* FinishedWithReplay() {
    static const PictureInformation picture = [] {
        PictureInformation made(Testing::PictureText("finished", {"0011", "0011"}, 2));
        made.LoadPictureFile();
        made.InitProgress();
        made.RecordPaintedCell(0, 0);
        made.KeepReplay();
        return made;
    }();
    return &picture;
}

PopupData DataFor(const std::string& id) {
    if (id == B::CompletedLevelPopupId) {
        return LevelPicturePopupData{MakePicture(false), FinishedWithReplay()};
    }
    if (id == B::ContinueLevelPopupId) {
        return LevelPicturePopupData{MakePicture(true)};
    }
    if (id == B::LevelLockedPopupId) {
        return LevelLockedPopupData{MakePicture(true), 250};
    }
    if (id == B::LevelCompletePopupId) {
        return LevelCompletePopupData{MakePicture(false), 12, FinishedWithReplay()};
    }
    if (id == B::PermissionsPopupId) {
        return std::string("Camera");
    }
    return PopupData();
}

// How far each channel of a shot may be from the colour the screen drew.
constexpr int kTolerance = 3;

void ExpectColor(const Texture& image, float x, float yFromTop, Color expected, const char* what) {
    Tovan::Testing::ExpectPixelColor(image, x, yFromTop, expected, kTolerance, what);
}

// The colour seen through the dim layer behind an open popup.
Color Dimmed(Color below) {
    return Tovan::Testing::SeenThrough(GameLook::kDim, below);
}

class LevelPopupScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    Tovan::Testing::HeadlessRun run{"level-popups-" + std::to_string(GetParam().first) + "x" +
                                        std::to_string(GetParam().second),
                                    GetParam().first, GetParam().second};

    void TearDown() override {
        run.KeepShots("level-popups-" + std::to_string(GetParam().first) + "x" +
                      std::to_string(GetParam().second));
    }

    // Opens one popup over a plain screen, lets its zoom end and takes a screenshot.
    TexturePtr Shoot(const std::string& id) {
        std::string name = id + ".png";
        std::unique_ptr<Application> app = run.Open("wait 0.6\nscreenshot " + name + "\nquit\n");
        if (!app) {
            ADD_FAILURE() << "the headless window could not open";
            return nullptr;
        }
        Scene& scene = app->GetScene();
        SceneObject& root = scene.CreateObject("canvas");
        root.AddComponent<Canvas>();
        SceneObject& screen = root.CreateChild("screen");
        screen.Rect().SetAnchors({0, 0}, {1, 1});
        screen.AddComponent<UIImage>()->SetColor(kBackground);
        std::vector<PopupManager::PopupInfo> infos = LevelPopupBuilder().BuildAll(root);
        infos.push_back({"rate_prompt_popup", &RatePromptBuilder::Build(root)});
        SceneObject& managerObject = scene.CreateObject("popup_manager");
        managerObject.SetActive(false);
        auto* popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = infos;
        managerObject.SetActive(true);
        popups->Show(id, DataFor(id));
        if (auto* completed = dynamic_cast<CompletedLevelPopup*>(popups->GetPopupById(id))) {
            // The strip as a sharing answer leaves it, without waiting for its fade on the wall clock.
            completed->notificationText->SetText("Picture save to device!\nIn ~/Pictures/Hueset");
            completed->notificationContainer->alpha = 1;
        }
        if (app->Run() != 0) {
            ADD_FAILURE() << "the run failed or its screenshot could not be written";
            return nullptr;
        }
        return run.Screenshot(name);
    }
};

TEST_P(LevelPopupScreenshotTest, EveryPopupFitsTheWindowOverTheDimmedScreen) {
    auto [width, height] = GetParam();
    float scale = std::min(width / 1080.0f, height / 1920.0f);
    float centreX = width / 2.0f;
    float centreY = height / 2.0f;
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.id);
        TexturePtr image = Shoot(shot.id);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Width(), width);
        ASSERT_EQ(image->Height(), height);
        float top = centreY - shot.panelHeight / 2 * scale;
        float left = centreX - B::kPanelWidth / 2 * scale;
        ExpectColor(*image, 4, 4, Dimmed(kBackground), "dimmed screen, top left");
        ExpectColor(*image, width - 4, height - 4, Dimmed(kBackground), "dimmed screen, bottom right");
        ExpectColor(*image, centreX, top + 14 * scale, GameLook::kCard, "the panel's top inside the window");
        ExpectColor(*image, centreX, top + (shot.panelHeight - 14) * scale, GameLook::kCard,
                    "the panel's bottom inside the window");
        ExpectColor(*image, left + 20 * scale, centreY, GameLook::kCard, "the panel's left margin");
        ExpectColor(*image, centreX, top - 6 * scale, Dimmed(kBackground), "above the panel");
        ExpectColor(*image, centreX - 250 * scale, top + shot.primaryButtonY * scale, GameLook::kPrimary,
                    "the main button");
        if (shot.sharingDiscY > 0) {
            // Four discs side by side about the middle, 174 units apart (share, save, replay and
            // print sheet); the glyph sits in each one's middle, the panel between them.
            for (float discX : {-261.0f, -87.0f, 87.0f, 261.0f}) {
                ExpectColor(*image, centreX + (discX - 32) * scale, top + shot.sharingDiscY * scale,
                            GameLook::kSecondary, "a sharing button's disc");
                ExpectColor(*image, centreX + (discX + 87) * scale, top + shot.sharingDiscY * scale,
                            GameLook::kCard, "the panel between the sharing buttons");
            }
        }
        if (std::string(shot.id) == B::CompletedLevelPopupId) {
            // Over the panel's white, just left of the picture frame.
            Color strip = Color::Lerp(GameLook::kCard, GameLook::kNotification, GameLook::kNotification.a);
            ExpectColor(*image, centreX - 330 * scale, top + 790 * scale, strip, "the notification strip");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, LevelPopupScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Tovan::Hueset
