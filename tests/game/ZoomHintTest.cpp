// The zoom hint over the picture: shown when a picture opens too small for its numbers, gone at
// the player's first pinch, and not shown again for a picture the player has zoomed.
#include "game/ZoomHint.h"

#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestScene;
using Testing::GridPicture;

std::string Plain(const std::string& id, int side) {
    return GridPicture(id, side, side, 4, [](int x, int y) { return (x + y) % 4; });
}

struct HintScene {
    GameTestScene s;
    ZoomHint* hint = nullptr;

    HintScene() {
        SceneObject& object = s.ui.scene.CreateObject("zoom_hint");
        hint = object.AddComponent<ZoomHint>();
        hint->hint = &object;
        hint->Watch(*s.game, *s.area);
    }
    // Two fingers spread apart by `pixels` over the picture, then lifted.
    void Pinch(float pixels) {
        s.ui.Down(0, {400, 1000});
        s.ui.Down(1, {500, 1000});
        s.ui.Move(1, {500 + pixels, 1000});
        s.ui.Up(1, {500 + pixels, 1000});
        s.ui.Up(0, {400, 1000});
        s.Frame();
    }
};

TEST(ZoomHintTest, ShowsForAPictureTooSmallForItsNumbersUntilItIsZoomed) {
    // In the 1000 x 1400 area a 40 x 40 picture opens with cells of 23.75, under the 40 that
    // numbers need; a 5 x 5 one with cells of 40.
    PictureInformation large{Plain("large", 40)};
    PictureInformation other{Plain("other", 40)};
    PictureInformation small{Plain("small", 5)};
    HintScene h;
    EXPECT_FALSE(h.hint->IsShowing()) << "before any level";

    h.s.Open(large);
    EXPECT_TRUE(h.hint->IsShowing()) << "numbers are too small to read";
    h.Pinch(60);
    EXPECT_FALSE(h.hint->IsShowing()) << "the player has zoomed";

    h.s.Open(small);
    EXPECT_FALSE(h.hint->IsShowing()) << "numbers show as the level opens";
    h.s.Open(other);
    EXPECT_TRUE(h.hint->IsShowing()) << "another picture the player has not zoomed";
    h.s.Open(large);
    EXPECT_FALSE(h.hint->IsShowing()) << "the player has zoomed this picture before";
}

TEST(ZoomHintTest, ReopeningAPictureNotYetZoomedShowsTheHintAgain) {
    PictureInformation large{Plain("large", 40)};
    PictureInformation small{Plain("small", 5)};
    HintScene h;
    h.s.Open(large);
    h.s.Open(small);
    h.s.Open(large);
    EXPECT_TRUE(h.hint->IsShowing());
}

} // namespace
} // namespace Tovan::Hueset
