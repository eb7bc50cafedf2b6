// Tests of the number overlay's mesh: which cells show numbers, their digits and places.
#include "render/ColorNumbersText.h"

#include "picture/PictureInformation.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/PictureFixture.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Tovan::Hueset {
namespace {

// A 3 x 2 picture with twelve colours: bottom row blank, 11, 9; top row 0, 1, 11 (shown one-based).
std::string TwelveColourPicture() {
    return Tovan::Testing::PictureFixture("three_by_two_twelve_colours_one_blank.csv");
}

class ColorNumbersTextTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    Testing::UITestScene ui;
    PictureInformation picture{TwelveColourPicture()};
    ColorNumbersText* numbers = nullptr;

    void SetUp() override {
        ui.scene.SetService<FontLibrary>(&fonts);
        SceneObject& object = ui.Root().CreateChild("numbers");
        object.Rect().SetSizeDelta({0, 0});
        object.Rect().SetPivot({0, 1});
        numbers = object.AddComponent<ColorNumbersText>();
        numbers->SetFontSize(40);
        numbers->SetColor(Color::Black());
        numbers->PictureInfo = &picture;
        numbers->CellSize = 120;
        numbers->LetterSpacing = 4;
        SetRange(0, 0, 2, 1);
    }

    void SetRange(int startX, int startY, int endX, int endY) {
        numbers->StartX = startX;
        numbers->StartY = startY;
        numbers->EndX = endX;
        numbers->EndY = endY;
        numbers->Rebuild();
    }

    // Every quad of the mesh, in order, as (left, right, bottom, top) boxes.
    struct Box {
        float left, right, bottom, top;
    };
    std::vector<Box> Quads() {
        std::vector<Box> boxes;
        for (const MeshPart& part : numbers->Mesh()) {
            for (size_t i = 0; i + 5 < part.vertices.size(); i += 6) {
                boxes.push_back(
                    {part.vertices[i].x, part.vertices[i + 1].x, part.vertices[i + 2].y, part.vertices[i].y});
            }
        }
        return boxes;
    }

    const Vertex* Stamp(int digit) { return numbers->LaidOutText().vertices.data() + 6 * digit; }
    float StampWidth(int digit) { return std::fabs(Stamp(digit)[0].x - Stamp(digit)[1].x); }
};

TEST_F(ColorNumbersTextTest, NumbersShownPerCell) {
    EXPECT_EQ(numbers->GetNumber(0, 0), 0);  // blank
    EXPECT_EQ(numbers->GetNumber(1, 0), 12); // untouched, one-based
    EXPECT_EQ(numbers->GetNumber(0, 1), 1);
    picture.InitProgress();
    picture.Progress()[1][0] = -1; // painted right
    picture.Progress()[0][2] = 3;  // painted wrong
    EXPECT_EQ(numbers->GetNumber(0, 1), 0);
    EXPECT_EQ(numbers->GetNumber(2, 0), 10);
}

TEST_F(ColorNumbersTextTest, DigitsLeastSignificantFirst) {
    EXPECT_EQ(ColorNumbersText::GetDigits(0), (std::vector<int>{0}));
    EXPECT_EQ(ColorNumbersText::GetDigits(7), (std::vector<int>{7}));
    EXPECT_EQ(ColorNumbersText::GetDigits(120), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(ColorNumbersText::GetDigits(-3).empty());
}

TEST_F(ColorNumbersTextTest, SingleDigitIsCentredOnItsCell) {
    SetRange(0, 1, 0, 1); // only cell (0, 1): number 1
    std::vector<Box> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    float width = StampWidth(1);
    // The range's top-left cell sits at the element's origin.
    EXPECT_NEAR(quads[0].left, -width / 2, 1e-3);
    EXPECT_NEAR(quads[0].right, width / 2, 1e-3);
    EXPECT_NEAR(quads[0].bottom + quads[0].top, 0, 1e-3);
}

TEST_F(ColorNumbersTextTest, TwoDigitsReadLeftToRightWithSpacing) {
    SetRange(1, 0, 1, 0); // cell (1, 0): number 12, one row below nothing: it is the range's top row
    std::vector<Box> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    float total = StampWidth(1) + StampWidth(2) + 4;
    EXPECT_NEAR(quads[0].left, -total / 2, 1e-3); // "1" first
    EXPECT_NEAR(quads[0].right - quads[0].left, StampWidth(1), 1e-3);
    EXPECT_NEAR(quads[1].left, quads[0].right + 4, 1e-3); // then "2"
    EXPECT_NEAR(quads[1].right, total / 2, 1e-3);
    // Their texture coordinates are the stamps' own.
    const MeshPart& part = numbers->Mesh().front();
    EXPECT_EQ(part.vertices[6].u, Stamp(2)[0].u);
}

TEST_F(ColorNumbersTextTest, TenUsesTheZeroGlyphAndLowerRowsGoDown) {
    picture.InitProgress();
    picture.Progress()[0][1] = -1; // hide the 12 so the bottom row shows only the 10
    SetRange(0, 0, 2, 1);
    std::vector<Box> quads = Quads();
    // Rows go bottom first: the 10 at (2, 0) one cell below the origin, then the top row's 1, 2, 12.
    ASSERT_EQ(quads.size(), 6u);
    const Box& zeroOfTen = quads[1];
    EXPECT_NEAR((quads[0].bottom + quads[0].top) / 2, -120, 1e-3);
    EXPECT_NEAR(zeroOfTen.right - zeroOfTen.left, StampWidth(0), 1e-3);
    EXPECT_NEAR((quads[2].bottom + quads[2].top) / 2, 0, 1e-3);
}

TEST_F(ColorNumbersTextTest, ARangeFarBeyondTheGridDrawsOnlyTheGridsCells) {
    SetRange(0, 0, 2, 1);
    const size_t inGrid = Quads().size();
    SetRange(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    std::vector<Box> quads = Quads();
    EXPECT_EQ(quads.size(), inGrid);
    for (const Box& box : quads) {
        EXPECT_TRUE(std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) &&
                    std::isfinite(box.top));
    }
}

TEST_F(ColorNumbersTextTest, EmptyRangeGivesEmptyMesh) {
    SetRange(0, 0, -1, -1);
    EXPECT_TRUE(Quads().empty());
    SetRange(2, 1, 1, 1);
    EXPECT_TRUE(Quads().empty());
}

} // namespace
} // namespace Tovan::Hueset
