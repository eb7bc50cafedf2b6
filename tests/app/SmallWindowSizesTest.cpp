// Plays the real game in the smallest window it is made for, 360 x 640, and walks what the home
// screens, the create tab, the quit question and the promotion panel show: every control that takes a tap
// must be at least 40 pixels on its shorter side and every text at least 11 pixels high, the least a finger
// and an eye can work with.
#include "app/GameScene.h"
#include "app/HomeScreensBuilder.h"
#include "platform/pointer/PointerHandlers.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "tests/platform/HeadlessRun.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using B = HomeScreensBuilder;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// Design units to pixels: the canvas maps its 1080-unit short side onto the window's.
constexpr float kScale = kWidth / 1080.0f;
constexpr Vector2 kCanvas{1080, 1920};
constexpr float kLeastTouchTarget = 40;
constexpr float kLeastFontSize = 11;

// A tap at a point in design units from the canvas's top-left corner, and time for what it opens.
std::string Tap(Vector2 design) {
    return fmt::format("tap {} {}\nwait 0.8\n", design.x * kScale, design.y * kScale);
}

// The path of names from the scene's root down to the object, to tell the player's screens apart.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        path = node->Name() + "/" + path;
    }
    return path;
}

struct ScreenRect {
    float left, bottom, right, top;
};

ScreenRect OnScreen(const SceneObject& object) {
    std::array<Vector2, 4> corners = object.Rect().WorldCorners();
    ScreenRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vector2 c : corners) {
        r.left = std::min(r.left, c.x);
        r.right = std::max(r.right, c.x);
        r.bottom = std::min(r.bottom, c.y);
        r.top = std::max(r.top, c.y);
    }
    return r;
}

// Whether any of it lies in the window: list rows scrolled out of view are not being shown.
bool InWindow(const ScreenRect& r) {
    return r.right > 0 && r.left < static_cast<float>(kWidth) && r.top > 0 &&
           r.bottom < static_cast<float>(kHeight);
}

bool TakesTaps(const SceneObject& object) {
    bool target = false;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        target = target || graphic->raycastTarget;
    }
    return target && !object.GetComponents<IPointerClickHandler>().empty();
}

// Every shortfall under the object, one line each.
void Walk(const SceneObject& object, std::vector<std::string>& faults) {
    // The testers' console is no part of the game, and the picture's numbers grow and shrink with
    // its zoom, appearing only once they are large enough.
    if (!object.ActiveInHierarchy() || object.Name() == "debug_console" ||
        object.Name() == "picture_content") {
        return;
    }
    // A screen that is not shown is faded out whole.
    if (auto* group = object.GetComponent<GroupAlpha>(); group != nullptr && group->Alpha() == 0) {
        return;
    }
    ScreenRect r = OnScreen(object);
    if (InWindow(r)) {
        float shorter = std::min(r.right - r.left, r.top - r.bottom);
        if (TakesTaps(object) && shorter < kLeastTouchTarget - 0.01f) {
            faults.push_back(fmt::format("touch target {} is {:.1f} px", PathOf(object), shorter));
        }
        if (auto* text = object.GetComponent<UIText>(); text != nullptr && !text->Text().empty()) {
            float size = text->FontSize() * object.Rect().LocalToWorld().ScaleY();
            if (size < kLeastFontSize - 0.01f) {
                faults.push_back(fmt::format("text {} (\"{}\") is {:.1f} px", PathOf(object),
                                             text->Text().substr(0, 24), size));
            }
        }
    }
    for (const auto& child : object.Children()) {
        Walk(*child, faults);
    }
}

struct Screen {
    const char* name;
    std::string script;
};

class SmallWindowSizesTest : public ::testing::TestWithParam<Screen> {};

TEST_P(SmallWindowSizesTest, TouchTargetsAndTextsAreLargeEnough) {
    Testing::HeadlessRun run{fmt::format("small-window-{}", GetParam().name), kWidth, kHeight};
    std::unique_ptr<Application> app = run.Open("wait 0.8\n" + GetParam().script + "quit\n");
    ASSERT_TRUE(app);
    GameScene::Build(app->GetScene());
    ASSERT_EQ(app->Run(), 0);
    std::vector<std::string> faults;
    for (const auto& root : app->GetScene().Roots()) {
        Walk(*root, faults);
    }
    for (const std::string& fault : faults) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallWindowSizesTest,
                         ::testing::Values(Screen{"categories", ""},
                                           Screen{"library", Tap(B::CategoryRowCentre(0, 1080))},
                                           Screen{"my_works", Tap(B::TabCentre(2, kCanvas, 4))},
                                           Screen{"create", Tap(B::TabCentre(3, kCanvas, 4))},
                                           Screen{"quit_question", "key back\nwait 0.8\n"},
                                           Screen{"promotion", Tap(B::PromotionButtonCentre(1080))}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Tovan::Hueset
