// Selection overlays built when a colour is selected: what is kept, what is released, and a
// builder of another kind of overlay.
#include "render/SelectionOverlays.h"

#include "picture/PictureInformation.h"
#include "render/TextureController.h"
#include "tests/support/PictureFixture.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

// 3 x 2 cells of colours 0 and 1 and a blank; colour 2 has no cells.
const std::string FixtureFile = Tovan::Testing::PictureFixture("three_by_two_three_colours_one_blank.csv");
constexpr float kAlpha = 0.3f;

class SelectionOverlaysTest : public testing::Test {
protected:
    SelectionOverlaysTest() { overlays.Reset(&picture, kAlpha); }

    PictureInformation picture{FixtureFile};
    SelectionOverlays overlays;
};

TEST_F(SelectionOverlaysTest, AColoursOverlayIsBuiltWhenAskedAndKeptWhileRecent) {
    EXPECT_EQ(overlays.Kept(), 0u);
    TexturePtr first = overlays.Overlay(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Pixels32(),
              TextureController::GenerateSelectionOverlayTexture(picture, 1, kAlpha)->Pixels32());
    EXPECT_TRUE(first->DropsPixelsAfterUpload());
    EXPECT_EQ(overlays.Overlay(1), first) << "asked again, the kept one";
    EXPECT_EQ(overlays.Kept(), 1u);
    EXPECT_NE(overlays.Overlay(2), nullptr) << "a colour without cells still has its overlay";
}

TEST_F(SelectionOverlaysTest, TheLeastRecentlyShownGoesBeyondTheLimit) {
    overlays.SetMaxKept(2);
    TexturePtr zero = overlays.Overlay(0);
    TexturePtr one = overlays.Overlay(1);
    EXPECT_EQ(overlays.Overlay(0), zero); // 0 is now the most recent
    overlays.Overlay(2);                  // and 1 leaves
    EXPECT_EQ(overlays.Kept(), 2u);
    EXPECT_EQ(overlays.Overlay(0), zero);
    EXPECT_NE(overlays.Overlay(1), one) << "built again";
    // Let go, not released: an image may still show it until it is given the new one.
    EXPECT_FALSE(one->IsReleased());
}

TEST_F(SelectionOverlaysTest, NothingOutsideThePaletteOrWithoutAPicture) {
    EXPECT_EQ(overlays.Overlay(-1), nullptr);
    EXPECT_EQ(overlays.Overlay(3), nullptr);
    TexturePtr kept = overlays.Overlay(0);
    overlays.Reset(nullptr, kAlpha);
    EXPECT_TRUE(kept->IsReleased()) << "the previous level's overlays go with it";
    EXPECT_EQ(overlays.Overlay(0), nullptr);
    EXPECT_EQ(overlays.Kept(), 0u);
}

TEST_F(SelectionOverlaysTest, ABuilderOfItsOwnDrawsTheOverlaysFromThenOn) {
    TexturePtr plain = overlays.Overlay(0);
    // A pattern of its own: the plain overlay with every other cell of the colour left clear.
    overlays.SetBuilder([](const PictureInformation& p, int colour) {
        TexturePtr overlay = TextureController::GenerateSelectionOverlayTexture(p, colour, kAlpha);
        for (int x = 0; x < overlay->Width(); x += 2) {
            overlay->SetPixel32(x, 1, Color32{});
        }
        overlay->Apply();
        return overlay;
    });
    EXPECT_EQ(overlays.Kept(), 0u) << "kept overlays of the old kind are not shown again";
    EXPECT_FALSE(plain->IsReleased()) << "the one on screen stays drawable until it is replaced";
    TexturePtr patterned = overlays.Overlay(0);
    ASSERT_NE(patterned, nullptr);
    EXPECT_EQ(patterned->GetPixel32(0, 1), Color32{});
    EXPECT_EQ(patterned->GetPixel32(1, 1), Color(0, 0, 0, kAlpha).ToColor32());
}

} // namespace
} // namespace Tovan::Hueset
