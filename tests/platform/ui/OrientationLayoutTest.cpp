// The orientation layout arranges a screen once for its shape and again only when the shape turns:
// through a canvas resized by the shorter side, while disabled, inside a hidden screen, and when
// the handler itself resizes the screen.
#include "platform/ui/OrientationLayout.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

using Orientation = OrientationLayout::Orientation;

// A screen stretched over a canvas that keeps a 1080-unit short side, with a layout that records
// every arrangement.
class OrientationLayoutTest : public ::testing::Test {
protected:
    Scene scene;
    Canvas* canvas = nullptr;
    SceneObject* screen = nullptr;
    OrientationLayout* layout = nullptr;
    std::vector<Orientation> arranged;

    void SetUp() override {
        SceneObject& root = scene.CreateObject("canvas");
        canvas = root.AddComponent<Canvas>();
        canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
        canvas->SetScreenSize(720, 1280);
        screen = &root.CreateChild("screen");
        screen->Rect().SetAnchors({0, 0}, {1, 1});
        screen->Rect().SetSizeDelta({0, 0});
        layout = screen->AddComponent<OrientationLayout>();
        layout->OnOrientationChanged = [this](Orientation orientation) { arranged.push_back(orientation); };
    }
};

TEST_F(OrientationLayoutTest, ArrangesOnceForTheShapeAndAgainOnlyWhenItTurns) {
    EXPECT_TRUE(arranged.empty()) << "nothing before the first refresh";
    layout->Refresh();
    layout->Refresh();
    EXPECT_EQ(arranged, (std::vector<Orientation>{Orientation::Portrait}));
    struct Step {
        const char* name;
        int width;
        int height;
        bool turns;
    };
    const Step steps[] = {
        {"a taller portrait", 1080, 2400, false}, {"turned to landscape", 1280, 720, true},
        {"a wider landscape", 2400, 1080, false}, {"a square is portrait", 900, 900, true},
        {"landscape again", 1920, 1080, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        size_t before = arranged.size();
        canvas->SetScreenSize(step.width, step.height);
        ASSERT_EQ(arranged.size(), before + (step.turns ? 1 : 0));
        Orientation expected = step.width > step.height ? Orientation::Landscape : Orientation::Portrait;
        EXPECT_EQ(layout->Current(), expected);
        EXPECT_EQ(arranged.back(), expected);
    }
}

TEST_F(OrientationLayoutTest, AHiddenScreenFollowsButADisabledLayoutCatchesUpWhenEnabled) {
    layout->Refresh();
    screen->SetActive(false);
    canvas->SetScreenSize(1280, 720);
    EXPECT_EQ(arranged.back(), Orientation::Landscape) << "arranged while hidden, ready to show";

    layout->SetEnabled(false);
    canvas->SetScreenSize(720, 1280);
    EXPECT_EQ(arranged.size(), 2u) << "a disabled layout arranges nothing";
    screen->SetActive(true);
    layout->SetEnabled(true);
    EXPECT_EQ(arranged, (std::vector<Orientation>{Orientation::Portrait, Orientation::Landscape,
                                                  Orientation::Portrait}));
}

TEST_F(OrientationLayoutTest, AHandlerThatResizesTheScreenIsNotCalledAgainFromInside) {
    // The handler insets the screen, which changes its size while it runs.
    int depth = 0;
    int deepest = 0;
    layout->OnOrientationChanged = [&](Orientation orientation) {
        ++depth;
        deepest = std::max(deepest, depth);
        arranged.push_back(orientation);
        screen->Rect().SetOffsetMax({orientation == Orientation::Landscape ? -40.0f : 0.0f, 0});
        --depth;
    };
    layout->Refresh();
    canvas->SetScreenSize(1280, 720);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(arranged, (std::vector<Orientation>{Orientation::Portrait, Orientation::Landscape}));
    EXPECT_NEAR(screen->Rect().Width(), 1920 - 40, 0.01f);
}

} // namespace
} // namespace Tovan
