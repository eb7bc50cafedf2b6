// Which object a script's `press NAME` finds: the first visible one of that name or path, passing
// over inactive objects and objects faded out by a group alpha of 0, and the centre it taps.
#include "platform/headless/PressTarget.h"

#include "platform/scene/Scene.h"
#include "platform/ui/GroupAlpha.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

class PressTargetTest : public ::testing::Test {
protected:
    // canvas
    //   hidden (inactive)          / ok
    //   faded (alpha 0)            / ok, restart (alpha 1, ignores parents) / ok
    //   dialog                     / ok, button
    //   panel                      / button
    //   switched_off (alpha 0, the group disabled) / label
    //   gone (destroyed)           / label2
    void SetUp() override {
        SceneObject& canvas = scene.CreateObject("canvas");
        SceneObject& hidden = canvas.CreateChild("hidden");
        hiddenOk = &hidden.CreateChild("ok");
        hidden.SetActive(false);
        SceneObject& faded = canvas.CreateChild("faded");
        faded.AddComponent<GroupAlpha>()->alpha = 0;
        fadedOk = &faded.CreateChild("ok");
        SceneObject& restart = faded.CreateChild("restart");
        auto* fresh = restart.AddComponent<GroupAlpha>();
        fresh->ignoreParentGroups = true;
        restartOk = &restart.CreateChild("ok");
        SceneObject& dialog = canvas.CreateChild("dialog");
        dialogOk = &dialog.CreateChild("ok");
        dialogButton = &dialog.CreateChild("button");
        panelButton = &canvas.CreateChild("panel").CreateChild("button");
        SceneObject& switchedOff = canvas.CreateChild("switched_off");
        auto* off = switchedOff.AddComponent<GroupAlpha>();
        off->alpha = 0;
        off->SetEnabled(false);
        label = &switchedOff.CreateChild("label");
        SceneObject& gone = canvas.CreateChild("gone");
        gone.CreateChild("label2");
        scene.Destroy(gone);
    }

    Scene scene;
    SceneObject* hiddenOk = nullptr;
    SceneObject* fadedOk = nullptr;
    SceneObject* restartOk = nullptr;
    SceneObject* dialogOk = nullptr;
    SceneObject* dialogButton = nullptr;
    SceneObject* panelButton = nullptr;
    SceneObject* label = nullptr;
};

TEST_F(PressTargetTest, FindsTheFirstVisibleObjectOfTheNameOrPath) {
    struct Case {
        const char* path;
        SceneObject* expected;
        const char* why;
    };
    const Case cases[] = {
        {"ok", restartOk, "a group that ignores its parents shows again below a faded one"},
        {"restart/ok", restartOk, "a path ends at the object"},
        {"dialog/ok", dialogOk, "the path picks the one under that parent"},
        {"button", dialogButton, "the first in tree order"},
        {"panel/button", panelButton, "a later one by its parent's name"},
        {"canvas/panel/button", panelButton, "a path from the root"},
        {"label", label, "a disabled group fades nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PressTarget::Find(scene, c.path), c.expected) << c.path << ": " << c.why;
    }
    for (const char* absent : {"nothing", "hidden/ok", "faded/ok", "panel/ok", "ok/dialog", "label2",
                               "button/panel", "canvas/button", "x/canvas/panel/button", ""}) {
        EXPECT_EQ(PressTarget::Find(scene, absent), nullptr) << absent;
    }
    EXPECT_FALSE(PressTarget::IsVisible(*hiddenOk));
    EXPECT_FALSE(PressTarget::IsVisible(*fadedOk));
}

TEST_F(PressTargetTest, TapsTheCentreOfTheRectangleWhereverItsPivotIs) {
    UIRect& rect = dialogOk->Rect();
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 80});
    rect.SetAnchoredPosition({30, -40});
    Vector2 pivot = rect.WorldPosition();
    Vector2 centre = PressTarget::Centre(*dialogOk);
    EXPECT_FLOAT_EQ(centre.x, pivot.x + 100);
    EXPECT_FLOAT_EQ(centre.y, pivot.y + 40);
    EXPECT_TRUE(rect.ContainsScreenPoint(centre));
}

} // namespace
} // namespace Tovan
